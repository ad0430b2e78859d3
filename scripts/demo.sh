#!/usr/bin/env bash
# The demo: a pilot's flight with the camera controller, against the stand-in simulator, in a
# private wine prefix. It installs the programs as a pilot would (copy the files, register the
# controller with Brantorel), starts the simulator and the program its launch list names, flies
# a scripted set of camera moves with keys and mouse, closes the simulator, and shows what the
# simulator received, what the controller kept, and a picture of the eye point's path. When a
# step does not do what a pilot would see it do, it says which, shows what Gondivar.log says,
# and ends with exit code 1.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" >/dev/null
bin=$root/build/x86_64/bin

# shellcheck source=wine-env.sh
. "$root/scripts/wine-env.sh"
demo=$root/build/demo
rm -rf "$demo"
echo "== a private wine prefix in $demo"
wine_setup "$demo/wine"
c=$WINE_DRIVE_C
crlf() { sed 's/$/\r/' >"$1"; }
show() { sed 's/\r$//; s/^/    /' "$1"; }

# --- A pilot's installation ------------------------------------------------------------------

# The simulator where its installer puts it, with its registry value as it writes it.
sim_folder='C:\Program Files (x86)\Microsoft Games\Microsoft Flight Simulator X\'
sim=$(wine_unix_path "$sim_folder")
sim=${sim%/}
wine_reg_add32 'HKLM\SOFTWARE\Microsoft\Microsoft Games\Flight Simulator\10.0' SetupPath REG_SZ \
  "$sim_folder"
# The pilot's own folders, as Windows names them: the simulator's configuration in the roaming
# application data, the controller's working files (catalogue, view table, snapshots, its log)
# in GondiVar under the local one.
user_folder() {
  wine_reg_values32 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' |
    sed -n "s/^$1=//p"
}
fsx=$(wine_unix_path "$(user_folder AppData)")/Microsoft/FSX
work=$(wine_unix_path "$(user_folder 'Local AppData')")/GondiVar
cub=$sim/SimObjects/Airplanes/Piper_J3_Cub
mkdir -p "$fsx" "$cub"
for root_folder in Rotorcraft GroundVehicles Boats Animals Misc; do
  mkdir -p "$sim/SimObjects/$root_folder"
done

# fsx.cfg as the simulator writes it: the aircraft roots in [Main], among the other sections.
crlf "$fsx/fsx.cfg" <<'CFG'
[SCENERY]
LENSFLARE=1
DAWN_DUSK_SMOOTHING=1
IMAGE_COMPLEXITY=3

[GRAPHICS]
TEXTURE_MAX_LOAD=1024
SHADER_CACHE_PRIMED=1
HIGHMEMFIX=1

[Main]
User Objects=Airplane, Helicopter
SimObjectPaths.0=SimObjects\Airplanes
SimObjectPaths.1=SimObjects\Rotorcraft
SimObjectPaths.2=SimObjects\GroundVehicles
SimObjectPaths.3=SimObjects\Boats
SimObjectPaths.4=SimObjects\Animals
SimObjectPaths.5=SimObjects\Misc
ProcSpeed=4436
PerfBucket=7
Maximized=1
HideMenuNormal=0
HideMenuFullscreen=1

[DISPLAY]
TEXT_SCROLL=1
UPPER_FRAMERATE_LIMIT=30
WideViewAspect=True

[USERINTERFACE]
PAUSE_ON_LOST_FOCUS=0
PageID=1
OpenATCOnNewFlight=0
CFG

# cameras.cfg, the simulator's own views for every aircraft (a few of them): Locked Spot among
# them, which the pilot flies around.
spot_guid='{BCA3FDD1-FB83-4BBA-8407-4922A7F0D00D}'
spot_xyz='0, 3, -30'
crlf "$fsx/cameras.cfg" <<CFG
[CameraDefinition.001]
Title=Spot
Guid={BCA3FDD1-FB83-4BBA-8407-4922A7F0D00C}
Description=This is the description of the spot view.
Origin=Center
SnapPbhAdjust=Swivel
SnapPbhReturn=FALSE
PanPbhAdjust=Swivel
PanPbhReturn=FALSE
Track=FlatChase
ShowAxis=FALSE
AllowZoom=TRUE
InitialZoom=0.7
SmoothZoomTime=2.0
ShowWeather=Yes
XyzAdjust=TRUE
Category=Outside
ClipMode=Spot
HotKeySelect=1

[CameraDefinition.002]
Title=Locked Spot
Guid=$spot_guid
Description=This is the description of the locked spot view.
Origin=Center
SnapPbhAdjust=Swivel
SnapPbhReturn=FALSE
PanPbhAdjust=Swivel
PanPbhReturn=FALSE
Track=Fixed
ShowAxis=FALSE
AllowZoom=TRUE
AllowPbhAdjust=TRUE
InitialZoom=1.0
SmoothZoomTime=2.0
ShowWeather=Yes
XyzAdjust=TRUE
Category=Outside
ClipMode=Spot
InitialXyz=$spot_xyz
InitialPbh=5, 0, 0

[CameraDefinition.003]
Title=Nearest Tower
Guid={60BC0819-BD04-4AF6-8954-8FC8AA3545FF}
Description=This is the description of the nearest tower view.
Origin=Tower
MomentumEffect=FALSE
Track=Tower
ShowAxis=FALSE
AllowZoom=TRUE
InitialZoom=1.0
ShowWeather=Yes
Category=Tower
CFG

# The Piper Cub as the simulator ships it: two liveries, its own sections, and its virtual
# cockpit with every line such a definition has.
vc_guid='{E5F2C1A7-4B31-4E2D-9C84-1A6F3B2D7E90}'
vc_xyz='0, 0.6, 0.4'
crlf "$cub/aircraft.cfg" <<CFG
[fltsim.0]
title=Piper J-3 Cub
sim=Piper_J3_Cub
model=
panel=
sound=
texture=
kb_checklists=Piper_J3_Cub_check
kb_reference=Piper_J3_Cub_ref
atc_id=N3045C
ui_manufacturer="Piper"
ui_type="J-3 Cub"
ui_variation="Yellow"
ui_typerole="Single Engine Prop"
ui_createdby="Microsoft Corporation"
description="The Piper J-3 Cub: a title on every pilot's first logbook page."

[fltsim.1]
title=Piper J-3 Cub Paint1
sim=Piper_J3_Cub
model=
panel=
sound=
texture=1
atc_id=N3045D
ui_manufacturer="Piper"
ui_type="J-3 Cub"
ui_variation="Red"

[General]
atc_type=PIPER
atc_model=J3
editable=1
performance="Cruise Speed\n73 mph   63 kts\n\nEngine\nContinental A-65-8, 65 hp"
Category=airplane

[views]
eyepoint=-3.4, 0, 2.4

[CameraDefinition.001]
Title = "Virtual Cockpit"
Guid = $vc_guid
Description = This is the description of the virtual cockpit view.
Origin = Virtual Cockpit
MomentumEffect = Yes
SnapPbhAdjust = Swivel
SnapPbhReturn = False
PanPbhAdjust = Swivel
PanPbhReturn = False
Track = None
ShowAxis = YES
AllowZoom = TRUE
InitialZoom = 0.5
SmoothZoomTime = 2.0
ZoomPanScalar = 1.0
ShowWeather = Yes
XyzAdjust = TRUE
ShowLensFlare = FALSE
Category = Cockpit
PitchPanRate = 30
HeadingPanRate = 75
PanAcceleratorTime = 0
InitialXyz = $vc_xyz
InitialPbh = 4, 0, 0
HotKeySelect = 2

[Radios]
Audio.1=1
Com.1=1, 1
Nav.1=0, 0, 0

[flight_tuning]
cruise_lift_scalar=1.0
parasite_drag_scalar=1.0
CFG
cp "$cub/aircraft.cfg" "$demo/aircraft.cfg.before"

# The add-on's files, copied by hand into a folder of the pilot's own.
install=$c/GondiVar
mkdir -p "$install"
for file in Gondivar.exe "GondiVar Helper.exe" Korvalen.exe Brantorel.exe on.wav off.wav \
  direction.wav end.wav save.wav Gondivar.ini Gondivar-keys.ini; do
  cp "$bin/$file" "$install/"
done
# The stand-in simulator: its fsx.exe in the simulator's folder (the controller knows the
# simulator by its main window in a process of fsx.exe), its client library beside the
# controller, which looks there first (a pilot's comes with the simulator), and the library's
# state folder beside it. The tool that presses the pilot's keys and moves the mouse stays out
# of both folders.
cp "$bin/FsxStandin.exe" "$sim/fsx.exe"
cp "$bin/SimConnect.dll" "$install/"
state=$install/standin
mkdir -p "$state" "$c/DemoTools"
cp "$bin/e2e_send_input.exe" "$c/DemoTools/"
calls=$state/calls.log
: >"$calls"

# fail_demo WHAT: what the pilot would have seen go wrong, what the controller's log says about
# it, and the end of the demo.
gondivar=""
fail_demo() {
  echo
  echo "demo FAILED: $*"
  if [ -n "$gondivar" ] && wine_ended "$gondivar"; then
    local rc=0
    wait "$gondivar" || rc=$?
    echo "   Gondivar.exe has ended, with exit code $rc"
    [ -s "$gondivar_err" ] && echo "   and wrote: $(head -c 2000 "$gondivar_err")"
  fi
  if [ -s "$work/Gondivar.log" ]; then
    echo "   its log $(wine_path "$work/Gondivar.log") says (the last lines):"
    tail -n 40 "$work/Gondivar.log" | show -
  else
    echo "   it wrote no log in $(wine_path "$work")"
  fi
  exit 1
}

echo
echo "== Brantorel.exe C:\\GondiVar   (registers the controller in the launch list)"
wine_run 60 'C:\GondiVar\Brantorel.exe' 'C:\GondiVar' ||
  fail_demo "Brantorel.exe ended with exit code $WINE_RC: $(cat "$WINE_OUT" "$WINE_ERR")"
show "$fsx/exe.xml"
launched=$(tr -d '\r' <"$fsx/exe.xml" | sed -n 's:.*<Path>\(.*\)</Path>.*:\1:p')
[ "$launched" = 'C:\GondiVar\Gondivar.exe' ] ||
  fail_demo "the launch list names \"$launched\", not C:\\GondiVar\\Gondivar.exe"

# --- The simulator comes up and starts the controller ------------------------------------------

set_state() { # set_state VIEW CAMERA: the stand-in's state: the aircraft, the view it shows
  printf '%s\r\n' accept=1 'aircraft=Piper J-3 Cub' altitude=1520 ground=1500 reply_ms=30 \
    save_ms=150 "camera=$2" "zoom=$vc_guid 0.60000000000000" \
    "zoom=$spot_guid 1.40000000000000" "view=$1" >"$state/state.new"
  mv "$state/state.new" "$state/state.txt"
}
set_state 'Virtual Cockpit' "$vc_guid"
echo
echo "== the simulator starts, and with it $launched from its launch list"
wine_start 600 "$(wine_path "$sim/fsx.exe")" 'C:\GondiVar\standin'
standin=$WINE_PID
wine_start 600 "$launched"
gondivar=$WINE_PID
gondivar_err=$WINE_ERR
commands() { grep -c '^CameraSetRelative6DOF;' "$calls" || true; }
more_commands_than() { [ "$(commands)" -gt "$1" ]; }
saves() { grep -c '^FlightSave;' "$calls" || true; }
more_saves_than() { [ "$(saves)" -gt "$1" ]; }
last_command() { grep '^CameraSetRelative6DOF;' "$calls" | tail -n 1 | cut -d';' -f3-; }
moved_or_ended() { more_commands_than 0 || wine_ended "$gondivar"; }
wait_for 60 moved_or_ended 2>/dev/null || true
if ! more_commands_than 0; then
  wine_ended "$gondivar" && fail_demo "Gondivar.exe ended before it moved the cockpit's camera"
  fail_demo "Gondivar.exe runs, but 60 s after the simulator started it has not moved the" \
    "Piper J-3 Cub's virtual cockpit"
fi
echo "   the controller found the simulator and loaded the cockpit's pose"

# --- The pilot --------------------------------------------------------------------------------

input() {
  wine_run 30 'C:\DemoTools\e2e_send_input.exe' "$@" >/dev/null ||
    fail_demo "the pilot's keys and mouse could not be sent: $(cat "$WINE_ERR")"
}
# The sub-steps of a move are sent in one go: a move is over once no command comes for a moment.
settled() {
  local n
  n=$(commands)
  sleep 0.1
  [ "$(commands)" = "$n" ]
}
steps=()
record() { steps+=("$1|$(($(commands) - $2))|$(last_command)"); }
step() { # step NAME INPUT...: one action of the pilot, and the commands it made
  local before
  before=$(commands)
  input "${@:2}"
  wait_for 10 more_commands_than "$before" 2>/dev/null ||
    fail_demo "$1: the simulator received no camera command"
  wait_for 10 settled
  record "$1" "$before"
}
# Keys and notches that come while the controller is busy with its tracker are dropped, as on
# Windows; the pilot's moves here come one at a time.
step "NumPad 4 (pan left)" key 0x4B 0x64
step "NumPad 4 again" key 0x4B 0x64
step "NumPad 8 (tilt up)" key 0x48 0x68
step "mouse look (middle drag)" move 960 540 down middle pause 100 move 1000 520 pause 100 \
  move 1200 400 pause 150 up middle
step "scroll forward" move 960 540 wheel 1
step "scroll forward" wheel 1
before=$(commands)
set_state 'Locked Spot' "$spot_guid"
wait_for 10 more_commands_than "$before" 2>/dev/null ||
  fail_demo "the view changed to Locked Spot, and its camera was not sent"
wait_for 10 settled
record "view: Locked Spot" "$before"
spot_from=$before
# The simulator's own views start at a move rate of 1; NumPad + three times: 8 per notch.
for _ in 1 2 3; do input key 0x4E 0x6B; done
for i in $(seq 1 12); do
  step "orbit: scroll at the right edge $i" move 1915 200 wheel 1
done
step "lift (scroll at the top edge)" move 960 5 wheel 1
step "lift again" wheel 1
# A press during a tracker tick is carried out when the tick ends.
before=$(saves)
input key 0x37 0x6A
wait_for 10 more_saves_than "$before" 2>/dev/null ||
  fail_demo "NumPad * (zoom save): the simulator was not asked for the flight's zoom"
wait_for 10 grep -q 'InitialZoom=0.60000000000000' "$cub/aircraft.cfg" 2>/dev/null ||
  fail_demo "NumPad * (zoom save): aircraft.cfg does not hold the cockpit's zoom 0.6"

echo
echo "== the simulator closes"
printf 'closed=1\r\naccept=0\r\n' >"$state/state.new" && mv "$state/state.new" "$state/state.txt"
wait_for 30 wine_ended "$gondivar" 2>/dev/null ||
  fail_demo "Gondivar.exe still runs 30 s after the simulator closed"
wine_wait "$standin" || true
left=$(ls "$work" | tr '\n' ' ')
case " $left" in
  *" pfade.tmp "* | *" Sichten_org.tmp "*)
    fail_demo "Gondivar.exe left its catalogue or view table behind: $left" ;;
esac
echo "   Gondivar.exe ended by itself; pfade.tmp and Sichten_org.tmp are gone from its working" \
  "folder: $left"

# --- What happened ----------------------------------------------------------------------------

echo
echo "== the camera commands the simulator received, by the pilot's action"
echo "   (x y z: offsets of the eye; pitch bank heading: degrees; - leaves a field as it is)"
printf '   %-36s %4s  %9s %9s %9s %8s %8s %8s\n' action cmds x y z pitch bank heading
for row in "${steps[@]}"; do
  IFS='|' read -r name count pose <<<"$row"
  IFS=';' read -r -a v <<<"$pose"
  for i in 0 1 2 3 4 5; do
    case ${v[$i]:-} in 3.40282347e+38) v[$i]=- ;; *) v[$i]=$(printf '%.3f' "${v[$i]}") ;; esac
  done
  printf '   %-36s %4s  %9s %9s %9s %8s %8s %8s\n' "$name" "$count" "${v[@]:0:6}"
done
grep '^CameraSetRelative6DOF;' "$calls" | cut -d';' -f3- >"$demo/commands.txt"
echo "   all $(wc -l <"$demo/commands.txt") commands: $demo/commands.txt"

# Each camera's pose as the simulator has it after the commands of its view: a field left as it
# is keeps its value.
pose_after() { # pose_after FIRST [LAST]: the pose after commands FIRST to LAST, "x;y;z;p;b;h"
  awk -F';' -v first="$1" -v last="${2:-}" '
    NR >= first && (last == "" || NR <= last) {
      for (i = 1; i <= 6; i++) if ($i != "3.40282347e+38") p[i] = $i
    }
    END { printf "%s;%s;%s;%s;%s;%s\n", p[1] + 0, p[2] + 0, p[3] + 0, p[4] + 0, p[5] + 0, p[6] + 0 }
  ' "$demo/commands.txt"
}
sidecar=$cub/aircraft.gv
[ -s "$sidecar" ] ||
  fail_demo "the sidecar aircraft.gv, which keeps the pilot's eye points, is missing"
stored_as_left() { # stored_as_left CAMERA POSE: the sidecar's record of CAMERA holds POSE
  tr -d '\r' <"$sidecar" | awk -F';' -v camera="$1" -v pose="$2" '
    BEGIN { n = split(pose, want, ";") }
    $1 == camera { found = 1; for (i = 1; i <= n; i++) if (($(i + 1) - want[i])^2 > 1e-6) bad = 1 }
    END { exit !(found && !bad) }'
}
for camera in "Virtual Cockpit|1|$spot_from" "Locked Spot|$((spot_from + 1))|"; do
  IFS='|' read -r title first last <<<"$camera"
  pose=$(pose_after "$first" "$last")
  stored_as_left "$title" "$pose" ||
    fail_demo "the sidecar does not keep $title where the pilot left it ($pose): $(cat "$sidecar")"
done
echo
echo "== the sidecar file Piper_J3_Cub\\aircraft.gv: the pilot's pose and move rate of each camera"
show "$sidecar"

echo "== aircraft.cfg: every line the controller changed (the catalogue takes the quotes off the"
echo "   Title lines; the zoom save, NumPad *, writes the simulator's zoom as InitialZoom)"
lines_of() { tr -d '\r' <"$1"; }
changes=$(diff <(lines_of "$demo/aircraft.cfg.before") <(lines_of "$cub/aircraft.cfg")) || true
sed -n 's/^\([<>]\)/    \1/p' <<<"$changes"
if grep '^[<>]' <<<"$changes" | grep -qiv -e '^. *title *=' -e '^. *initialzoom *='; then
  fail_demo "aircraft.cfg lost or changed lines that are neither a Title nor an InitialZoom line"
fi

# The eye point seen from above: each camera's offsets added to its defined eye point.
xz() { echo "$1" | awk -F', *' '{ print $1, $3 }'; }
read -r vc_x vc_z <<<"$(xz "$vc_xyz")"
read -r spot_x spot_z <<<"$(xz "$spot_xyz")"
awk -F';' -v from="$spot_from" -v out="$demo" -v vx="$vc_x" -v vz="$vc_z" -v sx="$spot_x" \
  -v sz="$spot_z" '
  BEGIN { x = 0; z = 0 }
  {
    if ($1 != "3.40282347e+38") x = $1
    if ($3 != "3.40282347e+38") z = $3
    if (NR <= from) print x + vx, z + vz > (out "/cockpit.dat")
    else print x + sx, z + sz > (out "/spot.dat")
  }' "$demo/commands.txt"
gnuplot <<PLOT
set terminal pngcairo size 900,800 font "DejaVu Sans,11" noenhanced
set output "$demo/eye-path.png"
set title "The eye point seen from above (offsets from the aircraft's reference point)"
set xlabel "x (right)"
set ylabel "z (forward)"
set size ratio -1
set xrange [-45:45]
set yrange [-45:45]
set grid
set key top left box opaque
plot "$demo/spot.dat" using 1:2 with linespoints pt 7 ps 0.6 lw 2 \
       title "Locked Spot: orbit and lift", \
     "$demo/cockpit.dat" using 1:2 with linespoints pt 7 ps 0.6 lw 2 title "Virtual Cockpit", \
     "-" using 1:2 with points pt 5 ps 2.5 lc rgb "black" title "the aircraft"
0 0
e
PLOT
[ -s "$demo/eye-path.png" ] || fail_demo "gnuplot drew no picture of the eye point's path"
echo
echo "== the picture of the eye point's path: $demo/eye-path.png"
