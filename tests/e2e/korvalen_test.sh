#!/usr/bin/env bash
# Korvalen.exe under wine64 checks a sample installation: the list in its running window, the
# aircraft files it leaves behind byte for byte, its window's layout, and Quit.
# Usage: korvalen_test.sh BIN_DIR [ARTIFACT_DIR]
#   BIN_DIR       the bin folder of the x86_64 or i686 build (Korvalen.exe, e2e_read_list.exe)
#   ARTIFACT_DIR  where the screenshot of the window is kept; else $GV_E2E_ARTIFACTS, else
#                 ./e2e-artifacts
set -euo pipefail

bin=${1:?usage: korvalen_test.sh BIN_DIR [ARTIFACT_DIR]}
artifacts=${2:-${GV_E2E_ARTIFACTS:-$PWD/e2e-artifacts}}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/wine-env.sh
source "$here/../../scripts/wine-env.sh"

# Wine running as root writes into folders without write permission; an unprivileged wine
# user sees the write-protected aircraft folder as the pilot would.
if [ "$(id -u)" -eq 0 ]; then export WINE_AS_NOBODY=1; fi

wine_test_setup korvalen "$bin" Korvalen.exe e2e_read_list.exe
# shellcheck source=e2e_common.sh
source "$here/e2e_common.sh"

CAPTION='Korvalen 1.2'

# --- The sample installation ------------------------------------------------------------------

# The registry's folder with a trailing backslash, which gets no second one.
sample_installation 'C:\FSX\'
mkdir -p "$WINE_DRIVE_C/Korvalen" "$WINE_DRIVE_C/out"
cp "$bin/Korvalen.exe" "$bin/e2e_read_list.exe" "$WINE_DRIVE_C/Korvalen/"

aircraft() { # aircraft FOLDER [panel]: the folder, with a panel unless told otherwise
  mkdir -p "$1"
  if [ "${2:-panel}" = panel ]; then
    mkdir -p "$1/panel"
    crlf '[Window Titles]' 'Window00=Main Panel' >"$1/panel/panel.cfg"
  fi
}

# Writable: the Title lines lose their quotes, nothing else changes. One line ends in a bare LF,
# which it keeps.
cub="$planes/Test Cub"
aircraft "$cub"
{
  crlf '[fltsim.0]' 'title="Test Cub"' 'sim=Cub' 'model=' \
    'description="The title says it: a "Cub" for short hops."'
  printf '%s\n' 'ui_manufacturer="Piper"'
  crlf '  [fltsim.1]' '  Title = "Test Cub Floats"  ' 'texture=floats' '' '[General]' \
    'atc_type="PIPER"' 'performance="Cruise speed 75 kt"'
  # A repaint pasted at the end, after [General] and a camera: an aircraft of its own.
  crlf '[CameraDefinition.0]' 'Title=Wing' '[fltsim.2]' 'title="Test Cub Repaint"'
} >"$cub/aircraft.cfg"
cub_after=$({
  crlf '[fltsim.0]' 'title=Test Cub' 'sim=Cub' 'model=' \
    'description="The title says it: a "Cub" for short hops."'
  printf '%s\n' 'ui_manufacturer="Piper"'
  crlf '  [fltsim.1]' 'Title = Test Cub Floats' 'texture=floats' '' '[General]' \
    'atc_type="PIPER"' 'performance="Cruise speed 75 kt"' '[CameraDefinition.0]' 'Title=Wing' \
    '[fltsim.2]' 'title=Test Cub Repaint'
} | od -An -c)
# The pilot's own file that happens to bear the write test's name.
crlf 'my notes' >"$cub/Test.dat"

# UTF-16 LE with its byte order mark, as aircraft tools save it: checked as any other and
# written back in UTF-16 LE, with the characters that the code page cannot hold. Big-endian
# UTF-16: never rewritten, listed as a file it cannot read.
utf16() { printf '\xff\xfe'; crlf "$@" | iconv -f UTF-8 -t UTF-16LE; }
wide="$planes/Wide Cub"
aircraft "$wide"
utf16 '[fltsim.0]' 'title="Wide Cub"' 'ui_createdby=Мастерская' >"$wide/aircraft.cfg"
wide_after=$(utf16 '[fltsim.0]' 'title=Wide Cub' 'ui_createdby=Мастерская' | od -An -c)
big="$planes/Wide Big Endian"
aircraft "$big"
{ printf '\xfe\xff'; crlf '[fltsim.0]' 'title="Big"' | iconv -f UTF-8 -t UTF-16BE; } \
  >"$big/aircraft.cfg"

# An aircraft folder that links to another file system, where a rename from elsewhere fails.
linked_target=$(mktemp -d /dev/shm/korvalen-linked.XXXXXX)
wine_on_exit rm -rf "$linked_target"
[ "$(stat -c %d "$linked_target")" != "$(stat -c %d "$sim")" ] ||
  echo "note: /dev/shm is on the installation's file system; the linked folder crosses none"
aircraft "$linked_target"
crlf '[fltsim.0]' 'title="Test Linked"' >"$linked_target/aircraft.cfg"
ln -s "$linked_target" "$rotors/Linked Heli"

# A folder that refuses new files.
locked="$planes/Locked Plane"
aircraft "$locked"
crlf '[fltsim.0]' 'title="Locked One"' '[fltsim.1]' 'title=Locked Two' >"$locked/aircraft.cfg"

# No panel: not an aircraft the check looks at.
nopanel="$planes/No Panel"
aircraft "$nopanel" none
crlf '[fltsim.0]' 'title="No Panel"' >"$nopanel/aircraft.cfg"

# A read-only configuration file in a writable folder.
ro="$rotors/RO Heli"
aircraft "$ro"
crlf '[fltsim.0]' 'title="RO Heli"' 'sim=Heli' >"$ro/aircraft.cfg"

heli="$rotors/Test Heli"
aircraft "$heli"
crlf '[fltsim.0]' 'title=Test Heli' 'sim=Heli' >"$heli/sim.cfg"

wine_own "$WINE_DRIVE_C/FSX" "$WINE_DRIVE_C/Profile" "$WINE_DRIVE_C/Korvalen" "$WINE_DRIVE_C/out" \
  "$linked_target"
chmod a-w "$locked" "$ro/aircraft.cfg"

snapshot() { (cd "$sim" && find . -printf '%y %p\n' | LC_ALL=C sort); }
before_files=$(snapshot)
unchanged=("$locked/aircraft.cfg" "$ro/aircraft.cfg" "$nopanel/aircraft.cfg" "$heli/sim.cfg"
  "$cub/Test.dat" "$big/aircraft.cfg")
declare -A before_bytes
for file in "${unchanged[@]}"; do before_bytes[$file]=$(od -An -c "$file"); done


# --- The run ----------------------------------------------------------------------------------

started=$SECONDS
wine_start 120 'C:\Korvalen\Korvalen.exe'
korvalen=$WINE_PID
mkdir -p "$artifacts"
screenshot=$(cd "$artifacts" && pwd)/korvalen.png
rm -f "$screenshot"
if ! wait_for 60 shown_or_ended "^$CAPTION\$" "$korvalen" ||
  ! wine_window_exists "^$CAPTION\$"; then
  wine_screenshot "$screenshot"
  running=ended
  wine_running "$korvalen" && running="still runs"
  echo "FAIL: no window \"$CAPTION\"; Korvalen $running; the screen: $screenshot;" \
    "windows: $(xdotool search --name . getwindowname %@ 2>/dev/null | tr '\n' '|');" \
    "Korvalen's output: $(cat "$WINE_OUT" "$WINE_ERR")"
  exit 1
fi
echo "window shown after $((SECONDS - started))s"

items=$WINE_DRIVE_C/out/items.txt
layout=$WINE_DRIVE_C/out/layout.txt
if ! wine_run 30 'C:\Korvalen\e2e_read_list.exe' read "$CAPTION" 'C:\out\items.txt' \
  'C:\out\layout.txt'; then
  echo "FAIL: reading the window failed ($WINE_RC): $(cat "$WINE_OUT" "$WINE_ERR")"
  exit 1
fi

wine_screenshot "$screenshot"
echo "screenshot: $screenshot"

# --- The list ---------------------------------------------------------------------------------

ruler=$(printf '%*s' 151 '' | tr ' ' '-')
protected=' Aircraft directory is write protected'
locked_cfg=' C:\FSX\SIMOBJECTS\AIRPLANES\Locked Plane\aircraft.cfg'
expected=(
  ' "Locked One"' "$locked_cfg" "$protected" "$ruler"
  ' Locked Two' "$locked_cfg" "$protected" "$ruler"
  ' Wide Big Endian' ' C:\FSX\SIMOBJECTS\AIRPLANES\Wide Big Endian\aircraft.cfg'
  ' aircraft.cfg cannot be read: UTF-16 text' "$ruler"
  ' "RO Heli"' ' C:\FSX\SIMOBJECTS\ROTORCRAFT\RO Heli\aircraft.cfg' ' Aircraft.cfg is read only !'
  "$ruler"
  ' ' ' ' 'The following airplanes were seen by GONDIVAR :' ' '
  'Test Cub' ' Test Cub Floats' 'Test Cub Repaint' 'Wide Cub' 'Test Linked' 'Test Heli')
if ! diff -a -u <(printf '%s\n' "${expected[@]}") "$items"; then
  fail "the list (- expected, + shown)"
fi

# --- The files --------------------------------------------------------------------------------

if [ "$(od -An -c "$cub/aircraft.cfg")" != "$cub_after" ]; then
  fail "Test Cub's aircraft.cfg: expected (od -c)"
  echo "$cub_after"
  echo "but it holds:"
  od -An -c "$cub/aircraft.cfg"
fi
if [ "$(od -An -c "$wide/aircraft.cfg")" != "$wide_after" ]; then
  fail "Wide Cub's aircraft.cfg is not the UTF-16 LE expected; it holds:"
  od -An -c "$wide/aircraft.cfg"
fi
if [ "$(cat "$linked_target/aircraft.cfg")" != "$(crlf '[fltsim.0]' 'title=Test Linked')" ]; then
  fail "the linked folder's aircraft.cfg was not rewritten; it holds:"
  od -An -c "$linked_target/aircraft.cfg"
fi
[ "$(ls -A "$linked_target")" = "$(printf 'aircraft.cfg\npanel')" ] ||
  fail "the linked folder holds: $(ls -A "$linked_target" | tr '\n' ' ')"
for file in "${unchanged[@]}"; do
  if [ "$(od -An -c "$file")" != "${before_bytes[$file]}" ]; then
    fail "$file changed; it holds:"
    od -An -c "$file"
  fi
done
# No Test.dat, no scratch file, nothing new or gone.
if ! diff <(echo "$before_files") <(snapshot); then
  fail "files in the installation came or went (< before, > after)"
fi

# --- The window -------------------------------------------------------------------------------

declare -A at
buttons=()
while IFS='=' read -r key value; do
  case $key in
    button_text) buttons+=("$value") ;;
    *) at[$key]=$value ;;
  esac
done <"$layout"
read -r wl wt wr wb <<<"${at[window]}"
read -r kl kt kr kb <<<"${at[work]}"
read -r ll lt lr lb <<<"${at[list]}"
read -r bl bt br bb <<<"${at[button]:-0 0 0 0}"
style=${at[style]}
describe="window $wl $wt $wr $wb, work area $kl $kt $kr $kb, list $ll $lt $lr $lb,"
describe+=" button $bl $bt $br $bb"

[ "${at[visible]}" = 1 ] || fail "the window is not visible"
[ "${buttons[*]:-}" = Quit ] || fail "buttons: ${buttons[*]:-none}, expected one, Quit"
# WS_POPUP, WS_CAPTION (which holds WS_BORDER); no WS_SYSMENU, WS_THICKFRAME, WS_MINIMIZEBOX,
# WS_MAXIMIZEBOX.
((style & 0x80000000 && (style & 0x00C00000) == 0x00C00000)) ||
  fail "style $(printf '%#x' "$style") lacks WS_POPUP or WS_CAPTION"
((style & 0x000F0000)) && fail "style $(printf '%#x' "$style") has a box or a sizing border"
((wl >= kl && wt >= kt && wr <= kr && wb <= kb)) || fail "not inside the work area: $describe"
centre_off_x=$(((wl + wr) - (kl + kr)))
centre_off_y=$(((wt + wb) - (kt + kb)))
((centre_off_x * centre_off_x <= 4 && centre_off_y * centre_off_y <= 4)) ||
  fail "not centred: $describe"
# The list on the left, Quit to its right at the top, both inside the window.
((ll > wl && ll - wl < 40 && lb < wb)) || fail "the list is not on the left: $describe"
((bl >= lr && br < wr && wr - br < 40)) || fail "Quit is not at the right: $describe"
((bt >= lt && bt - lt <= 2 && bb < lb)) || fail "Quit is not at the top: $describe"
# On this 1920 pixel wide screen a line of 151 characters (the ruler, the widest line here)
# fits without scrolling sideways.
((at[list_extent] > 0 && at[list_extent] <= at[list_client_width])) ||
  fail "lines do not fit: horizontal extent ${at[list_extent]}," \
    "list client width ${at[list_client_width]}"

# --- Quit -------------------------------------------------------------------------------------

if ! wine_run 30 'C:\Korvalen\e2e_read_list.exe' click "$CAPTION" Quit; then
  fail "clicking Quit failed ($WINE_RC): $(cat "$WINE_OUT" "$WINE_ERR")"
fi
if ! wait_for 30 wine_ended "$korvalen"; then
  fail "Korvalen still runs after Quit"
  exit 1
fi
rc=0
wine_wait "$korvalen" || rc=$?
[ "$rc" = 0 ] || fail "Korvalen ended with $rc"
wine_window_exists "^$CAPTION\$" && fail "the window is still there after Quit"

echo "took $((SECONDS - started))s after the prefix was ready"
if [ "$failed" = 0 ]; then echo "PASS"; fi
exit "$failed"
