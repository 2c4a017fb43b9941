#!/usr/bin/env bash
# What a desktop and the manual read of an install: every file in place, and each valid by the
# desktop's own tools.
set -euo pipefail
root=$1 app_id=$2  # root: the staged prefix, e.g. STAGE/usr
source "$(dirname "$0")/install_support.sh"

while read -r file; do
    [ -f "$root/$file" ] || fail "not installed: $file"
done < <(installed_files "$app_id")
for program in bin/tovalune bin/tovalune-cli; do
    [ -x "$root/$program" ] || fail "not executable: $program"
done

# Each PNG is the size its folder names.
for size in $icon_sizes; do
    png="$root/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    [ -f "$png" ] || continue
    description=$(file -b "$png")
    case "$description" in
        "PNG image data, $size x $size,"*) ;;
        *) fail "$png: $description" ;;
    esac
done

desktop="$root/share/applications/$app_id.desktop"
if ! report=$(desktop-file-validate "$desktop" 2>&1) || [ -n "$report" ]; then
    fail "desktop-file-validate: $report"
fi
for key in 'Exec=tovalune %f' 'MimeType=text/plain;' "Icon=$app_id" 'Name[ja]=' 'GenericName[ja]=' \
    'Comment[ja]=' 'Categories='; do
    grep -q -F -- "$key" "$desktop" || fail "desktop entry lacks $key"
done

if ! report=$(appstreamcli validate --no-net "$root/share/metainfo/$app_id.metainfo.xml" 2>&1); then
    fail "appstreamcli validate: $report"
fi

# Rendered as man would show them, with groff's warnings on: none may come.
for page in tovalune tovalune-cli; do
    if ! text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/share/man/man1/$page.1.gz" 2>"$scratch/warnings"); then
        fail "man -l $page failed"
    fi
    [ -s "$scratch/warnings" ] && fail "man -l $page: $(cat "$scratch/warnings")"
    grep -q -F "$page - " <<<"$text" || fail "$page(1) has no NAME line"
    grep -q -F "temp_header.txt" <<<"$text" || fail "$page(1) does not say where templates are"
done
version=$("$root/bin/tovalune-cli" --version)
LC_ALL=C.UTF-8 man -l "$root/share/man/man1/tovalune-cli.1.gz" 2>/dev/null | grep -q -F "$version" ||
    fail "tovalune-cli(1) does not carry the version $version"

finish
