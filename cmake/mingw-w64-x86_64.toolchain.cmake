# Cross-builds for 64-bit Windows with Debian's mingw-w64 (package g++-mingw-w64-x86-64-posix).
# The posix thread model gives std::thread and <mutex>; -static links the C and C++ runtimes in,
# so the .exe needs no mingw DLL beside it. ctest and gtest_discover_tests start the programs built
# here through CMAKE_CROSSCOMPILING_EMULATOR.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TOVALUNE_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TOVALUNE_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TOVALUNE_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TOVALUNE_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TOVALUNE_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# The project's presets name a wrapper that runs wine headless; without one, plain wine64, which
# Debian's wine64 package keeps off PATH.
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
    find_program(TOVALUNE_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
    if(TOVALUNE_WINE64)
        set(CMAKE_CROSSCOMPILING_EMULATOR ${TOVALUNE_WINE64})
    endif()
endif()
