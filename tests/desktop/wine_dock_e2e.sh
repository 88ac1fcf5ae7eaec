#!/usr/bin/env bash
# ostavel.exe built without a web view, end to end under Wine on a virtual desktop (Xvfb,
# openbox, tint2's tray, xcompmgr) with a Wine prefix of its own: hidden at start, the reveal
# at the top edge after the reveal delay without taking the focus, the hide after the hide
# delay, a second start, ostavel-cmd.exe's hand-over to the running dock, the tray icon's
# clicks, its menu's Settings and Quit. Screenshots go to $OUT/screens. The tray is tint2's
# because in trayer Wine's icons stay blank and take no clicks.
#
#   wine_dock_e2e.sh WINE OSTAVEL_EXE OSTAVEL_CMD_EXE REPO_ROOT OUT_DIR
set -uo pipefail

wine=${1:?the wine program}
exe=${2:?ostavel.exe}
cmd_exe=${3:?ostavel-cmd.exe}
root=${4:?the repository}
out=${5:?a folder for the run}
rm -rf "$out"
mkdir -p "$out/screens" "$out/home" "$out/prefix"

source "$root/tests/desktop/desktop_checks.sh"
source "$root/tests/desktop/wine_session.sh"

open_wine_desktop "$out" || { echo "not ok - virtual desktop"; exit 1; }
finish() {
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null
    [ -n "${test_window_pid:-}" ] && kill "$test_window_pid" 2>/dev/null
    close_wine_desktop "$out"
}
trap finish EXIT

start_wine
"$wine" winecfg /v win10 </dev/null >/dev/null 2>&1
# Delays long enough to tell "not yet" from "done" on a busy machine.
data=$(seed_wine_data "$out" "$(printf '{\n  "revealDelayMs": 1500,\n  "hideDelayMs": 2000\n}')")

screenshot() { import -window root "$out/screens/$1.png"; }
pixel() {  # pixel NAME X Y -> "R,G,B"
    /usr/bin/convert "$out/screens/$1.png" -format '%[fx:int(255*u.r)],%[fx:int(255*u.g)],%[fx:int(255*u.b)]' \
        -crop "1x1+$2+$3" info:
}
find_wine_dock() { find_dock WM_CLASS '"ostavel.exe"'; }
dock_window_count() {
    local w n=0
    for w in $(xdotool search --name '^Ostavel$' 2>/dev/null); do
        xprop -id "$w" WM_CLASS 2>/dev/null | grep -qF '"ostavel.exe"' && n=$((n + 1))
    done
    echo "$n"
}
active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
menu=""
find_menu() {  # the program's open popup menu: a visible, unnamed window of its class
    local w
    for w in $(xdotool search --onlyvisible --classname '^ostavel\.exe$' 2>/dev/null); do
        [ "$w" != "$dock" ] && [ -z "$(xdotool getwindowname "$w" 2>/dev/null)" ] && { menu=$w; return 0; }
    done
    return 1
}
menu_closed() { ! find_menu; }
# Clicks the menu's item N pixels below its top edge.
click_menu_item() {  # click_menu_item OFFSET
    local x y
    [ -n "$menu" ] || return 1
    read -r x y < <(xwininfo -id "$menu" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
        END{print x, y}')
    xdotool mousemove $((x + 40)) $((y + $1)) click 1
}
open_tray_menu() {
    xdotool mousemove "$tray_x" "$tray_y" click 3
    eventually 5 find_menu
}
# Offsets of the items in Wine's menu: Show / Hide dock, Settings, a separator, Quit Ostavel.
settings_item=27
quit_item=50

# A window of another program has the focus, as the user's work would.
xmessage -geometry 400x120+700+400 "the user's work" >"$out/xmessage.log" 2>&1 &
test_window_pid=$!
test_window=""
find_test_window() {
    test_window=$(xdotool search --onlyvisible --class '^Xmessage$' 2>/dev/null | head -n 1)
    [ -n "$test_window" ]
}
eventually 10 find_test_window
check "the test window has the focus" eventually 5 active_is "$test_window"

# When the tray host moves an icon after Wine has docked it, Wine loses track of where the icon
# is and sends its clicks nowhere (a race with tint2's layout; in trayer it happens every time).
# So the first thing tried is a click on the icon; if it shows no dock, the program and Wine
# start again, up to three times.
icon_takes_clicks() {  # a click on the icon shows the dock, a second one hides it
    local x y
    read -r x y < <(tray_icon "$wine_tray") || return 1
    xdotool mousemove "$x" "$y" sleep 0.5 click 1
    eventually 5 dock_shown || return 1
    xdotool click 1
    eventually 5 dock_hidden || return 1
    xdotool mousemove 960 600
}
start_dock() {
    "$wine" "$exe" </dev/null >"$out/ostavel.log" 2>&1 &
    app=$!
    eventually 60 tray_embedded "$wine_tray" && eventually 10 find_wine_dock || return 1
    sleep 2
    if dock_hidden; then hidden_at_start=true; else hidden_at_start=false; fi
    icon_takes_clicks
}
hidden_at_start=false
attempt=1
until start_dock || [ $attempt -eq 3 ]; do
    kill "$app" 2>/dev/null
    wait "$app" 2>/dev/null
    wineserver -k 2>/dev/null
    start_wine
    attempt=$((attempt + 1))
done
# A click that Wine sent nowhere gave its explorer the focus.
[ $attempt -gt 1 ] && xdotool windowactivate "$test_window"
check "the tray icon is shown" tray_embedded "$wine_tray"
check "the dock window exists" find_wine_dock
check "no dock window is visible at start" $hidden_at_start
check "Wine passes the tray icon's clicks on (start $attempt of 3)" icon_takes_clicks
icon_drawn() {  # the icon's centre differs from its window's corner
    local x y
    read -r x y < <(tray_icon "$wine_tray") || return 1
    screenshot tray
    [ "$(pixel tray "$x" "$y")" != "$(pixel tray $((x - 9)) $((y - 14)))" ]
}
check "the tray icon shows its image" eventually 10 icon_drawn
check "there is one tray icon" eventually 10 tray_icons_are 1
screenshot hidden
background=$(pixel hidden 960 40)

xdotool mousemove 960 0
sleep 0.5
check "resting on the top edge shows nothing before the reveal delay" dock_hidden
check "after the reveal delay a 1920x96 window is at (0,0)" eventually 5 dock_is 1920x96+0+0
screenshot revealed
check "the strip is drawn" test "$(pixel revealed 960 40)" != "$background"
check "the test window kept the focus" active_is "$test_window"

xdotool mousemove 960 600
sleep 0.5
check "leaving the strip does not hide it before the hide delay" dock_is 1920x96+0+0
check "after the hide delay it is hidden" eventually 6 dock_hidden

started=$SECONDS
"$wine" "$exe" </dev/null >"$out/second.log" 2>&1
status=$?
check "a second start exits with 0" test "$status" -eq 0
check "within the hand-over's patience" test $((SECONDS - started)) -le 4
check "and reveals the running copy's dock" eventually 5 dock_is 1920x96+0+0
check "the second start left one dock window" test "$(dock_window_count)" -eq 1
check "and one tray icon" tray_icons_are 1
screenshot second-start
check "after the hide delay the dock hides again" eventually 6 dock_hidden

check "ostavel-cmd.exe hands dock_set_expanded to the running dock" \
    test "$("$wine" "$cmd_exe" dock_set_expanded '{"expanded":true}' </dev/null 2>"$out/cmd.log")" = null
check "which shows its dock" eventually 5 dock_is 1920x96+0+0
check "after the hide delay it hides again" eventually 6 dock_hidden

read -r tray_x tray_y < <(tray_icon "$wine_tray")
check_tray_left_click "$tray_x" "$tray_y"

xdotool mousemove "$tray_x" "$tray_y"
sleep 0.5
xdotool mousedown 3
sleep 0.5
check "pressing the right button on the tray icon opens no menu yet" menu_closed
xdotool mouseup 3
check "releasing it opens the tray menu" eventually 5 find_menu
screenshot tray-menu
check "the menu leaves the dock hidden" dock_hidden
click_menu_item "$settings_item"
check "Settings shows the dock at the panel's thickness" eventually 5 dock_is 1920x560+0+0
screenshot settings
check "the panel-thick strip lies above the test window" test "$(pixel settings 900 460)" = "$(pixel revealed 960 40)"
sleep 2.5
check "the open panel is not hidden by the hide delay" dock_is 1920x560+0+0

check "the tray menu opens again" open_tray_menu
click_menu_item "$quit_item"
program_ended() { ! kill -0 "$app" 2>/dev/null; }
if eventually 10 program_ended; then
    wait "$app"
    status=$?
else
    status="still running"
fi
app=""
check "Quit ends the program with status 0" test "$status" = 0
check "the pins are as they were" cmp -s "$out/pins.before" "$data/pins.json"
check "the settings are as they were" cmp -s "$out/settings.before" "$data/settings.json"
check "the tray icon is gone" eventually 5 tray_icons_are 0

echo "screenshots: $out/screens"
exit $((failures > 0))
