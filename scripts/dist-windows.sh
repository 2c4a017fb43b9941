#!/usr/bin/env bash
# Builds tovalune-cli-<version>-windows-x86_64.zip here: what the Windows build's install rules
# lay out (`cmake --install`, the programs stripped) in one folder of the zip's name: the
# programs, the sample templates in a templates folder beside them (where the programs look for
# them), README.md and README-Windows.txt in Windows' own form. Prints the zip's name last.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}

cmake --preset windows
cmake --build --preset windows -j "$jobs"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
name=tovalune-cli-$version-windows-x86_64

rm -rf build-windows/dist
cmake --install build-windows --prefix "build-windows/dist/$name" --strip

rm -f "$name.zip"
(cd build-windows/dist && zip -q -X -r "../../$name.zip" "$name")
echo "$name.zip"
