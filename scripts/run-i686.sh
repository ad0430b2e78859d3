#!/usr/bin/env bash
# Runs one program of the i686 build (the release build) by hand, under emulation: 32-bit wine
# on qemu-user, headless, in a prefix of its own that is kept between runs (build/run-i686; the
# first run makes it, which takes about half a minute). Shows the program's output and exit
# code, and saves the screen as build/run-i686/screen.png when the program has ended or its
# time is up (a program with a window runs until then).
#
#   scripts/run-i686.sh [-t SECONDS] PROGRAM [ARG...]
#
#   PROGRAM     a program of build/i686/bin (Korvalen.exe), the path of another .exe, or a
#               program of wine's own (reg, cmd) to prepare the prefix, e.g.
#               scripts/run-i686.sh reg add 'HKCU\Software\X' /v y /d z /f
#   -t SECONDS  how long it may run (default 60)
# Delete build/run-i686 for a fresh prefix.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

limit=60
while getopts t: option; do
  case $option in
    t) limit=$OPTARG ;;
    *) sed -n '2,15s/^# \{0,1\}//p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
program=${1:?usage: scripts/run-i686.sh [-t SECONDS] PROGRAM [ARG...]}
shift

if [ ! -f "$program" ] && [ -f "$root/build/i686/bin/$program" ]; then
  program=$root/build/i686/bin/$program
fi
if [ -f "$program" ]; then
  program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")
fi
"$root/scripts/setup-emulation.sh" --check

# shellcheck source=wine-env.sh
. "$root/scripts/wine-env.sh"
dir=$root/build/run-i686
WINE_KEEP_PREFIX=1 wine_setup "$dir"

wine_start "$((limit + 30))" "$program" "$@"
pid=$WINE_PID
rc=0
if wait_for "$limit" wine_ended "$pid"; then
  wine_wait "$pid" || rc=$?
else
  rc=124
  echo "still running after ${limit}s; ended"
fi
wine_screenshot "$dir/screen.png" || true
cat "$WINE_OUT"
if [ -s "$WINE_ERR" ]; then cat "$WINE_ERR" >&2; fi
echo "exit code $rc; the screen: $dir/screen.png"
exit "$rc"
