#!/usr/bin/env bash
# The dock while its window manager is replaced (openbox --replace) and its compositor restarted
# (xcompmgr): it still reveals at the top edge, above a window that covers it, and it takes the
# focus from no one.
#
#   dock_window_manager_e2e.sh OSTAVEL_BINARY REPO_ROOT OUT_DIR
set -uo pipefail

ostavel=${1:?the ostavel program}
root=${2:?the repository}
out=${3:?a folder for the run}
source "$root/tests/desktop/desktop_checks.sh"
source "$root/tests/desktop/dock_session.sh"

wm_window() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/ { print $NF }'; }
# The dock above the covering window in the window manager's stacking order (bottom first).
dock_above_cover() {
    xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | awk -v dock="$dock" -v cover="$cover" '
        { for (i = 5; i <= NF; i++) { if ($i + 0 == dock + 0) d = i; if ($i + 0 == cover + 0) c = i } }
        END { exit !(d && c && d > c) }'
}
focus_on_cover() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$((cover))" ]; }
# Neither focused nor active: a new window manager may leave the focus with no one, but never
# with the dock.
dock_unfocused() {
    [ "$(xdotool getwindowfocus 2>/dev/null)" != "$((dock))" ] &&
        ! xprop -root _NET_ACTIVE_WINDOW | grep -q "$(printf '0x%x$' "$dock")"
}
reveals_above_without_focus() {  # reveals_above_without_focus WHEN
    xdotool mousemove 960 0
    check "$1: a rest on the top edge shows the strip" eventually 5 dock_is 1920x96+0+0
    check "$1: above the window covering the top" eventually 3 dock_above_cover
    check "$1: the covering window keeps the focus" focus_on_cover
    xdotool mousemove 960 700
    check "$1: leaving hides it" eventually 6 dock_hidden
}

xdotool mousemove 960 600
start_dock
sleep 1  # the page loads meanwhile
xmessage -geometry 1920x400+0+0 -title ostavel-cover "a window along the top" &
extra_pids+=($!)
cover_up() { cover=$(xdotool search --onlyvisible --name '^ostavel-cover$' 2>/dev/null | head -n 1); [ -n "$cover" ]; }
check "the covering window is shown" eventually 5 cover_up
xdotool windowactivate --sync "$cover" 2>/dev/null
check "and has the focus" eventually 3 focus_on_cover
reveals_above_without_focus "at first"

# Each change is made while the dock is shown with the pointer in it: the new window manager
# takes in a dock that is already up.
xdotool mousemove 960 0
check "shown before openbox is replaced" eventually 5 dock_is 1920x96+0+0
xdotool mousemove 960 40
old_wm=$(wm_window)
openbox --replace >"$out/openbox-again.log" 2>&1 &
extra_pids+=($!)
wm_replaced() { local w; w=$(wm_window); [ -n "$w" ] && [ "$w" != "$old_wm" ]; }
check "openbox is replaced" eventually 10 wm_replaced
check "the shown strip stays where it was" eventually 3 dock_is 1920x96+0+0
check "above the covering window" eventually 3 dock_above_cover
check "the dock does not take the focus" dock_unfocused
xdotool mousemove 960 700
check "leaving hides it" eventually 6 dock_hidden
xdotool windowactivate --sync "$cover" 2>/dev/null
reveals_above_without_focus "after openbox --replace"

# xcompmgr owns a window of its name while it runs.
compositing() { xwininfo -root -children | grep -q '"xcompmgr"'; }
xdotool mousemove 960 0
check "shown before the compositor restarts" eventually 5 dock_is 1920x96+0+0
xdotool mousemove 960 40
compositor=$(sed -n 3p "$out/desktop/pids")
kill "$compositor"
check "the compositor ends" eventually 5 eval '! compositing'
xcompmgr >"$out/xcompmgr-again.log" 2>&1 &
extra_pids+=($!)
check "and starts again" eventually 5 compositing
check "the shown strip stays where it was" dock_is 1920x96+0+0
check "the covering window keeps the focus" focus_on_cover
xdotool mousemove 960 700
check "leaving hides it" eventually 6 dock_hidden
reveals_above_without_focus "after the compositor restarted"

check "the dock is still running" kill -0 "$app"
exit $((failures > 0))
