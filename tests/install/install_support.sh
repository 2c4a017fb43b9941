# Shared by the install tests: failures that are counted, and scratch folders that go away.
# Source it; end the test with `finish`.

failures=0
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tovalune-install-test-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# expect_same WHAT EXPECTED ACTUAL
expect_same() {
    if [ "$2" != "$3" ]; then fail "$1: expected [$2], got [$3]"; fi
}

# expect_file_bytes WHAT EXPECTED_FILE ACTUAL_FILE
expect_file_bytes() {
    if [ ! -f "$3" ]; then
        fail "$1: $3 is missing"
    elif ! cmp -s "$2" "$3"; then
        fail "$1: $3 differs from $2"
    fi
}

# write_list FILE: the tests' recording list, one line あか in Shift-JIS.
write_list() {
    printf '\x82\xa0\x82\xa9\r\n' >"$1"
}

# A new, empty folder under the scratch folder.
fresh_folder() {
    mktemp -d "$scratch/$1-XXXXXX"
}

# Every file an install holds, relative to its prefix, one a line: installed_files APP_ID
installed_files() {
    printf '%s\n' bin/tovalune bin/tovalune-cli \
        share/tovalune/templates/temp_header.txt share/tovalune/templates/temp_body.txt \
        "share/applications/$1.desktop" "share/metainfo/$1.metainfo.xml" \
        "share/icons/hicolor/scalable/apps/$1.svg" \
        share/man/man1/tovalune.1.gz share/man/man1/tovalune-cli.1.gz \
        share/doc/tovalune/copyright share/doc/tovalune/changelog.gz share/doc/tovalune/check-json.md
    for size in $icon_sizes; do
        echo "share/icons/hicolor/${size}x${size}/apps/$1.png"
    done
}
icon_sizes="16 24 32 48 64 128 256 512"

finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
}
