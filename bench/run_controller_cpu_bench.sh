#!/usr/bin/env bash
# What the camera controller costs the simulator's machine while it tracks: Gondivar.exe of the
# x86_64 build under wine beside the stand-in simulator, which answers each data request after
# about 30 ms and writes no call log, for SECONDS of tracking (default 60). Prints the processor
# time of the controller and of the wineserver as a share of one core, and the controller's
# voluntary context switches per second. The wineserver also serves the rest of the wine
# session (its desktop, the stand-in's windows), and that part drifts from minute to minute:
# ten-second spans with the controller stopped (SIGSTOP) alternate with as many in which it
# runs, and what the wineserver spends in the first is taken off what it spends in the second.
# Processor time is read in nanoseconds from the scheduler. The stand-in's own process is not
# counted; it sleeps until its state file changes, and its library reads the state only then.
# Then the same measure of tick_floor.exe, which does only the waits and window queries that
# each tick cannot do without: the floor that wine on this machine sets under the controller.
#   bench/run_controller_cpu_bench.sh [SECONDS]
set -euo pipefail
seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
(
  cd "$root"
  [ -f build/x86_64/build.ninja ] || cmake --preset x86_64 >/dev/null
  cmake --build --preset x86_64 --target Gondivar SimConnect FsxStandin tick_floor >/dev/null
)
bin=$root/build/x86_64/bin
# The controller keeps the system's timer resolution as it is: a finer one would cost every
# program on the machine.
if x86_64-w64-mingw32-objdump -p "$bin/Gondivar.exe" | grep -q timeBeginPeriod; then
  echo "Gondivar.exe imports timeBeginPeriod" >&2
  exit 1
fi

# shellcheck source-path=SCRIPTDIR/../scripts source=wine-env.sh
source "$root/scripts/wine-env.sh"
wine_test_setup controller-cpu
# shellcheck source=../tests/e2e/e2e_common.sh
source "$root/tests/e2e/e2e_common.sh"
sample_installation
cub="$planes/Piper Cub"
mkdir -p "$cub"
crlf '[fltsim.0]' 'title=Piper Cub' '[CameraDefinition.0]' 'Title = Virtual Cockpit' \
  'Origin = Virtual Cockpit' 'XyzAdjust = TRUE' 'InitialXyz = 0, 0.5, 1' >"$cub/aircraft.cfg"
program=$WINE_DRIVE_C/Gondivar
mkdir -p "$program/standin"
cp "$bin/Gondivar.exe" "$bin/SimConnect.dll" "$bin/tick_floor.exe" "$program/"
# The controller knows the simulator by its main window in a process of fsx.exe.
cp "$bin/FsxStandin.exe" "$program/fsx.exe"
printf '%s\r\n' accept=1 'aircraft=Piper Cub' reply_ms=30 save_ms=150 log=0 \
  'view=Virtual Cockpit' >"$program/standin/state.txt"

# Processor time of all of a process's threads, nanoseconds (printed whole: awk would print a
# large sum in exponent form).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f\n", s }'; }
switches() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$1/status"; }
share() { echo "scale=3; 100 * ($1) / 1000000000 / $2" | bc -l; }
now() { date +%s.%N; }

wine_start $((5 * seconds + 200)) 'C:\Gondivar\fsx.exe' 'C:\Gondivar\standin'
# This prefix's wineserver: other wine sessions may run on the machine too.
server=
for candidate in $(pgrep -f wineserver); do
  if tr '\0' '\n' <"/proc/$candidate/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX"; then
    server=$candidate
  fi
done
# Its shell would report the end that the floor's measure below brings it as "Terminated".
wine_start $((3 * seconds + 120)) 'C:\Gondivar\Gondivar.exe' 2>/dev/null
if ! wait_for 60 test -f "$cub/aircraft.gv"; then
  echo "the controller did not start tracking" >&2
  exit 1
fi
sleep 2  # past the first tick's snapshot and view table
controller=$(pgrep -x Gondivar.exe | head -n 1)
if [ -z "$controller" ] || [ -z "$server" ]; then
  echo "no process found: controller '$controller', wineserver '$server'" >&2
  exit 1
fi

span=10
rounds=$(((seconds + span - 1) / span))
# measure PID: alternates spans with the process stopped and running, SECONDS of running in all;
# sets process_share and server_share (the wineserver's part for the process, its other work
# taken off), baseline_share, elapsed and switches_per_second.
measure() {
  local pid=$1 round c0 c1 s0 s1 v0 v1 start end
  local process_ns=0 server_ns=0 baseline_ns=0 switched=0 baseline_elapsed=0
  elapsed=0
  for ((round = 0; round < rounds; round++)); do
    kill -STOP "$pid"
    sleep 0.5
    s0=$(cpu_ns "$server") start=$(now)
    sleep "$span"
    s1=$(cpu_ns "$server") end=$(now)
    baseline_ns=$((baseline_ns + s1 - s0))
    baseline_elapsed=$(echo "$baseline_elapsed + $end - $start" | bc -l)
    kill -CONT "$pid"
    sleep 0.5
    c0=$(cpu_ns "$pid") s0=$(cpu_ns "$server") v0=$(switches "$pid") start=$(now)
    sleep "$span"
    c1=$(cpu_ns "$pid") s1=$(cpu_ns "$server") v1=$(switches "$pid") end=$(now)
    process_ns=$((process_ns + c1 - c0))
    server_ns=$((server_ns + s1 - s0))
    switched=$((switched + v1 - v0))
    elapsed=$(echo "$elapsed + $end - $start" | bc -l)
  done
  process_share=$(share "$process_ns" "$elapsed")
  baseline_share=$(share "$baseline_ns" "$baseline_elapsed")
  server_share=$(echo "scale=3; $(share "$server_ns" "$elapsed") - $baseline_share" | bc -l)
  switches_per_second=$(echo "$switched / $elapsed" | bc -l)
}
together() { echo "scale=3; $process_share + $server_share" | bc -l; }

measure "$controller"
printf 'tracking for %.1f s in %d spans (a data reply after 30 ms; each tick 100 ms after the last one ended)\n' \
  "$elapsed" "$rounds"
printf '  controller:  %6s %% of one core\n' "$process_share"
printf '  wineserver:  %6s %% of one core for the controller (%s %% for the rest of wine)\n' \
  "$server_share" "$baseline_share"
printf '  together:    %6s %% of one core (target: at most 0.5 %%)\n' "$(together)"
printf '  controller:  %6.0f voluntary context switches per second\n' "$switches_per_second"

# The same measure of a program that only waits and reads the window texts as each tick must.
kill "$controller"
wait_for 30 sh -c '! pgrep -x Gondivar.exe >/dev/null'
wine_start $((3 * seconds + 120)) 'C:\Gondivar\tick_floor.exe'
wait_for 30 pgrep -x tick_floor.exe >/dev/null
sleep 2
measure "$(pgrep -x tick_floor.exe | head -n 1)"
printf 'the floor: only the waits and the window texts of each tick (tick_floor.exe), %.1f s\n' \
  "$elapsed"
printf '  program:     %6s %% of one core\n' "$process_share"
printf '  wineserver:  %6s %% of one core for the program (%s %% for the rest of wine)\n' \
  "$server_share" "$baseline_share"
printf '  together:    %6s %% of one core\n' "$(together)"
