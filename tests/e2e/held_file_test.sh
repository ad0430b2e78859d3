#!/usr/bin/env bash
# Gondivar.exe under wine beside the stand-in simulator while another program holds the
# cockpit's sidecar aircraft.gv without sharing it, as a virus scanner or a sync tool does, at
# the moment the pilot switches view: the turned pose is stored once the file is free, and the
# log names the wait. Then the pilot turns the cockpit again and quits the controller with its
# Quit button mid-flight: aircraft.gv keeps that pose, and no working file stays.
# Usage: held_file_test.sh BIN_DIR (the bin folder of the x86_64 or the i686 build)
set -euo pipefail

bin=${1:?usage: held_file_test.sh BIN_DIR}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR/../../scripts source=wine-env.sh
source "$here/../../scripts/wine-env.sh"

wine_test_setup held_file "$bin" Gondivar.exe SimConnect.dll FsxStandin.exe e2e_send_input.exe \
  e2e_read_list.exe e2e_hold_file.exe
# shellcheck source=e2e_common.sh
source "$here/e2e_common.sh"
# Emulated, every program starts seconds later and every tick takes longer.
slow=1
[ "$WINE_BUILD" = i686 ] && slow=4

sample_installation
cub_with_cockpit
controller_beside_standin e2e_read_list.exe e2e_hold_file.exe
sidecar=$cub/aircraft.gv
cockpit_flight
set_state

record() { # the sidecar's record of the cockpit, without its title
  tr -d '\r' <"$sidecar" 2>/dev/null | sed -n 's/^Virtual Cockpit;//p'
}
pose_of_last_command() { grep '^CameraSetRelative6DOF;' "$calls" | tail -n 1 | cut -d';' -f3-; }
# stored POSE: the cockpit's record holds the six values of POSE (a command's), to six places.
stored() {
  record | awk -F';' -v pose="$1" '
    { n = split(pose, want, ";"); for (i = 1; i <= n; i++) if (($i - want[i])^2 > 1e-10) exit 1
      found = 1 }
    END { exit !found }'
}

wine_start $((600 * slow)) 'C:\Gondivar\fsx.exe' 'C:\Gondivar\standin'
standin=$WINE_PID
wine_start $((600 * slow)) 'C:\Gondivar\Gondivar.exe'
gondivar=$WINE_PID
check "the cockpit's pose was not sent" more_commands_than 0
n=$(commands)
numpad4
check "NumPad 4 sent no command" more_commands_than "$n"
turned=$(pose_of_last_command)

# --- The sidecar held as the pilot switches view ----------------------------------------------

# Held for longer than the controller takes to see the switch, and well within its waits (two
# seconds from the first refusal).
hold_ms=1000
ready=$state/held.ready
wine_start $((60 * slow)) 'C:\Gondivar\e2e_hold_file.exe' "$(wine_path "$sidecar")" "$hold_ms" \
  "$(wine_path "$ready")"
holder=$WINE_PID
check "the other program could not hold aircraft.gv" test -e "$ready"
set_state view=Tower
check "the turned pose $turned was not stored while the file was held: $(record)" stored "$turned"
check "the log does not tell of the wait" grep -q 'aircraft.gv: held by another program' \
  "$work/Gondivar.log"
wine_wait "$holder" $((30 * slow)) || fail "the other program ended with $?"

# --- Quit mid-flight --------------------------------------------------------------------------

n=$(commands)
set_state view='Virtual Cockpit'
check "the cockpit's stored pose was not sent back" more_commands_than "$n"
stored "$(pose_of_last_command)" ||
  fail "the cockpit came back at $(pose_of_last_command), not at the stored $(record)"
n=$(commands)
numpad4
check "NumPad 4 sent no command back in the cockpit" more_commands_than "$n"
turned_again=$(pose_of_last_command)
if ! wine_run $((60 * slow)) 'C:\Gondivar\e2e_read_list.exe' click 'GondiVar NG 3.5' Quit; then
  fail "clicking Quit failed ($WINE_RC): $(cat "$WINE_OUT" "$WINE_ERR")"
  exit 1
fi
if ! wait_for $((20 * slow)) ended "$gondivar"; then
  fail "the controller still runs after Quit"
  show_state
  exit 1
fi
wine_wait "$gondivar" || fail "the controller ended with $? after Quit"
stored "$turned_again" ||
  fail "Quit did not store the pose $turned_again: $(record)"
for file in pfade.tmp Sichten_org.tmp; do
  [ -e "$work/$file" ] && fail "$file is still there after Quit"
done
left=$(cd "$cub" && ls -A | grep -vx -e aircraft.cfg -e aircraft.cfg.bak -e aircraft.gv || true)
[ -z "$left" ] || fail "left in the aircraft's folder: $left"
set_state closed=1 accept=0
wine_wait "$standin" || true

grep "held by another program" "$work/Gondivar.log"
[ "$failed" = 0 ] && echo "ok: a held sidecar at a view switch, and Quit mid-flight"
exit "$failed"
