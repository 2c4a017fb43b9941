#!/usr/bin/env bash
# Builds tovalune-cli-<version>-windows-x86_64.zip here: the Windows command line, the sample
# templates in a templates folder beside it (where the program looks for them), README.md and
# README-Windows.txt (in Windows' own form: CR LF line ends, UTF-8 with a mark for Notepad).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}

cmake --preset windows
cmake --build --preset windows -j "$jobs" --target tovalune-cli
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
name=tovalune-cli-$version-windows-x86_64

stage=build-windows/dist/$name
rm -rf "build-windows/dist"
mkdir -p "$stage/templates"
x86_64-w64-mingw32-strip -o "$stage/tovalune-cli.exe" build-windows/bin/tovalune-cli.exe
cp templates/temp_header.txt templates/temp_body.txt "$stage/templates/"
cp README.md "$stage/"
{
    printf '\xef\xbb\xbf'
    sed 's/$/\r/' docs/README-Windows.txt
} >"$stage/README-Windows.txt"

rm -f "$name.zip"
(cd build-windows/dist && zip -q -X -r "../../$name.zip" "$name")
echo "$name.zip"
