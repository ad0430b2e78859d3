#!/usr/bin/env bash
# The demo: builds everything, sets up a sample simulator installation in a private wine prefix,
# installs the programs into it as a pilot would (copy the files, run Brantorel with the folder),
# and shows the launch list and the aircraft catalogue that the programs build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" >/dev/null
bin=$root/build/x86_64/bin

# shellcheck source=wine-env.sh
. "$root/scripts/wine-env.sh"
demo=$root/build/demo
echo "== setting up a wine prefix in $demo"
wine_setup "$demo"

c=$WINE_DRIVE_C
sim=$c/FSX
appdata=$c/GVDemo/AppData
mkdir -p "$sim" "$appdata/Microsoft/FSX"
wine_reg_add32 'HKLM\SOFTWARE\Microsoft\Microsoft Games\Flight Simulator\10.0' setuppath REG_SZ 'C:\FSX'
wine_reg_add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' appdata REG_SZ 'C:\GVDemo\AppData'

crlf() { sed 's/$/\r/' >"$1"; }
crlf "$appdata/Microsoft/FSX/fsx.cfg" <<'CFG'
[Main]
User Objects=Airplane, Helicopter
[SIM]
SimObjectPaths.0=SimObjects\Airplanes
SimObjectPaths.1=SimObjects\Rotorcraft
CFG
crlf "$appdata/Microsoft/FSX/cameras.cfg" <<'CFG'
[CameraDefinition.001]
Title = Tower
Guid={A3B6A0C7-3C41-4D6C-9C0F-2F1E0C3C0B01}
Category = Tower
CFG

plane() { mkdir -p "$(dirname "$1")"; crlf "$1"; }
plane "$sim/SimObjects/Airplanes/Piper_Cub/aircraft.cfg" <<'CFG'
[fltsim.0]
title="Piper J-3 Cub"
description="A classic title among taildraggers"
[fltsim.1]
title = Piper J-3 Cub Floats
[General]
atc_type=PIPER
CFG
plane "$sim/SimObjects/Airplanes/Beech_Baron/aircraft.cfg" <<'CFG'
[fltsim.0]
Title = "Beech Baron 58"
[fltsim.1]
Title="Beech Baron 58 Paint2"
[CameraDefinition.0]
Title = "Virtual Cockpit"
CFG
mkdir -p "$sim/SimObjects/Airplanes/Notes"
plane "$sim/SimObjects/Rotorcraft/Bell_206B/sim.cfg" <<'CFG'
[fltsim.0]
title="Bell 206B JetRanger"
CFG
plane "$sim/SimObjects/Rotorcraft/R22/aircraft.cfg" <<'CFG'
[fltsim.0]
title=Robinson R22 Beta II
CFG

install_dir="$c/Program Files/GondiVar"
mkdir -p "$install_dir"
for exe in Brantorel Korvalen CatalogueScan; do cp "$bin/$exe.exe" "$install_dir/"; done

show() { sed 's/\r$//; s/^/    /' "$1"; }

echo
echo "== Brantorel.exe \"C:\\Program Files\\GondiVar\""
wine_run 60 "$install_dir/Brantorel.exe" 'C:\Program Files\GondiVar' || { cat "$WINE_ERR"; exit 1; }
echo "-- exe.xml, a new launch list:"
show "$appdata/Microsoft/FSX/exe.xml"

echo
echo "== the entry disabled by hand, then Brantorel.exe run again with another folder"
sed -i 's#^<Launch.Addon><Disabled>False<#<Launch.Addon><Disabled>True<#' "$appdata/Microsoft/FSX/exe.xml"
# wine hands a folder with blanks over in double quotes, as a shortcut on Windows does.
wine_run 60 "$install_dir/Brantorel.exe" 'C:\Sims & Tools\GondiVar' || { cat "$WINE_ERR"; exit 1; }
echo "-- exe.xml, the entry re-enabled and pointed at the new folder:"
show "$appdata/Microsoft/FSX/exe.xml"

echo
echo "== the aircraft catalogue of the sample hangar"
wine_run 60 "$install_dir/CatalogueScan.exe" || { cat "$WINE_OUT" "$WINE_ERR"; exit 1; }
sed 's/\r$//; s/^/    /' "$WINE_OUT"
echo "-- pfade.tmp:"
show "$sim/pfade.tmp"
echo "-- Piper_Cub\\aircraft.cfg after the scan (Title lines without quotes):"
show "$sim/SimObjects/Airplanes/Piper_Cub/aircraft.cfg"
