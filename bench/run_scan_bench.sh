#!/usr/bin/env bash
# Runs the catalogue scan benchmark under wine64: the scan of a generated hangar at the
# simulator's first start (every aircraft.cfg rewritten) against the floor of one read, write,
# flush and rename per aircraft, and at later starts (nothing to change) against the floor of
# one read per aircraft, and prints the program's output.
# Usage: bench/run_scan_bench.sh [COUNT=2000] [ROUNDS=3]
#   Builds the x86_64 program when it is missing or stale, sets up a private wine prefix (removed
#   at the end) and lays the installation out inside it, on the disk the prefix is on.
#   The figures to read: first_start_ratio and later_start_ratio (scan / floor), with the
#   ms per aircraft of each side before them.
set -euo pipefail

count=${1:-2000}
rounds=${2:-3}
# shellcheck source-path=SCRIPTDIR source=bench_wine.sh
source "$(cd "$(dirname "$0")" && pwd)/bench_wine.sh"

# Each round puts the whole hangar back in quotes four times, a flush per file, besides the
# eight timed passes: allow for a slow disk.
rc=0
bench_run scan_bench $((600 + 3 * count * rounds)) "$count" "$rounds" || rc=$?
exit "$rc"
