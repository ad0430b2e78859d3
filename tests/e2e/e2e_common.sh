# shellcheck shell=bash
# What the end-to-end scripts share. Source it after scripts/wine-env.sh and wine_test_setup.

failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}
crlf() { printf '%s\r\n' "$@"; }

# shown_or_ended TITLE PID: a window whose title matches TITLE shows, or the program started by
# wine_start has ended (and no longer needs to be waited for).
shown_or_ended() { wine_window_exists "$1" || wine_ended "$2"; }

# answer_error_box NAME PID: a program started by wine_start shows a message box titled "Error";
# it is answered, and the program must end with a failure. A program that ends without the box
# fails the case (1); one that neither shows it nor ends, or whose box does not close, ends the
# test (and with it the program).
answer_error_box() {
  local name=$1 pid=$2 rc=0
  wait_for 30 shown_or_ended '^Error$' "$pid" || true
  if ! wine_window_exists '^Error$'; then
    if wine_ended "$pid"; then
      wine_wait "$pid" || rc=$?
      fail "$name: ended with exit code $rc and no message box; wine said: $(cat "$WINE_ERR")"
      return 1
    fi
    fail "$name: no message box"
    exit 1
  fi
  # Space on the focused OK button: the box ends on the key's release. With Return it ends on
  # the press, the program is gone before the release, and the next box misses its key.
  # Pressed again should a key come before the box takes input.
  for _ in 1 2 3 4 5; do
    wine_key '^Error$' space || true
    wait_for 3 wine_ended "$pid" 2>/dev/null && break
  done
  if ! wine_ended "$pid"; then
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
# cameras.cfg in Microsoft\FSX), and work: the folder of the working files (catalogue, view table,
# snapshots, the controller's log) under the local application-data folder, made by the programs.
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
  mkdir -p "$WINE_DRIVE_C/Profile/LocalAppData"
  work=$WINE_DRIVE_C/Profile/LocalAppData/GondiVar
  wine_reg_add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' \
    'Local AppData' REG_SZ 'C:\Profile\LocalAppData'
}

# controller_beside_standin [TOOL...]: the controller, its client library and the input tool,
# with any further TOOL from $bin, in $program (C:\Gondivar), and the stand-in simulator there as
# fsx.exe (the controller knows the simulator by its main window in a process of fsx.exe), its
# state folder $state with an empty call log $calls and key log $keys.
controller_beside_standin() {
  program=$WINE_DRIVE_C/Gondivar
  state=$program/standin
  calls=$state/calls.log
  keys=$state/keys.log
  mkdir -p "$state"
  local tool
  for tool in Gondivar.exe SimConnect.dll e2e_send_input.exe "$@"; do
    cp "$bin/$tool" "$program/"
  done
  cp "$bin/FsxStandin.exe" "$program/fsx.exe"
  : >"$calls"
  : >"$keys"
}

# cub_with_cockpit: the sample installation's Piper Cub ($cub), one livery and a virtual cockpit
# ($vc_guid) that the controller may move.
cub_with_cockpit() {
  cub="$planes/Piper Cub"
  mkdir -p "$cub"
  vc_guid='{11111111-2222-3333-4444-555555555555}'
  crlf '[fltsim.0]' 'title=Piper Cub' '[CameraDefinition.0]' 'Title = Virtual Cockpit' \
    "Guid = $vc_guid" 'Origin = Virtual Cockpit' 'XyzAdjust = TRUE' 'InitialXyz = 0, 0.5, 1' \
    'InitialPbh = 5, 0, 0' 'InitialZoom = 0.5' >"$cub/aircraft.cfg"
}

# cockpit_flight: the stand-in's state for a flight in the Piper Cub's cockpit ($vc_guid of
# cub_with_cockpit, beside controller_beside_standin), in the array st; set_state KEY=VALUE...
# changes it and writes it whole, put in place in one rename.
cockpit_flight() {
  declare -gA st=([accept]=1 [aircraft]='Piper Cub' [altitude]=1500 [ground]=1400 [reply_ms]=30
    [save_ms]=150 [camera]=$vc_guid [view]='Virtual Cockpit')
}
set_state() {
  local pair key
  for pair in "$@"; do st[${pair%%=*}]=${pair#*=}; done
  {
    for key in "${!st[@]}"; do printf '%s=%s\r\n' "$key" "${st[$key]}"; done
    printf 'zoom=%s 0.70000000000000\r\n' "$vc_guid"
  } >"$state/state.new"
  mv "$state/state.new" "$state/state.txt"
  wine_own "$state/state.txt"
}

# What such a flight's tests ask: the camera commands in the stand-in's call log, NumPad 4 by its
# scan code, and for a failure's reader the calls and the controller's log. `slow` is the test's
# factor for an emulated build.
commands() { grep -c '^CameraSetRelative6DOF;' "$calls" || true; }
more_commands_than() { [ "$(commands)" -gt "$1" ]; }
input() { wine_run $((30 * slow)) 'C:\Gondivar\e2e_send_input.exe' "$@"; }
numpad4() { input key 0x4B 0x64; }
show_state() {
  echo "--- the last calls the simulator got, besides the aircraft data:"
  grep -v -e ';MYAPP2;' -e ';MYAPP2$' "$calls" | tail -n 15
  echo "--- the controller's log:"
  cat "$work/Gondivar.log" 2>/dev/null || echo "(none)"
}
# check DESCRIPTION COMMAND...: an expectation waited for; the later steps build on it, so the
# test ends when it fails.
check() {
  if ! wait_for $((10 * slow)) "${@:2}"; then
    fail "$1"
    show_state
    exit 1
  fi
}
ended() { ! kill -0 "$1" 2>/dev/null; }

# fly_cockpit NAME FSX_EXE CATALOGUE SIDECAR: the stand-in simulator (run as FSX_EXE, a Windows
# path) and the controller start, the catalogue CATALOGUE is made, the cockpit loads, NumPad 4
# turns it, the simulator closes and the controller ends, with the turned pose stored in SIDECAR.
fly_cockpit() {
  local name=$1 fsx=$2 catalogue=$3 sidecar=$4 gondivar standin n closed_at turned
  : >"$calls"
  set_state closed=0 accept=1
  wine_start $((600 * slow)) "$fsx" 'C:\Gondivar\standin'
  standin=$WINE_PID
  wine_start $((600 * slow)) 'C:\Gondivar\Gondivar.exe'
  gondivar=$WINE_PID
  check "$name: no catalogue in the working folder" test -s "$catalogue"
  check "$name: the cockpit's pose was not sent" more_commands_than 0
  n=$(commands)
  numpad4
  check "$name: NumPad 4 sent no command" more_commands_than "$n"
  set_state closed=1 accept=0
  closed_at=$SECONDS
  if ! wait_for $((20 * slow)) ended "$gondivar"; then
    fail "$name: the controller still runs $((SECONDS - closed_at))s after the simulator closed"
    show_state
    exit 1
  fi
  echo "$name: the controller ended $((SECONDS - closed_at))s after the simulator closed"
  wine_wait "$gondivar" || fail "$name: the controller ended with $?"
  wine_wait "$standin" || true
  # The pose of the last command, one degree further left than the flight's start.
  turned=$(grep '^CameraSetRelative6DOF;' "$calls" | tail -n 1 | cut -d';' -f3-)
  grep -q "^Virtual Cockpit;$turned;" <(tr -d '\r' <"$sidecar" 2>/dev/null) ||
    fail "$name: the turned pose $turned was not stored: $(cat "$sidecar" 2>/dev/null)"
}
