#!/usr/bin/env bash
# Runs Windows programs of the cross build under wine, headless and with UTF-8 arguments.
#   scripts/wine.sh PROGRAM.exe [ARGS...]   runs one program (CMake's emulator for the windows preset)
#   scripts/wine.sh stop                    ends the wine server of the prefix
# The prefix is build-windows/wine unless WINEPREFIX names another; its windows and consoles are
# made by wine's null graphics driver, which needs no display. With TOVALUNE_WINE_DPI (144, say)
# the screen has that many dots per inch, in a prefix of its own (build-windows/wine-144dpi). A persistent server is started
# and the prefix booted before the first program, each with its output closed: wine's background
# processes keep the first wine process's standard error open, and a reader waiting for it (ctest)
# would wait for them to end. The server ends itself a minute after its last program.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
dpi=${TOVALUNE_WINE_DPI:-}
export WINEPREFIX=${WINEPREFIX:-$here/../build-windows/wine${dpi:+-${dpi}dpi}}
export WINEDEBUG=-all # else standard error fills with fixme: lines
export LANG=C.UTF-8   # else wine mangles arguments and paths outside ASCII
unset DISPLAY
wine64=/usr/lib/wine/wine64 # Debian's wine64 package keeps its loader off PATH
[ -x "$wine64" ] || wine64=$(command -v wine64)

if [ "${1-}" = stop ]; then
    [ -d "$WINEPREFIX" ] && wineserver -k </dev/null >/dev/null 2>&1 || true
    exit 0
fi

mkdir -p "$WINEPREFIX"
(
    flock 9
    # Starting the server fails when one already runs; a new one needs the prefix's services.
    if wineserver -p60 </dev/null >/dev/null 2>&1 9>&-; then
        # The driver and the DPI are read when the prefix boots: a new prefix is booted again.
        if ! grep -qs '^"Graphics"="null"' "$WINEPREFIX/user.reg" ||
            { [ -n "$dpi" ] && ! grep -qs "^\"LogPixels\"=dword:$(printf %08x "$dpi")" \
                "$WINEPREFIX/system.reg"; }; then
            "$wine64" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f \
                </dev/null >/dev/null 2>&1 9>&-
            if [ -n "$dpi" ]; then
                "$wine64" reg add \
                    'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
                    /v LogPixels /t REG_DWORD /d "$dpi" /f </dev/null >/dev/null 2>&1 9>&-
            fi
            wineserver -k </dev/null >/dev/null 2>&1 9>&- || true
            wineserver -p60 </dev/null >/dev/null 2>&1 9>&-
        fi
        "$wine64" wineboot </dev/null >/dev/null 2>&1 9>&-
    fi
    # Drive C's share as Windows gives it to its administrators, \\localhost\C$: wine serves a
    # UNC name from dosdevices/unc/SERVER/SHARE.
    mkdir -p "$WINEPREFIX/dosdevices/unc/localhost"
    ln -sfn ../../../drive_c "$WINEPREFIX/dosdevices/unc/localhost/c\$"
) 9>"$WINEPREFIX/.lock"
exec "$wine64" "$@"
