#!/usr/bin/env bash
# The tray icon as a StatusNotifierItem, end to end: a private session bus with a minimal
# StatusNotifierWatcher, the dock on a virtual desktop. The item registers, its menu lists the
# items, Activate toggles the dock, the menu's Settings and Quit act. Without a watcher and
# without an X11 tray, the program says so once.
#
#   status_notifier_e2e.sh OSTAVEL_BINARY WATCHER_BINARY REPO_ROOT OUT_DIR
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

"$watcher" >"$out/registered" 2>"$out/watcher.log" &
extra_pids+=($!)
watcher_pid=$!
watcher_up() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner org.kde.StatusNotifierWatcher 2>/dev/null | grep -q true
}
check "the test watcher owns its name" eventually 5 watcher_up

"$ostavel" >"$out/ostavel.log" 2>&1 &
app=$!
extra_pids+=("$app")
check "the item registers with the watcher" eventually 10 test -s "$out/registered"
item=$(head -n 1 "$out/registered")
check "the dock window exists" eventually 5 find_dock
sleep 1
check "the icon is not also put in the X11 tray" eval '! tray_embedded'

on_item() {  # on_item PATH METHOD ARGS...
    local path=$1 method=$2
    shift 2
    gdbus call --session --dest "$item" --object-path "$path" --method "$method" "$@"
}
property() { on_item /StatusNotifierItem org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem "$1"; }
check "the item names its menu" test "$(property Menu)" = "(<objectpath '/MenuBar'>,)"
check "a left click is Activate, not the menu" test "$(property ItemIsMenu)" = "(<false>,)"
check "the tooltip is the product's line" grep -q "Ostavel — pin your apps to the edge" <<<"$(property ToolTip)"
# 32 × 32 pixels of 4 bytes, and the icon is not blank.
pixmap=$(property IconPixmap)
check "the icon is a 32x32 pixmap" grep -q '^(<\[(32, 32, \[byte ' <<<"$pixmap"
check "of 4096 bytes" test "$(grep -o '0x[0-9a-f][0-9a-f]' <<<"$pixmap" | wc -l)" -eq 4096
check "not all transparent" grep -q '0x[1-9a-f][0-9a-f], 0x' <<<"$pixmap"

layout=$(on_item /MenuBar com.canonical.dbusmenu.GetLayout 0 -- -1 '[]')
echo "$layout" >"$out/layout"
menu_lines() { grep -o "'label': <'[^']*'>\|'type': <'separator'>" <<<"$layout" | sed "s/'label': <'\(.*\)'>/\1/; s/'type'.*/---/"; }
check "the menu lists the items in order" test "$(menu_lines | paste -sd '|')" = "Show / Hide dock|Settings|---|Quit Ostavel"
entry() { grep -o "([0-9]*, {'label': <'$1'>" <<<"$layout" | grep -o '[0-9]*' | head -n 1; }

sleep 1  # the page loads meanwhile
check "no dock window is mapped at start" dock_hidden
xdotool mousemove 960 600
on_item /StatusNotifierItem org.kde.StatusNotifierItem.Activate 960 1070 >/dev/null
check "Activate shows the dock" eventually 3 dock_is 1920x96+0+0
on_item /StatusNotifierItem org.kde.StatusNotifierItem.Activate 960 1070 >/dev/null
check "Activate again hides it" eventually 3 dock_hidden
on_item /StatusNotifierItem org.kde.StatusNotifierItem.ContextMenu 960 1070 >/dev/null
sleep 0.5
check "ContextMenu leaves the dock alone" dock_hidden

on_item /MenuBar com.canonical.dbusmenu.Event "$(entry 'Show \/ Hide dock')" clicked '<0>' 0 >/dev/null
check "the menu's toggle shows the dock" eventually 3 dock_is 1920x96+0+0
on_item /MenuBar com.canonical.dbusmenu.Event "$(entry Settings)" clicked '<0>' 0 >/dev/null
check "the menu's Settings shows the dock at panel thickness" eventually 3 dock_is 1920x560+0+0
on_item /MenuBar com.canonical.dbusmenu.Event "$(entry 'Quit Ostavel')" hovered '<0>' 0 >/dev/null
sleep 0.3
check "hovering over Quit does not quit" kill -0 "$app"
on_item /MenuBar com.canonical.dbusmenu.Event "$(entry 'Quit Ostavel')" clicked '<0>' 0 >/dev/null
wait "$app"
status=$?
check "the menu's Quit ends the program with status 0" test "$status" -eq 0
check "nothing went wrong on the way" test -z "$(grep -v '^$' "$out/ostavel.log")"

# No watcher and no X11 tray: one line says so, and the program runs on.
kill "$watcher_pid"
tail -n 1 "$out/desktop/pids" | xargs kill  # the virtual desktop's trayer
sleep 0.5
"$ostavel" >"$out/untrayed.log" 2>&1 &
app=$!
extra_pids+=("$app")
check "without any tray the dock still starts" eventually 10 find_dock
sleep 1
check "and says once that there is no tray" test "$(grep -c 'no system tray found' "$out/untrayed.log")" -eq 1
check "and keeps running" kill -0 "$app"

exit $((failures > 0))
