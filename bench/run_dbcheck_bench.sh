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
# shellcheck source-path=SCRIPTDIR source=bench_wine.sh
source "$(cd "$(dirname "$0")" && pwd)/bench_wine.sh"

# Generating the hangar flushes every file, as the check does: allow for a slow disk.
rc=0
bench_run dbcheck_bench $((600 + count * rounds)) "$count" "$rounds" || rc=$?
exit "$rc"
