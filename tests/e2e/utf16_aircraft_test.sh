#!/usr/bin/env bash
# Gondivar.exe under wine beside the stand-in simulator, flying an aircraft whose aircraft.cfg
# an aircraft tool saved in UTF-16 LE with its byte order mark, with a line of characters that
# no code page holds: the start-up scan catalogues it and takes the quotes off its title,
# NumPad 4 turns its cockpit, NumPad * writes the cockpit's zoom, and the file is UTF-16 LE
# throughout, byte for byte the file it was but for the lines changed. The turned pose is
# stored when the simulator closes.
# Usage: utf16_aircraft_test.sh BIN_DIR (the bin folder of the x86_64 or the i686 build)
set -euo pipefail

bin=${1:?usage: utf16_aircraft_test.sh BIN_DIR}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR/../../scripts source=wine-env.sh
source "$here/../../scripts/wine-env.sh"

wine_test_setup utf16_aircraft "$bin" Gondivar.exe SimConnect.dll FsxStandin.exe \
  e2e_send_input.exe
# shellcheck source=e2e_common.sh
source "$here/e2e_common.sh"
# Emulated, every program starts seconds later and every tick takes longer.
slow=1
[ "$WINE_BUILD" = i686 ] && slow=4

# utf16 LINE...: the lines, each with CR LF, in UTF-16 LE after its byte order mark.
utf16() { printf '\xff\xfe'; crlf "$@" | iconv -f UTF-8 -t UTF-16LE; }

sample_installation
controller_beside_standin
wide="$planes/Wide Cub"
mkdir -p "$wide"
vc_guid='{11111111-2222-3333-4444-555555555555}'
lines=('[fltsim.0]' 'title="Wide Cub"' 'ui_createdby=Мастерская 🛩'
  '[CameraDefinition.0]' 'Title = Virtual Cockpit' "Guid = $vc_guid" 'Origin = Virtual Cockpit'
  'XyzAdjust = TRUE' 'InitialXyz = 0, 0.5, 1' 'InitialPbh = 5, 0, 0' 'InitialZoom = 0.5')
utf16 "${lines[@]}" >"$wide/aircraft.cfg"
lines[1]='Title=Wide Cub'
scanned=$WINE_DRIVE_C/scanned.cfg
utf16 "${lines[@]}" >"$scanned"
lines[10]='InitialZoom=0.70000000000000'
zoomed=$WINE_DRIVE_C/zoomed.cfg
utf16 "${lines[@]}" >"$zoomed"

cockpit_flight
set_state aircraft='Wide Cub'
# holds EXPECTED: aircraft.cfg is the file EXPECTED, byte for byte.
holds() { cmp -s "$1" "$wide/aircraft.cfg"; }
shown() { od -An -c "$wide/aircraft.cfg" | head -n 12; }

wine_start $((600 * slow)) 'C:\Gondivar\fsx.exe' 'C:\Gondivar\standin'
standin=$WINE_PID
wine_start $((600 * slow)) 'C:\Gondivar\Gondivar.exe'
gondivar=$WINE_PID
check "no catalogue in the working folder" test -s "$work/pfade.tmp"
grep -q '^Wide Cub'$'\r''$' "$work/pfade.tmp" ||
  fail "the catalogue does not hold the UTF-16 aircraft: $(cat "$work/pfade.tmp")"
check "the cockpit's pose was not sent" more_commands_than 0
holds "$scanned" || fail "the scan did not write the title unquoted in UTF-16 LE: $(shown)"
cmp -s "$scanned" "$wide/aircraft.cfg.bak" || fail "the backup copy is not the scanned file"

n=$(commands)
numpad4
check "NumPad 4 sent no command" more_commands_than "$n"
turned=$(grep '^CameraSetRelative6DOF;' "$calls" | tail -n 1 | cut -d';' -f3-)
[ "$turned" = '0;0;0;0;0;-1' ] || fail "NumPad 4 sent $turned"

input key 0x37 0x6A
if ! wait_for $((10 * slow)) holds "$zoomed"; then
  fail "NumPad * did not write the zoom into the UTF-16 LE file; it holds: $(shown)"
  show_state
fi

set_state closed=1 accept=0
if ! wait_for $((20 * slow)) ended "$gondivar"; then
  fail "the controller still runs after the simulator closed"
  show_state
  exit 1
fi
wine_wait "$gondivar" || fail "the controller ended with $?"
wine_wait "$standin" || true
grep -q "^Virtual Cockpit;$turned;" <(tr -d '\r' <"$wide/aircraft.gv" 2>/dev/null) ||
  fail "the turned pose $turned was not stored: $(cat "$wide/aircraft.gv" 2>/dev/null)"
holds "$zoomed" || fail "aircraft.cfg changed after the zoom save: $(shown)"
left=$(cd "$wide" && ls -A | grep -vx -e aircraft.cfg -e aircraft.cfg.bak -e aircraft.gv || true)
[ -z "$left" ] || fail "left in the aircraft's folder: $left"

[ "$failed" = 0 ] && echo "ok: a UTF-16 LE aircraft flown, its zoom saved in UTF-16 LE"
exit "$failed"
