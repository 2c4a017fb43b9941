#!/usr/bin/env bash
# Builds the core, the command line, the window and their tests for Windows with mingw-w64 and runs
# them under wine, the Windows programs held to the Linux ones' bytes among them (build the dev
# preset first); then builds the download and checks it from the outside.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}

cmake --preset windows
cmake --build --preset windows -j "$jobs"
# The tests start wine's server themselves (scripts/wine.sh); it is ended when they are done.
trap 'scripts/wine.sh stop; TOVALUNE_WINE_DPI=144 scripts/wine.sh stop' EXIT
ctest --preset windows -j "$jobs"

zip=$(JOBS=$jobs scripts/dist-windows.sh | tail -n 1)
tests/windows/zip_test.sh "$zip" build/bin/tovalune-cli scripts/wine.sh
