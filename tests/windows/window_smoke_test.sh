#!/usr/bin/env bash
# The real tovalune.exe under wine on a private X server with a Japanese locale, driven from
# outside with X input: started with a list, ust作成 pressed, a path typed into wine's save
# dialog; the UST must be the Linux tovalune-cli's byte for byte. A screenshot of the window
# goes to SCREENSHOT. Exits 77 (skipped) with the reason when something it needs is missing.
# Its wine prefix and compiled locale stay in the build folder above WINDOW_EXE's, or in
# TOVALUNE_WINE_X11_STATE when set.
#   window_smoke_test.sh WINDOW_EXE LINUX_CLI SCREENSHOT
set -euo pipefail

if [ $# -ne 3 ]; then
    echo "usage: $0 WINDOW_EXE LINUX_CLI SCREENSHOT" >&2
    exit 2
fi
skip() {
    echo "skipped: $*"
    exit 77
}
[ -f "$1" ] || skip "$1 is not built yet"
[ -x "$2" ] || skip "the Linux program $2 is not built (the dev preset builds it)"
for tool in Xvfb xdotool xwininfo localedef xwdtopnm pnmcut pnmtopng wineserver; do
    command -v "$tool" >/dev/null || skip "$tool is missing (scripts/install-deps.sh windows)"
done
window=$(realpath "$1")
linux=$(realpath "$2")
screenshot=$(realpath -m "$3")
source=$(cd "$(dirname "$0")/../.." && pwd)
state=${TOVALUNE_WINE_X11_STATE:-$(dirname "$(dirname "$window")")}
scratch=$(mktemp -d)

# A prefix of its own: the tests' prefix has the null graphics driver, this one draws on X.
export WINEPREFIX=$state/wine-x11
export WINEDEBUG=-all
wine64=/usr/lib/wine/wine64
[ -x "$wine64" ] || wine64=$(command -v wine64)
# wine's message box buttons and file dialogs show Japanese only in a Japanese locale, which the
# machine need not have: one is compiled into the build folder.
export LOCPATH=$state/locale
if [ ! -d "$LOCPATH/ja_JP.UTF-8" ]; then
    mkdir -p "$LOCPATH"
    localedef -i ja_JP -f UTF-8 "$LOCPATH/ja_JP.UTF-8" 2>/dev/null ||
        [ -d "$LOCPATH/ja_JP.UTF-8" ] || skip "localedef could not make ja_JP.UTF-8"
fi
unset LC_ALL
export LANG=ja_JP.UTF-8

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -fbdir "$scratch" 3>"$scratch/display" \
    >/dev/null 2>&1 &
xvfb=$!
cleanup() {
    wineserver -k >/dev/null 2>&1 || true
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
for _ in $(seq 100); do
    [ -s "$scratch/display" ] && break
    sleep 0.1
done
[ -s "$scratch/display" ] || skip "Xvfb did not start"
export DISPLAY=:$(cat "$scratch/display")

failures=0
check() { # check DESCRIPTION COMMAND...
    if "${@:2}"; then
        echo "ok: $1"
    else
        echo "FAILED: $1"
        failures=$((failures + 1))
    fi
}

mkdir -p "$scratch/作業"
cp "$source/templates/temp_header.txt" "$source/templates/temp_body.txt" "$scratch/作業/"
cp "$source/examples/reclist.txt" "$scratch/作業/録音リスト.txt"
(cd "$scratch/作業" && "$linux" make 録音リスト.txt -o "$scratch/linux.ust")

# The first start in a new prefix makes it and its font cache: up to a minute. wineserver says
# non-zero when a server for the prefix runs already; a prefix that cannot start shows as the
# window not opening, which is checked below.
wineserver -p10 >/dev/null 2>&1 || true
"$wine64" wineboot >/dev/null 2>&1 || true
(cd "$scratch/作業" && exec "$wine64" "$window" 録音リスト.txt >/dev/null 2>&1) &
# A search that times out finds nothing, which the check below reports.
id=$(timeout 90 xdotool search --sync --onlyvisible --name '^Tovalune ver1\.00$' 2>/dev/null |
    head -n 1) || true
check "the window opens with its caption" test -n "$id"
if [ -z "$id" ]; then
    exit 1
fi
# xdotool's geometry is off by the frame; xwininfo gives the client area's place on the screen.
left=$(xwininfo -id "$id" | sed -n 's/^ *Absolute upper-left X: *//p')
top=$(xwininfo -id "$id" | sed -n 's/^ *Absolute upper-left Y: *//p')
width=$(xwininfo -id "$id" | sed -n 's/^ *Width: *//p')
height=$(xwininfo -id "$id" | sed -n 's/^ *Height: *//p')
# Xvfb keeps its screen in a file; the window is cut out of it. It has painted (the list is in
# its editor before it first shows) once two shots a tenth of a second apart are the same.
shot() {
    xwdtopnm "$scratch/Xvfb_screen0" 2>/dev/null |
        pnmcut -left "$left" -top "$top" -width "$width" -height "$height" | pnmtopng >"$1"
}
shot "$scratch/before.png"
for _ in $(seq 100); do
    sleep 0.1
    shot "$screenshot"
    cmp -s "$screenshot" "$scratch/before.png" && break
    mv "$screenshot" "$scratch/before.png"
done
check "a screenshot is taken" test -s "$screenshot"

# ust作成 is 65 x 25 at (184, 8) in the window's client area.
xdotool mousemove $((left + 216)) $((top + 20)) click 1
dialog=$(timeout 60 xdotool search --sync --onlyvisible --name '名前を付けて保存' 2>/dev/null |
    head -n 1) || true
check "the save dialog opens" test -n "$dialog"
if [ -n "$dialog" ]; then
    # Keys go to the focused window: the dialog, whose name field has the focus within it.
    for _ in $(seq 100); do
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$dialog" ] && break
        sleep 0.1
    done
    # Wine shows the path's backslashes as yen signs.
    xdotool type --delay 20 "Z:${scratch//\//\\}\\window.ust"
    xdotool key Return
fi
# The file gets its name only when it is whole (it is written under another one first).
for _ in $(seq 300); do
    [ -s "$scratch/window.ust" ] && break
    sleep 0.1
done
check "the UST is the Linux program's, byte for byte" cmp "$scratch/window.ust" "$scratch/linux.ust"

[ "$failures" -eq 0 ]
