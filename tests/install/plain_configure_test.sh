#!/usr/bin/env bash
# A plain configure, as distributions make it (no preset, no option), installs the manual pages,
# the changelog and the PNG icons with the rest; and a configure that lacks a tool for them stops,
# naming the option that does without it.
set -euo pipefail
source_dir=$1 app_id=$2
source "$(dirname "$0")/install_support.sh"

plain=$(fresh_folder plain)
if ! cmake -S "$source_dir" -B "$plain" >"$scratch/plain.log" 2>&1; then
    fail "a plain configure failed: $(tail -n 20 "$scratch/plain.log")"
    finish
fi
# The data files alone are built and installed: the programs are the other install tests' matter.
cmake --build "$plain" --target tovalune_data -j 4 >"$scratch/build.log" 2>&1 ||
    fail "building the data files failed: $(tail -n 20 "$scratch/build.log")"
stage=$(fresh_folder stage)
DESTDIR="$stage" cmake -D CMAKE_INSTALL_PREFIX=/usr -P "$plain/data/cmake_install.cmake" \
    >/dev/null
while read -r file; do
    case "$file" in
        share/man/* | share/icons/*.png | share/doc/*)
            [ -f "$stage/usr/$file" ] || fail "a plain install lacks $file"
            ;;
    esac
done < <(installed_files "$app_id")

# expect_stop WHAT OPTION CMAKE_ARGUMENTS...: the configure fails and names -DOPTION=OFF.
expect_stop() {
    local what=$1 option=$2 build
    shift 2
    build=$(fresh_folder stop)
    if cmake -S "$source_dir" -B "$build" -D TOVALUNE_BUILD_TESTS=OFF "$@" >"$build.log" 2>&1; then
        fail "$what: the configure went on"
    elif ! grep -q -F -- "-D$option=OFF" "$build.log"; then
        fail "$what: the configure did not name -D$option=OFF: $(tail -n 20 "$build.log")"
    fi
}
expect_stop "without gzip" TOVALUNE_BUILD_DOCS -D GZIP=/nonexistent/gzip
expect_stop "without rsvg-convert" TOVALUNE_BUILD_UI -D RSVG_CONVERT=/nonexistent/rsvg-convert
# The option named does without the tool.
without=$(fresh_folder without)
cmake -S "$source_dir" -B "$without" -D TOVALUNE_BUILD_TESTS=OFF -D TOVALUNE_BUILD_DOCS=OFF \
    -D GZIP=/nonexistent/gzip >"$without.log" 2>&1 ||
    fail "TOVALUNE_BUILD_DOCS=OFF still needs gzip: $(tail -n 20 "$without.log")"
finish
