#!/usr/bin/env bash
# The tray icon through trays that come, go and come back while the dock runs: an X11 tray
# (trayer) restarted, a StatusNotifierWatcher restarted, a watcher that starts only after the
# dock did. Each time the icon is back within 2 seconds and its menu works; the line that says
# there is no tray is written once, at start.
#
#   tray_restart_e2e.sh OSTAVEL_BINARY WATCHER_BINARY REPO_ROOT OUT_DIR
set -uo pipefail

ostavel=${1:?the ostavel program}
watcher=${2:?the test watcher}
root=${3:?the repository}
out=${4:?a folder for the run}
source "$root/tests/desktop/desktop_checks.sh"
source "$root/tests/desktop/dock_session.sh"

{ read -r DBUS_SESSION_BUS_ADDRESS; read -r bus_pid; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS
extra_pids+=("$bus_pid")

trayer_pid=$(tail -n 1 "$out/desktop/pids")  # the virtual desktop's tray host
stop_trayer() {
    kill "$trayer_pid"
    while kill -0 "$trayer_pid" 2>/dev/null; do sleep 0.05; done
}
# The tray hosts are started and waited for: the icon's 2 seconds count from when they are up.
trayer_up() { [ -n "$(xdotool search --onlyvisible --pid "$trayer_pid" 2>/dev/null)" ]; }
start_trayer() {
    trayer --edge bottom --align right --widthtype request --height 32 --transparent false --tint 0x303030 \
        >>"$out/trayer.log" 2>&1 &
    trayer_pid=$!
    extra_pids+=("$trayer_pid")
    eventually 20 trayer_up || echo "# trayer did not show its panel"
}
watcher_pid=""
watchers=0
start_watcher() {  # the items that register go to $out/registered-N
    watchers=$((watchers + 1))
    "$watcher" >"$out/registered-$watchers" 2>>"$out/watcher.log" &
    watcher_pid=$!
    extra_pids+=("$watcher_pid")
    eventually 20 watcher_up || echo "# the watcher did not take its name"
}
watcher_up() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner org.kde.StatusNotifierWatcher 2>/dev/null | grep -q true
}
stop_watcher() {
    kill "$watcher_pid"
    while kill -0 "$watcher_pid" 2>/dev/null; do sleep 0.05; done
}

# The icon's own window in the X11 tray: the icon's tooltip, which shows when the icon appears
# under a resting pointer, has the same class but a window type.
x11_icon() {
    local w
    for w in $(xdotool search --onlyvisible --classname '^ostavel$' 2>/dev/null); do
        xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q 'not found' || continue
        xwininfo -id "$w" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2}
            /Height:/{h=$2} END{ if (w > 1 && h > 1) print x + int(w / 2), y + int(h / 2); else exit 1 }' && return 0
    done
    return 1
}
in_x11_tray() { x11_icon >/dev/null; }

# The XEmbed icon's menu: opened with the right button, its first item toggles the dock.
menu_shown() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
        xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_POPUP_MENU && return 0
    done
    return 1
}
# The tray lays a new icon out after it has mapped it: the icon is clicked where it stays.
icon_at=""
icon_settled() {
    local before=$icon_at
    icon_at=$(x11_icon)
    [ -n "$icon_at" ] && [ "$icon_at" = "$before" ] || { sleep 0.2; return 1; }
}
check_tray_menu() {  # check_tray_menu WHEN
    local x y
    icon_at=""
    eventually 5 icon_settled
    read -r x y <<<"$icon_at"
    # Without an icon the pointer would go to the corner and reveal the dock there.
    [ -n "${y:-}" ] || { check "$1: the icon is in the tray" false; return; }
    xdotool mousemove "$x" "$y" click 3
    check "$1: the icon's menu opens" eventually 5 menu_shown
    xdotool key Down Return  # "Show / Hide dock"
    check "$1: its Show / Hide shows the dock" eventually 5 dock_is 1920x96+0+0
    xdotool mousemove "$x" "$y" click 1
    check "$1: a left click on the icon hides it" eventually 5 dock_hidden
}
# The StatusNotifierItem's menu, called as a tray calls it.
check_item_menu() {  # check_item_menu WHEN ITEM
    local layout number
    [ -n "$2" ] || { check "$1: the item is known" false; return; }
    layout=$(gdbus call --session --dest "$2" --object-path /MenuBar --method com.canonical.dbusmenu.GetLayout 0 -- -1 '[]')
    number=$(grep -o "([0-9]*, {'label': <'Show / Hide dock'>" <<<"$layout" | grep -o '[0-9]*' | head -n 1)
    check "$1: the item's menu lists Show / Hide" test -n "$number"
    gdbus call --session --dest "$2" --object-path /MenuBar --method com.canonical.dbusmenu.Event \
        "${number:-0}" clicked '<0>' 0 >/dev/null
    check "$1: its Show / Hide shows the dock" eventually 5 dock_is 1920x96+0+0
    gdbus call --session --dest "$2" --object-path /StatusNotifierItem --method org.kde.StatusNotifierItem.Activate \
        0 0 >/dev/null
    check "$1: Activate hides it" eventually 5 dock_hidden
}
registered_with() { test -s "$out/registered-$1"; }

# An X11 tray only, restarted.
"$ostavel" >"$out/ostavel.log" 2>&1 &
app=$!
extra_pids+=("$app")
check "the dock window exists" eventually 20 find_dock
check "the icon is in the X11 tray" eventually 20 in_x11_tray
stop_trayer
check "the X11 tray gone, the icon goes with it" eventually 5 eval '! in_x11_tray'
start_trayer
check "the X11 tray restarted, the icon is back within 2 s" eventually 2 in_x11_tray
check_tray_menu "after the X11 tray's restart"

# A watcher that starts after the dock: the item registers and leaves the X11 tray.
start_watcher
check "a watcher started later gets the item within 2 s" eventually 2 registered_with 1
check "and the icon leaves the X11 tray" eventually 2 eval '! in_x11_tray'
item=$(head -n 1 "$out/registered-1")
check_item_menu "with the later watcher" "$item"

# The watcher gone: the icon falls back to the X11 tray. Back: it registers again.
stop_watcher
check "the watcher gone, the icon is back in the X11 tray within 2 s" eventually 2 in_x11_tray
check_tray_menu "after the watcher went"
start_watcher
check "a restarted watcher gets the item within 2 s" eventually 2 registered_with 2
check "under the same name" test -n "$item" -a "$(head -n 1 "$out/registered-2")" = "$item"
check "and the icon leaves the X11 tray again" eventually 2 eval '! in_x11_tray'
check_item_menu "with the restarted watcher" "$item"
check "no tray host's change was reported" test -z "$(grep -v '^$' "$out/ostavel.log")"
kill "$app"
wait "$app"

# No tray at all at start: said once; the trays that start later get the icon, and nothing more
# is said however often they change.
stop_watcher
stop_trayer
"$ostavel" >"$out/untrayed.log" 2>&1 &
app=$!
extra_pids+=("$app")
check "without any tray the dock starts" eventually 20 find_dock
start_trayer
check "an X11 tray started later gets the icon within 2 s" eventually 2 in_x11_tray
check_tray_menu "in the later X11 tray"
stop_trayer
start_trayer
check "and again after its restart" eventually 2 in_x11_tray
start_watcher
check "a watcher started later still gets the item within 2 s" eventually 2 registered_with 3
stop_watcher
check "the icon is back in the X11 tray" eventually 2 in_x11_tray
check "the missing tray was reported once" test "$(grep -c 'no system tray found' "$out/untrayed.log")" -eq 1
check "and nothing else" test "$(grep -vc 'no system tray found' "$out/untrayed.log")" -eq 0
check "the dock still runs" kill -0 "$app"
kill "$app"
wait "$app"

# A watcher at start, which then goes: the icon moves to the X11 tray.
start_watcher
"$ostavel" >"$out/watched.log" 2>&1 &
app=$!
extra_pids+=("$app")
check "a watcher at start gets the item" eventually 20 registered_with "$watchers"
check "and the X11 tray does not" eval '! in_x11_tray'
stop_watcher
check "that watcher gone, the icon is in the X11 tray within 2 s" eventually 2 in_x11_tray
check_tray_menu "after the first watcher went"

exit $((failures > 0))
