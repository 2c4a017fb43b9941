#!/usr/bin/env bash
# Builds tovalune-<version>-windows-x86_64.zip here: what the Windows build's install rules lay
# out (`cmake --install`, the programs stripped) in one folder of the zip's name: the window
# (tovalune.exe), the command line (tovalune-cli.exe) and the plugin (tovalune-plugin.exe with its
# plugin.txt), the sample templates in a templates folder beside them (where all look for them),
# and README-Windows.txt, the Windows user's guide, in Windows' own form. Beside that folder, at
# the zip's top, install.txt lets UTAU install the zip dropped on its window as a plugin (its
# contentsdir names the folder: data/plugin_files.cmake names it as this script does). Prints the
# zip's name last.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}

cmake --preset windows
cmake --build --preset windows -j "$jobs"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
name=tovalune-$version-windows-x86_64

rm -rf build-windows/dist
cmake --install build-windows --prefix "build-windows/dist/$name" --strip

cp build-windows/data/install.txt build-windows/dist/

rm -f "$name.zip"
(cd build-windows/dist && zip -q -X -r "../../$name.zip" install.txt "$name")
echo "$name.zip"
