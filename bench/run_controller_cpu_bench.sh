#!/usr/bin/env bash
# What the camera controller costs the simulator's machine while it tracks, against the floor
# that wine on this machine sets under it: Gondivar.exe of the x86_64 build under wine beside the
# stand-in simulator, which answers each data request after about 30 ms and writes no call log,
# and tick_floor.exe, which does only the waits and window queries that each tick cannot do
# without. Both run in one wine session, and each round measures three ten-second spans: both
# stopped (SIGSTOP), for what the wineserver spends on the rest of the session meanwhile; the
# controller alone; the floor alone (these two in turns, first the one, then the other). A
# program's share of one core is its own processor time and what the wineserver spent beside it,
# less the rest of the session's; the round's ratio is the controller's share over the floor's,
# measured minutes apart at most, so that the session's drift touches both alike. Prints the
# median and the spread of the rounds, for SECONDS of each program's tracking (default 60), and
# each program's voluntary context switches per second. Processor time is read in nanoseconds
# from the scheduler. The stand-in's own process is not counted; it sleeps until its state file
# changes, and its library reads the state only then.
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
# The process of this prefix that runs NAME: other wine sessions may run on the machine too.
own() {
  local candidate
  for candidate in $(pgrep -x "$1"); do
    if tr '\0' '\n' <"/proc/$candidate/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX"; then
      echo "$candidate"
      return
    fi
  done
}

wine_start $((5 * seconds + 200)) 'C:\Gondivar\fsx.exe' 'C:\Gondivar\standin'
server=$(own wineserver64)
# The shell would report the end that the teardown brings them as "Terminated".
wine_start $((4 * seconds + 200)) 'C:\Gondivar\Gondivar.exe' 2>/dev/null
if ! wait_for 60 test -f "$cub/aircraft.gv"; then
  echo "the controller did not start tracking" >&2
  exit 1
fi
sleep 2  # past the first tick's snapshot and view table
controller=$(own Gondivar.exe)
if [ -z "$controller" ] || [ -z "$server" ]; then
  echo "no process found: controller '$controller', wineserver '$server'" >&2
  exit 1
fi

span=10
rounds=$(((seconds + span - 1) / span))
wine_start $((4 * seconds + 200)) 'C:\Gondivar\tick_floor.exe' 2>/dev/null
wait_for 30 pgrep -x tick_floor.exe >/dev/null
sleep 2
floor=$(own tick_floor.exe)
if [ -z "$floor" ]; then
  echo "the floor did not start" >&2
  exit 1
fi

# span PID...: SECONDS of the given processes running and the others stopped; prints the
# processor nanoseconds of the first process and of the wineserver, and the first one's
# voluntary context switches (all 0 for the process when none is given).
span() {
  local pid c0=0 c1=0 v0=0 v1=0 s0 s1
  for pid in "$controller" "$floor"; do kill -STOP "$pid"; done
  for pid in "$@"; do kill -CONT "$pid"; done
  sleep 0.5
  if [ $# -gt 0 ]; then c0=$(cpu_ns "$1") v0=$(switches "$1"); fi
  s0=$(cpu_ns "$server")
  sleep "$span"
  s1=$(cpu_ns "$server")
  if [ $# -gt 0 ]; then c1=$(cpu_ns "$1") v1=$(switches "$1"); fi
  echo "$((c1 - c0)) $((s1 - s0)) $((v1 - v0))"
}

rows=$WINE_DIR/cpu-rounds.txt
: >"$rows"
for ((round = 0; round < rounds; round++)); do
  read -r _ rest _ <<<"$(span)"
  if ((round % 2 == 0)); then
    read -r cc cs cv <<<"$(span "$controller")"
    read -r fc fs fv <<<"$(span "$floor")"
  else
    read -r fc fs fv <<<"$(span "$floor")"
    read -r cc cs cv <<<"$(span "$controller")"
  fi
  echo "$cc $cs $cv $fc $fs $fv $rest" >>"$rows"
done
for pid in "$controller" "$floor"; do kill -CONT "$pid"; done

# The rounds' figures: shares in % of one core, switches per second, the ratio; each column's
# median and its lowest and highest value.
awk -v span="$span" '
  function share(ns) { return 100 * ns / 1e9 / span }
  { c[NR] = share($1 + $2 - $7); f[NR] = share($4 + $5 - $7); r[NR] = c[NR] / f[NR]
    cp[NR] = share($1); fp[NR] = share($4); cv[NR] = $3 / span; fv[NR] = $6 / span
    rest[NR] = share($7) }
  function sort(a, n,   i, j, t) {
    for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) {
      t = a[j]; a[j] = a[j - 1]; a[j - 1] = t } }
  function median(a, n) { sort(a, n); return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2 }
  function line(name, a, n, unit, format) {
    m = median(a, n)
    printf "  %-34s " format " %s (" format " to " format ")\n", name, m, unit, a[1], a[n] }
  END {
    n = NR
    printf "%d rounds of %d s each (a data reply after 30 ms; each tick 100 ms after the last one ended)\n", n, span
    line("controller, with its wineserver:", c, n, "% of one core", "%.3f")
    line("  of which its own process:", cp, n, "%", "%.3f")
    line("floor, with its wineserver:", f, n, "% of one core", "%.3f")
    line("  of which its own process:", fp, n, "%", "%.3f")
    line("the rest of the wine session:", rest, n, "%", "%.3f")
    line("ratio, controller / floor:", r, n, "", "%.2f")
    line("controller, context switches:", cv, n, "voluntary per second", "%.0f")
    line("floor, context switches:", fv, n, "voluntary per second", "%.0f")
  }' "$rows"
