#!/usr/bin/env bash
# The Windows backend (files, registry, the event loop, the mouse hook) against wine's real API:
# e2e_win32_backend.exe holds the checks; this script gives it a folder and the registry values
# it reads.
# Usage: win32_backend_test.sh BIN_DIR (the bin folder of the x86_64 or the i686 build)
set -euo pipefail

bin=${1:?usage: win32_backend_test.sh BIN_DIR}
exe=$bin/e2e_win32_backend.exe
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR/../../scripts source=wine-env.sh
source "$here/../../scripts/wine-env.sh"

wine_test_setup win32-backend "$bin" e2e_win32_backend.exe

key='HKLM\SOFTWARE\GondiVar Check'
wine_reg_add32 "$key" text REG_SZ 'C:\Program Files (x86)\Sim & Co'
wine_reg_add32 "$key" number REG_DWORD 42
wine_reg_add32 "$key" expand REG_EXPAND_SZ '%TEMP%'
wine_reg_add32 "$key" binary REG_BINARY 0102
wine_reg_add32 "$key" view REG_SZ 32
wine_reg_add "$key" view REG_SZ 64
wine_reg_add "$key" only64 REG_SZ 64
wine_reg_add 'HKCU\Software\GondiVar Check' user REG_SZ user

mkdir -p "$WINE_DRIVE_C/check"
# A folder linked to another file system, as an aircraft folder on another drive.
other=$(mktemp -d /dev/shm/win32-backend.XXXXXX)
wine_on_exit rm -rf "$other"
[ "$(stat -c %d "$other")" != "$(stat -c %d "$WINE_DRIVE_C")" ] ||
  echo "note: /dev/shm is on the prefix's file system; the linked folder crosses none"
ln -s "$other" "$WINE_DRIVE_C/linked"
if wine_run 60 "$exe" "$(wine_path "$WINE_DRIVE_C/check")" 'C:\linked'; then
  echo "ok: win32 backend"
else
  echo "FAIL: e2e_win32_backend.exe ended with exit code $WINE_RC"
  cat "$WINE_OUT" "$WINE_ERR"
  exit 1
fi
