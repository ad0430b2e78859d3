#!/usr/bin/env bash
# The demo: a pilot's flight with the camera controller, against the stand-in simulator, in a
# private wine prefix. It installs the programs as a pilot would (copy the files, register the
# controller with Brantorel), starts the simulator, whose launch list starts Gondivar.exe, flies
# a scripted set of camera moves with keys and mouse, closes the simulator, and shows what the
# simulator received, what the controller kept, and a picture of the eye point's path.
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
sim=$c/FSX
appdata=$c/GVDemo/AppData
fsx=$appdata/Microsoft/FSX
cub=$sim/SimObjects/Airplanes/Piper_Cub
mkdir -p "$fsx" "$cub" "$sim/SimObjects/Rotorcraft"
wine_reg_add32 'HKLM\SOFTWARE\Microsoft\Microsoft Games\Flight Simulator\10.0' setuppath REG_SZ 'C:\FSX'
wine_reg_add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' appdata REG_SZ 'C:\GVDemo\AppData'
# The working files (catalogue, view table, snapshots, the controller's log) go into GondiVar there.
mkdir -p "$c/GVDemo/LocalAppData"
work=$c/GVDemo/LocalAppData/GondiVar
wine_reg_add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' 'Local AppData' REG_SZ 'C:\GVDemo\LocalAppData'

crlf() { sed 's/$/\r/' >"$1"; }
crlf "$fsx/fsx.cfg" <<'CFG'
[Main]
User Objects=Airplane, Helicopter
[SIM]
SimObjectPaths.0=SimObjects\Airplanes
SimObjectPaths.1=SimObjects\Rotorcraft
CFG
crlf "$fsx/cameras.cfg" <<'CFG'
[CameraDefinition.001]
Title = Tower
Guid={A3B6A0C7-3C41-4D6C-9C0F-2F1E0C3C0B01}
Category = Tower
CFG
vc_guid='{B1386D92-4782-4682-A137-738E25D1BAB5}'
spot_guid='{5D1A7C0E-2B8F-4E61-9A0D-3C2F41B7E9A4}'
crlf "$cub/aircraft.cfg" <<CFG
[fltsim.0]
title="Piper J-3 Cub"
[CameraDefinition.0]
Title = "Virtual Cockpit"
Guid = $vc_guid
Origin = Virtual Cockpit
XyzAdjust = TRUE
InitialXyz = 0, 0.6, 0.4
InitialPbh = 4, 0, 0
InitialZoom = 0.5
[CameraDefinition.1]
Title = Locked Spot
Guid = $spot_guid
Origin = Center
XyzAdjust = TRUE
AllowPbhAdjust = TRUE
InitialXyz = 0, 3, -30
InitialPbh = 5, 0, 0
InitialZoom = 1.0
CFG

install=$c/GondiVar
state=$install/standin
mkdir -p "$install" "$state"
for file in Gondivar.exe Brantorel.exe Korvalen.exe on.wav off.wav direction.wav end.wav \
  save.wav Gondivar.ini; do
  cp "$bin/$file" "$install/"
done
# The stand-in simulator and its client library; a pilot's simulator brings its own.
cp "$bin/SimConnect.dll" "$bin/e2e_send_input.exe" "$install/"
# The controller knows the simulator by its main window in a process of fsx.exe.
cp "$bin/FsxStandin.exe" "$install/fsx.exe"
show() { sed 's/\r$//; s/^/    /' "$1"; }

echo
echo "== Brantorel.exe C:\\GondiVar   (registers the controller in the launch list)"
wine_run 60 'C:\GondiVar\Brantorel.exe' 'C:\GondiVar' || { cat "$WINE_ERR"; exit 1; }
show "$fsx/exe.xml"

# --- The simulator comes up and starts the controller ------------------------------------------

calls=$state/calls.log
: >"$calls"
set_state() { # the stand-in's state: connections accepted, the aircraft, the view shown
  printf '%s\r\n' accept=1 'aircraft=Piper J-3 Cub' altitude=1520 ground=1500 reply_ms=30 \
    save_ms=150 "camera=$vc_guid" "zoom=$vc_guid 0.60000000000000" \
    "zoom=$spot_guid 1.40000000000000" "view=$1" >"$state/state.new"
  mv "$state/state.new" "$state/state.txt"
}
set_state 'Virtual Cockpit'
echo
echo "== the simulator starts, and with it Gondivar.exe from the launch list"
wine_start 600 'C:\GondiVar\fsx.exe' 'C:\GondiVar\standin'
standin=$WINE_PID
wine_start 600 'C:\GondiVar\Gondivar.exe'
gondivar=$WINE_PID
commands() { grep -c '^CameraSetRelative6DOF;' "$calls" || true; }
more_commands_than() { [ "$(commands)" -gt "$1" ]; }
saves() { grep -c '^FlightSave;' "$calls" || true; }
more_saves_than() { [ "$(saves)" -gt "$1" ]; }
wait_for 60 grep -q '^CameraSetRelative6DOF;' "$calls" || { echo "the controller did not start"; exit 1; }
echo "   the controller found the simulator and loaded the cockpit's pose"

# --- The pilot --------------------------------------------------------------------------------

input() { wine_run 30 'C:\GondiVar\e2e_send_input.exe' "$@" >/dev/null; }
steps=()
step() { # step NAME INPUT...: one action of the pilot, and the commands it made
  local before after
  before=$(commands)
  input "${@:2}"
  wait_for 10 more_commands_than "$before" || true
  sleep 0.3  # the last sub-steps of a move
  after=$(commands)
  steps+=("$1|$((after - before))|$(grep '^CameraSetRelative6DOF;' "$calls" | tail -n 1 | cut -d';' -f3-)")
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
set_state 'Locked Spot'
wait_for 10 more_commands_than "$before" || true
steps+=("view: Locked Spot|1|$(grep '^CameraSetRelative6DOF;' "$calls" | tail -n 1 | cut -d';' -f3-)")
spot_from=$(commands)
for _ in 1 2 3 4 5 6; do input key 0x4E 0x6B; sleep 0.1; done  # NumPad + six times: rate 6.4
for i in $(seq 1 12); do
  step "orbit: scroll at the right edge $i" move 1915 200 wheel 1
done
step "lift (scroll at the top edge)" move 960 5 wheel 1
step "lift again" wheel 1
# A press during a tracker tick is carried out when the tick ends.
before=$(saves)
input key 0x37 0x6A
wait_for 10 more_saves_than "$before" || true
wait_for 10 grep -q 'InitialZoom=1.40000000000000' "$cub/aircraft.cfg" || true

echo
echo "== the simulator closes"
printf 'closed=1\r\naccept=0\r\n' >"$state/state.new" && mv "$state/state.new" "$state/state.txt"
wait_for 30 bash -c '! kill -0 "$1" 2>/dev/null' _ "$gondivar" || echo "   (the controller still runs)"
wine_wait "$standin" || true
echo "   Gondivar.exe ended by itself; pfade.tmp and Sichten_org.tmp are gone from its working folder:" \
  "$(ls "$work" | tr '\n' ' ')"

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

echo
echo "== the sidecar file Piper_Cub\\aircraft.gv: the pilot's pose and move rate of each camera"
show "$cub/aircraft.gv"
echo "== aircraft.cfg after the zoom save (NumPad *):"
grep -i 'title\|initialzoom' "$cub/aircraft.cfg" | sed 's/\r$//; s/^/    /'

# The eye point seen from above: the offsets of each command carried forward (a field left as
# it is keeps its value), added to the camera's defined eye point.
awk -F';' -v from="$spot_from" '
  BEGIN { x = 0; z = 0 }
  {
    if ($1 != "3.40282347e+38") x = $1
    if ($3 != "3.40282347e+38") z = $3
    if (NR <= from) print x + 0, z + 0.4 > "'"$demo"'/cockpit.dat"
    else print x + 0, z - 30 > "'"$demo"'/spot.dat"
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
plot "$demo/spot.dat" using 1:2 with linespoints pt 7 ps 0.6 lw 2 title "Locked Spot: orbit and lift", \
     "$demo/cockpit.dat" using 1:2 with linespoints pt 7 ps 0.6 lw 2 title "Virtual Cockpit", \
     "-" using 1:2 with points pt 5 ps 2.5 lc rgb "black" title "the aircraft"
0 0
e
PLOT
echo
echo "== the picture of the eye point's path: $demo/eye-path.png"
