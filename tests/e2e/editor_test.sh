#!/usr/bin/env bash
# GondiVar Helper.exe under wine, used as a pilot uses it: its lists read from the running
# window, real clicks and typed names, and the aircraft files checked byte for byte after each
# step; then the refusal to start beside the simulator.
# Usage: editor_test.sh BIN_DIR [ARTIFACT_DIR]
#   BIN_DIR       the bin folder of the x86_64 or i686 build
#   ARTIFACT_DIR  where the screenshots are kept; else $GV_E2E_ARTIFACTS, else ./e2e-artifacts
set -euo pipefail

bin=${1:?usage: editor_test.sh BIN_DIR [ARTIFACT_DIR]}
artifacts=${2:-${GV_E2E_ARTIFACTS:-$PWD/e2e-artifacts}}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR/../../scripts source=wine-env.sh
source "$here/../../scripts/wine-env.sh"

wine_test_setup editor "$bin" 'GondiVar Helper.exe' e2e_read_list.exe e2e_send_input.exe
# shellcheck source=e2e_common.sh
source "$here/e2e_common.sh"
# Emulated, every program starts seconds later.
slow=1
[ "$WINE_BUILD" = i686 ] && slow=4

CAPTION='GondiVar Helper 3.2'
EXE='C:\Helper\GondiVar Helper.exe'

# --- The sample installation ------------------------------------------------------------------

sample_installation
mkdir -p "$WINE_DRIVE_C/Helper" "$WINE_DRIVE_C/out"
cp "$bin/GondiVar Helper.exe" "$bin/e2e_read_list.exe" "$bin/e2e_send_input.exe" \
  "$WINE_DRIVE_C/Helper/"

vc_guid='Guid = {11111111-2222-3333-4444-555555555555}'
wing_guid='Guid = {66666666-7777-8888-9999-AAAAAAAAAAAA}'
tail_guid='Guid = {BBBBBBBB-CCCC-DDDD-EEEE-FFFFFFFFFFFF}'
# Numbered 1, 5 and 9: a new camera numbers them anew from 0.
cub="$planes/Piper Cub"
mkdir -p "$cub"
crlf '[fltsim.0]' 'title="Piper Cub"' 'sim=Cub' '[fltsim.1]' 'title=Piper Cub Floats' \
  '[CameraDefinition.1]' 'Title = Virtual Cockpit' "$vc_guid" 'Origin = Virtual Cockpit' \
  'InitialXyz = 0, 0.5, 1' 'InitialPbh = 5, 0, 190' '' \
  '[cameradefinition.5]' 'Title=Wing' "$wing_guid" 'InitialXyz = 2, 0, -3' \
  '[CameraDefinition.009]' 'Title = Tail' "$tail_guid" 'InitialPbh = 0, 190, 0' \
  '[General]' 'atc_type=Piper' >"$cub/aircraft.cfg"
# Tower is a camera of cameras.cfg: in the sidecar, but not the editor's to show. A Virtual
# Cockpit of cameras.cfg gave the title a record there too, kept in step with the Cub's by the
# controller: listed once and converted once.
crlf '[CameraDefinition.002]' 'Title=Virtual Cockpit' >>"$appdata/Microsoft/FSX/cameras.cfg"
crlf 'Virtual Cockpit;.1;-.2;.3;1;2;3;0.1' 'Tower;1;2;3;4;5;6;1.0' \
  'Virtual Cockpit;.1;-.2;.3;1;2;3;0.1' 'Wing;.25;-1;2;5;190;-170;1.0' \
  'Tail;0;0;0;0;0;0;1.0' >"$cub/aircraft.gv"

bell="$rotors/Bell 206"
mkdir -p "$bell"
crlf '[fltsim.0]' 'title="Bell 206"' '[CameraDefinition.0]' 'Title = Cabin' \
  'InitialXyz = 0, 0, 0' >"$bell/aircraft.cfg"
crlf 'Cabin;0;0;0;0;0;0;0.1' >"$bell/aircraft.gv"
bell_sidecar=$(od -An -c "$bell/aircraft.gv")

# No sidecar: the controller has never met it. Not listed, and its quoted title stays.
cessna="$planes/Cessna 172"
mkdir -p "$cessna"
crlf '[fltsim.0]' 'title="Cessna 172"' '[CameraDefinition.0]' 'Title = Cockpit' \
  >"$cessna/aircraft.cfg"
cessna_before=$(od -An -c "$cessna/aircraft.cfg")

# --- Helpers ----------------------------------------------------------------------------------

state_file=$WINE_DRIVE_C/out/state.txt
read_list() { wine_run $((30 * slow)) 'C:\Helper\e2e_read_list.exe' "$@"; }
input() { wine_run $((30 * slow)) 'C:\Helper\e2e_send_input.exe' "$@"; }
# read_state CAPTION: the window's controls into $state_file (e2e_read_list state).
read_state() { read_list state "$1" 'C:\out\state.txt'; }
# Fields of $state_file: the items of list N, a button's enabled state, where to click.
items() { awk -F'\t' -v n="$1" '$1 == "item" && $2 == n { print $5 }' "$state_file"; }
enabled() { awk -F'\t' -v t="$1" '$1 == "button" && $2 == t { print $3 }' "$state_file"; }
field() { awk -F'\t' '$1 == "edit" { print $2 }' "$state_file"; }
selected() { awk -F'\t' -v n="$1" '$1 == "list" && $2 == n { print $3 }' "$state_file"; }
focused() { awk -F'\t' '$1 == "window" { print $3 ": " $4 }' "$state_file"; }
statics() { awk -F'\t' '$1 == "static" { print $2 }' "$state_file"; }
lines() { printf '%s\n' "$@"; }
buttons_enabled() { # the enabled state of the five buttons that wait for a choice, and Quit
  local text states=()
  for text in 'Delete camera' 'Rename camera' 'New virtual cockpit camera' \
    'New aircraft camera' 'aircraft.gv -> aircraft.cfg' Quit; do
    states+=("$(enabled "$text")")
  done
  echo "${states[*]}"
}

# The pilot's hand: a real click (SendInput, absolute) on a list entry or a button.
click_on() { # click_on WINDOW TEXT
  if ! input click-on "$1" "$2"; then
    fail "clicking \"$2\" in \"$1\" failed: $(cat "$WINE_ERR")"
    read_state "$1" && echo "the window: $(cat "$state_file")"
    exit 1
  fi
}

# waited DESCRIPTION COMMAND...: the later steps build on it, so the test ends when it fails.
waited() {
  if ! wait_for $((20 * slow)) "${@:2}"; then
    fail "$1"
    [ -s "$state_file" ] && echo "the window last read: $(cat "$state_file")"
    exit 1
  fi
}
# The main window shows these lists and button states.
window_shows() { # window_shows AIRCRAFTS CAMERAS BUTTONS (lists one entry a line)
  read_state "$CAPTION" && [ "$(items 1)" = "$1" ] && [ "$(items 2)" = "$2" ] &&
    [ "$(buttons_enabled)" = "$3" ]
}
dialog_shows() { # dialog_shows CAPTION FIELD_TEXT
  wine_window_exists "^$1\$" && read_state "$1" && [ "$(field)" = "$2" ]
}
gone() { ! wine_window_exists "^$1\$"; }

# same_bytes FILE EXPECTED DESCRIPTION: EXPECTED as $(crlf ...) gives it, without its last "\n".
same_bytes() {
  if [ "$(od -An -c "$1")" != "$(printf '%s\n' "$2" | od -An -c)" ]; then
    fail "$3: $1 differs (- expected, + found):"
    diff -u <(printf '%s\n' "$2" | od -An -c) <(od -An -c "$1") || true
  fi
}

# window_screenshot WINDOW FILE: the window as it stands on the screen.
window_screenshot() {
  local box l t r b
  read_state "$1" || return 1
  box=$(awk -F'\t' '$1 == "window" { print $2 }' "$state_file")
  read -r l t r b <<<"$box"
  wine_screenshot "$2.full.png"
  /usr/bin/convert "$2.full.png" -crop "$((r - l))x$((b - t))+$l+$t" +repage "$2"
  rm -f "$2.full.png"
  echo "screenshot: $2"
}
mkdir -p "$artifacts"
artifacts=$(cd "$artifacts" && pwd)

# --- Start: the lists ------------------------------------------------------------------------

started=$SECONDS
wine_start $((600 * slow)) "$EXE"
helper=$WINE_PID
if ! wait_for $((60 * slow)) shown_or_ended "^$CAPTION\$" "$helper" ||
  ! wine_window_exists "^$CAPTION\$"; then
  wine_screenshot "$artifacts/editor-no-window.png"
  fail "no window \"$CAPTION\"; the screen: $artifacts/editor-no-window.png;" \
    "its output: $(cat "$WINE_OUT" "$WINE_ERR")"
  exit 1
fi
echo "window shown after $((SECONDS - started))s"

waited "the window's start" window_shows "$(lines 'Piper Cub' 'Bell 206')" '' '0 0 0 0 0 1'
[ "$(statics)" = "$(lines '  Aircrafts' ' Cameras')" ] || fail "labels: $(statics)"
[ "$(focused)" = 'Button: Quit' ] || fail "the focus is on $(focused), not on Quit"

# The scan takes the quotes off the listed aircraft's titles and leaves the rest alone.
cub_cfg=(
  '[fltsim.0]' 'Title=Piper Cub' 'sim=Cub' '[fltsim.1]' 'title=Piper Cub Floats'
  '[CameraDefinition.1]' 'Title = Virtual Cockpit' "$vc_guid" 'Origin = Virtual Cockpit'
  'InitialXyz = 0, 0.5, 1' 'InitialPbh = 5, 0, 190' ''
  '[cameradefinition.5]' 'Title=Wing' "$wing_guid" 'InitialXyz = 2, 0, -3'
  '[CameraDefinition.009]' 'Title = Tail' "$tail_guid" 'InitialPbh = 0, 190, 0'
  '[General]' 'atc_type=Piper')
same_bytes "$cub/aircraft.cfg" "$(crlf "${cub_cfg[@]}")" "the scan"
bell_cfg=$(crlf '[fltsim.0]' 'Title=Bell 206' '[CameraDefinition.0]' 'Title = Cabin' \
  'InitialXyz = 0, 0, 0')
same_bytes "$bell/aircraft.cfg" "$bell_cfg" "the scan"
[ "$(od -An -c "$cessna/aircraft.cfg")" = "$cessna_before" ] ||
  fail "the aircraft without a sidecar file was rewritten: $(cat "$cessna/aircraft.cfg")"
same_bytes "$work/pfade.tmp" "$(crlf 'Piper Cub' \
  'C:\FSX\SIMOBJECTS\AIRPLANES\Piper Cub\aircraft.cfg' 'Bell 206' \
  'C:\FSX\SIMOBJECTS\ROTORCRAFT\Bell 206\aircraft.cfg')" "the catalogue"

# --- A click on an aircraft and on a camera ---------------------------------------------------

cameras=$(lines 'Virtual Cockpit' Wing Tail)
click_on "$CAPTION" 'Piper Cub'
waited "the Cub's cameras after a click on it" \
  window_shows "$(lines 'Piper Cub' 'Bell 206')" "$cameras" '0 0 1 1 1 1'
click_on "$CAPTION" Wing
waited "Rename and Delete after a click on a camera" \
  window_shows "$(lines 'Piper Cub' 'Bell 206')" "$cameras" '1 1 1 1 1 1'
# A click on the aircraft already selected is a click all the same.
click_on "$CAPTION" 'Piper Cub'
waited "Rename and Delete after a second click on the aircraft" \
  window_shows "$(lines 'Piper Cub' 'Bell 206')" "$cameras" '0 0 1 1 1 1'
click_on "$CAPTION" Wing
waited "Rename and Delete after a click on a camera" \
  window_shows "$(lines 'Piper Cub' 'Bell 206')" "$cameras" '1 1 1 1 1 1'
window_screenshot "$CAPTION" "$artifacts/editor-window.png"

# --- New virtual cockpit camera ---------------------------------------------------------------

click_on "$CAPTION" 'New virtual cockpit camera'
waited "the name dialog of a new camera" dialog_shows 'New virtual cockpit camera' ''
[ "$(awk -F'\t' '$1 == "button" { print $2 }' "$state_file")" = "$(lines OK Abbrechen)" ] ||
  fail "the dialog's buttons: $(cat "$state_file")"
input type 'Pilot View' key 0x1C 0x0D || fail "typing failed: $(cat "$WINE_ERR")"
cameras=$(lines 'Virtual Cockpit' Wing Tail 'Pilot View')
waited "the new camera in the list" \
  window_shows "$(lines 'Piper Cub' 'Bell 206')" "$cameras" '1 1 1 1 1 1'
gone 'New virtual cockpit camera' || fail "the dialog is still there"

guid=$(grep -a '^Guid = ' "$cub/aircraft.cfg" | tr -d '\r' |
  grep -v -x -F -e "$vc_guid" -e "$wing_guid" -e "$tail_guid" || true)
[[ $guid =~ ^Guid\ =\ \{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\}$ ]] ||
  fail "the new camera's Guid line: \"$guid\""
pilot_view=(
  'Title = Pilot View' "$guid" 'Description = Gondivar camera' 'Origin = Virtual Cockpit'
  'SnapPbhAdjust = Swivel' 'SnapPbhReturn = False' 'PanPbhAdjust = Swivel'
  'PanPbhReturn = False' 'Track = None' 'ShowAxis = YES' 'AllowZoom = True'
  'InitialZoom = 0.7' 'SmoothZoomTime = 2.0' 'ZoomPanScalar=1.0' 'ShowWeather = Yes')
pilot_view_end=('XyzAdjust = True' 'ShowLensFlare=FALSE' 'Category = Cockpit'
  'MomentumEffect = FALSE' 'PitchPanRate = 30' 'HeadingPanRate = 75' 'PanAcceleratorTime = 0' '')
cub_head=('[fltsim.0]' 'Title=Piper Cub' 'sim=Cub' '[fltsim.1]' 'title=Piper Cub Floats')
cub_cfg=("${cub_head[@]}"
  '[CameraDefinition.0]' 'Title = Virtual Cockpit' "$vc_guid" 'Origin = Virtual Cockpit'
  'InitialXyz = 0, 0.5, 1' 'InitialPbh = 5, 0, 190' ''
  '[CameraDefinition.1]' 'Title=Wing' "$wing_guid" 'InitialXyz = 2, 0, -3'
  '[CameraDefinition.2]' 'Title = Tail' "$tail_guid" 'InitialPbh = 0, 190, 0'
  '[CameraDefinition.3]' "${pilot_view[@]}" 'InitialXyz = 0, 0, 0.0' 'InitialPbh = 0, 0, 0'
  "${pilot_view_end[@]}" '[General]' 'atc_type=Piper')
same_bytes "$cub/aircraft.cfg" "$(crlf "${cub_cfg[@]}")" "the new camera"
same_bytes "$cub/aircraft.gv" "$(crlf 'Virtual Cockpit;.1;-.2;.3;1;2;3;0.1' \
  'Tower;1;2;3;4;5;6;1.0' 'Virtual Cockpit;.1;-.2;.3;1;2;3;0.1' \
  'Wing;.25;-1;2;5;190;-170;1.0' 'Tail;0;0;0;0;0;0;1.0' 'Pilot View;0;0;0;0;0;0;0.1')" \
  "the new camera"

# --- Rename: Escape leaves the dialog open, Return takes the name -----------------------------

click_on "$CAPTION" 'Rename camera'
waited "the rename dialog with the camera's name" dialog_shows 'Change camera name' Wing
window_screenshot 'Change camera name' "$artifacts/editor-name-dialog.png"
# Had Escape closed the dialog, the keys after it would type into nothing and the name
# would stay.
input key 0x01 0x1B key 0xE04F 0x23 type ' Left' key 0x1C 0x0D ||
  fail "typing failed: $(cat "$WINE_ERR")"
cameras=$(lines 'Virtual Cockpit' 'Wing Left' Tail 'Pilot View')
waited "the renamed camera in the list" \
  window_shows "$(lines 'Piper Cub' 'Bell 206')" "$cameras" '1 1 1 1 1 1'
cub_cfg=("${cub_cfg[@]/#Title=Wing/Title = Wing Left}")
same_bytes "$cub/aircraft.cfg" "$(crlf "${cub_cfg[@]}")" "the rename"
same_bytes "$cub/aircraft.gv" "$(crlf 'Virtual Cockpit;.1;-.2;.3;1;2;3;0.1' \
  'Tower;1;2;3;4;5;6;1.0' 'Virtual Cockpit;.1;-.2;.3;1;2;3;0.1' \
  'Wing Left;.25;-1;2;5;190;-170;1.0' 'Tail;0;0;0;0;0;0;1.0' 'Pilot View;0;0;0;0;0;0;0.1')" \
  "the rename"

# --- Delete -----------------------------------------------------------------------------------

click_on "$CAPTION" Tail
waited "Tail selected" eval 'read_state "$CAPTION" && [ "$(selected 2)" = 2 ]'
click_on "$CAPTION" 'Delete camera'
waited "the question before the delete" wine_window_exists '^Warning$'
read_state Warning
statics | grep -q -x -F 'Delete camera "Tail" ?' || fail "the question: $(statics)"
click_on Warning OK
cameras=$(lines 'Virtual Cockpit' 'Wing Left' 'Pilot View')
waited "the list without the deleted camera" \
  window_shows "$(lines 'Piper Cub' 'Bell 206')" "$cameras" '0 0 1 1 1 1'
cub_cfg=("${cub_head[@]}"
  '[CameraDefinition.0]' 'Title = Virtual Cockpit' "$vc_guid" 'Origin = Virtual Cockpit'
  'InitialXyz = 0, 0.5, 1' 'InitialPbh = 5, 0, 190' ''
  '[CameraDefinition.1]' 'Title = Wing Left' "$wing_guid" 'InitialXyz = 2, 0, -3'
  '[CameraDefinition.2]' "${pilot_view[@]}" 'InitialXyz = 0, 0, 0.0' 'InitialPbh = 0, 0, 0'
  "${pilot_view_end[@]}" '[General]' 'atc_type=Piper')
same_bytes "$cub/aircraft.cfg" "$(crlf "${cub_cfg[@]}")" "the delete"
same_bytes "$cub/aircraft.gv" "$(crlf 'Virtual Cockpit;.1;-.2;.3;1;2;3;0.1' \
  'Tower;1;2;3;4;5;6;1.0' 'Virtual Cockpit;.1;-.2;.3;1;2;3;0.1' \
  'Wing Left;.25;-1;2;5;190;-170;1.0' 'Pilot View;0;0;0;0;0;0;0.1')" "the delete"

# --- The conversion ---------------------------------------------------------------------------

click_on "$CAPTION" 'aircraft.gv -> aircraft.cfg'
waited "the question before the conversion" wine_window_exists '^Question$'
read_state Question
statics | grep -q -x -F 'Start converting ?' || fail "the question: $(statics)"
click_on Question OK
# The Tower's eye point cannot go into aircraft.cfg: it stays in the sidecar file, and the
# editor says so.
waited "the message about the eye points kept" wine_window_exists '^Information$'
read_state Information
kept_text="1 eye point was kept in C:\FSX\SIMOBJECTS\AIRPLANES\Piper Cub\aircraft.gv: its camera"
kept_text+=" is not defined in aircraft.cfg but in the simulator's cameras.cfg, so it cannot be"
kept_text+=" written into aircraft.cfg. The camera controller goes on using it."
statics | grep -q -x -F "$kept_text" || fail "the message: $(statics)"
click_on Information OK
waited "the list after the conversion: the Cub keeps its sidecar file, with no camera of its own" \
  window_shows "$(lines 'Piper Cub' 'Bell 206')" '' '0 0 0 0 0 1'
# The offsets added, once for the Virtual Cockpit's two records; a bank or heading of 180 or
# more taken as its negative side first, and the missing InitialPbh line added from the offsets
# with a one-blank line.
cub_cfg=("${cub_head[@]}"
  '[CameraDefinition.0]' 'Title = Virtual Cockpit' "$vc_guid" 'Origin = Virtual Cockpit'
  'InitialXYZ=.1,.3,1.3' 'Initialpbh=6,2,-167' ''
  '[CameraDefinition.1]' 'Title = Wing Left' "$wing_guid" 'InitialXYZ=2.25,-1,-1'
  'Initialpbh=5,-170,-170' ' '
  '[CameraDefinition.2]' "${pilot_view[@]}" 'InitialXYZ=0,0,0' 'Initialpbh=0,0,0'
  "${pilot_view_end[@]}" '[General]' 'atc_type=Piper')
same_bytes "$cub/aircraft.cfg" "$(crlf "${cub_cfg[@]}")" "the conversion"
same_bytes "$cub/aircraft.gv" "$(crlf 'Tower;1;2;3;4;5;6;1.0')" "the conversion"
[ -e "$sim/Tarvo.tmp" ] && fail "the scratch file is left behind"

same_bytes "$bell/aircraft.cfg" "$bell_cfg" "the other aircraft"
[ "$(od -An -c "$bell/aircraft.gv")" = "$bell_sidecar" ] || fail "Bell 206's sidecar changed"
[ "$(od -An -c "$cessna/aircraft.cfg")" = "$cessna_before" ] ||
  fail "the aircraft without a sidecar file was rewritten: $(cat "$cessna/aircraft.cfg")"

# --- Quit -------------------------------------------------------------------------------------

click_on "$CAPTION" Quit
waited "the editor still runs after Quit" wine_ended "$helper"
rc=0
wine_wait "$helper" || rc=$?
[ "$rc" = 0 ] || fail "the editor ended with $rc"
echo "the session took $((SECONDS - started))s"

# --- Not beside the simulator -----------------------------------------------------------------

# A stand-in process of that name: the input tool, waiting.
mkdir -p "$WINE_DRIVE_C/Sim"
cp "$bin/e2e_send_input.exe" "$WINE_DRIVE_C/Sim/fsx.exe"
wine_start $((600 * slow)) 'C:\Sim\fsx.exe' pause 3600000
fsx=$WINE_PID
fsx_listed() {
  read_list processes 'C:\out\processes.txt' &&
    grep -q -i '^fsx\.exe' "$WINE_DRIVE_C/out/processes.txt"
}
waited "fsx.exe among the processes" fsx_listed
rm "$work/pfade.tmp"
wine_start $((120 * slow)) "$EXE"
refused=$WINE_PID
waited "no message while fsx.exe runs" wine_window_exists '^Break$'
read_state Break
statics | grep -q -x -F 'FS is running, please finish the simulator ! ' ||
  fail "the message: $(statics)"
wine_window_exists "^$CAPTION\$" && fail "the editor's window shows beside the simulator"
click_on Break OK
waited "the editor still runs after the message" wine_ended "$refused"
rc=0
wine_wait "$refused" || rc=$?
[ "$rc" = 0 ] || fail "the refused editor ended with $rc"
[ -e "$work/pfade.tmp" ] && fail "the refused editor wrote the catalogue"
# Ended through the build's own list tool; see e2e_read_list.
read_list end fsx.exe || fail "ending the stand-in fsx.exe failed ($WINE_RC): $(cat "$WINE_ERR")"
rc=0
wine_wait "$fsx" || rc=$?
[ "$rc" != 124 ] || fail "the stand-in fsx.exe still runs"

echo "took $((SECONDS - started))s after the prefix was ready"
if [ "$failed" = 0 ]; then echo "PASS"; fi
exit "$failed"
