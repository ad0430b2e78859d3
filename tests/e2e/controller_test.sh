#!/usr/bin/env bash
# Gondivar.exe under wine beside the stand-in simulator, driven as a pilot drives it: keys and
# mouse input as the hardware makes them, the camera commands read from the stand-in's call
# log, the files checked as they are left.
# Usage: controller_test.sh BIN_DIR (the bin folder of the x86_64 or the i686 build)
set -euo pipefail

bin=${1:?usage: controller_test.sh BIN_DIR}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR/../../scripts source=wine-env.sh
source "$here/../../scripts/wine-env.sh"

wine_test_setup controller "$bin" Gondivar.exe SimConnect.dll FsxStandin.exe e2e_send_input.exe \
  e2e_read_list.exe
# shellcheck source=e2e_common.sh
source "$here/e2e_common.sh"
# Emulated, every program starts seconds later and every tick takes longer.
slow=1
[ "$WINE_BUILD" = i686 ] && slow=4

sample_installation
cub="$planes/Piper Cub"
mkdir -p "$cub"
vc_guid='{11111111-2222-3333-4444-555555555555}'
spot_guid='{66666666-7777-8888-9999-AAAAAAAAAAAA}'
crlf '[fltsim.0]' 'title="Piper Cub"' '[CameraDefinition.0]' 'Title = Virtual Cockpit' \
  "Guid = $vc_guid" 'Origin = Virtual Cockpit' 'XyzAdjust = TRUE' 'InitialXyz = 0, 0.5, 1' \
  'InitialPbh = 5, 0, 0' 'InitialZoom = 0.5' '[CameraDefinition.1]' 'Title = Locked Spot' \
  "Guid = $spot_guid" 'Origin = Center' 'XyzAdjust = TRUE' 'AllowPbhAdjust = TRUE' \
  'InitialXyz = 0, 2, -30' 'InitialZoom=1.0' >"$cub/aircraft.cfg"
original=$(cat "$cub/aircraft.cfg")

controller_beside_standin e2e_read_list.exe

# set_state KEY=VALUE...: the stand-in's state, written whole and put in place in one rename.
declare -A st=([accept]=0 [aircraft]='Piper Cub' [altitude]=1500 [ground]=1400 [reply_ms]=30
  [save_ms]=150 [camera]=$vc_guid [view]='Virtual Cockpit')
set_state() {
  local pair
  for pair in "$@"; do st[${pair%%=*}]=${pair#*=}; done
  {
    for key in "${!st[@]}"; do printf '%s=%s\r\n' "$key" "${st[$key]}"; done
    printf 'zoom=%s 0.70000000000000\r\nzoom=%s 2.5\r\n' "$vc_guid" "$spot_guid"
  } >"$state/state.new"
  mv "$state/state.new" "$state/state.txt"
}
set_state

commands() { grep -c '^CameraSetRelative6DOF;' "$calls" || true; }
last_command() { grep '^CameraSetRelative6DOF;' "$calls" | tail -n 1 | cut -d';' -f3-; }
more_commands_than() { [ "$(commands)" -gt "$1" ]; }
input() { wine_run $((30 * slow)) 'C:\Gondivar\e2e_send_input.exe' "$@"; }
numpad4() { input key 0x4B 0x64; }
shift_tab() { input keydown 0x2A 0x10 key 0x0F 0x09 keyup 0x2A 0x10; }
key_reached_simulator() { grep -q "^down;$1;" "$keys"; }
# What the simulator saw, for a failure's reader.
show_calls() {
  echo "--- the last calls the simulator got, besides the aircraft data:"
  grep -v -e ';MYAPP2;' -e ';MYAPP2$' "$calls" | tail -n 25
  echo "--- the last calls for the aircraft data:"
  grep -e ';MYAPP2;' -e ';MYAPP2$' "$calls" | tail -n 3
  echo "--- the keys its window got:"
  tail -n 5 "$keys"
  if [ -n "${gondivar:-}" ] && ! wine_running "$gondivar"; then
    echo "--- the controller has ended"
  fi
}
# check DESCRIPTION COMMAND...: an expectation waited for; the later steps build on it, so the
# test ends when it fails.
check() {
  if ! wait_for $((10 * slow)) "${@:2}"; then
    fail "$1"
    show_calls
    exit 1
  fi
}

# --- Waiting for the simulator ----------------------------------------------------------------

wine_start $((600 * slow)) 'C:\Gondivar\Gondivar.exe'
gondivar=$WINE_PID
# The first try comes about seven seconds after the start.
check "no try of the simulator link while none runs" \
  grep -q '^Open;show_aircraft;refused' "$calls"
started=$SECONDS
if ! wine_run $((60 * slow)) 'C:\Gondivar\Gondivar.exe'; then
  fail "a second copy ended with $WINE_RC"
fi
echo "a second copy ended after $((SECONDS - started))s"
wine_running "$gondivar" || fail "the first copy ended with the second"

# --- The simulator comes up, first without a view ---------------------------------------------

set_state accept=1 view=
wine_start $((600 * slow)) 'C:\Gondivar\fsx.exe' 'C:\Gondivar\standin'
standin=$WINE_PID
accepted_tries_at_least() { [ "$(grep -c '^Open;show_aircraft;0' "$calls")" -ge "$1" ]; }
check "the link was not tried again" accepted_tries_at_least 1
# The second accepted try comes after the first has been decided.
check "no second try" accepted_tries_at_least 2
[ -e "$work/pfade.tmp" ] && fail "the controller started while no window showed a view"

# --- A flight is loaded ----------------------------------------------------------------------

set_state view='Virtual Cockpit'
check "no catalogue after the simulator came up" test -f "$work/pfade.tmp"
check "no view table" test -f "$work/Sichten_org.tmp"
check "the first tracker pass made no sidecar file" test -f "$cub/aircraft.gv"
check "the cockpit's pose was not sent" grep -q '^CameraSetRelative6DOF;MYAPP1;0;0;0;0;0;0$' "$calls"
# The copy is of the file as the start-up scan left it: the Title lines without their quotes.
[ "$(cat "$cub/aircraft.cfg.bak" 2>/dev/null)" = "${original/title=\"Piper Cub\"/Title=Piper Cub}" ] ||
  fail "no backup copy of the aircraft file"
sidecar_expected=$(crlf 'Tower;0;0;0;0;0;0;1.0' 'Virtual Cockpit;0;0;0;0;0;0;0.1' \
  'Locked Spot;0;0;0;0;0;0;0.1')
[ "$(cat "$cub/aircraft.gv")" = "$sidecar_expected" ] ||
  fail "the new sidecar file holds: $(od -c "$cub/aircraft.gv")"
table_expected=$(crlf 'Tower;0;0;0;0;0;0;0;1;0' 'Virtual Cockpit;0;.5;1;5;0;0;2;2;1' \
  'Locked Spot;0;2;-30;5;0;0;2;2;1')
[ "$(cat "$work/Sichten_org.tmp")" = "$table_expected" ] ||
  fail "the view table holds: $(od -c "$work/Sichten_org.tmp")"
grep -q "^FlightSave;Cam_Save;C:\\\\Profile\\\\LocalAppData\\\\GondiVar\\\\AircraftX1.FLT;Kamera ermitteln;Temporaere Datei;0$" \
  "$calls" || fail "no flight snapshot asked for"
# Nothing of the controller's own goes into the simulator's folder; its log tells the start.
own_in_sim=$(cd "$sim" && ls -d pfade.tmp Sichten_org.tmp AircraftX* Gondivar*.log 2>/dev/null || true)
[ -z "$own_in_sim" ] || fail "working files in the simulator's folder: $own_in_sim"
grep -q ' 1 aircraft titles catalogued'$'\r''$' "$work/Gondivar.log" ||
  fail "the log tells no catalogue: $(cat "$work/Gondivar.log" 2>/dev/null)"
for datum in 'PLANE LATITUDE;Degrees;4' 'PLANE LONGITUDE;Degrees;4' 'PLANE ALTITUDE;Feet;4' \
  'GROUND ALTITUDE;Feet;4' 'TITLE;;9'; do
  grep -q "^AddToDataDefinition;MYAPP2;0;$datum;" "$calls" || fail "no datum $datum"
done
grep -q '^RequestDataOnSimObjectType;MYAPP2;0;0;0;0$' "$calls" || fail "no data request"
grep -q '^GetNextDispatch;MYAPP2;data;Piper Cub$' "$calls" || fail "no data reply taken"

# --- The keypad -------------------------------------------------------------------------------

n=$(commands)
numpad4
check "NumPad 4 sent no command" more_commands_than "$n"
[ "$(last_command)" = '0;0;0;0;0;-1' ] || fail "NumPad 4 sent $(last_command)"
key_reached_simulator 100 && fail "NumPad 4 reached the simulator's window"

# --- The mouse --------------------------------------------------------------------------------

# Heading -1 at the press: the centre stands for -1.125 (to a pixel), and 300 pixels to the
# right of it turn the view 18.75 degrees further.
input move 960 540 down middle pause 100 move 1000 540 pause 100 move 1260 540 pause 200 \
  up middle
check "mouse look sent no command" grep -q '^CameraSetRelative6DOF;MYAPP1;0;0;0;0;0;17.625$' \
  "$calls"
n=$(commands)
input move 960 540 wheel 1
check "a scroll notch sent no five commands" more_commands_than $((n + 4))
# The window's hidden diagnostic list: the notch's point, shown (selected) as its last entry.
ausgabe_shows_notch() {
  wine_run $((30 * slow)) 'C:\Gondivar\e2e_read_list.exe' state 'GondiVar NG 3.5' \
    'C:\Gondivar\form.txt' || return 1
  awk -F'\t' '$1 == "list" { list = $3 == 0 } $1 == "item" { items++; last = $5 }
    END { exit !(list && items == 1 && last == " 960    540") }' "$program/form.txt"
}
check "the diagnostic list does not show the notch" ausgabe_shows_notch

# --- Sleep -------------------------------------------------------------------------------------

# Each try presses NumPad 4 and looks whether the simulator's window got it.
numpad4_reaches_simulator() {
  : >"$keys"
  numpad4
  wait_for $((2 * slow)) key_reached_simulator 100
}
# A press that comes while the tracker is in a tick is carried out when the tick ends: one press
# toggles. toggle_sleep presses once, then NumPad 4 until it tells the change.
toggle_sleep() { # toggle_sleep asleep|awake
  local try
  shift_tab
  for try in 1 2 3 4 5; do
    if [ "$1" = asleep ]; then
      numpad4_reaches_simulator && return 0
    else
      numpad4_reaches_simulator || return 0
    fi
  done
  return 1
}
sidecar_before_sleep=$(cat "$cub/aircraft.gv")
toggle_sleep asleep || fail "asleep, NumPad 4 does not reach the simulator"
[ "$(cat "$cub/aircraft.gv")" != "$sidecar_before_sleep" ] ||
  fail "going to sleep stored no pose: $(cat "$cub/aircraft.gv")"
# Awake, the keys are taken again and the active view's camera loads anew.
toggle_sleep awake || fail "awake again, the keypad was not taken back"

# --- Another view -----------------------------------------------------------------------------

n=$(commands)
set_state view='Locked Spot'
check "the spot's stored pose was not sent" more_commands_than "$n"
# The cockpit's pose as the mouse look and the scroll left it (turned, moved forward) is kept
# for its next visit.
awk -F';' '$1 == "Virtual Cockpit" && $4 > 0 && $7 != 0 { found = 1 } END { exit !found }' \
  <(tr -d '\r' <"$cub/aircraft.gv") || fail "the cockpit's pose was not saved: $(cat "$cub/aircraft.gv")"
[ "$(last_command)" = '0;0;0;0;0;0' ] || fail "the spot's pose sent as $(last_command)"
numpad4
check "NumPad 4 moves the spot" grep -q '^CameraSetRelative6DOF;MYAPP1;0;0;0;0;0;-1$' \
  <(grep '^CameraSetRelative6DOF;' "$calls" | tail -n 1)

# --- Zoom save --------------------------------------------------------------------------------

# A press during a tracker tick is carried out when the tick ends: one press saves.
input key 0x37 0x6A
check "NumPad * wrote no InitialZoom" \
  grep -q '^InitialZoom=0.70000000000000'$'\r''$' "$cub/aircraft.cfg"
grep -q '^InitialZoom=2.5'$'\r''$' "$cub/aircraft.cfg" || fail "the spot's zoom was not written"

# --- The simulator closes ---------------------------------------------------------------------

sidecar_before_close=$(cat "$cub/aircraft.gv")
set_state closed=1 accept=0
closed_at=$SECONDS
if ! wait_for $((20 * slow)) bash -c '! kill -0 "$1" 2>/dev/null' _ "$gondivar"; then
  fail "the controller still runs $((SECONDS - closed_at))s after the simulator closed"
  show_calls
  exit 1
fi
echo "the controller ended $((SECONDS - closed_at))s after the simulator closed"
wine_wait "$gondivar" || fail "the controller ended with $?"
wine_wait "$standin" || true
for file in pfade.tmp Sichten_org.tmp; do
  [ -e "$work/$file" ] && fail "$file is still there"
done
snapshots=$(cd "$work" && ls -d AircraftX* 2>/dev/null || true)
[ -z "$snapshots" ] || fail "flight snapshots are still there: $snapshots"
grep -q '^Locked Spot;0;0;0;0;0;-1;.1$' <(tr -d '\r' <"$cub/aircraft.gv") ||
  fail "the spot's pose was not saved: $(cat "$cub/aircraft.gv")"

# --- Another flight, in a repaint pasted after [General], with the shipped settings file and
# --- the keypad's digits left alone

sed 's/^NUMPAD=1\r$/NUMPAD=0\r/' "$bin/Gondivar.ini" >"$program/Gondivar.ini"
grep -q '^NUMPAD=0'$'\r''$' "$program/Gondivar.ini" ||
  fail "the shipped settings have no NUMPAD=1 line"
crlf '[General]' 'atc_type=PIPER' '[fltsim.1]' 'title="Cub Repaint"' >>"$cub/aircraft.cfg"
: >"$calls"
set_state closed=0 accept=1 view='Virtual Cockpit' aircraft='Cub Repaint'
wine_start $((600 * slow)) 'C:\Gondivar\fsx.exe' 'C:\Gondivar\standin'
standin=$WINE_PID
wine_start $((600 * slow)) 'C:\Gondivar\Gondivar.exe'
gondivar=$WINE_PID
# The first try of the simulator comes seven seconds after the start, as before. The repaint
# flies with the Cub's cameras and their stored poses.
if ! wait_for $((30 * slow)) more_commands_than 0; then
  fail "the cockpit's pose was not sent in the repaint's flight"
  show_calls
  exit 1
fi
grep -q '^GetNextDispatch;MYAPP2;data;Cub Repaint$' "$calls" || fail "no data reply for the repaint"
vc_pose=$(tr -d '\r' <"$cub/aircraft.gv" | awk -F';' '$1 == "Virtual Cockpit" { print $2";"$3";"$4";"$5";"$6";"$7 }')
first_sent=$(grep '^CameraSetRelative6DOF;' "$calls" | head -n 1 | cut -d';' -f3-)
# Compared as numbers: the log and the sidecar write them each in their own form.
awk -F';' -v a="$first_sent" -v b="$vc_pose" 'BEGIN {
    n = split(a, x, ";"); m = split(b, y, ";"); if (n != 6 || m != 6) exit 1
    for (i = 1; i <= 6; i++) if (x[i] - y[i] > 1e-4 || y[i] - x[i] > 1e-4) exit 1 }' ||
  fail "the repaint's cockpit was sent as $first_sent, its stored pose is $vc_pose"
n=$(commands)
: >"$keys"
numpad4
check "with NUMPAD=0 NumPad 4 did not reach the simulator" key_reached_simulator 100
[ "$(commands)" = "$n" ] || fail "with NUMPAD=0 NumPad 4 sent $(last_command)"
set_state closed=1 accept=0
rc=0
wine_wait "$gondivar" $((20 * slow)) || rc=$?
[ "$rc" = 0 ] || fail "the controller of the second flight ended with $rc (124: it still runs)"
wine_wait "$standin" || true

if [ "$failed" = 0 ]; then echo "PASS"; else show_calls; fi
exit "$failed"
