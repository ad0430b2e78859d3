#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz", installing what is missing) and runs them.
#
#   scripts/fuzz.sh [-t SECONDS | -r RUNS] [-m BYTES] [TARGET...]
#
#   -t SECONDS  how long each target runs (default 60)
#   -r RUNS     run each target for this many inputs instead, however long that takes
#   -m BYTES    the longest input to try (libFuzzer's default: 4096)
#   TARGET      a fuzz/TARGET.cpp, such as number_text_fuzz; all of them when none is named
#
# Each target starts from its seed inputs in fuzz/corpus/TARGET/, which it only reads, and keeps
# the new inputs it finds in build/fuzz/corpus-work/TARGET/ for the next run. A crash or a broken
# invariant fails the run; the input is kept in build/fuzz/crashes/TARGET/ and the whole output
# in build/fuzz/logs/TARGET.log. Replay an input with: build/fuzz/bin/TARGET FILE
set -euo pipefail
cd "$(dirname "$0")/.."

limit=(-max_total_time=60)
max_len=()
while getopts t:r:m: option; do
  case $option in
    t) limit=(-max_total_time="$OPTARG") ;;
    r) limit=(-runs="$OPTARG") ;;
    m) max_len=(-max_len="$OPTARG") ;;
    *) sed -n '2,15s/^# \{0,1\}//p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi
for target in "${targets[@]}"; do
  if [ ! -f "fuzz/$target.cpp" ] || [ ! -d "fuzz/corpus/$target" ]; then
    echo "fuzz: no target $target (a fuzz/$target.cpp with its fuzz/corpus/$target/)" >&2
    exit 2
  fi
done

scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

out=build/fuzz
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
# Freed memory is held back 16 MB deep, not 256: far more than one input frees, and the
# targets run about twice as fast without faulting in fresh pages all the time.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16}
failed=()
for target in "${targets[@]}"; do
  work=$out/corpus-work/$target
  crashes=$out/crashes/$target
  log=$out/logs/$target.log
  mkdir -p "$work" "$crashes" "$out/logs"
  # New inputs go to the first folder, the work corpus; the seeds are read only.
  # -timeout: an input that runs this long counts as a hang.
  rc=0
  "$out/bin/$target" "${limit[@]}" "${max_len[@]}" -timeout=10 -artifact_prefix="$crashes/" \
    "$work" "fuzz/corpus/$target" >"$log" 2>&1 || rc=$?
  done_line=$(grep -E '^Done [0-9]+ runs in [0-9]+ second' "$log" | tail -n 1 || true)
  if [ "$rc" -ne 0 ] || [ -z "$done_line" ]; then
    echo "$target: FAILED (exit code $rc); from $log:"
    # From the finding on: what broke, where, and the input.
    first=$(grep -n -m 1 -E 'invariant failed|runtime error|ERROR' "$log" | cut -d: -f1 || true)
    sed -n "${first:-1},+39s/^/    /p" "$log"
    failed+=("$target")
    continue
  fi
  # "Done 123456 runs in 10 second(s)"
  read -r runs seconds < <(awk '{ print $2, $5 }' <<<"$done_line")
  echo "$target: $runs runs in $seconds s ($((runs / (seconds > 0 ? seconds : 1))) exec/s)"
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]}; the inputs are in $out/crashes/" >&2
  exit 1
fi
