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
japanese='[\p{Han}\p{Hiragana}\p{Katakana}ー、。（）「」]'
for page in tovalune tovalune-cli; do
    if ! text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/share/man/man1/$page.1.gz" 2>"$scratch/warnings"); then
        fail "man -l $page failed"
    fi
    [ -s "$scratch/warnings" ] && fail "man -l $page: $(cat "$scratch/warnings")"
    grep -q -F "$page - " <<<"$text" || fail "$page(1) has no NAME line"
    grep -q -F "temp_header.txt" <<<"$text" || fail "$page(1) does not say where templates are"
    # Source lines joined with a space between two Japanese phrases ("開き、 すべての").
    if stray=$(LC_ALL=C.UTF-8 grep -P "$japanese $japanese" <<<"$text"); then
        fail "$page(1) has a space between Japanese phrases: $stray"
    fi
    grep -q -F "1 つの録音" <<<"$text" || fail "$page(1) breaks \"1 つの録音\""
    # The template places as a numbered list, one item a line.
    for item in "1.  作業フォルダー" "2.  ユーザーのテンプレート" "3.  インストールされたサンプル"; do
        grep -q -F "       $item" <<<"$text" || fail "$page(1) lacks the list item $item"
    done
    printf '%s\n' "$text" >"$scratch/$page.txt"
done
grep -q -F "Shift-JIS のまま" "$scratch/tovalune.txt" &&
    fail "tovalune(1) says the window reads Shift-JIS only"

# Every option --help names is in the SYNOPSIS, clean's too, and the DESCRIPTION does not repeat
# the usage line.
synopsis=$(sed -n '/^SYNOPSIS/,/^DESCRIPTION/p' "$scratch/tovalune-cli.txt")
while read -r option; do
    grep -q -F -- "[$option" <<<"$synopsis" || fail "tovalune-cli(1)'s SYNOPSIS lacks $option"
done < <("$root/bin/tovalune-cli" --help | sed -n 's/^  \(-[-a-z]*\) .*/\1/p' | grep -v -e --help -e --version)
grep -q -F -- "clean LIST [-o OUT] [--force] [--encoding auto|sjis|utf-8]" <<<"$synopsis" ||
    fail "tovalune-cli(1)'s SYNOPSIS for clean is not complete: $synopsis"
sed -n '/^DESCRIPTION/,/^OPTIONS/p' "$scratch/tovalune-cli.txt" | grep -q -F "使い方" &&
    fail "tovalune-cli(1)'s DESCRIPTION repeats the usage line"
version=$("$root/bin/tovalune-cli" --version)
LC_ALL=C.UTF-8 man -l "$root/share/man/man1/tovalune-cli.1.gz" 2>/dev/null | grep -q -F "$version" ||
    fail "tovalune-cli(1) does not carry the version $version"

finish
