#!/usr/bin/env bash
# CatalogueScan.exe (the demo's tool: the controller's folder discovery and catalogue scan with
# the real file system) on a sample installation: the catalogue "pfade.tmp" and the aircraft
# files it leaves behind, byte for byte.
# Usage: catalogue_scan_test.sh BIN_DIR (the bin folder of the x86_64 or the i686 build)
set -euo pipefail

bin=${1:?usage: catalogue_scan_test.sh BIN_DIR}
exe=$bin/CatalogueScan.exe
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR/../../scripts source=wine-env.sh
source "$here/../../scripts/wine-env.sh"

wine_test_setup catalogue-scan "$bin" CatalogueScan.exe
# shellcheck source=e2e_common.sh
source "$here/e2e_common.sh"
sample_installation

# Every SIMOBJECTPATHS.N entry of [Main] is a root: the simulator's vehicles (left out by their
# category), a missing folder (skipped), and the pilot's own aircraft folder, an absolute path
# written with blanks around "=".
crlf '[Main]' 'User Objects=Airplane, Helicopter' 'SimObjectPaths.0=SimObjects\Airplanes' \
  'SimObjectPaths.1=SimObjects\Rotorcraft' 'SimObjectPaths.2=SimObjects\GroundVehicles' \
  'SimObjectPaths.3=SimObjects\Missing' '  SimObjectPaths.6 = C:\Addons\Aircraft  ' \
  '[Display]' 'TEXT_SCROLL=1' >"$appdata/Microsoft/FSX/fsx.cfg"
vehicles=$sim/SimObjects/GroundVehicles
addons=$WINE_DRIVE_C/Addons/Aircraft

# The folders in name order, as the listing gives them.
mkdir -p "$planes/A Cub" "$planes/B Jumbo" "$planes/C Big Endian" "$planes/C Wide" \
  "$rotors/E Heli" "$vehicles/F Truck" "$vehicles/G Glider" "$addons/H Extra"
# Quoted titles lose their quotes; a title with quotes of its own keeps them. LF lines stay LF
# lines. A repaint pasted at the end, after [General] and a camera, is an aircraft too.
printf '%s\n' '[fltsim.0]' 'title="Piper Cub"' 'description="A "Cub", a title"' \
  '[fltsim.1]' '  Title = "Cub Floats"  ' '[General]' 'title="Not a title"' \
  '[CameraDefinition.0]' 'Title=Wing' '[fltsim.2]' 'title="Cub Repaint"' \
  >"$planes/A Cub/aircraft.cfg"
printf '%s\n' '[fltsim.0]' 'Title=Piper Cub' 'description="A "Cub", a title"' '[fltsim.1]' \
  'Title=Cub Floats' '[General]' 'Title=Not a title' '[CameraDefinition.0]' 'Title=Wing' \
  '[fltsim.2]' 'Title=Cub Repaint' >"$WINE_DRIVE_C/a.after"
crlf '[fltsim.0]' 'Title=Boeing 747 "Jumbo"' '[fltsim.1]' 'Title=Piper Cub"' \
  >"$planes/B Jumbo/aircraft.cfg"
# The pilot's own file with the scratch file's name.
crlf 'my notes' >"$planes/B Jumbo/Tarvo.tmp"
# UTF-16 LE with its byte order mark, as aircraft tools save it, is catalogued and written back
# in UTF-16 LE; big-endian UTF-16 is passed over: neither rewritten nor catalogued.
utf16() { printf '\xff\xfe'; crlf "$@" | iconv -f UTF-8 -t UTF-16LE; }
utf16 '[fltsim.0]' 'title="Wide"' 'ui_createdby=Мастерская' >"$planes/C Wide/aircraft.cfg"
utf16 '[fltsim.0]' 'Title=Wide' 'ui_createdby=Мастерская' >"$WINE_DRIVE_C/wide.after"
{ printf '\xfe\xff'; crlf '[fltsim.0]' 'title="Big"' | iconv -f UTF-8 -t UTF-16BE; } \
  >"$planes/C Big Endian/aircraft.cfg"
# A folder that links to another file system.
linked=$(mktemp -d /dev/shm/catalogue-scan.XXXXXX)
wine_on_exit rm -rf "$linked"
printf '%s\n' '[fltsim.0]' 'title="Linked"' >"$linked/aircraft.cfg"
ln -s "$linked" "$planes/D Linked"
crlf '[fltsim.0]' 'title="Heli"' >"$rotors/E Heli/sim.cfg"
printf '%s\n' '[fltsim.0]' 'title="Fuel Truck"' '[General]' 'Category = GroundVehicle' \
  >"$vehicles/F Truck/sim.cfg"
crlf '[fltsim.0]' 'title=Glider' '[General]' 'category=Airplane' >"$vehicles/G Glider/aircraft.cfg"
crlf '[fltsim.0]' 'title="Extra 300"' >"$addons/H Extra/aircraft.cfg"

declare -A before
for file in "$planes/B Jumbo/aircraft.cfg" "$planes/B Jumbo/Tarvo.tmp" \
  "$planes/C Big Endian/aircraft.cfg" "$vehicles/F Truck/sim.cfg"; do
  before[$file]=$(od -An -c "$file")
done

if ! wine_run 120 "$exe"; then
  echo "FAIL: CatalogueScan.exe ended with $WINE_RC: $(cat "$WINE_OUT" "$WINE_ERR")"
  exit 1
fi

root1='C:\FSX\SIMOBJECTS\AIRPLANES'
crlf 'Piper Cub' "$root1\\A Cub\\aircraft.cfg" 'Cub Floats' "$root1\\A Cub\\aircraft.cfg" \
  'Cub Repaint' "$root1\\A Cub\\aircraft.cfg" \
  'Boeing 747 "Jumbo"' "$root1\\B Jumbo\\aircraft.cfg" 'Piper Cub"' "$root1\\B Jumbo\\aircraft.cfg" \
  'Wide' "$root1\\C Wide\\aircraft.cfg" \
  'Linked' "$root1\\D Linked\\aircraft.cfg" \
  'Heli' 'C:\FSX\SIMOBJECTS\ROTORCRAFT\E Heli\sim.cfg' \
  'Glider' 'C:\FSX\SIMOBJECTS\GROUNDVEHICLES\G Glider\aircraft.cfg' \
  'Extra 300' 'C:\ADDONS\AIRCRAFT\H Extra\aircraft.cfg' >"$WINE_DRIVE_C/catalogue.expected"

same() { # same EXPECTED ACTUAL WHAT
  cmp -s "$1" "$2" && return 0
  fail "$3 differs (- expected, + actual, line ends shown)"
  diff -u <(sed -n l "$1") <(sed -n l "$2") || true
}
same "$WINE_DRIVE_C/catalogue.expected" "$work/pfade.tmp" "pfade.tmp"
same "$WINE_DRIVE_C/a.after" "$planes/A Cub/aircraft.cfg" "A Cub's aircraft.cfg"
printf '%s\n' '[fltsim.0]' 'Title=Linked' >"$WINE_DRIVE_C/linked.after"
same "$WINE_DRIVE_C/wide.after" "$planes/C Wide/aircraft.cfg" "C Wide's aircraft.cfg"
same "$WINE_DRIVE_C/linked.after" "$linked/aircraft.cfg" "the linked folder's aircraft.cfg"
for file in "${!before[@]}"; do
  [ "$(od -An -c "$file")" = "${before[$file]}" ] || fail "$file changed"
done
# Nothing is left behind: each folder holds what it held.
crlf '[fltsim.0]' 'Title=Extra 300' >"$WINE_DRIVE_C/extra.after"
same "$WINE_DRIVE_C/extra.after" "$addons/H Extra/aircraft.cfg" "the added root's aircraft.cfg"
for folder in "$planes/A Cub" "$planes/B Jumbo" "$planes/C Big Endian" "$planes/C Wide" "$linked" \
  "$rotors/E Heli" "$vehicles/F Truck" "$vehicles/G Glider" "$addons/H Extra"; do
  left=$(ls -A "$folder" | grep -v -x -e aircraft.cfg -e sim.cfg -e Tarvo.tmp || true)
  [ -z "$left" ] || fail "$folder holds: $left"
done
[ "$failed" = 0 ] && echo "PASS"
exit "$failed"
