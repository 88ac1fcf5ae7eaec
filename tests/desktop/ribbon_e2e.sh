#!/usr/bin/env bash
# The ribbon on the Linux dock, on a virtual desktop: a started program's pin counts as running,
# and a pill dragged past the end of its group is saved last in it in pins.json without starting
# its program. Screenshots go to $OUT/screens.
#
#   ribbon_e2e.sh OSTAVEL_BINARY OSTAVEL_CMD REPO_ROOT OUT_DIR
set -uo pipefail

ostavel=${1:?the ostavel program}
ostavel_cmd=${2:?the ostavel-cmd program}
root=${3:?the repository}
out=${4:?a folder for the run}
rm -rf "$out"
mkdir -p "$out/screens" "$out/home" "$out/appdata/ostavel" "$out/runtime"
chmod 700 "$out/runtime"

source "$root/tests/desktop/desktop_checks.sh"

"$root/scripts/virtual-desktop.sh" start "$out/desktop" >/dev/null || { echo "not ok - virtual desktop"; exit 1; }
trap '"$root/scripts/virtual-desktop.sh" stop "$out/desktop"; for p in ${app:-} ${napper:-}; do kill "$p" 2>/dev/null; done' EXIT
export DISPLAY
DISPLAY=$(cat "$out/desktop/display")
export HOME="$out/home" APPDATA="$out/appdata" XDG_RUNTIME_DIR="$out/runtime" XDG_CONFIG_HOME="$out/home/.config"
unset DBUS_SESSION_BUS_ADDRESS

# Three app pins that write down that they ran, a copy of sleep that will run, and a folder.
for name in one two three; do
    printf '#!/bin/sh\necho "%s" >> "%s/launched"\n' "$name" "$out" >"$out/$name"
    chmod +x "$out/$name"
done
cp "$(command -v sleep)" "$out/napper"
pin() { printf '  {"id": "%s", "label": "%s", "kind": "%s", "target": "%s"}' "$1" "$1" "$2" "$3"; }
{
    echo "["
    pin one app "$out/one"; echo ","
    pin two app "$out/two"; echo ","
    pin three app "$out/three"; echo ","
    pin napper app "$out/napper"; echo ","
    pin home folder "$out/home"; echo
    echo "]"
} >"$APPDATA/ostavel/pins.json"
printf '{\n  "hideDelayMs": 4000\n}' >"$APPDATA/ostavel/settings.json"

screenshot() { import -window root "$out/screens/$1.png"; }
ids_are() { [ "$(grep -o '"id": "[^"]*"' "$APPDATA/ostavel/pins.json" | cut -d'"' -f4 | tr '\n' ' ')" = "$1" ]; }
# Moves the pointer in small steps, as a hand does: the page sees a drag, not a jump.
glide() {  # glide X0 Y0 X1 Y1
    local i
    for i in $(seq 1 20); do
        xdotool mousemove $(($1 + ($3 - $1) * i / 20)) $(($2 + ($4 - $2) * i / 20))
        sleep 0.03
    done
}

"$ostavel" >"$out/ostavel.log" 2>&1 &
app=$!
check "the dock window exists" eventually 10 find_dock
sleep 1

"$out/napper" 600 &
napper=$!
running_is() { [ "$("$ostavel_cmd" pins_running)" = "$1" ]; }
check "the started program's pin runs, the others do not" eventually 5 running_is '["napper"]'

xdotool mousemove 960 600
screenshot hidden
xdotool mousemove 960 0
check "resting on the top edge reveals the dock" eventually 3 dock_is 1920x96+0+0
sleep 0.8
screenshot revealed

# The ribbon's first pill: the first column of row 30 that differs from the hidden screen.
first_x=$(/usr/bin/convert "$out/screens/hidden.png" "$out/screens/revealed.png" -crop 1920x1+0+30 +repage \
    -compose difference -composite -colorspace gray -threshold 0 -depth 8 txt:- |
    awk 'NR > 1 && $2 != "(0,0,0)" && $2 != "(0)" { split($1, p, ","); print p[1] + 0; exit }')
check "the ribbon is drawn" test -n "$first_x"
grab_x=$((first_x + 30))

# Past the folder: the pill stops at the end of the apps.
xdotool mousemove "$grab_x" 30 mousedown 1
glide "$grab_x" 30 $((grab_x + 520)) 34
sleep 0.3
screenshot dragging
xdotool mouseup 1
check "the dragged pill is saved last of the apps" eventually 3 ids_are "two three napper one home "
sleep 0.5
check "dragging started nothing" test ! -e "$out/launched"
screenshot dropped

kill "$app"
wait "$app" 2>/dev/null
app=""
echo "screenshots: $out/screens"
exit $((failures > 0))
