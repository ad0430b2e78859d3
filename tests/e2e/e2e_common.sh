# shellcheck shell=bash
# What the end-to-end scripts share. Source it after scripts/wine-env.sh and wine_test_setup.

failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}
crlf() { printf '%s\r\n' "$@"; }

# launch_entry FOLDER_TEXT: the six lines that Brantorel.exe writes for the controller into
# exe.xml, as the last of the list.
launch_entry() {
  crlf '<Launch.Addon><Disabled>False</Disabled>' '<ManualLoad>False</ManualLoad>' \
    '<Name>Gondivar</Name>' "<Path>$1\\Gondivar.exe</Path>" '</Launch.Addon>' \
    '</SimBase.Document>'
}

# sample_installation [SETUPPATH]: the simulator's folders in the prefix, as the programs find
# them through the registry: sim (C:\FSX, or SETUPPATH as the registry holds it), planes and
# rotors (the two aircraft roots named in fsx.cfg, empty), appdata (with fsx.cfg and
# cameras.cfg in Microsoft\FSX).
sample_installation() {
  sim=$WINE_DRIVE_C/FSX
  planes=$sim/SimObjects/Airplanes
  rotors=$sim/SimObjects/Rotorcraft
  appdata=$WINE_DRIVE_C/Profile/AppData
  mkdir -p "$planes" "$rotors" "$appdata/Microsoft/FSX"
  crlf '[Main]' 'User Objects=Airplane, Helicopter' 'SimObjectPaths.0=SimObjects\Airplanes' \
    'SimObjectPaths.1=SimObjects\Rotorcraft' '[Display]' 'TEXT_SCROLL=1' \
    >"$appdata/Microsoft/FSX/fsx.cfg"
  crlf '[CameraDefinition.001]' 'Title=Tower' >"$appdata/Microsoft/FSX/cameras.cfg"
  wine_reg_add32 'HKLM\SOFTWARE\Microsoft\Microsoft Games\Flight Simulator\10.0' setuppath \
    REG_SZ "${1:-C:\\FSX}"
  wine_reg_add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' appdata \
    REG_SZ 'C:\Profile\AppData'
}
