#!/usr/bin/env bash
# Lets this machine run the i686 build: the kernel runs no 32-bit code, so 32-bit programs
# (Debian's 32-bit wine) run under qemu-user. Registers qemu as the kernel's handler for i386
# programs, or, where binfmt_misc cannot be mounted, as the loader wine starts its 32-bit
# processes with. Needs root, like the package installation before it; idempotent. Fails, and
# says why, when 32-bit wine still cannot start afterwards.
#   scripts/setup-emulation.sh [--check]    --check: only tell whether it works
set -euo pipefail

qemu=/usr/bin/qemu-i386-static
wine32=/usr/lib/wine/wine
binfmt=/proc/sys/fs/binfmt_misc
# Without a cap on the guest's address space qemu splits wine's reservation of it into tiny
# pieces: about a minute of CPU for every 32-bit process. wine-env.sh sets the same, and pins
# where the guest's memory lies, as the tests run it.
export QEMU_RESERVED_VA=${QEMU_RESERVED_VA:-0x80800000}
export QEMU_GUEST_BASE=${QEMU_GUEST_BASE:-0x10000}

fail() {
  echo "i686 emulation: $*" >&2
  exit 1
}

preloader=/usr/lib/wine/wine-preloader
# As wine starts its 32-bit processes: directly, or through the preloader when there is one.
runs() {
  if [ -x "$preloader" ]; then
    timeout 120 "$preloader" "$wine32" --version >/dev/null 2>&1
  else
    timeout 120 "$wine32" --version >/dev/null 2>&1
  fi
}

[ -x "$qemu" ] || fail "$qemu is missing (package qemu-user-static)"
[ -x "$wine32" ] || fail "$wine32 is missing (package wine32:i386)"
runs && exit 0
[ "${1:-}" != --check ] || fail "32-bit wine does not start; as root, run scripts/setup-emulation.sh"

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
if [ ! -e "$binfmt/register" ]; then
  $SUDO mount -t binfmt_misc binfmt_misc "$binfmt" 2>/dev/null || true
fi
if [ -e "$binfmt/register" ]; then
  if [ ! -e "$binfmt/qemu-i386" ]; then
    # 32-bit little-endian ELF executables and shared objects of machine 3 (i386). Flag F: the
    # interpreter is opened now, so that it also serves users who could not open it.
    printf '%s' ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:'"$qemu"':F' |
      $SUDO tee "$binfmt/register" >/dev/null || true
  fi
  [ -e "$binfmt/qemu-i386" ] && { echo 1 | $SUDO tee "$binfmt/qemu-i386" >/dev/null; } || true
fi
if ! runs; then
  # wine starts a 32-bit process through this loader when it exists; Debian ships none.
  if [ ! -e "$preloader" ]; then
    printf '#!/bin/sh\nexec %s "$@"\n' "$qemu" | $SUDO tee "$preloader" >/dev/null
    $SUDO chmod 755 "$preloader"
  fi
fi
runs || fail "32-bit wine does not start under $qemu (binfmt_misc: $(ls "$binfmt" 2>/dev/null | tr '\n' ' '))"
