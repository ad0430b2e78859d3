#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the native unit tests, the
# demo (held to what it prints and leaves), the end-to-end tests of the x86_64 programs under
# wine, the unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer, a short run of
# each fuzz target, and the end-to-end tests of the i686 programs (the release build) and of the
# release made from them under emulation. Every stage runs; the command fails when any of them
# failed.
#
#   scripts/test.sh [--x86_64-only]
#
#   --x86_64-only  without the i686 emulation and its end-to-end runs, for a quicker turn on a
#                  developer's machine; the full command (what CI runs) never leaves them out.
set -uo pipefail
cd "$(dirname "$0")/.."

case "${1:-}" in
  "") ;;
  --x86_64-only) export GV_X86_64_ONLY=1 ;;
  *) sed -n '2,12s/^# \{0,1\}//p' "$0" >&2; exit 2 ;;
esac

failed=()
stage() { # stage NAME COMMAND...: runs one stage and tells how long it took
  local name=$1 start=$SECONDS rc=0
  shift
  echo "== $name"
  "$@" || rc=$?
  echo "== $name: $([ "$rc" = 0 ] && echo passed || echo "FAILED ($rc)") in $((SECONDS - start)) s"
  [ "$rc" = 0 ] || failed+=("$name")
  return 0
}

started=$SECONDS
stage build scripts/build.sh
if [ ${#failed[@]} -gt 0 ]; then
  echo "the build failed; no test ran" >&2
  exit 1
fi
stage "unit tests" ctest --preset native -LE e2e --output-on-failure
stage demo tests/e2e/demo_test.sh
stage "end-to-end x86_64" ctest --preset native -L x86_64 --output-on-failure
stage "unit tests with sanitizers" ctest --preset asan --output-on-failure
stage "fuzz targets" scripts/fuzz.sh -t 10
if [ "${GV_X86_64_ONLY:-0}" = 1 ]; then
  echo "== end-to-end i686: left out (--x86_64-only)"
else
  stage "end-to-end i686" ctest --preset native -L i686 --output-on-failure
fi

echo "== all stages in $((SECONDS - started)) s"
if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: ${failed[*]}" >&2
  exit 1
fi
