# shellcheck shell=bash
# What the benchmark scripts share. Source it, then:
#   bench_run PROGRAM LIMIT [ARG...]
# builds PROGRAM of the x86_64 build when it is missing or stale, sets up a private wine prefix
# (removed at the end), runs the program with the folder C:\bench\sim (laid out inside the
# prefix, on the disk the prefix is on) and ARG..., at most LIMIT seconds, prints its output
# and returns its exit code.

bench_run() {
  local program=${1:?bench_run needs a program} limit=${2:?bench_run needs a time limit}
  shift 2
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

  # Only the program and what it links: quick when nothing changed.
  (
    cd "$root" || exit
    [ -f build/x86_64/build.ninja ] || cmake --preset x86_64 >/dev/null
    cmake --build --preset x86_64 --target "$program" >/dev/null
  )

  # shellcheck source-path=SCRIPTDIR/../scripts source=wine-env.sh
  source "$root/scripts/wine-env.sh"
  wine_test_setup "${program//_/-}"

  mkdir -p "$WINE_DRIVE_C/bench"
  cp "$root/build/x86_64/bin/$program.exe" "$WINE_DRIVE_C/bench/"
  local rc=0
  wine_run "$limit" "C:\\bench\\$program.exe" 'C:\bench\sim' "$@" || rc=$?
  cat "$WINE_OUT"
  if [ -s "$WINE_ERR" ]; then cat "$WINE_ERR" >&2; fi
  return "$rc"
}
