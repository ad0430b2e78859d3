#!/usr/bin/env bash
# Gondivar.exe under wine beside the stand-in simulator, with another program's window in front
# of the simulator: the keypad and the wheel reach that program as if the controller did not
# run, no camera command goes to the simulator, and once the simulator is in front again the
# keys move its camera as before. The other program is a second copy of the
# stand-in under a name of its own: a window that logs the keys it gets.
# Usage: desktop_front_test.sh BIN_DIR (the bin folder of the x86_64 or the i686 build)
set -euo pipefail

bin=${1:?usage: desktop_front_test.sh BIN_DIR}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR/../../scripts source=wine-env.sh
source "$here/../../scripts/wine-env.sh"

wine_test_setup desktop_front "$bin" Gondivar.exe SimConnect.dll FsxStandin.exe \
  e2e_send_input.exe
# shellcheck source=e2e_common.sh
source "$here/e2e_common.sh"
# Emulated, every program starts seconds later and every tick takes longer.
slow=1
[ "$WINE_BUILD" = i686 ] && slow=4

sample_installation
cub_with_cockpit

controller_beside_standin
# The other program: the stand-in under a name of its own, in a folder of its own.
other=$program/other
mkdir -p "$other"
cp "$bin/FsxStandin.exe" "$program/Notes.exe"
: >"$other/keys.log"

# state FOLDER KEY=VALUE...: a stand-in's state, put in place in one rename.
state() {
  local folder=$1
  shift
  printf '%s\r\n' "$@" "zoom=$vc_guid 0.70000000000000" >"$folder/state.new"
  mv "$folder/state.new" "$folder/state.txt"
}
state "$state" accept=1 'aircraft=Piper Cub' altitude=1500 ground=1400 reply_ms=30 save_ms=150 \
  "camera=$vc_guid" 'view=Virtual Cockpit'
# The other program shows no simulator view and logs its own keys.
state "$other" view=

commands() { grep -c '^CameraSetRelative6DOF;' "$calls" || true; }
more_commands_than() { [ "$(commands)" -gt "$1" ]; }
input() { wine_run $((30 * slow)) 'C:\Gondivar\e2e_send_input.exe' "$@"; }
numpad4() { input key 0x4B 0x64; }
key_reached() { grep -q "^down;$2;" "$1/keys.log"; }
show_calls() {
  echo "--- the last camera commands the simulator got:"
  grep '^CameraSetRelative6DOF;' "$calls" | tail -n 5
  echo "--- the keys the simulator's window got:"
  tail -n 5 "$state/keys.log"
  echo "--- the keys the other program's window got:"
  tail -n 5 "$other/keys.log"
}
check() {
  if ! wait_for $((10 * slow)) "${@:2}"; then
    fail "$1"
    show_calls
    exit 1
  fi
}

# --- The simulator in front: the keypad is the controller's ----------------------------------

wine_start $((600 * slow)) 'C:\Gondivar\fsx.exe' 'C:\Gondivar\standin'
simulator=$WINE_PID
wine_start $((600 * slow)) 'C:\Gondivar\Gondivar.exe'
gondivar=$WINE_PID
if ! wait_for $((40 * slow)) more_commands_than 0; then
  fail "the cockpit's pose was not sent"
  show_calls
  exit 1
fi
n=$(commands)
numpad4
check "with the simulator in front NumPad 4 sent no command" more_commands_than "$n"
key_reached "$state" 100 && fail "with the simulator in front NumPad 4 reached its window"
config=$(cat "$cub/aircraft.cfg")

# --- Another program in front: every key and the wheel are that program's -------------------

wine_start $((600 * slow)) 'C:\Gondivar\Notes.exe' 'C:\Gondivar\other'
notes=$WINE_PID
# Its window is in front once the keys typed go to it ("a", which the controller never takes).
other_in_front() {
  input key 0x1E 0x41
  wait_for $((1 * slow)) key_reached "$other" 65
}
check "the other program's window did not come to the front" other_in_front
# The controller's next tick (ten a second) sees it and lets go of the keys: from then on
# NumPad 4 reaches the other program. A press before that tick is still the controller's.
let_go() {
  numpad4
  wait_for $((1 * slow)) key_reached "$other" 100
}
check "with another program in front NumPad 4 did not reach it" let_go
n=$(commands)
sidecar=$(cat "$cub/aircraft.gv")
input key 0x37 0x6A keydown 0x2A 0x10 key 0x0F 0x09 keyup 0x2A 0x10
check "with another program in front NumPad * did not reach it" key_reached "$other" 106
check "with another program in front Shift+Tab did not reach it" key_reached "$other" 9
input move 960 540 wheel 1 move 5 540 wheel -1
sleep $((2 * slow))
[ "$(commands)" = "$n" ] ||
  fail "with another program in front the controller sent $(($(commands) - n)) camera commands"
key_reached "$state" 100 && fail "with another program in front NumPad 4 reached the simulator"
[ "$(cat "$cub/aircraft.cfg")" = "$config" ] ||
  fail "NumPad * in another program changed the aircraft's file"
[ "$(cat "$cub/aircraft.gv")" = "$sidecar" ] ||
  fail "the sidecar file changed while another program was in front: $(cat "$cub/aircraft.gv")"

# --- The simulator in front again: the keys are the controller's again ------------------------

# The other program closes, and the pilot clicks into the simulator's window, which comes to
# the front (a plain click, which the controller leaves alone).
state "$other" closed=1
rc=0
wine_wait "$notes" $((20 * slow)) || rc=$?
[ "$rc" = 0 ] || fail "the other program ended with $rc"
input move 960 540 down left pause 50 up left
# Awake all along (Shift+Tab went to the other program): NumPad 4 moves the camera once the
# controller's tick has seen the simulator in front; a press before that tick is still the
# simulator's window's. The press that moves the camera must not reach the window too.
keys_of_simulator() { grep -c '^down;100;' "$state/keys.log" || true; }
back_in_front() {
  local try keys
  for try in 1 2 3 4 5; do
    n=$(commands)
    keys=$(keys_of_simulator)
    numpad4
    if wait_for $((2 * slow)) more_commands_than "$n"; then
      [ "$(keys_of_simulator)" = "$keys" ] ||
        fail "with the simulator in front again NumPad 4 reached its window"
      return 0
    fi
  done
  return 1
}
if ! back_in_front; then
  fail "with the simulator in front again NumPad 4 sends no command"
  show_calls
fi

# --- The end ----------------------------------------------------------------------------------

state "$state" closed=1 accept=0
rc=0
wine_wait "$gondivar" $((20 * slow)) || rc=$?
[ "$rc" = 0 ] || fail "the controller ended with $rc (124: it still runs)"
wine_wait "$simulator" || true

if [ "$failed" = 0 ]; then echo "PASS"; else show_calls; fi
exit "$failed"
