#!/usr/bin/env bash
# Installs the Debian packages the build, the window and the tests need, when any is missing.
#   scripts/install-deps.sh          the Linux build, the window and their tests
#   scripts/install-deps.sh windows  also the Windows cross build and wine to test it (about 1.2 GB)
set -euo pipefail

packages=(
    cmake ninja-build g++ make
    qt6-base-dev qt6-translations-l10n fonts-ipafont-gothic
    libgtest-dev libgmock-dev
    clang libclang-rt-14-dev clang-format
    librsvg2-bin dpkg-dev file
    desktop-file-utils libglib2.0-bin appstream man-db lintian
    xvfb xauth xdotool x11-utils
)

for group in "$@"; do
    case "$group" in
        # The window's smoke test under wine on Xvfb: a Japanese locale, window geometry, screenshots.
        windows) packages+=(g++-mingw-w64-x86-64-posix wine wine64 zip locales x11-utils netpbm icoutils) ;;
        *)
            echo "install-deps.sh: unknown package group: $group" >&2
            exit 2
            ;;
    esac
done

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
