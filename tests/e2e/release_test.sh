#!/usr/bin/env bash
# shellcheck disable=SC1003 # backslashes at the end of Windows paths
# The release a pilot downloads, as scripts/release.sh made it from the i686 build, under
# emulation: the zip's files, and in one prefix the installer and uninstaller run silently as a
# pilot's tools would run them, in the pilot's own session without an administrator's rights: an
# install beside another add-on, an install again after the pilot changed the settings, both
# refused beside a running controller or simulator, and the removal that leaves the launch list
# as it was before; then an install over an installation for all users that an earlier version
# made as an administrator.
#
# wine knows one account and grants it everything, so the test draws the two accounts itself:
# - The session's account is the one whose per-user folders the session's registry names
#   (application data, local application data, the Start menu): the pilot's, C:\Profile. An
#   administrator of the same PC has the profile C:\Admin, with a launch list of its own. The
#   programs and the installer know an account by nothing else.
# - Without an administrator's rights the machine's folders (Program Files, ProgramData) cannot
#   be written: every wine process runs as an unprivileged user (WINE_AS_NOBODY) for whom they are
#   read only. wine cannot refuse the machine's registry to it; the test checks that no key was
#   written there, and that the installer and uninstaller ask Windows for no administrator.
# - A step that Windows runs as the administrator (the earlier installer, its uninstaller) runs
#   with the machine's folders writable; the earlier installer also with the administrator's
#   folders in the session's registry. The earlier uninstaller, which Windows starts as the
#   administrator from the pilot's installer, runs in the pilot's session here.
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
FILES=("${PROGRAMS[@]}" on.wav off.wav direction.wav end.wav save.wav Gondivar.ini
  Gondivar-keys.ini README.txt LICENSE.txt)
sorted() { printf '%s\n' "$@" | LC_ALL=C sort; }

# wine running as root writes into any folder: the machine's folders are refused to an
# unprivileged user instead. A test run by such a user is refused them already.
[ "$(id -u)" = 0 ] && export WINE_AS_NOBODY=1
wine_test_setup release "$bin" e2e_file_version.exe e2e_read_list.exe
# The test's tools where the wine user may read them, wherever the build is.
tools=$WINE_DRIVE_C/Tools
mkdir -p "$tools"
cp "$bin/e2e_file_version.exe" "$bin/e2e_read_list.exe" "$tools/"
wine_own "$tools"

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

# --- The prefix: the pilot's session, an administrator's profile, the machine's folders ------

# A Windows account's per-user folders (application data, local application data, its Start
# menu) under PROFILE, a Windows path, and each path in the shell's folders.
SHELL_FOLDERS='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders'
USER_SHELL_FOLDERS='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders'
declare -A PER_USER=([AppData]='AppData' ['Local AppData']='LocalAppData'
  ['Start Menu']='AppData\Microsoft\Windows\Start Menu'
  [Programs]='AppData\Microsoft\Windows\Start Menu\Programs')
make_profile() {
  local name
  for name in "${!PER_USER[@]}"; do mkdir -p "$(wine_unix_path "$1\\${PER_USER[$name]}")"; done
  wine_own "$(wine_unix_path "$1")"
}
# session_of PROFILE: the session is the account of PROFILE: the shell gives the installer its
# folders (User Shell Folders), and the programs read them where the system keeps them for older
# programs (Shell Folders). HKCU itself stays the one of wine's account.
session_of() {
  local name
  for name in "${!PER_USER[@]}"; do
    wine_reg_add "$USER_SHELL_FOLDERS" "$name" REG_SZ "$1\\${PER_USER[$name]}"
    wine_reg_add "$SHELL_FOLDERS" "$name" REG_SZ "$1\\${PER_USER[$name]}"
  done
}

# The pilot: a simulator, with another add-on in the launch list.
sample_installation
make_profile 'C:\Profile'
session_of 'C:\Profile'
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
wine_own "$WINE_DRIVE_C/Profile" "$sim"

# The administrator, who has flown on this PC too: a launch list of its own.
make_profile 'C:\Admin'
admin_list=$WINE_DRIVE_C/Admin/AppData/Microsoft/FSX/exe.xml
mkdir -p "${admin_list%/*}"
crlf '<SimBase.Document Type="Launch" version="1,0">' '<Descr>Launch</Descr>' \
  '<Filename>EXE.xml</Filename>' '<Disabled>False</Disabled>' \
  '<Launch.ManualLoad>False</Launch.ManualLoad>' '<Launch.Addon>' '<Name>Admin Tool</Name>' \
  '<Disabled>False</Disabled>' '<Path>C:\Tools\admin.exe</Path>' '</Launch.Addon>' \
  '</SimBase.Document>' >"$admin_list"
wine_own "$WINE_DRIVE_C/Admin"
admin_list_before=$WINE_DIR/admin-exe.xml.before
cp "$admin_list" "$admin_list_before"
# check_admin_list WHAT: the administrator's launch list is as it was, byte for byte.
check_admin_list() {
  if ! cmp -s "$admin_list_before" "$admin_list"; then
    fail "$1: the administrator's exe.xml changed:"
    diff -u <(sed -n l "$admin_list_before") <(sed -n l "$admin_list") || true
  fi
}

# The machine's folders, where only an administrator writes.
MACHINE_FOLDERS=("$WINE_DRIVE_C/Program Files" "$WINE_DRIVE_C/Program Files (x86)"
  "$WINE_DRIVE_C/ProgramData")
machine_folders() {
  case $1 in
    read-only) chmod -R a-w "${MACHINE_FOLDERS[@]}" ;;
    writable) chmod -R u+w "${MACHINE_FOLDERS[@]}" ;;
  esac
}
machine_listing() { find "${MACHINE_FOLDERS[@]}" | LC_ALL=C sort; }
machine_before=$WINE_DIR/machine.before
machine_listing >"$machine_before"
# check_machine WHAT: nothing of the add-on's in the machine's folders or its registry: the same
# files and folders as at the start, and no entry in the machine's list of installed programs (in
# the 32-bit view, where a 32-bit installer writes it).
check_machine() {
  if ! cmp -s "$machine_before" <(machine_listing); then
    fail "$1: the machine's folders changed:"
    diff -u "$machine_before" <(machine_listing) || true
  fi
  [ -z "$(machine_entry)" ] || fail "$1: an entry in the machine's installed programs"
}
machine_folders read-only

folder='C:\Sims\GondiVar Add-on'
installed=$(wine_unix_path "$folder")
start_menu="$WINE_DRIVE_C/Profile/AppData/Microsoft/Windows/Start Menu/Programs/GondiVar"
SHORTCUTS=('Aircraft database check.lnk' 'Camera editor.lnk' "Pilot's guide.lnk"
  'Uninstall GondiVar.lnk')
UNINSTALL_KEY='Software\Microsoft\Windows\CurrentVersion\Uninstall\GondiVar'
# Each step starts a few 32-bit processes under emulation (the installer, Brantorel.exe) and
# takes seconds; this is its limit should it hang.
STEP=120
# The installer as a pilot downloads it, where a command line needs no quotes for it.
mkdir -p "$WINE_DRIVE_C/Downloads"
cp "$setup" "$WINE_DRIVE_C/Downloads/"
wine_own "$WINE_DRIVE_C/Downloads"
setup_command="C:\\Downloads\\${setup##*/}"

# typed LINE: LINE as typed at a command prompt; its exit code in WINE_RC. The installer takes
# what follows /D= and _?= as it stands, blanks included, and no list of arguments gives that.
typed() {
  printf '@%s\r\n@exit /b %%errorlevel%%\r\n' "$1" >"$WINE_DRIVE_C/typed.bat"
  wine_run $STEP cmd /c 'C:\typed.bat'
}

# The installed-programs entry of the session's account, and the machine's (the installer is
# 32-bit: its view of the registry).
uninstall_entry() { wine_reg_values32 "HKCU\\$UNINSTALL_KEY"; }
machine_entry() { wine_reg_values32 "HKLM\\$UNINSTALL_KEY"; }

# asks_for_no_administrator PROGRAM: its manifest, which Windows reads before it starts it, asks
# to run with the rights of the account that starts it.
asks_for_no_administrator() {
  local level
  level=$(grep -ao 'requestedExecutionLevel level="[A-Za-z]*"' "$1" | sort -u)
  [ "$level" = 'requestedExecutionLevel level="asInvoker"' ] && return 0
  fail "${1##*/} asks Windows for: ${level:-no execution level}"
}

# check_installed WHAT: the files in $installed ($folder), each as the zip holds it, the
# shortcuts in the pilot's Start menu, the entry of the pilot's installed programs and the
# pilot's launch list with our entry after the other add-on; nothing of it in the machine's
# folders and registry, nor in the administrator's launch list.
check_installed() {
  local what=$1 file listed_files expected_entry entry
  listed_files=$(ls -A "$installed" 2>/dev/null | LC_ALL=C sort || true)
  if [ "$listed_files" != "$(sorted "${FILES[@]}" Uninstall.exe)" ]; then
    fail "$what: the folder holds: $(echo "$listed_files" | tr '\n' '|')"
  fi
  for file in "${FILES[@]}"; do
    [ "$file" = Gondivar.ini ] || [ "$file" = Gondivar-keys.ini ] && continue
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
  [ ! -f "$installed/Uninstall.exe" ] || asks_for_no_administrator "$installed/Uninstall.exe"
  check_machine "$what"
  check_admin_list "$what"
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

# Windows starts it with the pilot's own rights, and asks for no administrator.
asks_for_no_administrator "$setup"
silent_install install "/D=$folder" || exit 1
check_installed install

# Each program carries the version, as Windows reads it, and so does the installer.
versions=$WINE_DRIVE_C/versions.txt
version_args=()
for program in "${PROGRAMS[@]}"; do version_args+=("$folder\\$program"); done
version_args+=("$setup_command")
if ! wine_run 120 'C:\Tools\e2e_file_version.exe' "$(wine_path "$versions")" "${version_args[@]}"
then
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
  local processes=$WINE_DRIVE_C/processes.txt
  wine_run 60 'C:\Tools\e2e_read_list.exe' processes "$(wine_path "$processes")" &&
    tr -d '\r' <"$processes" | grep -qix "$1"
}
listed_or_ended() { listed "$1" || wine_ended "$2"; }

CONTROLLER_CAPTION='GondiVar NG 3.5'
# quit_enabled: the controller's window with its Quit button enabled, as the pilot sees it.
quit_enabled() {
  local window=$WINE_DRIVE_C/controller-window.txt
  wine_run 60 'C:\Tools\e2e_read_list.exe' state "$CONTROLLER_CAPTION" "$(wine_path "$window")" &&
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
  if ! wine_run 60 'C:\Tools\e2e_read_list.exe' click "$CONTROLLER_CAPTION" Quit; then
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
wine_own "$WINE_DRIVE_C/Sim"
refused_beside 'C:\Sim\fsx.exe' fsx.exe
[ "$failed" = 0 ] && echo "ok: refused beside the controller and the simulator"

# --- Installed again: the pilot's settings stay, the rest is renewed ---------------------------

crlf 'NUMPAD=0' 'KEY_PANRATE=5' >"$installed/Gondivar.ini"
settings=$(cat "$installed/Gondivar.ini")
crlf 'TURN_LEFT=Ctrl+Alt+J' >"$installed/Gondivar-keys.ini"
own_keys=$(cat "$installed/Gondivar-keys.ini")
printf 'broken' >"$installed/Korvalen.exe"
# The pilot disabled the entry, and it points elsewhere.
sed -i 's/^\(<Launch.Addon><Disabled>\)False</\1True</; s/<Path>C:\\Sims[^<]*/<Path>D:\\Old\\Gondivar.exe/' \
  "$launch_list"
wine_own "$launch_list"
if ! grep -q '<Disabled>True</Disabled>' "$launch_list" || ! grep -q 'D:\\Old' "$launch_list"; then
  fail "the test could not change the launch list"
fi
# Without a folder: it goes where the installation before it went.
silent_install "install again" || true
[ "$(cat "$installed/Gondivar.ini")" = "$settings" ] || fail "the pilot's Gondivar.ini was replaced"
[ "$(cat "$installed/Gondivar-keys.ini")" = "$own_keys" ] ||
  fail "the pilot's Gondivar-keys.ini was replaced"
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
check_machine removed
check_admin_list removed
[ "$failed" = 0 ] && echo "ok: removed"

# --- Over an installation for all users that an earlier version made --------------------------

# The earlier installer, made from the release's files. Windows runs it as an administrator,
# whoever starts it: here the administrator's session, with the machine's folders writable.
earlier_setup=$WINE_DRIVE_C/Downloads/GondiVar-earlier-setup.exe
earlier_defines=$WINE_DIR/earlier
mkdir -p "$earlier_defines"
{
  echo '!define PRODUCT_NAME "GondiVar"'
  echo "!define PRODUCT_VERSION \"$version\""
  echo '!define PRODUCT_PUBLISHER "The GondiVar developers"'
  echo '!define PRODUCT_COPYRIGHT ""'
} >"$earlier_defines/product.nsh"
{
  echo '!macro ForEachReleaseFile MACRO'
  # shellcheck disable=SC2016 # ${MACRO} is makensis's to expand
  for file in "${FILES[@]}"; do printf '  !insertmacro ${MACRO} "%s"\n' "$file"; done
  echo '!macroend'
} >"$earlier_defines/files.nsh"
if ! makensis -V2 -INPUTCHARSET UTF8 -DPRODUCT_NSH="$earlier_defines/product.nsh" \
  -DFILES_NSH="$earlier_defines/files.nsh" -DSTAGE="$unpacked" -DOUTFILE="$earlier_setup" \
  "$here/fixtures/all_users_installer.nsi" >"$earlier_defines/makensis.log" 2>&1; then
  fail "the earlier installer could not be made: $(cat "$earlier_defines/makensis.log")"
  exit 1
fi
wine_own "$earlier_setup"
earlier='C:\Program Files (x86)\GondiVar'
earlier_installed=$(wine_unix_path "$earlier")
# earlier_install WHAT: the earlier installer run silently as the administrator.
earlier_install() {
  machine_folders writable
  session_of 'C:\Admin'
  typed 'C:\Downloads\GondiVar-earlier-setup.exe /S' || true
  [ "$WINE_RC" = 0 ] || fail "$1: the earlier installer ended with $WINE_RC"
  session_of 'C:\Profile'
}
earlier_install "earlier installation"
[ -f "$earlier_installed/Gondivar.exe" ] || fail "no earlier installation in $earlier"
grep -Fqx "InstallLocation=$earlier" <<<"$(machine_entry)" ||
  fail "the machine's installed programs have no earlier installation: $(machine_entry)"
# It entered the controller into the administrator's launch list, not into the pilot's.
if ! cmp -s <(sed '$d' "$admin_list_before"; crlf ''; launch_entry "$earlier") "$admin_list"; then
  fail "the earlier installer left the administrator's exe.xml holding:"
  sed -n l "$admin_list"
fi
cmp -s "$list_before" "$launch_list" || fail "the earlier installer changed the pilot's exe.xml"
# The pilot's settings in the earlier folder (changed there as an administrator).
crlf 'NUMPAD=1' 'MOVEXZ=2' >"$earlier_installed/Gondivar.ini"
earlier_settings=$(cat "$earlier_installed/Gondivar.ini")
# On Windows the earlier uninstaller runs as the administrator and cleans this list too; here
# it runs in the pilot's session. The pilot's installer itself never touches it.
cp "$admin_list" "$admin_list_before"
[ "$failed" = 0 ] && echo "ok: an earlier installation for all users"

# In the pilot's session, the pilot's installer without a folder finds it and has it removed
# first. Refused at Windows' prompt, the earlier one stays: nothing is installed, exit code 3.
# Here its uninstaller runs without the administrator's rights and fails on the machine's
# folders.
folder='C:\Profile\LocalAppData\Programs\GondiVar'
installed=$(wine_unix_path "$folder")
machine_folders read-only
typed "$setup_command /S" || true
[ "$WINE_RC" = 3 ] || fail "with the earlier installation staying the installer ended with $WINE_RC"
[ -f "$earlier_installed/Uninstall.exe" ] || fail "the earlier uninstaller has gone"
[ "$(cat "$earlier_installed/Gondivar.ini")" = "$earlier_settings" ] ||
  fail "the pilot's Gondivar.ini of the earlier installation changed"
[ ! -e "$installed" ] || fail "refused, it installed: $(ls -A "$installed" | tr '\n' '|')"
[ -z "$(uninstall_entry)" ] || fail "refused, it made an entry of the pilot's installed programs"
cmp -s "$list_before" "$launch_list" || fail "refused, it changed the pilot's exe.xml"
check_admin_list "refused"
# On Windows nothing of the earlier installation changed at the refusal; here its uninstaller
# took its entry out of the machine's registry before it failed: it is installed again.
earlier_install "earlier installation again"
[ "$failed" = 0 ] && echo "ok: refused while the earlier installation stays"

# The pilot's own list holds the earlier controller: entered by hand, as the guide says when the
# installer entered it into the administrator's list (or by the earlier installer, for a pilot
# who is the administrator).
if ! wine_run $STEP "$earlier_installed/Brantorel.exe" "$earlier"; then
  fail "the earlier Brantorel.exe ended with $WINE_RC: $(cat "$WINE_OUT" "$WINE_ERR")"
fi
cmp -s <(sed '$d' "$list_before"; crlf ''; launch_entry "$earlier") "$launch_list" ||
  fail "the pilot's exe.xml does not hold the earlier controller"

# With the administrator's consent (the machine's folders writable for the earlier uninstaller)
# it is removed, the pilot's settings come along, the add-on is installed into the pilot's own
# programs folder, and the pilot's list holds one entry, for it.
machine_folders writable
silent_install "install over the earlier" || true
machine_folders read-only
[ ! -e "$earlier_installed" ] ||
  fail "the earlier installation stays: $(ls -A "$earlier_installed" | tr '\n' '|')"
[ "$(cat "$installed/Gondivar.ini" 2>/dev/null)" = "$earlier_settings" ] ||
  fail "the pilot's Gondivar.ini of the earlier installation did not come along"
check_installed "install over the earlier"
[ "$failed" = 0 ] && echo "ok: install over the earlier"

exit "$failed"
