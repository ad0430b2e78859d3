#!/usr/bin/env bash
# shellcheck disable=SC2317 # the case functions are called by name from the table
# shellcheck disable=SC1003 # backslashes at the end of Windows paths
# Brantorel.exe under wine: the launch list "exe.xml" it leaves behind, byte for byte, after a
# registration and after a removal ("/remove").
# Usage: brantorel_test.sh BIN_DIR (the bin folder of the x86_64 or the i686 build)
set -euo pipefail

bin=${1:?usage: brantorel_test.sh BIN_DIR}
exe=$bin/Brantorel.exe
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR/../../scripts source=wine-env.sh
source "$here/../../scripts/wine-env.sh"

wine_test_setup brantorel "$bin" Brantorel.exe

SHELL_FOLDERS='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders'
# shellcheck source=e2e_common.sh
source "$here/e2e_common.sh"
lf() { printf '%s\n' "$@"; }
# our_element FOLDER_TEXT LINE_END: the controller's element as Brantorel.exe appends it, its
# five lines ended by LINE_END (printf's \r\n or \n), the list's own.
our_element() {
  local line
  for line in '<Launch.Addon><Disabled>False</Disabled>' '<ManualLoad>False</ManualLoad>' \
    '<Name>Gondivar</Name>' "<Path>$1\\Gondivar.exe</Path>" '</Launch.Addon>'; do
    printf "%s$2" "$line"
  done
}

NEW_LIST_HEAD=(
  '<SimBase.Document Type="Launch" version="1,0">'
  '<Descr>Launch</Descr>'
  '<Filename>EXE.xml</Filename>'
  '<Disabled>False</Disabled>'
  '<Launch.ManualLoad>False</Launch.ManualLoad>')


# A list written by the simulator's installer and another add-on.
OTHERS=(
  '<?xml version="1.0" encoding="Windows-1252"?>'
  "${NEW_LIST_HEAD[@]}"
  '<Launch.Addon>'
  '<Name>Other Tool</Name>'
  '<Disabled>False</Disabled>'
  '<Path>C:\Tools\other.exe</Path>'
  '</Launch.Addon>')

LATER=(
  '<Launch.Addon>'
  '<Name>Later Tool</Name>'
  '<Disabled>True</Disabled>'
  '<Path>C:\Tools\later.exe</Path>'
  '</Launch.Addon>')

# An entry of ours, disabled, with an old path, between two others; before and after the run.
with_entry() { # with_entry FIRST_LINE PATH_LINE
  printf '%s\n' "${OTHERS[@]}" "$1" '<ManualLoad>False</ManualLoad>' '<Name>GONDIVAR</Name>' \
    "$2" '</Launch.Addon>' "${LATER[@]}" '</SimBase.Document>'
}
mapfile -t DISABLED < <(with_entry '<Launch.Addon><Disabled>True</Disabled>' \
  '<Path>D:\Old place\Gondivar.exe</Path>')
mapfile -t RENEWED < <(with_entry '<Launch.Addon><Disabled>False</Disabled>' \
  '<Path>C:\GV2\Gondivar.exe</Path>')

# Each case writes the list found before the run (nothing: no list) and the list expected after.
before_new() { :; }
expect_new() { crlf "${NEW_LIST_HEAD[@]}"; launch_entry 'C:\GV'; }

before_append() { crlf "${OTHERS[@]}" '</SimBase.Document>'; }
expect_append() { crlf "${OTHERS[@]}" ''; launch_entry 'C:\GV'; }

# The entry in the list's LF line ends; the closing tag as it is written and what follows it
# stay.
before_append_lf() { lf "${OTHERS[@]}" '</simbase.document>' '<!-- trailer -->'; }
expect_append_lf() {
  lf "${OTHERS[@]}" ''
  our_element 'C:\GV' '\n'
  lf '</simbase.document>' '<!-- trailer -->'
}

# The whole document on one line, as one installer writes it, with an LF end: the entry ends
# that line and takes its own lines, in LF.
ONE_LINE='<SimBase.Document Type="Launch" version="1,0"><Descr>Launch</Descr>'
ONE_LINE+='<Launch.Addon><Name>Other Tool</Name><Disabled>false</Disabled>'
ONE_LINE+='<Path>C:\Tools\other.exe</Path></Launch.Addon>'
before_one_line_lf() { lf "$ONE_LINE</SimBase.Document>"; }
expect_one_line_lf() { lf "$ONE_LINE"; our_element 'C:\GV' '\n'; lf '</SimBase.Document>'; }

before_update() { crlf "${DISABLED[@]}"; }
expect_update() { crlf "${RENEWED[@]}"; }

# Only the two values change: LF line ends and a last line without one stay so.
before_update_lf() { printf '%s' "$(lf "${DISABLED[@]}")"; }
expect_update_lf() { printf '%s' "$(lf "${RENEWED[@]}")"; }

# One add-on per line, ours between two others: only our values change.
FIRST_TOOL='<Launch.Addon><Name>First Tool</Name><Disabled>True</Disabled><Path>C:\Tools\first.exe</Path></Launch.Addon>'
LAST_TOOL='<Launch.Addon><Name>Last Tool</Name><Disabled>True</Disabled><Path>C:\Tools\last.exe</Path></Launch.Addon>'
per_line() { crlf "${NEW_LIST_HEAD[@]}" "$@" '</SimBase.Document>'; } # per_line ADDON_LINE...
ours_line() { echo "<Launch.Addon><Name>Gondivar</Name><Disabled>$1</Disabled><Path>$2</Path></Launch.Addon>"; }
before_one_per_line() { per_line "$FIRST_TOOL" "$(ours_line True 'D:\Old\Gondivar.exe')" "$LAST_TOOL"; }
expect_one_per_line() { per_line "$FIRST_TOOL" "$(ours_line False 'C:\GV2\Gondivar.exe')" "$LAST_TOOL"; }

# A folder with blanks arrives in double quotes; "&" must not break the XML.
before_quoted() { :; }
expect_quoted() { crlf "${NEW_LIST_HEAD[@]}"; launch_entry 'C:\Sims &amp; Tools\GV'; }

# An entry whose Launch.Addon and Disabled tags stand on lines of their own is re-enabled too.
split_entry() { # split_entry DISABLED_LINE PATH_LINE
  crlf "${OTHERS[@]}" '<Launch.Addon>' "$1" '<Name>Gondivar</Name>' \
    "$2" '</Launch.Addon>' '</SimBase.Document>'
}
before_split_tags() { split_entry '<Disabled>True</Disabled>' '<Path>D:\Old\Gondivar.exe</Path>'; }
expect_split_tags() { split_entry '<Disabled>False</Disabled>' '<Path>C:\GV2\Gondivar.exe</Path>'; }

# A list that holds nothing but blanks is written anew.
before_blank() { printf ' \r\n\r\n'; }
expect_blank() { crlf "${NEW_LIST_HEAD[@]}"; launch_entry 'C:\GV'; }

# The folder is taken as given: no argument, or a trailing backslash, stays so in the path.
before_no_argument() { :; }
expect_no_argument() { crlf "${NEW_LIST_HEAD[@]}"; launch_entry ''; }
before_trailing_backslash() { :; }
expect_trailing_backslash() { crlf "${NEW_LIST_HEAD[@]}"; launch_entry 'C:\GV\'; }

# The removal ("/remove") on the layouts above: only our element goes, with the empty line
# that the registration put before it, and every other byte stays.
before_remove_appended() { expect_append; }
expect_remove_appended() { before_append; }
before_remove_alone() { expect_new; }
expect_remove_alone() { crlf "${NEW_LIST_HEAD[@]}" '</SimBase.Document>'; }
before_remove_one_per_line() { before_one_per_line; }
expect_remove_one_per_line() { per_line "$FIRST_TOOL" "$LAST_TOOL"; }
before_remove_first() { per_line "$(ours_line False 'C:\GV\Gondivar.exe')" "$FIRST_TOOL" "$LAST_TOOL"; }
expect_remove_first() { per_line "$FIRST_TOOL" "$LAST_TOOL"; }
# Ours in capitals, disabled, between two others, with the line ends LF as another tool wrote.
before_remove_odd_case() { lf "${DISABLED[@]}"; }
expect_remove_odd_case() { lf "${OTHERS[@]}" "${LATER[@]}" '</SimBase.Document>'; }
# An entry in a comment is none: nothing changes.
before_remove_comment() {
  crlf "${OTHERS[@]}" '<!-- <Launch.Addon><Name>Gondivar</Name></Launch.Addon> -->' \
    '</SimBase.Document>'
}
expect_remove_comment() { before_remove_comment; }
before_remove_no_list() { :; }
expect_remove_no_list() { :; }
# A UTF-16 list cannot be changed byte-wise: exit code 2, and no message waits for an answer.
before_remove_utf16() { crlf "${DISABLED[@]}" | iconv -f UTF-8 -t UTF-16; }
expect_remove_utf16() { before_remove_utf16; }

# name|folder argument; a name alone: no argument at all
CASES=(
  'new|C:\GV'
  'append|C:\GV'
  'update|C:\GV2'
  'update_lf|C:\GV2'
  'one_per_line|C:\GV2'
  'blank|C:\GV'
  'split_tags|C:\GV2'
  'quoted|C:\Sims & Tools\GV'
  'no_argument'
  'trailing_backslash|C:\GV\'
)
# Registered (with C:\GV) and then taken out again in the same list: the removal gives back the
# list's bytes.
ROUND_TRIPS=(append_lf one_line_lf)
# name|exit code of the removal
REMOVALS=(
  'remove_appended|0'
  'remove_alone|0'
  'remove_one_per_line|0'
  'remove_first|0'
  'remove_odd_case|0'
  'remove_comment|0'
  'remove_no_list|0'
  'remove_utf16|2'
)

# Shows two files line by line with their line ends made visible.
show_diff() {
  diff -u --label expected --label actual <(sed -n l "$1") <(sed -n l "$2") || true
}

# prepare NAME: a fresh application-data folder for the case, named in the registry.
prepare() {
  local name=$1
  CASE_DIR=$WINE_DRIVE_C/e2e/$name
  FSX_DIR=$CASE_DIR/AppData/Microsoft/FSX
  mkdir -p "$FSX_DIR"
  wine_reg_add "$SHELL_FOLDERS" appdata REG_SZ "$(wine_path "$CASE_DIR/AppData")"
}

# Only the list itself is left in its folder: no temporary file stays behind.
check_folder_clean() {
  local name=$1 left
  left=$(ls -A "$FSX_DIR")
  [ "$left" = exe.xml ] && return 0
  fail "$name: the folder holds: $(echo "$left" | tr '\n' ' ')"
  return 1
}

# run_on_list NAME EXIT_CODE EXPECTED [ARGUMENT]: Brantorel.exe on the list in FSX_DIR; the
# list it leaves must be the file EXPECTED byte for byte (an empty one: no list at all). Fails
# (1) when it is not.
run_on_list() {
  local name=$1 code=$2 expected=$3
  shift 3
  # None of these cases asks anything: a message box fails the case at once, answered, rather
  # than holding the program until its limit.
  wine_start 60 "$exe" "$@"
  wait_for 60 shown_or_ended '^Error$' "$WINE_PID" || true
  if wine_window_exists '^Error$'; then
    fail "$name: a message box"
    answer_error_box "$name" "$WINE_PID" || true
    return 1
  fi
  WINE_RC=0
  wine_wait "$WINE_PID" || WINE_RC=$?
  if [ "$WINE_RC" != "$code" ]; then
    local output
    output=$(cat "$WINE_OUT" "$WINE_ERR")
    # Exit code 1 is the program's answer to an application-data folder it did not find.
    fail "$name: exit code $WINE_RC, not $code; output: $output; the registry now:" \
      "$(wine_reg_values32 "$SHELL_FOLDERS" | grep -i '^appdata=' || echo 'no appdata value')"
  elif [ ! -s "$expected" ]; then
    if [ -n "$(ls -A "$FSX_DIR")" ]; then
      fail "$name: something was written: $(ls -A "$FSX_DIR")"
    else
      echo "ok: $name"
      return 0
    fi
  elif [ ! -f "$FSX_DIR/exe.xml" ]; then
    fail "$name: no exe.xml written"
  elif ! cmp -s "$expected" "$FSX_DIR/exe.xml"; then
    fail "$name: exe.xml differs"
    show_diff "$expected" "$FSX_DIR/exe.xml"
  elif check_folder_clean "$name"; then
    echo "ok: $name"
    return 0
  fi
  return 1
}

# run_case NAME EXIT_CODE [ARGUMENT]: Brantorel.exe on the case's list (before_NAME); the list
# it leaves must be expect_NAME.
run_case() {
  local name=$1 code=$2
  shift 2
  prepare "$name"
  "before_$name" >"$CASE_DIR/before"
  [ -s "$CASE_DIR/before" ] && cp "$CASE_DIR/before" "$FSX_DIR/exe.xml"
  "expect_$name" >"$CASE_DIR/expected"
  run_on_list "$name" "$code" "$CASE_DIR/expected" "$@" || true
}

# round_trip NAME: before_NAME registered into expect_NAME, then the removal on the same list
# gives back before_NAME.
round_trip() {
  local name=$1
  prepare "round_trip_$name"
  "before_$name" >"$CASE_DIR/before"
  cp "$CASE_DIR/before" "$FSX_DIR/exe.xml"
  "expect_$name" >"$CASE_DIR/registered"
  run_on_list "$name" 0 "$CASE_DIR/registered" 'C:\GV' &&
    run_on_list "$name, then removed" 0 "$CASE_DIR/before" /remove
}

for case in "${CASES[@]}"; do
  name=${case%%|*}
  if [ "$name" = "$case" ]; then
    run_case "$name" 0
  else
    run_case "$name" 0 "${case#*|}"
  fi
done
for case in "${REMOVALS[@]}"; do
  run_case "${case%%|*}" "${case#*|}" /remove
done
for name in "${ROUND_TRIPS[@]}"; do
  round_trip "$name" || true
done

# The cases that end in a message box (answer_error_box): it must show, with the title
# "Error", and the program must end with a failure once it is answered; the list is left as it
# was.

# No application-data folder in the registry: the message, and nothing written.
prepare no_appdata
wine_reg_delete "$SHELL_FOLDERS" appdata
WINEDEBUG=err+all wine_start 120 "$exe" 'C:\GV'
if answer_error_box no_appdata "$WINE_PID"; then
  if [ -n "$(ls -A "$FSX_DIR")" ]; then
    fail "no_appdata: something was written: $(ls -A "$FSX_DIR")"
  else
    echo "ok: no_appdata"
  fi
fi

# A read-only list: Windows refuses to replace it, and so must the program under wine.
prepare read_only
crlf "${DISABLED[@]}" >"$CASE_DIR/before"
cp "$CASE_DIR/before" "$FSX_DIR/exe.xml"
chmod a-w "$FSX_DIR/exe.xml"
WINEDEBUG=err+all wine_start 120 "$exe" 'C:\GV2'
if answer_error_box read_only "$WINE_PID"; then
  if ! cmp -s "$CASE_DIR/before" "$FSX_DIR/exe.xml"; then
    fail "read_only: exe.xml changed"
    show_diff "$CASE_DIR/before" "$FSX_DIR/exe.xml"
  elif check_folder_clean read_only; then
    echo "ok: read_only"
  fi
fi

# A UTF-16 list cannot be changed byte-wise: the message, and the list left as it was.
prepare utf16
crlf "${DISABLED[@]}" | iconv -f UTF-8 -t UTF-16 >"$CASE_DIR/before"
cp "$CASE_DIR/before" "$FSX_DIR/exe.xml"
WINEDEBUG=err+all wine_start 120 "$exe" 'C:\GV2'
if answer_error_box utf16 "$WINE_PID"; then
  if ! cmp -s "$CASE_DIR/before" "$FSX_DIR/exe.xml"; then
    fail "utf16: exe.xml changed"
  elif check_folder_clean utf16; then
    echo "ok: utf16"
  fi
fi

exit "$failed"
