#!/usr/bin/env bash
# The dock end to end on a virtual desktop (Xvfb, openbox, trayer, xcompmgr): start, tray icon,
# reveal at the top edge, hide, launching a pin, the settings panel moving the dock to the left,
# a second start, the tray click and Quit. Screenshots go to $OUT/screens.
#
#   dock_e2e.sh OSTAVEL_BINARY REPO_ROOT OUT_DIR
set -uo pipefail

ostavel=${1:?the ostavel program}
root=${2:?the repository}
out=${3:?a folder for the run}
source "$root/tests/desktop/desktop_checks.sh"
# The X11 tray (XEmbed) is under test here: the session has no bus, so no StatusNotifierWatcher.
source "$root/tests/desktop/dock_session.sh"
mkdir -p "$out/screens"

# One pin: a program that writes down that it ran.
recorder="$out/recorder.sh"
printf '#!/bin/sh\necho "ran $*" >> "%s/launched"\n' "$out" >"$recorder"
chmod +x "$recorder"
printf '[\n  {\n    "id": "p1",\n    "label": "Recorder",\n    "kind": "app",\n    "target": "%s"\n  }\n]' "$recorder" \
    >"$APPDATA/ostavel/pins.json"
cp "$APPDATA/ostavel/pins.json" "$out/pins.before"

screenshot() { import -window root "$out/screens/$1.png"; }
pixel() {  # pixel FILE X Y -> "R,G,B"
    /usr/bin/convert "$out/screens/$1.png" -format '%[fx:int(255*u.r)],%[fx:int(255*u.g)],%[fx:int(255*u.b)]' \
        -crop "1x1+$2+$3" info:
}
background=""

start_dock
check "the tray icon is embedded" eventually 10 tray_embedded
sleep 1  # the page loads meanwhile
check "no dock window is mapped at start" dock_hidden
xdotool mousemove 960 600
screenshot hidden
background=$(pixel hidden 960 40)

xdotool mousemove 960 0
check "resting on the top edge maps a 1920x96 strip at (0,0)" eventually 3 dock_is 1920x96+0+0
check "the ribbon is drawn in the strip" eventually 10 drawn_at revealed-top 960 30
sleep 0.3  # the rest of the slide-in, before the screenshot is measured and a pill clicked
screenshot revealed-top
check "the strip is see-through beside the ribbon" test "$(pixel revealed-top 40 80)" = "$background"

# The ribbon's first pill: the first painted column of the ribbon, a little way in.
ribbon_left=$(/usr/bin/convert "$out/screens/revealed-top.png" -crop 1920x1+0+30 -depth 8 txt:- |
    awk -v bg="$background" 'NR > 1 { split($1, p, ","); gsub(/[()]/, "", $2); if ($2 != "") {
        split($2, c, ","); col = int(c[1]) "," int(c[2]) "," int(c[3]); if (col != bg) { print p[1] + 0; exit } } }')
xdotool mousemove $((ribbon_left + 60)) 30 click 1
check "clicking the pin starts its program" eventually 5 test -s "$out/launched"
screenshot launched

xdotool mousemove 960 700
check "leaving the strip hides it after the hide delay" eventually 5 dock_hidden

read -r tray_x tray_y < <(tray_icon)
check_tray_left_click "$tray_x" "$tray_y"

"$ostavel" >"$out/second.log" 2>&1
check "a second start exits with 0" test $? -eq 0
check "and reveals the running copy's dock" eventually 3 dock_is 1920x96+0+0
check "the second start left one copy running" test "$(pgrep -c -f "^$ostavel")" -eq 1

menu_shown() {  # a popup menu of the program is on the screen
    local w
    for w in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
        xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_POPUP_MENU && return 0
    done
    return 1
}
xdotool mousemove "$tray_x" "$tray_y" mousedown 3
sleep 0.4
check "pressing the right button on the tray icon opens no menu yet" eval '! menu_shown'
xdotool mouseup 3
check "releasing it opens the menu" eventually 3 menu_shown
xdotool key Down Down Return  # "Settings"
check "the tray's Settings shows the dock at panel thickness" eventually 5 dock_is 1920x560+0+0
# The edge row's "Left", where the settings panel puts it at this size.
check "the settings panel is drawn" eventually 10 drawn_at settings 1026 134
sleep 0.3  # the rest of the panel's slide-in
xdotool mousemove 1026 134 click 1
check "Left saves the edge" eventually 3 grep -qs '"edge": "left"' "$APPDATA/ostavel/settings.json"
check "the panel-thick dock moves to the left edge" eventually 3 dock_is 560x1080+0+0
xdotool key Escape
check "closing the panel leaves a 200-pixel-wide left strip" eventually 3 dock_is 200x1080+0+0
sleep 0.6
screenshot revealed-left

quit_through_tray_menu "$app" "$tray_x" "$tray_y"
status=$?
app=""
check "Quit ends the program with status 0" test "$status" -eq 0
check "the pins are as they were" cmp -s "$out/pins.before" "$APPDATA/ostavel/pins.json"
check "the settings file holds the last change" grep -q '"edge": "left"' "$APPDATA/ostavel/settings.json"

echo "screenshots: $out/screens"
exit $((failures > 0))
