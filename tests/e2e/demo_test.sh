#!/usr/bin/env bash
# The README's main command, scripts/demo.sh, run as the README runs it (its own build step, a
# fresh private prefix in build/demo), held to what it prints and leaves behind: camera commands
# for every kind of the pilot's actions, the sidecar's record of each camera flown, the zoom
# written into aircraft.cfg, every command in commands.txt and the picture of the eye's path.
# Usage: demo_test.sh
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
demo=$root/build/demo
out=$(mktemp "${TMPDIR:-/tmp}/demo-test.XXXXXX")
trap 'rm -f "$out"' EXIT

rc=0
"$root/scripts/demo.sh" >"$out" 2>&1 || rc=$?
cat "$out"
echo "--- the demo's output, checked:"

failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}
[ "$rc" = 0 ] || fail "scripts/demo.sh ended with exit code $rc"

# The table's row of ACTION: its count of commands, 0 when the row is missing.
commands_of() {
  awk -v action="$1" '
    index($0, "   " action " ") == 1 { print substr($0, length(action) + 4) + 0; found = 1; exit }
    END { if (!found) print 0 }' "$out"
}
for action in "NumPad 4 (pan left)" "NumPad 8 (tilt up)" "mouse look (middle drag)" \
  "scroll forward" "view: Locked Spot" "orbit: scroll at the right edge 1" \
  "orbit: scroll at the right edge 12" "lift (scroll at the top edge)"; do
  [ "$(commands_of "$action")" -ge 1 ] || fail "no camera command for \"$action\""
done

total=$(sed -n 's/^   all \([0-9]*\) commands: .*/\1/p' "$out")
lines=$(wc -l <"$demo/commands.txt" 2>/dev/null || echo 0)
[ -n "$total" ] && [ "$total" = "$lines" ] ||
  fail "the demo names ${total:-no} commands, commands.txt holds $lines"

for camera in "Virtual Cockpit" "Locked Spot"; do
  grep -q "^    $camera;" "$out" || fail "the sidecar shown holds no record of $camera"
done
grep -q '^    > InitialZoom=0.60000000000000$' "$out" ||
  fail "the zoom save's InitialZoom line is not among the changes to aircraft.cfg"

png_signature=89504e470d0a1a0a
[ "$(head -c 8 "$demo/eye-path.png" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = $png_signature ] ||
  fail "build/demo/eye-path.png is not a picture"

[ "$failed" = 0 ] && echo "the demo passed: $total commands, the sidecar, the zoom, the picture"
exit "$failed"
