#!/usr/bin/env bash
# Installs the build into a fresh staging folder, as a packager does: DESTDIR=STAGE, under PREFIX.
set -euo pipefail
build=$1 stage=$2 prefix=$3
rm -rf "$stage"
DESTDIR="$stage" cmake --install "$build" --prefix "$prefix" >/dev/null
