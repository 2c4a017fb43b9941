#!/usr/bin/env bash
# Builds tovalune-<version>-windows-x86_64.zip here: what the Windows build's install rules lay
# out (`cmake --install`, the programs stripped) in one folder of the zip's name: the window
# (tovalune.exe) and the command line (tovalune-cli.exe), the sample templates in a templates
# folder beside them (where both look for them), and README-Windows.txt, the Windows user's
# guide, in Windows' own form. Prints the zip's name last.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}

cmake --preset windows
cmake --build --preset windows -j "$jobs"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
name=tovalune-$version-windows-x86_64

rm -rf build-windows/dist
cmake --install build-windows --prefix "build-windows/dist/$name" --strip

rm -f "$name.zip"
(cd build-windows/dist && zip -q -X -r "../../$name.zip" "$name")
echo "$name.zip"
