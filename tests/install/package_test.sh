#!/usr/bin/env bash
# The Debian package from the outside: its fields, its files, its dependencies, lintian's verdict,
# and its programs at work once unpacked.
set -euo pipefail
deb=$1 app_id=${2:-io.github.tovalune.Tovalune}
here=$(dirname "$0")
source "$here/install_support.sh"

field() { dpkg-deb --field "$deb" "$1"; }
expect_same "Package" tovalune "$(field Package)"
expect_same "Version" 1.0.0 "$(field Version)"
expect_same "Architecture" "$(dpkg --print-architecture)" "$(field Architecture)"
[[ "$(field Maintainer)" == *"<"*@*">" ]] || fail "Maintainer: $(field Maintainer)"
[[ "$(field Homepage)" == https://* ]] || fail "Homepage: $(field Homepage)"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
for library in libqt6core6 libqt6gui6 libqt6widgets6 libc6 libstdc++6; do
    [[ ", $depends" == *", $library "* ]] || fail "Depends lacks $library: $depends"
done

contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
while read -r file; do
    grep -q -x -F "./usr/$file" <<<"$contents" || fail "the package lacks /usr/$file"
done < <(installed_files "$app_id")
if grep -v -e '^\./usr/' -e '^\./$' <<<"$contents" | grep -q .; then
    fail "files outside /usr: $(grep -v -e '^\./usr/' -e '^\./$' <<<"$contents")"
fi

if command -v lintian >/dev/null; then
    # Root is warned against, not refused; the warning is no verdict on the package.
    if ! report=$(lintian --fail-on error "$deb" 2>&1); then
        fail "lintian: $report"
    fi
    grep -q '^E: ' <<<"$report" && fail "lintian: $report"
fi

# Unpacked where nothing else is installed, the packaged programs find their own templates.
unpacked=$(fresh_folder unpacked)
dpkg-deb -x "$deb" "$unpacked"
"$here/installed_files_test.sh" "$unpacked/usr" "$app_id" || fail "the unpacked files"
"$here/installed_cli_test.sh" "$unpacked/usr" || fail "the unpacked command line"

finish
