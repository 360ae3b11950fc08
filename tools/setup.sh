#!/usr/bin/env bash
# tools/setup.sh: installs, on a Debian machine, every package the build and the tests need.
# Skips what is already there; runs apt only when something is missing.
set -euo pipefail

SUDO=
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; fi

need=()
have() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

# Installed without the recommended packages, which for wine are dozens of libraries the tests
# never load; what of them is needed is named here. fonts-wine is one: Wine draws the glyphs
# of the caption buttons with its Marlett font, and without it draws letters ("r" for the close box).
# unicode-data holds the Unihan files that addressbook/make_common_characters.py reads.
PACKAGES=(cmake make g++ clang libclang-rt-14-dev googletest libgtest-dev libbenchmark-dev
          g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686 mingw-w64-tools
          wine wine32:i386 fonts-wine xvfb xauth x11-utils imagemagick fonts-ipafont-gothic locales
          unicode-data)

if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $SUDO dpkg --add-architecture i386
    need=(refresh)
fi
for p in "${PACKAGES[@]}"; do
    have "$p" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
    echo "setup: installing ${need[*]}" >&2
    $SUDO apt-get update -qq
    pkgs=()
    for p in "${need[@]}"; do [ "$p" = refresh ] || pkgs+=("$p"); done
    if [ ${#pkgs[@]} -gt 0 ]; then
        DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${pkgs[@]}" >&2
    fi
fi

# The Japanese locale gives Wine code page 932 and lets Shift_JIS file names through.
if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
    $SUDO localedef -i ja_JP -f UTF-8 ja_JP.UTF-8 || true
fi
