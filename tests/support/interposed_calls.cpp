/*
 * Puts its own openat and fsync before the C library's. Both look first at a process-wide atomic
 * setting, which can make them return -1 with errno set; otherwise they pass the call to the next
 * definition, found once through dlsym and kept in a static.
 */
#include "tests/support/interposed_calls.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>

namespace tovalune::test {
namespace {

std::atomic<bool> refuseUnnamed{false};
std::atomic<int> fsyncError{0};

template <class Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

void RefuseUnnamedFiles() { refuseUnnamed = true; }

void FailFsync(int error) { fsyncError = error; }

}  // namespace tovalune::test

extern "C" int openat(int folder, const char* name, int flags, ...) {
    using tovalune::test::refuseUnnamed;
    // O_TMPFILE is several bits and shares one with O_DIRECTORY, so the whole mask is compared;
    // otherwise opening a plain folder would be refused too.
    if (refuseUnnamed && (flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    mode_t mode = 0;
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list rest;
        va_start(rest, flags);
        mode = static_cast<mode_t>(va_arg(rest, unsigned));
        va_end(rest);
    }
    static const auto next = tovalune::test::Next<int (*)(int, const char*, int, ...)>("openat");
    return next(folder, name, flags, mode);
}

extern "C" int fsync(int fd) {
    if (const int error = tovalune::test::fsyncError.load()) {
        errno = error;
        return -1;
    }
    static const auto next = tovalune::test::Next<int (*)(int)>("fsync");
    return next(fd);
}
