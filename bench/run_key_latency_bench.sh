#!/usr/bin/env bash
# How long the pilot's keys take to act: Gondivar.exe of the x86_64 build under wine beside the
# stand-in simulator (a data reply after 30 ms, a flight save written after 150 ms), tracking
# the Piper Cub's cockpit; key_latency.exe injects each key as the hardware makes it, at random
# moments of the tracker's tick, PRESSES times (default 100) each, and prints the percentiles
# from the key going down to its effect: NumPad 4 to the camera command at the stand-in,
# NumPad * to the zoom save's flight save, Shift+Tab to the pose stored in the sidecar (going to
# sleep) and to the camera's pose sent again (waking). Then the same against key_floor.exe,
# which only takes the keys as hotkeys and does what each stands for: the floor that wine on
# this machine sets under the controller.
#   bench/run_key_latency_bench.sh [PRESSES]
set -euo pipefail
presses=${1:-100}
root=$(cd "$(dirname "$0")/.." && pwd)
(
  cd "$root"
  [ -f build/x86_64/build.ninja ] || cmake --preset x86_64 >/dev/null
  cmake --build --preset x86_64 --target Gondivar SimConnect FsxStandin key_latency key_floor \
    >/dev/null
)
bin=$root/build/x86_64/bin

# shellcheck source-path=SCRIPTDIR/../scripts source=wine-env.sh
source "$root/scripts/wine-env.sh"
wine_test_setup key-latency
# shellcheck source=../tests/e2e/e2e_common.sh
source "$root/tests/e2e/e2e_common.sh"
sample_installation
cub="$planes/Piper Cub"
mkdir -p "$cub"
crlf '[fltsim.0]' 'title=Piper Cub' '[CameraDefinition.0]' 'Title = Virtual Cockpit' \
  'Guid = {11111111-2222-3333-4444-555555555555}' 'Origin = Virtual Cockpit' \
  'XyzAdjust = TRUE' 'InitialXyz = 0, 0.5, 1' 'InitialZoom = 0.5' >"$cub/aircraft.cfg"
program=$WINE_DRIVE_C/Gondivar
state=$program/standin
mkdir -p "$state"
cp "$bin/Gondivar.exe" "$bin/SimConnect.dll" "$bin/key_latency.exe" "$bin/key_floor.exe" \
  "$program/"
# The controller knows the simulator by its main window in a process of fsx.exe.
cp "$bin/FsxStandin.exe" "$program/fsx.exe"
simulator() { # simulator open|closed
  local closed=0 guid='{11111111-2222-3333-4444-555555555555}'
  [ "$1" = closed ] && closed=1
  printf '%s\r\n' accept=1 'aircraft=Piper Cub' reply_ms=30 save_ms=150 log=0 stamps=1 \
    'view=Virtual Cockpit' "camera=$guid" "zoom=$guid 0.7" "closed=$closed" >"$state/state.new"
  mv "$state/state.new" "$state/state.txt"
}
sidecar_windows='C:\FSX\SimObjects\Airplanes\Piper Cub\aircraft.gv'
measure() { # measure NAME
  echo "$1:"
  wine_run $((40 * presses + 120)) 'C:\Gondivar\key_latency.exe' 'C:\Gondivar\standin' \
    "$sidecar_windows" "$presses" 7 || { cat "$WINE_OUT" "$WINE_ERR"; return 1; }
  cat "$WINE_OUT"
}

simulator open
wine_start $((60 * presses + 300)) 'C:\Gondivar\fsx.exe' 'C:\Gondivar\standin'
wine_start $((60 * presses + 300)) 'C:\Gondivar\Gondivar.exe'
gondivar=$WINE_PID
if ! wait_for 60 test -f "$cub/aircraft.gv"; then
  echo "the controller did not start tracking" >&2
  exit 1
fi
sleep 2  # past the first tick's snapshot and view table
measure "the controller (Gondivar.exe)"

# The simulator closes, and the controller with it; a new one comes up for the floor.
simulator closed
if ! wait_for 60 wine_ended "$gondivar"; then
  echo "the controller did not end with the simulator" >&2
  exit 1
fi
simulator open
wine_start $((60 * presses + 300)) 'C:\Gondivar\fsx.exe' 'C:\Gondivar\standin'
wine_start $((60 * presses + 300)) 'C:\Gondivar\key_floor.exe' "$sidecar_windows" \
  'C:\Gondivar\floor.FLT'
sleep 3  # the floor has taken the keys
measure "the floor: the keys taken and their command sent (key_floor.exe)"
