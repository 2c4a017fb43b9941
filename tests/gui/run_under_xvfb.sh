#!/usr/bin/env bash
# Runs a test program under a private X server (Xvfb) with Qt's X11 platform. Exits 77, which
# the test runner counts as skipped, when the X server or the input tool is not installed.
set -euo pipefail

for tool in xvfb-run Xvfb xauth xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed (scripts/install-deps.sh installs it)"
        exit 77
    fi
done
exec xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24 -nolisten tcp" \
    env QT_QPA_PLATFORM=xcb "$@"
