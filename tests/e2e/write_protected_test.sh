#!/usr/bin/env bash
# Brantorel.exe against a configuration folder that refuses new files. wine running as root
# writes into any folder, so the programs run as an unprivileged user here (WINE_AS_NOBODY).
# Usage: write_protected_test.sh BIN_DIR (the bin folder of the x86_64 or the i686 build)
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
# shellcheck source=e2e_common.sh
source "$here/e2e_common.sh"

# Refused: the program says so in a box and leaves the folder empty.
chmod a-w "$fsx"
wine_start 120 "$WINE_DRIVE_C/Brantorel.exe" 'C:\GV'
if answer_error_box "refused folder" "$WINE_PID"; then
  if [ -n "$(ls -A "$fsx")" ]; then
    fail "refused folder: it holds $(ls -A "$fsx")"
  else
    echo "ok: refused folder"
  fi
fi

# The same folder writable again: the list appears, so the refusal above was the folder's.
chmod u+w "$fsx"
if ! wine_run 60 "$WINE_DRIVE_C/Brantorel.exe" 'C:\GV'; then
  fail "writable folder: exit code $WINE_RC"
elif [ ! -f "$fsx/exe.xml" ] || [ "$(stat -c %u "$fsx/exe.xml")" != 65534 ]; then
  fail "writable folder: no exe.xml of the unprivileged user: $(ls -ln "$fsx")"
else
  echo "ok: writable folder"
fi

exit "$failed"
