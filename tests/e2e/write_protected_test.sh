#!/usr/bin/env bash
# Brantorel.exe against a configuration folder that refuses new files. wine running as root
# writes into any folder, so the programs run as an unprivileged user here (WINE_AS_NOBODY).
# Usage: write_protected_test.sh BIN_DIR (the bin folder of the x86_64 or the i686 build)
# shellcheck disable=SC2317 # functions called through wait_for
set -euo pipefail

bin=${1:?usage: write_protected_test.sh BIN_DIR}
exe=$bin/Brantorel.exe
if [ "$(id -u)" != 0 ]; then
  echo "skipped: switching wine to another user needs root"
  exit 77
fi
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR/../../scripts source=wine-env.sh
source "$here/../../scripts/wine-env.sh"

export WINE_AS_NOBODY=1
wine_test_setup write-protected "$bin" Brantorel.exe
# The program must be readable by that user wherever the build is.
cp "$exe" "$WINE_DRIVE_C/Brantorel.exe"
wine_own "$WINE_DRIVE_C/Brantorel.exe"

fsx=$WINE_DRIVE_C/e2e/AppData/Microsoft/FSX
mkdir -p "$fsx"
wine_own "$WINE_DRIVE_C/e2e"
wine_reg_add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' \
  appdata REG_SZ "$(wine_path "$WINE_DRIVE_C/e2e/AppData")"
failed=0

# Refused: the program says so in a box and leaves the folder empty.
chmod a-w "$fsx"
program_ended() { ! wine_running "$1"; }
box_or_end() { wine_window_exists '^Error$' || program_ended "$1"; }
wine_start 120 "$WINE_DRIVE_C/Brantorel.exe" 'C:\GV'
pid=$WINE_PID
wait_for 30 box_or_end "$pid" || true
if wine_window_exists '^Error$'; then
  # Space acts on its release; see wine_key.
  for _ in 1 2 3 4 5; do
    wine_key '^Error$' space || true
    wait_for 3 program_ended "$pid" 2>/dev/null && break
  done
  rc=0
  wine_wait "$pid" || rc=$?
  if [ "$rc" = 0 ]; then
    echo "FAIL: refused folder: exit code 0"
    failed=1
  elif [ -n "$(ls -A "$fsx")" ]; then
    echo "FAIL: refused folder: it holds $(ls -A "$fsx")"
    failed=1
  else
    echo "ok: refused folder"
  fi
else
  rc=0
  program_ended "$pid" && { wine_wait "$pid" || rc=$?; }
  echo "FAIL: refused folder: no message box (exit code $rc, folder: $(ls -A "$fsx"))"
  failed=1
fi

# The same folder writable again: the list appears, so the refusal above was the folder's.
chmod u+w "$fsx"
if ! wine_run 60 "$WINE_DRIVE_C/Brantorel.exe" 'C:\GV'; then
  echo "FAIL: writable folder: exit code $WINE_RC"
  failed=1
elif [ ! -f "$fsx/exe.xml" ] || [ "$(stat -c %u "$fsx/exe.xml")" != 65534 ]; then
  echo "FAIL: writable folder: no exe.xml of the unprivileged user: $(ls -ln "$fsx")"
  failed=1
else
  echo "ok: writable folder"
fi

exit "$failed"
