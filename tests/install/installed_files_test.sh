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
for key in 'Exec=tovalune %f' "Icon=$app_id" 'Name[ja]=' 'GenericName[ja]=' \
    'Comment[ja]=' 'Categories='; do
    grep -q -F -- "$key" "$desktop" || fail "desktop entry lacks $key"
done

# A good neighbour for text files: on a desktop with no default program for them (no mimeapps.list
# anywhere), GIO keeps naming the text program it has, or none, and never Tovalune; yet GIO knows
# the entry, so a user can still pick Tovalune for a file. The folder holds the entries as
# /usr/share/applications does, with the cache the package's trigger makes.
desktop_root=$(fresh_folder desktop)
apps="$desktop_root/share/applications"
mkdir -p "$apps" "$desktop_root/bin" "$desktop_root/data" "$desktop_root/config" "$desktop_root/config-dirs"
cp "$desktop" "$apps/"
printf '#!/bin/sh\n' >"$desktop_root/bin/plain-editor"
chmod +x "$desktop_root/bin/plain-editor"
other_editor() {  # named to sort after Tovalune's entry, as vim.desktop does
    printf '[Desktop Entry]\nType=Application\nName=Editor\nExec=plain-editor %%F\nMimeType=text/plain;\n' \
        >"$apps/vim.desktop"
}
gio_mime() {
    update-desktop-database "$apps"
    env -i PATH="$root/bin:$desktop_root/bin:/usr/bin:/bin" HOME="$desktop_root" LC_ALL=C.UTF-8 \
        XDG_DATA_HOME="$desktop_root/data" XDG_CONFIG_HOME="$desktop_root/config" \
        XDG_DATA_DIRS="$desktop_root/share" XDG_CONFIG_DIRS="$desktop_root/config-dirs" \
        gio mime "$@"
}
# The program GIO opens a text file with, or "none".
text_default() {
    local line
    line=$(gio_mime text/plain | head -n 1)
    case $line in
        "Default application for "*": "*) echo "${line##*: }" ;;
        "No default applications for "*) echo none ;;
        *) echo "unexpected: $line" ;;
    esac
}
other_editor
expect_same "default for text files beside another text program" vim.desktop "$(text_default)"
rm "$apps/vim.desktop"
expect_same "default for text files with no other text program" none "$(text_default)"
other_editor
if gio_mime text/plain "$app_id.desktop" >/dev/null; then
    expect_same "default for text files once the user has chosen Tovalune" "$app_id.desktop" \
        "$(text_default)"
else
    fail "GIO cannot make $app_id.desktop the program for text files"
fi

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
    grep -q -x "EXIT STATUS" <<<"$text" || fail "$page(1) has no EXIT STATUS section"
    # Spacing, read from a page too wide to break any line, so that every join shows: none before
    # "（" or after "。", one between Japanese and Latin words or numbers (the window's caption
    # "ust作成" is written as the window shows it).
    wide=$(LC_ALL=C.UTF-8 MANWIDTH=2000 man -l "$root/share/man/man1/$page.1.gz" 2>/dev/null)
    kana_kanji='[\x{3041}-\x{309F}\x{30A1}-\x{30FA}\x{30FC}-\x{30FF}\x{4E00}-\x{9FFF}]'
    latin='[A-Za-z0-9/$~]'
    if stray=$(LC_ALL=C.UTF-8 grep -P -o ".{0,8}( （|。 [^ ]|$kana_kanji$latin|$latin$kana_kanji).{0,8}" \
        <<<"${wide//ust作成/}"); then
        fail "$page(1) is spaced wrongly: $stray"
    fi
    # Nor is a hyphenated name broken across lines, whatever the width.
    for width in 50 56 62 68 74 80; do
        if cut=$(LC_ALL=C.UTF-8 MANWIDTH=$width man -l "$root/share/man/man1/$page.1.gz" 2>/dev/null |
            grep -E -- '(Shift|UTF)-$'); then
            fail "$page(1) breaks a name at width $width: $cut"
        fi
    done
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
