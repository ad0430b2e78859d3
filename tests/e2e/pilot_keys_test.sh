#!/usr/bin/env bash
# Gondivar.exe under wine beside the stand-in simulator with the keys of the README's set for a
# keyboard without a keypad (the shipped Gondivar-keys.ini with the ";" taken off its lines of
# keys): Ctrl+Alt+J, pressed as the hardware makes it, sends one camera command and does not
# reach the simulator; NumPad 4 then reaches the simulator and sends nothing. The controller's
# window, restored while it tracks, says which aircraft and camera it works on; its screenshot
# is kept.
# Usage: pilot_keys_test.sh BIN_DIR [ARTIFACT_DIR]
#   ARTIFACT_DIR  where the screenshot is kept; else $GV_E2E_ARTIFACTS, else ./e2e-artifacts
set -euo pipefail

bin=${1:?usage: pilot_keys_test.sh BIN_DIR [ARTIFACT_DIR]}
artifacts=${2:-${GV_E2E_ARTIFACTS:-$PWD/e2e-artifacts}}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR/../../scripts source=wine-env.sh
source "$here/../../scripts/wine-env.sh"

wine_test_setup pilot-keys "$bin" Gondivar.exe SimConnect.dll FsxStandin.exe e2e_send_input.exe \
  e2e_read_list.exe Gondivar-keys.ini
# shellcheck source=e2e_common.sh
source "$here/e2e_common.sh"
# Emulated, every program starts seconds later and every tick takes longer.
slow=1
[ "$WINE_BUILD" = i686 ] && slow=4
mkdir -p "$artifacts"
screenshot=$artifacts/controller-window-$WINE_BUILD.png

sample_installation
cub_with_cockpit
controller_beside_standin e2e_read_list.exe
sed 's/^;\([A-Z_]*=\)/\1/' "$bin/Gondivar-keys.ini" >"$program/Gondivar-keys.ini"
[ "$(grep -c '^[A-Z_]*=Ctrl+Alt+[A-Z]'$'\r''$' "$program/Gondivar-keys.ini")" = 11 ] ||
  fail "the shipped keys file has no eleven lines of Ctrl+Alt keys to take in"
cockpit_flight
set_state

last_command() { grep '^CameraSetRelative6DOF;' "$calls" | tail -n 1 | cut -d';' -f3-; }
key_reached_simulator() { grep -q "^down;$1;" "$keys"; }
# Ctrl and Alt held, J pressed and let go, by scan code and virtual key.
ctrl_alt_j() {
  input keydown 0x1D 0x11 keydown 0x38 0x12 key 0x24 0x4A keyup 0x38 0x12 keyup 0x1D 0x11
}
form_says() {
  wine_run $((30 * slow)) 'C:\Gondivar\e2e_read_list.exe' state 'GondiVar NG 3.5' \
    'C:\Gondivar\form.txt' || return 1
  grep -qF "$1" "$program/form.txt"
}

wine_start $((600 * slow)) 'C:\Gondivar\fsx.exe' 'C:\Gondivar\standin'
standin=$WINE_PID
wine_start $((600 * slow)) 'C:\Gondivar\Gondivar.exe'
gondivar=$WINE_PID
check "the cockpit's pose was not sent" grep -q '^CameraSetRelative6DOF;MYAPP1;0;0;0;0;0;0$' \
  "$calls"
own_keys="keys of the pilot's own from C:\\Gondivar\\Gondivar-keys.ini: SLEEP_TOGGLE Shift+Tab,"
own_keys+=" TILT_DOWN Ctrl+Alt+K, STEP_BACK Ctrl+Alt+U, TURN_LEFT Ctrl+Alt+J,"
check "the log names no keys of the pilot's own" grep -qF "$own_keys" "$work/Gondivar.log"
grep -q 'failed: ' "$work/Gondivar.log" &&
  fail "the log tells a failure: $(grep 'failed: ' "$work/Gondivar.log")"

# --- The chosen key for "turn left" -----------------------------------------------------------

n=$(commands)
: >"$keys"
ctrl_alt_j
check "Ctrl+Alt+J sent no command" more_commands_than "$n"
[ "$(last_command)" = '0;0;0;0;0;-1' ] || fail "Ctrl+Alt+J sent $(last_command)"
key_reached_simulator 74 && fail "Ctrl+Alt+J reached the simulator's window: $(cat "$keys")"

# --- The keypad's NumPad 4, no longer the controller's ----------------------------------------

: >"$keys"
numpad4
check "NumPad 4 did not reach the simulator" key_reached_simulator 100
[ "$(commands)" = $((n + 1)) ] ||
  fail "Ctrl+Alt+J and NumPad 4 sent $(($(commands) - n)) commands, not one: $(last_command)"

# --- The controller's window, restored while it tracks ----------------------------------------

wine_run $((30 * slow)) 'C:\Gondivar\e2e_read_list.exe' restore 'GondiVar NG 3.5' ||
  fail "the controller's window was not restored (exit code $WINE_RC)"
check "the window does not say the aircraft and camera" \
  form_says 'FSX: Piper Cub, Virtual Cockpit'
form_says 'Keys: your own from Gondivar-keys.ini' || fail "the window does not say the keys"
grep -q 'Last problem' "$program/form.txt" &&
  fail "the window tells a problem: $(cat "$program/form.txt")"
wine_screenshot "$screenshot"
# Its lines, from the static text to the button after it.
echo "the controller's window says: $(tr -d '\r' <"$program/form.txt" |
  sed -n '/^static/,/^button/p' | sed '$d; s/^static\t//; s/\t[-0-9 ]*$//' | paste -sd'|')"
echo "screenshot: $screenshot"

# --- The simulator closes ---------------------------------------------------------------------

set_state closed=1 accept=0
rc=0
wine_wait "$gondivar" $((20 * slow)) || rc=$?
[ "$rc" = 0 ] || fail "the controller ended with $rc (124: it still runs)"
wine_wait "$standin" || true

if [ "$failed" = 0 ]; then echo "PASS"; else show_state; fi
exit "$failed"
