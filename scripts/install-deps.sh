#!/usr/bin/env bash
# Installs whatever the build and the tests need and is not on this machine yet, from Debian's
# packages. Idempotent: a machine that has everything installs nothing and asks no registry.
set -euo pipefail

need=()
want() { # want PACKAGE [COMMAND-OR-FILE]
  local pkg=$1 probe=${2:-}
  if [ -n "$probe" ]; then
    if [ "${probe#/}" != "$probe" ]; then [ -e "$probe" ] && return 0
    else command -v "$probe" >/dev/null 2>&1 && return 0; fi
  else
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' && return 0
  fi
  need+=("$pkg")
}

want cmake cmake
want ninja-build ninja
want g++ g++
want clang clang++
want libclang-rt-14-dev
want libgtest-dev /usr/include/gtest/gtest.h
want libgmock-dev /usr/include/gmock/gmock.h
want g++-mingw-w64-x86-64-posix x86_64-w64-mingw32-g++-posix
want g++-mingw-w64-i686-posix i686-w64-mingw32-g++-posix
want binutils-mingw-w64-x86-64 x86_64-w64-mingw32-windres
want binutils-mingw-w64-i686 i686-w64-mingw32-windres
want wine64 /usr/lib/wine/wine64
want libwine
want fonts-wine
want xvfb Xvfb
want xauth xauth
want x11-utils xdpyinfo
want xdotool xdotool
want imagemagick /usr/bin/import

if [ ${#need[@]} -eq 0 ]; then
  exit 0
fi

echo "installing: ${need[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q >/dev/null
$SUDO apt-get install -y -q --no-install-recommends "${need[@]}" >/dev/null
