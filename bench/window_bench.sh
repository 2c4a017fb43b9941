#!/usr/bin/env bash
# The window's figures on Linux (Qt, offscreen) and on Windows (Win32 under wine's null graphics
# driver) side by side, from one run on this machine: start to window shown, then open, clean,
# undo and make for each list size. Seconds; best of three starts. Builds what it runs.
#   bench/window_bench.sh [LINES...]   (2500 20000 200000 when none given)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(2500 20000 200000)

cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs" --target window_bench
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs" --target window_bench
linux=build/bin/window_bench
windows=build-windows/bin/window_bench.exe
export QT_QPA_PLATFORM=offscreen
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"; scripts/wine.sh stop' EXIT

# Wine's output goes to a file: its background processes may hold a pipe open.
# Windows' C runtime ends its lines with CR LF.
on_windows() {
    scripts/wine.sh "$windows" "$@" >"$scratch/out" 2>/dev/null </dev/null
    tr -d '\r' <"$scratch/out"
}
on_windows --start >/dev/null # the prefix warm: its server up, its fonts cached

# From just before the program is started to the window shown, as the program stamps it.
start_seconds() { # start_seconds RUNNER
    local best=
    for _ in 1 2 3; do
        local before after
        before=$(date +%s%N)
        after=$("$1" --start)
        local ms=$(((after - before) / 1000000))
        if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
    done
    printf '%d.%03d' $((best / 1000)) $((best % 1000))
}
on_linux() { "$linux" "$@" 2>/dev/null; }

printf '%-8s %-6s %10s %12s\n' lines figure Linux Windows
printf '%-8s %-6s %10s %12s\n' - start "$(start_seconds on_linux)" "$(start_seconds on_windows)"
for lines in "${sizes[@]}"; do
    on_linux "$lines" >"$scratch/linux"
    on_windows "$lines" >"$scratch/windows"
    for figure in open clean undo make; do
        printf '%-8s %-6s %10s %12s\n' "$lines" "$figure" \
            "$(awk -v f="$figure" '$2 == f { print $3 }' "$scratch/linux")" \
            "$(awk -v f="$figure" '$2 == f { print $3 }' "$scratch/windows")"
    done
done
