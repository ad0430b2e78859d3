#!/usr/bin/env bash
# shellcheck disable=SC1003 # backslashes at the end of Windows paths
# The simulator installed twice: the boxed edition and the Steam edition beside it, each with
# its registry values, its own configuration folder (Microsoft\FSX, Microsoft\FSX-SE) and its
# own Piper Cub. Brantorel.exe enters the controller into both launch lists; the stand-in
# simulator runs as the Steam edition's fsx.exe, and the controller flies on the Steam edition's
# files only: NumPad 4 changes its sidecar and nothing of the boxed edition's; Brantorel.exe
# /remove then takes the entry out of both lists again.
# Usage: steam_edition_test.sh BIN_DIR (the bin folder of the x86_64 or the i686 build)
set -euo pipefail

bin=${1:?usage: steam_edition_test.sh BIN_DIR}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR/../../scripts source=wine-env.sh
source "$here/../../scripts/wine-env.sh"

wine_test_setup steam-edition "$bin" Gondivar.exe SimConnect.dll FsxStandin.exe \
  e2e_send_input.exe Brantorel.exe
# shellcheck source=e2e_common.sh
source "$here/e2e_common.sh"
# Emulated, every program starts seconds later and every tick takes longer.
slow=1
[ "$WINE_BUILD" = i686 ] && slow=4

# The boxed edition, its Piper Cub ($cub) and the controller in C:\Gondivar.
sample_installation
cub_with_cockpit
controller_beside_standin Brantorel.exe

# The Steam edition beside it, as its installer leaves it: its folder in the current user's key
# and in its publisher's, its configuration in Microsoft\FSX-SE with a launch list that holds
# another add-on, and the same Piper Cub in its own folder.
steam=$WINE_DRIVE_C/Steam/steamapps/common/FSX
steam_cub="$steam/SimObjects/Airplanes/Piper Cub"
steam_appdata=$appdata/Microsoft/FSX-SE
mkdir -p "$steam_cub" "$steam/SimObjects/Rotorcraft" "$steam_appdata"
crlf '[Main]' 'User Objects=Airplane, Helicopter' 'SimObjectPaths.0=SimObjects\Airplanes' \
  'SimObjectPaths.1=SimObjects\Rotorcraft' >"$steam_appdata/fsx_se.cfg"
crlf '[CameraDefinition.001]' 'Title=Tower' >"$steam_appdata/cameras.cfg"
crlf '<?xml version="1.0" encoding="Windows-1252"?>' \
  '<SimBase.Document Type="Launch" version="1,0">' '<Descr>Launch</Descr>' \
  '<Filename>EXE.xml</Filename>' '<Launch.Addon>' '<Name>Other Tool</Name>' \
  '<Disabled>False</Disabled>' '<Path>C:\Tools\other.exe</Path>' '</Launch.Addon>' \
  '</SimBase.Document>' >"$steam_appdata/exe.xml"
cp "$cub/aircraft.cfg" "$steam_cub/aircraft.cfg"
wine_reg_add 'HKCU\Software\Microsoft\Microsoft Games\Flight Simulator - Steam Edition\10.0' \
  AppPath REG_SZ 'C:\Steam\steamapps\common\FSX\'
wine_reg_add32 'HKLM\SOFTWARE\DovetailGames\FSX' install_path REG_SZ \
  'C:\Steam\steamapps\common\FSX\'
cp "$bin/FsxStandin.exe" "$steam/fsx.exe"

boxed_before=$(cd "$sim/.." && find FSX Profile/AppData/Microsoft/FSX -type f -print0 |
  sort -z | xargs -0 md5sum)
steam_list_before=$(cat "$steam_appdata/exe.xml")

# --- Both launch lists -----------------------------------------------------------------------

brantorel() { wine_run $((60 * slow)) 'C:\Gondivar\Brantorel.exe' "$@"; }
brantorel 'C:\Gondivar' || fail "the registration ended with $WINE_RC: $(cat "$WINE_ERR")"
expected_boxed=$(crlf '<SimBase.Document Type="Launch" version="1,0">' '<Descr>Launch</Descr>' \
  '<Filename>EXE.xml</Filename>' '<Disabled>False</Disabled>' \
  '<Launch.ManualLoad>False</Launch.ManualLoad>'; launch_entry 'C:\Gondivar')
[ "$(cat "$appdata/Microsoft/FSX/exe.xml" 2>/dev/null)" = "$expected_boxed" ] ||
  fail "the boxed edition's launch list holds: $(cat "$appdata/Microsoft/FSX/exe.xml" 2>&1)"
# Appended in place of the closing tag, after an empty line, as the registration writes it.
expected_steam=$(printf '%s\r\n' "${steam_list_before%</SimBase.Document>*}"
  launch_entry 'C:\Gondivar')
[ "$(cat "$steam_appdata/exe.xml")" = "$expected_steam" ] ||
  fail "the Steam edition's launch list holds: $(cat "$steam_appdata/exe.xml")"
# Again: renewed in both, never a second entry.
brantorel 'C:\Gondivar' || fail "the second registration ended with $WINE_RC"
[ "$(cat "$steam_appdata/exe.xml")" = "$expected_steam" ] ||
  fail "the second registration changed the Steam edition's list: $(cat "$steam_appdata/exe.xml")"

# --- A flight in the Steam edition -----------------------------------------------------------

cockpit_flight
fly_cockpit "a flight in the Steam edition" 'C:\Steam\steamapps\common\FSX\fsx.exe' \
  "$work/FSX-SE/pfade.tmp" "$steam_cub/aircraft.gv"
[ -f "$steam_cub/aircraft.cfg.bak" ] || fail "no backup copy of the Steam edition's aircraft file"
steam_work='C:\\Profile\\LocalAppData\\GondiVar\\FSX-SE'
grep -q "^FlightSave;Cam_Save;$steam_work\\\\AircraftX1.FLT;" "$calls" ||
  fail "the snapshot was not asked for in the Steam edition's working folder"
grep -qF ' installation FSX Steam Edition: ' "$work/Gondivar.log" ||
  fail "the log does not name the installation: $(cat "$work/Gondivar.log")"
grep -q 'failed' "$work/Gondivar.log" && fail "the log tells a failure: $(cat "$work/Gondivar.log")"
# Nothing of the boxed edition's changed, not even a launch list but the one Brantorel wrote.
boxed_after=$(cd "$sim/.." && find FSX Profile/AppData/Microsoft/FSX -type f ! -name exe.xml \
  -print0 | sort -z | xargs -0 md5sum)
[ "$boxed_after" = "$boxed_before" ] ||
  fail "the boxed edition's files changed: $(diff <(echo "$boxed_before") <(echo "$boxed_after"))"
left=$(cd "$work" && ls -d pfade.tmp Sichten_org.tmp AircraftX* FSX-SE/* 2>/dev/null || true)
[ -z "$left" ] || fail "working files left behind: $left"

# --- The entry out of both lists -------------------------------------------------------------

brantorel /remove || fail "the removal ended with $WINE_RC"
[ "$(cat "$steam_appdata/exe.xml")" = "$steam_list_before" ] ||
  fail "the Steam edition's list after the removal: $(cat "$steam_appdata/exe.xml")"
grep -qi gondivar "$appdata/Microsoft/FSX/exe.xml" &&
  fail "the boxed edition's list still holds the entry: $(cat "$appdata/Microsoft/FSX/exe.xml")"

if [ "$failed" = 0 ]; then echo "PASS"; else show_state; fi
exit "$failed"
