# shellcheck shell=bash
# What the end-to-end scripts share. Source it after scripts/wine-env.sh and wine_test_setup.

failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}
crlf() { printf '%s\r\n' "$@"; }

# answer_error_box NAME PID: a program started by wine_start shows a message box titled "Error";
# it is answered, and the program must end with a failure. When the box does not show, fails
# and returns 1; when it does not close, the test ends (and with it the program).
program_ended() { ! wine_running "$1"; }
box_or_end() { wine_window_exists '^Error$' || program_ended "$1"; }
answer_error_box() {
  local name=$1 pid=$2 rc=0
  wait_for 30 box_or_end "$pid" || true
  if ! wine_window_exists '^Error$'; then
    if program_ended "$pid"; then
      wine_wait "$pid" || rc=$?
      fail "$name: ended with exit code $rc and no message box; wine said: $(cat "$WINE_ERR")"
    else
      fail "$name: no message box"
    fi
    return 1
  fi
  # Space on the focused OK button: the box ends on the key's release. With Return it ends on
  # the press, the program is gone before the release, and the next box misses its key.
  # Pressed again should a key come before the box takes input.
  for _ in 1 2 3 4 5; do
    wine_key '^Error$' space || true
    wait_for 3 program_ended "$pid" 2>/dev/null && break
  done
  if ! program_ended "$pid"; then
    fail "$name: the box did not close"
    exit 1
  fi
  wine_wait "$pid" || rc=$?
  [ "$rc" != 0 ] || fail "$name: exit code 0 after the message box"
  [ "$rc" != 0 ]
}

# launch_entry FOLDER_TEXT: the six lines that Brantorel.exe writes for the controller into
# exe.xml, as the last of the list.
launch_entry() {
  crlf '<Launch.Addon><Disabled>False</Disabled>' '<ManualLoad>False</ManualLoad>' \
    '<Name>Gondivar</Name>' "<Path>$1\\Gondivar.exe</Path>" '</Launch.Addon>' \
    '</SimBase.Document>'
}

# sample_installation [SETUPPATH]: the simulator's folders in the prefix, as the programs find
# them through the registry: sim (C:\FSX, or SETUPPATH as the registry holds it), planes and
# rotors (the two aircraft roots named in fsx.cfg, empty), appdata (with fsx.cfg and
# cameras.cfg in Microsoft\FSX).
sample_installation() {
  sim=$WINE_DRIVE_C/FSX
  planes=$sim/SimObjects/Airplanes
  rotors=$sim/SimObjects/Rotorcraft
  appdata=$WINE_DRIVE_C/Profile/AppData
  mkdir -p "$planes" "$rotors" "$appdata/Microsoft/FSX"
  crlf '[Main]' 'User Objects=Airplane, Helicopter' 'SimObjectPaths.0=SimObjects\Airplanes' \
    'SimObjectPaths.1=SimObjects\Rotorcraft' '[Display]' 'TEXT_SCROLL=1' \
    >"$appdata/Microsoft/FSX/fsx.cfg"
  crlf '[CameraDefinition.001]' 'Title=Tower' >"$appdata/Microsoft/FSX/cameras.cfg"
  wine_reg_add32 'HKLM\SOFTWARE\Microsoft\Microsoft Games\Flight Simulator\10.0' setuppath \
    REG_SZ "${1:-C:\\FSX}"
  wine_reg_add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' appdata \
    REG_SZ 'C:\Profile\AppData'
}
