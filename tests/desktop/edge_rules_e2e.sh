#!/usr/bin/env bash
# The dock end to end beside a full-screen window on a virtual desktop (Xvfb, openbox, trayer,
# xcompmgr): the edge keeps to the full-screen window while revealOverFullScreen is off, the
# reveal shortcut typed by xdotool maps the dock and makes it the active window, and turning the
# setting on lets the edge reveal again. It checks the window, not what the page draws in it.
# Screenshots go to $OUT/screens.
#
#   edge_rules_e2e.sh OSTAVEL_BINARY OSTAVEL_CMD TEST_WINDOW REPO_ROOT OUT_DIR
set -uo pipefail

ostavel=${1:?the ostavel program}
ostavel_cmd=${2:?ostavel-cmd}
test_window=${3:?the test window program}
root=${4:?the repository}
out=${5:?a folder for the run}
source "$root/tests/desktop/desktop_checks.sh"
source "$root/tests/desktop/dock_session.sh"
mkdir -p "$out/screens"

printf '[]' >"$APPDATA/ostavel/pins.json"
printf '{\n  "hideDelayMs": 2000,\n  "revealOverFullScreen": false,\n  "revealShortcut": "Ctrl+Alt+K"\n}' \
    >"$APPDATA/ostavel/settings.json"

start_dock
sleep 1  # the page loads meanwhile

# A full-screen window, active, kept open until its standard input closes.
exec {keep}> >(exec "$test_window" fullscreen:Slideshow >"$out/window.id")
extra_pids+=($!)
check "the full-screen window is up" eventually 5 test -s "$out/window.id"
slideshow=$(tr -d ' \n' <"$out/window.id")
xdotool windowactivate "$slideshow" 2>/dev/null
active() { xprop -root _NET_ACTIVE_WINDOW | grep -qi "$(printf '0x%x' "$1")\$"; }
check "it is the active window" eventually 3 active "$slideshow"
check "it covers the screen" eventually 3 test "$(xwininfo -id "$slideshow" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')" = 1920x1080

xdotool mousemove 960 0
sleep 1.5  # several reveal delays
check "resting on the top edge over it shows no dock" dock_hidden
import -window root "$out/screens/edge-kept.png"

xdotool key ctrl+alt+k
check "the shortcut maps the dock strip" eventually 3 dock_is 1920x96+0+0
check "and makes it the active window" eventually 3 active "$dock"
sleep 0.6
import -window root "$out/screens/shortcut-revealed.png"

xdotool mousemove 960 700
check "leaving the strip hides it after the hide delay" eventually 5 dock_hidden
xdotool windowactivate "$slideshow" 2>/dev/null

"$ostavel_cmd" settings_set '{"settings":{"revealOverFullScreen":true}}' >/dev/null
check "the setting turned on is saved" grep -q '"revealOverFullScreen": true' "$APPDATA/ostavel/settings.json"
xdotool mousemove 960 0
check "and the edge maps the dock strip at once" eventually 3 dock_is 1920x96+0+0

exec {keep}>&-
kill "$app" 2>/dev/null
wait "$app"
app=""
echo "screenshots: $out/screens"
exit $((failures > 0))
