#!/usr/bin/env bash
# Gondivar.exe on a pilot's real desktop, beside the stand-in
# simulator run as fsx.exe:
# - the simulator's folder refuses new files to the account that runs the programs, as under
#   Program Files: the controller keeps its working files and its log in GondiVar under the
#   local application-data folder, moves the camera and stores the pose beside the aircraft;
# - a window of another program titled like the simulator stays open: the controller still ends
#   after the simulator, and stores the pose.
# wine running as root writes into any folder, so the programs run as an unprivileged user here
# (WINE_AS_NOBODY), as in write_protected_test.sh.
# Usage: simulator_desktop_test.sh BIN_DIR (the bin folder of the x86_64 or the i686 build)
set -euo pipefail

bin=${1:?usage: simulator_desktop_test.sh BIN_DIR}
if [ "$(id -u)" != 0 ]; then
  echo "skipped: switching wine to another user needs root"
  exit 77
fi
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR/../../scripts source=wine-env.sh
source "$here/../../scripts/wine-env.sh"

export WINE_AS_NOBODY=1
wine_test_setup simulator-desktop "$bin" Gondivar.exe SimConnect.dll FsxStandin.exe \
  e2e_send_input.exe
# shellcheck source=e2e_common.sh
source "$here/e2e_common.sh"
# Emulated, every program starts seconds later and every tick takes longer.
slow=1
[ "$WINE_BUILD" = i686 ] && slow=4

sample_installation
cub_with_cockpit

controller_beside_standin

# The pilot's account owns the aircraft's folder (Korvalen's advice) and its own profile; the
# simulator's folder itself is root's and refuses new files, as under Program Files.
wine_own "$program" "$cub" "$WINE_DRIVE_C/Profile"
chmod a-w "$sim"

cockpit_flight

fly() { fly_cockpit "$1" 'C:\Gondivar\fsx.exe' "$work/pfade.tmp" "$cub/aircraft.gv"; }

# --- The simulator's folder refuses new files --------------------------------------------------

fly "unwritable simulator folder"
own_in_sim=$(cd "$sim" && ls -d pfade.tmp Sichten_org.tmp AircraftX* Gondivar*.log 2>/dev/null || true)
[ -z "$own_in_sim" ] || fail "files of the controller in the simulator's folder: $own_in_sim"
grep -q "^FlightSave;Cam_Save;C:\\\\Profile\\\\LocalAppData\\\\GondiVar\\\\AircraftX1.FLT;" "$calls" ||
  fail "the snapshot was not asked for in the working folder"
for line in ' start: C:\Gondivar, working folder C:\Profile\LocalAppData\GondiVar\' \
  ' 1 aircraft titles catalogued' ' aircraft "Piper Cub": ' ' end'; do
  grep -qF -- "$line" "$work/Gondivar.log" || fail "the log has no line \"$line\""
done
grep -q 'failed' "$work/Gondivar.log" && fail "the log tells a failure: $(cat "$work/Gondivar.log")"
left=$(cd "$work" && ls -d pfade.tmp Sichten_org.tmp AircraftX* 2>/dev/null || true)
[ -z "$left" ] || fail "working files left behind: $left"

# --- A window titled like the simulator stays open -----------------------------------------------

# A window of another program (an Explorer window on the simulator's folder), open before the
# simulator starts and after it closes.
wine_start $((600 * slow)) 'C:\Gondivar\e2e_send_input.exe' window \
  'Microsoft Flight Simulator X - Explorer' pause $((300000 * slow))
titled=$WINE_PID
check "no window titled like the simulator" wine_window_exists '^Microsoft Flight Simulator X - Explorer$'
fly "a window titled like the simulator left open"
wine_running "$titled" || fail "the window titled like the simulator was not open to the end"
[ -f "$work/Gondivar.old.log" ] || fail "the previous run's log was not kept"

if [ "$failed" = 0 ]; then echo "PASS"; else show_state; fi
exit "$failed"
