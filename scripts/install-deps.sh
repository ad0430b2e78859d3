#!/usr/bin/env bash
# Installs whatever the build and the tests need and is not on this machine yet, from Debian's
# packages, and sets up the emulation that runs the i686 build (scripts/setup-emulation.sh).
# Idempotent: a machine that has everything installs nothing and asks no registry.
# GV_X86_64_ONLY=1 leaves out the i686 emulation.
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
want gnuplot-nox gnuplot  # the demo's picture
want nsis makensis  # the release's installer
want zip zip  # the release's zip
want unzip unzip  # its test
want python3 python3  # the pilot's guide in the release
emulation=0
if [ "${GV_X86_64_ONLY:-0}" != 1 ]; then
  emulation=1
  want qemu-user-static /usr/bin/qemu-i386-static
  want wine32:i386 /usr/lib/wine/wine
fi

if [ ${#need[@]} -gt 0 ]; then
  echo "installing: ${need[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  case " ${need[*]} " in
    *:i386*) $SUDO dpkg --add-architecture i386 ;;
  esac
  $SUDO apt-get update -q >/dev/null
  $SUDO apt-get install -y -q --no-install-recommends "${need[@]}" >/dev/null
fi
if [ "$emulation" = 1 ]; then
  "$(dirname "$0")/setup-emulation.sh"
fi
