#!/usr/bin/env bash
# shellcheck disable=SC1003 # backslashes at the end of Windows paths
# The release a pilot downloads, as scripts/release.sh made it from the i686 build, under
# emulation: the zip's files, and in one prefix the installer and uninstaller run silently as a
# pilot's tools would run them: an install beside another add-on, an install again after the
# pilot changed the settings, both refused beside a running controller or simulator, and the
# removal that leaves the launch list as it was before.
# Usage: release_test.sh RELEASE_DIR BIN_DIR
#   RELEASE_DIR  build/release (GondiVar-VERSION.zip and GondiVar-VERSION-setup.exe)
#   BIN_DIR      the bin folder of the i686 build (e2e_file_version.exe, e2e_read_list.exe)
set -euo pipefail

release=${1:?usage: release_test.sh RELEASE_DIR BIN_DIR}
bin=${2:?usage: release_test.sh RELEASE_DIR BIN_DIR}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR/../../scripts source=wine-env.sh
source "$here/../../scripts/wine-env.sh"
# shellcheck source=e2e_common.sh
source "$here/e2e_common.sh"

zips=("$release"/GondiVar-*.zip)
if [ ${#zips[@]} != 1 ] || [ ! -f "${zips[0]}" ]; then
  echo "FAIL: no single GondiVar-VERSION.zip in $release; run scripts/release.sh first"
  exit 1
fi
zip=${zips[0]}
version=${zip##*/GondiVar-}
version=${version%.zip}
setup=$release/GondiVar-$version-setup.exe
[ -f "$setup" ] || { echo "FAIL: $setup is missing"; exit 1; }
echo "release $version"

PROGRAMS=(Gondivar.exe 'GondiVar Helper.exe' Korvalen.exe Brantorel.exe)
FILES=("${PROGRAMS[@]}" on.wav off.wav direction.wav end.wav save.wav Gondivar.ini README.txt
  LICENSE.txt)
sorted() { printf '%s\n' "$@" | LC_ALL=C sort; }

wine_test_setup release "$bin" e2e_file_version.exe e2e_read_list.exe

# --- The zip ------------------------------------------------------------------------------------

unpacked=$WINE_DIR/zip
unzip -q "$zip" -d "$unpacked"
listed=$(unzip -Z1 "$zip" | LC_ALL=C sort)
if [ "$listed" != "$(sorted "${FILES[@]}")" ]; then
  fail "the zip holds: $(echo "$listed" | tr '\n' '|')"
fi
for program in "${PROGRAMS[@]}"; do
  [ "$(wine_build_of "$unpacked/$program")" = i686 ] || fail "$program in the zip is not i686"
done
# Text for Notepad: every line ends with CR LF.
for text in README.txt LICENSE.txt; do
  if [ ! -s "$unpacked/$text" ] || grep -q $'[^\r]$' "$unpacked/$text" ||
    [ "$(tail -c 2 "$unpacked/$text" | od -An -c | tr -d ' ')" != '\r\n' ]; then
    fail "$text is no CR LF text"
  fi
done
grep -q "^MIT License"$'\r'"$" "$unpacked/LICENSE.txt" || fail "LICENSE.txt is no MIT licence"
# The pilot's guide: titled with the version, with every part of the pilot section.
[ "$(head -n 1 "$unpacked/README.txt")" = $'\xef\xbb\xbf'"GondiVar $version"$'\r' ] ||
  fail "README.txt begins: $(head -n 1 "$unpacked/README.txt" | od -An -c | head -n 2)"
for part in 'Installing on Windows' 'Flying with the controller' 'Editing cameras' \
  'Checking the aircraft database' 'Removing the add-on'; do
  grep -q "^$part"$'\r'"$" "$unpacked/README.txt" || fail "README.txt has no part \"$part\""
done
[ "$failed" = 0 ] && echo "ok: the zip"

# --- The prefix: a simulator with another add-on in its launch list -----------------------------

sample_installation
launch_list=$appdata/Microsoft/FSX/exe.xml
crlf '<?xml version="1.0" encoding="Windows-1252"?>' \
  '<SimBase.Document Type="Launch" version="1,0">' '<Descr>Launch</Descr>' \
  '<Filename>EXE.xml</Filename>' '<Disabled>False</Disabled>' \
  '<Launch.ManualLoad>False</Launch.ManualLoad>' '<Launch.Addon>' '<Name>Other Tool</Name>' \
  '<Disabled>False</Disabled>' '<Path>C:\Tools\other.exe</Path>' '</Launch.Addon>' \
  '</SimBase.Document>' >"$launch_list"
list_before=$WINE_DIR/exe.xml.before
cp "$launch_list" "$list_before"
# A pilot's aircraft with its eye points, which no step may touch.
cub=$planes/Cub
mkdir -p "$cub"
crlf '[fltsim.0]' 'title=Cub' >"$cub/aircraft.cfg"
crlf 'Virtual Cockpit;0;.5;1;5;0;0;2' >"$cub/aircraft.gv"
aircraft_before=$(cd "$cub" && md5sum aircraft.cfg aircraft.gv)

folder='C:\Sims\GondiVar Add-on'
installed=$(wine_unix_path "$folder")
start_menu="$WINE_DRIVE_C/ProgramData/Microsoft/Windows/Start Menu/Programs/GondiVar"
SHORTCUTS=('Aircraft database check.lnk' 'Camera editor.lnk' "Pilot's guide.lnk"
  'Uninstall GondiVar.lnk')
UNINSTALL_KEY='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\GondiVar'
# Each step starts a few 32-bit processes under emulation (the installer, Brantorel.exe) and
# takes seconds; this is its limit should it hang.
STEP=120
# The installer as a pilot downloads it, where a command line needs no quotes for it.
mkdir -p "$WINE_DRIVE_C/Downloads"
cp "$setup" "$WINE_DRIVE_C/Downloads/"
setup_command="C:\\Downloads\\${setup##*/}"

# typed LINE: LINE as typed at a command prompt; its exit code in WINE_RC. The installer takes
# what follows /D= and _?= as it stands, blanks included, and no list of arguments gives that.
typed() {
  printf '@%s\r\n@exit /b %%errorlevel%%\r\n' "$1" >"$WINE_DRIVE_C/typed.bat"
  wine_run $STEP cmd /c 'C:\typed.bat'
}

# The installed-programs entry (the installer is 32-bit: its view of the registry).
uninstall_entry() { wine_reg_values32 "$UNINSTALL_KEY"; }

# check_installed WHAT: the files, each as the zip holds it, the shortcuts, the entry of the
# installed programs and the launch list with our entry after the other add-on.
check_installed() {
  local what=$1 file listed_files expected_entry entry
  listed_files=$(ls -A "$installed" 2>/dev/null | LC_ALL=C sort || true)
  if [ "$listed_files" != "$(sorted "${FILES[@]}" Uninstall.exe)" ]; then
    fail "$what: the folder holds: $(echo "$listed_files" | tr '\n' '|')"
  fi
  for file in "${FILES[@]}"; do
    [ "$file" = Gondivar.ini ] && continue
    cmp -s "$unpacked/$file" "$installed/$file" || fail "$what: $file is not the zip's"
  done
  for file in "${SHORTCUTS[@]}"; do
    [ -s "$start_menu/$file" ] || fail "$what: no Start-menu entry \"$file\""
  done
  if ! cmp -s <(sed '$d' "$list_before"; crlf ''; launch_entry "$folder") "$launch_list"; then
    fail "$what: exe.xml holds:"
    sed -n l "$launch_list"
  fi
  expected_entry=$(sorted "DisplayIcon=$folder\\Uninstall.exe,0" 'DisplayName=GondiVar' \
    "DisplayVersion=$version" "InstallLocation=$folder" 'NoModify=0x1' 'NoRepair=0x1' \
    'Publisher=The GondiVar developers' "QuietUninstallString=\"$folder\\Uninstall.exe\" /S" \
    "UninstallString=\"$folder\\Uninstall.exe\"")
  entry=$(uninstall_entry)
  # The size in KiB, whatever it comes to, as long as it is there.
  if [ "$(grep -v '^EstimatedSize=0x[0-9a-f]*[1-9a-f][0-9a-f]*$' <<<"$entry")" != "$expected_entry" ]
  then
    fail "$what: the installed-programs entry holds:"
    echo "$entry"
  fi
}

# silent_install WHAT [/D=FOLDER]: the installer without a question; 1 when it failed.
silent_install() {
  local what=$1 started=$SECONDS
  typed "$setup_command /S${2:+ $2}" || true
  echo "$what took $((SECONDS - started))s"
  [ "$WINE_RC" = 0 ] && return 0
  fail "$what ended with $WINE_RC: $(cat "$WINE_OUT" "$WINE_ERR")"
  return 1
}

# --- A silent install --------------------------------------------------------------------------

silent_install install "/D=$folder" || exit 1
check_installed install

# Each program carries the version, as Windows reads it, and so does the installer.
versions=$WINE_DRIVE_C/versions.txt
version_args=()
for program in "${PROGRAMS[@]}"; do version_args+=("$folder\\$program"); done
version_args+=("$setup_command")
if ! wine_run 120 "$bin/e2e_file_version.exe" "$(wine_path "$versions")" "${version_args[@]}"; then
  fail "reading the versions failed ($WINE_RC): $(cat "$WINE_OUT" "$WINE_ERR")"
else
  expected_versions=$(
    for program in "${PROGRAMS[@]}"; do
      case $program in
        Gondivar.exe) what='camera controller' ;;
        'GondiVar Helper.exe') what='camera editor' ;;
        Korvalen.exe) what='aircraft database check' ;;
        Brantorel.exe) what='autostart registration' ;;
      esac
      echo "$folder\\$program|$version.0|$version.0|$version|$version|GondiVar|GondiVar $what"
    done
    echo "$setup_command|$version.0|$version.0|$version|$version|GondiVar|GondiVar setup")
  diff -u <(echo "$expected_versions") <(tr -d '\r' <"$versions") || fail "the versions differ"
fi
[ "$failed" = 0 ] && echo "ok: install"

# --- Refused beside the controller and the simulator -------------------------------------------

# listed NAME: whether a process of that name runs, as the installer's own look finds it.
listed() {
  local processes=$WINE_DIR/processes.txt
  wine_run 60 "$bin/e2e_read_list.exe" processes "$(wine_path "$processes")" &&
    tr -d '\r' <"$processes" | grep -qix "$1"
}
listed_or_ended() { listed "$1" || wine_ended "$2"; }

CONTROLLER_CAPTION='GondiVar NG 3.5'
# quit_enabled: the controller's window with its Quit button enabled, as the pilot sees it.
quit_enabled() {
  local window=$WINE_DIR/controller-window.txt
  wine_run 60 "$bin/e2e_read_list.exe" state "$CONTROLLER_CAPTION" "$(wine_path "$window")" &&
    grep -q $'^button\tQuit\t1\t' "$window"
}

# quit_controller NAME PID: the controller ended as the pilot ends it, with its Quit button.
# (The system's taskkill /im does not see a process under emulation; see e2e_read_list.) When
# it does not end, the test ends, and with it every program it started.
quit_controller() {
  local name=$1 pid=$2 rc=0
  if ! wait_for 60 quit_enabled; then
    fail "$name shows no enabled Quit button: $(cat "$WINE_OUT" "$WINE_ERR")"
    exit 1
  fi
  if ! wine_run 60 "$bin/e2e_read_list.exe" click "$CONTROLLER_CAPTION" Quit; then
    fail "clicking Quit of $name failed ($WINE_RC): $(cat "$WINE_OUT" "$WINE_ERR")"
    exit 1
  fi
  wine_wait "$pid" || rc=$?
  case $rc in
    0) ;;
    124) fail "$name still runs after Quit"; exit 1 ;;
    *) fail "$name ended with $rc after Quit" ;;
  esac
}

# refused_beside PROGRAM_PATH NAME: while a copy of the controller runs as NAME, the installer
# and the uninstaller both end with exit code 2 and change nothing.
refused_beside() {
  local program=$1 name=$2 pid state_before
  wine_start 600 "$program"
  pid=$WINE_PID
  if ! wait_for 120 listed_or_ended "$name" "$pid" || ! wine_running "$pid"; then
    fail "$name never ran: $(cat "$WINE_OUT" "$WINE_ERR")"
    exit 1
  fi
  state_before=$(cd "$installed" && md5sum ./* && md5sum "$launch_list")
  typed "$setup_command /S" || true
  [ "$WINE_RC" = 2 ] || fail "beside $name the installer ended with $WINE_RC"
  # In place (_?=), so that its own exit code tells; the usual start hands over to a copy.
  typed "\"$folder\\Uninstall.exe\" /S _?=$folder" || true
  [ "$WINE_RC" = 2 ] || fail "beside $name the uninstaller ended with $WINE_RC"
  [ "$(cd "$installed" && md5sum ./* && md5sum "$launch_list")" = "$state_before" ] ||
    fail "beside $name something changed"
  # The refusals counted only while the program ran all along.
  if wine_running "$pid"; then
    quit_controller "$name" "$pid"
  else
    fail "$name ended before the refusals"
  fi
}

refused_beside "$folder\\Gondivar.exe" Gondivar.exe
mkdir -p "$WINE_DRIVE_C/Sim"
cp "$installed/Gondivar.exe" "$WINE_DRIVE_C/Sim/fsx.exe"
refused_beside 'C:\Sim\fsx.exe' fsx.exe
[ "$failed" = 0 ] && echo "ok: refused beside the controller and the simulator"

# --- Installed again: the pilot's settings stay, the rest is renewed ---------------------------

crlf 'NUMPAD=0' 'KEY_PANRATE=5' >"$installed/Gondivar.ini"
settings=$(cat "$installed/Gondivar.ini")
printf 'broken' >"$installed/Korvalen.exe"
# The pilot disabled the entry, and it points elsewhere.
sed -i 's/^\(<Launch.Addon><Disabled>\)False</\1True</; s/<Path>C:\\Sims[^<]*/<Path>D:\\Old\\Gondivar.exe/' \
  "$launch_list"
if ! grep -q '<Disabled>True</Disabled>' "$launch_list" || ! grep -q 'D:\\Old' "$launch_list"; then
  fail "the test could not change the launch list"
fi
# Without a folder: it goes where the installation before it went.
silent_install "install again" || true
[ "$(cat "$installed/Gondivar.ini")" = "$settings" ] || fail "the pilot's Gondivar.ini was replaced"
check_installed "install again"
[ "$failed" = 0 ] && echo "ok: install again"

# --- Removed -----------------------------------------------------------------------------------

quiet=$(uninstall_entry | sed -n 's/^QuietUninstallString=//p')
started=$SECONDS
# The command as the system's list of installed programs gives it. The uninstaller hands over
# to a copy of itself and ends; the copy removes the folder last.
removed() { [ ! -e "$installed" ]; }
if ! typed "$quiet"; then
  fail "the uninstaller ended with $WINE_RC"
elif wait_for $STEP removed; then
  echo "removed in $((SECONDS - started))s"
else
  fail "the folder is still there: $(ls -A "$installed" | tr '\n' '|')"
fi
if ! cmp -s "$list_before" "$launch_list"; then
  fail "exe.xml is not as it was before the install:"
  diff -u <(sed -n l "$list_before") <(sed -n l "$launch_list") || true
fi
[ ! -e "$start_menu" ] || fail "the Start-menu entries stay: $(ls -A "$start_menu" | tr '\n' '|')"
[ -z "$(uninstall_entry)" ] || fail "the installed-programs entry stays"
[ "$(cd "$cub" && md5sum aircraft.cfg aircraft.gv)" = "$aircraft_before" ] ||
  fail "the aircraft's files changed"
[ "$failed" = 0 ] && echo "ok: removed"

exit "$failed"
