#!/usr/bin/env bash
# The ribbon on the Linux dock, on a virtual desktop: a started program's pin counts as running,
# a pill dragged past the end of its group is saved last in it in pins.json without starting its
# program, and a file dragged from another program to the edge reveals the dock and is pinned
# where it is dropped; a ribbon that grew while shown, or was hovered, is drawn as a fresh reveal
# draws it. Screenshots go to $OUT/screens.
#
#   ribbon_e2e.sh OSTAVEL_BINARY OSTAVEL_CMD DRAG_SOURCE REPO_ROOT OUT_DIR
set -uo pipefail

ostavel=${1:?the ostavel program}
ostavel_cmd=${2:?the ostavel-cmd program}
drag_source=${3:?the drag source program}
root=${4:?the repository}
out=${5:?a folder for the run}
source "$root/tests/desktop/desktop_checks.sh"
source "$root/tests/desktop/dock_session.sh"
mkdir -p "$out/screens"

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
printf '{\n  "hideDelayMs": 4000\n}' >"$APPDATA/ostavel/settings.json"  # time to aim a drag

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

start_dock
sleep 1

"$out/napper" 600 &
extra_pids+=($!)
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

# Files from another program, let go over the ribbon, are pinned: onto the shown dock, where the
# pointer stops as soon as it is over the ribbon, and onto the hidden one, which a drag resting
# on the edge reveals although the drag's source holds the pointer.
source_shown() { [ -n "$(xdotool search --onlyvisible --name '^drag source$' 2>/dev/null)" ]; }
drag_from_source() {  # drag_from_source FILE: shows a source offering FILE, and presses on it
    echo "a note" >"$1"
    "$drag_source" "file://$1" >>"$out/drag-source.log" 2>&1 &
    source_pid=$!
    extra_pids+=("$source_pid")
    check "the drag source is shown" eventually 10 source_shown
    xdotool mousemove 200 560 mousedown 1
}
end_source() { kill "$source_pid"; while source_shown; do sleep 0.05; done; }
pinned_file() { grep -q "\"target\": \"$1\"" "$APPDATA/ostavel/pins.json"; }

xdotool mousemove 960 0
check "the dock is shown again" eventually 3 dock_is 1920x96+0+0
drag_from_source "$out/shown.txt"
glide 200 560 $((grab_x + 100)) 30
sleep 0.3
xdotool mouseup 1
check "a file dropped on the shown dock is pinned" eventually 5 pinned_file "$out/shown.txt"
end_source

xdotool mousemove 960 600
check "the dock hides when the pointer leaves" eventually 8 dock_hidden
drag_from_source "$out/hidden.txt"
glide 200 560 960 0
check "a drag resting on the top edge reveals the dock" eventually 3 dock_is 1920x96+0+0
sleep 0.8
glide 960 0 $((grab_x + 100)) 30
screenshot file-dragged
xdotool mouseup 1
check "a file dragged to the hidden dock is pinned" eventually 5 pinned_file "$out/hidden.txt"

# The ribbon grew while shown: once settled, its picture is the one a fresh reveal draws, with
# nothing left of the narrower ribbon.
# The pointer waits in the window under the card, over no pill, so that no tooltip shows.
strip() { import -window root -crop 1920x96+0+0 +repage "$out/screens/$1.png"; }
xdotool mousemove 960 88
sleep 1.5
strip file-dropped
xdotool mousemove 960 600
check "the dock hides again" eventually 8 dock_hidden
xdotool mousemove 960 0
check "and shows again" eventually 3 dock_is 1920x96+0+0
xdotool mousemove 960 88
sleep 1.5
strip shown-afresh
differing=$(/usr/bin/compare -metric AE -fuzz 2% "$out/screens/file-dropped.png" "$out/screens/shown-afresh.png" null: 2>&1)
check "the ribbon that grew while shown is drawn as a fresh reveal draws it ($differing pixels differ)" \
    test "${differing%%.*}" -lt 100

# Hovers redraw the translucent card around the pills: once the pointer has swept over them a
# few times and rests, the picture is still the fresh one.
for sweep in 1 2 3; do
    glide 700 30 1220 30
    glide 1220 30 700 30
done
xdotool mousemove 960 88
sleep 1.5
strip hovered
differing=$(/usr/bin/compare -metric AE -fuzz 2% "$out/screens/shown-afresh.png" "$out/screens/hovered.png" null: 2>&1)
check "after hovers the ribbon is drawn as a fresh reveal draws it ($differing pixels differ)" \
    test "${differing%%.*}" -lt 100

echo "screenshots: $out/screens"
exit $((failures > 0))
