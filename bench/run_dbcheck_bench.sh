#!/usr/bin/env bash
# Runs the database check benchmark under wine64: the check of a generated hangar against the
# floor of one read, write, flush and rename per aircraft, and prints the program's output.
# Usage: bench/run_dbcheck_bench.sh [COUNT=2000] [ROUNDS=3]
#   Builds the x86_64 program when it is missing or stale, sets up a private wine prefix (removed
#   at the end) and lays the installation out inside it, on the disk the prefix is on.
#   The figures to read: floor_ms_per_aircraft, check_ms_per_aircraft, ratio (check / floor).
set -euo pipefail

count=${1:-2000}
rounds=${2:-3}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
bin=$root/build/x86_64/bin

# Only the program and what it links: quick when nothing changed.
(
  cd "$root"
  [ -f build/x86_64/build.ninja ] || cmake --preset x86_64 >/dev/null
  cmake --build --preset x86_64 --target dbcheck_bench >/dev/null
)

# shellcheck source=../scripts/wine-env.sh
source "$root/scripts/wine-env.sh"
wine_test_setup dbcheck-bench

mkdir -p "$WINE_DRIVE_C/bench"
cp "$bin/dbcheck_bench.exe" "$WINE_DRIVE_C/bench/"
# Generating the hangar flushes every file, as the check does: allow for a slow disk.
limit=$((600 + count * rounds))
rc=0
wine_run "$limit" 'C:\bench\dbcheck_bench.exe' 'C:\bench\sim' "$count" "$rounds" || rc=$?
cat "$WINE_OUT"
if [ -s "$WINE_ERR" ]; then cat "$WINE_ERR" >&2; fi
exit "$rc"
