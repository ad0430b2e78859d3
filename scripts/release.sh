#!/usr/bin/env bash
# Makes the release that a pilot downloads, from the i686 build (the release build: the simulator
# and its client library are 32-bit), in build/release/:
#
#   GondiVar-VERSION.zip        the add-on's files, for an installation by hand
#   GondiVar-VERSION-setup.exe  the installer and uninstaller (NSIS, release/installer.nsi),
#                               which install the same files
#
# VERSION is the CMake project's. Installs what is missing and builds the i686 preset first.
#
#   scripts/release.sh
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 0 ] || { sed -n '2,10s/^# \{0,1\}//p' "$0" >&2; exit 2; }

# What ships, and nothing else: no test tool, and never the stand-in simulator's SimConnect.dll,
# which the controller would load in place of the simulator's own.
FILES=(Gondivar.exe "GondiVar Helper.exe" Korvalen.exe Brantorel.exe
  on.wav off.wav direction.wav end.wav save.wav Gondivar.ini Gondivar-keys.ini README.txt
  LICENSE.txt)
# Made here from the repository's own texts; the others come from the build.
MADE=(README.txt LICENSE.txt)

build=build/i686
out=build/release

# The release needs no emulation: nothing of it runs here.
GV_X86_64_ONLY=1 scripts/install-deps.sh
cmake --preset i686 >/dev/null
cmake --build --preset i686

version=$(sed -n 's/^!define PRODUCT_VERSION "\(.*\)"$/\1/p' "$build/release/product.nsh")
[ -n "$version" ] || { echo "release: no version in $build/release/product.nsh" >&2; exit 1; }
name=GondiVar-$version
stage=$build/release/stage
rm -rf "$stage" "$out"
mkdir -p "$stage" "$out"

for file in "${FILES[@]}"; do
  case " ${MADE[*]} " in
    *" $file "*) ;;
    *) cp "$build/bin/$file" "$stage/" ;;
  esac
done
# The pilot's guide and the licence as Notepad shows them: CR LF lines.
release/pilot_guide.py README.md "$version" "$stage/README.txt"
sed 's/$/\r/' LICENSE >"$stage/LICENSE.txt"

(cd "$stage" && zip -q -X "$OLDPWD/$out/$name.zip" "${FILES[@]}")

# The installer takes the same list, so that it installs and removes exactly these files.
files_nsh=$build/release/files.nsh
{
  echo '; The release files, written by scripts/release.sh: ForEachReleaseFile MACRO inserts'
  echo '; MACRO once with each file name.'
  echo '!macro ForEachReleaseFile MACRO'
  for file in "${FILES[@]}"; do printf '  !insertmacro ${MACRO} "%s"\n' "$file"; done
  echo '!macroend'
} >"$files_nsh"
makensis -V2 -INPUTCHARSET UTF8 \
  -DPRODUCT_NSH="$PWD/$build/release/product.nsh" -DFILES_NSH="$PWD/$files_nsh" \
  -DSTAGE="$PWD/$stage" -DOUTFILE="$PWD/$out/$name-setup.exe" release/installer.nsi

ls -l "$out"
