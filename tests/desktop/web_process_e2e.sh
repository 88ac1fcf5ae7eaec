#!/usr/bin/env bash
# The page's processes killed under the running dock (Xvfb, openbox, trayer, xcompmgr): after a
# `kill -9` of the web process the page is loaded again within 2 seconds, a second kill soon after
# waits a second before the load, a reveal that comes while the new page loads still reaches it,
# and the dock reveals and launches as before; after a `kill -9` of the network process it does too.
#
#   web_process_e2e.sh OSTAVEL_BINARY REPO_ROOT OUT_DIR
set -uo pipefail

ostavel=${1:?the ostavel program}
root=${2:?the repository}
out=${3:?a folder for the run}
source "$root/tests/desktop/desktop_checks.sh"
source "$root/tests/desktop/dock_session.sh"
mkdir -p "$out/screens"
stopped=""  # a page process stopped by the test goes on before the dock is ended
trap '[ -n "$stopped" ] && kill -CONT "$stopped" 2>/dev/null; end_session' EXIT

# One pin: a program that writes down that it ran.
recorder="$out/recorder.sh"
printf '#!/bin/sh\necho ran >> "%s/launched"\n' "$out" >"$recorder"
chmod +x "$recorder"
printf '[\n  {\n    "id": "p1",\n    "label": "Recorder",\n    "kind": "app",\n    "target": "%s"\n  }\n]' "$recorder" \
    >"$APPDATA/ostavel/pins.json"

export OSTAVEL_TRACE_STARTUP=1
start_dock
new_page_process() {  # new_page_process NAME OLD_PID: set $found to a process that is not OLD_PID
    found=$(page_process "$1")
    [ -n "$found" ] && [ "$found" != "$2" ]
}

screenshots=0
ribbon_left=""
# The ribbon is drawn: a pixel in its middle differs from the desktop, and its first pill
# (the first painted column, a little way in) is where a click launches.
ribbon_drawn() {
    screenshots=$((screenshots + 1))
    local shot="$out/screens/$screenshots.png"
    import -window root "$shot"
    local row
    row=$(/usr/bin/convert "$shot" -crop 1920x1+0+30 -depth 8 txt:-)
    ribbon_left=$(awk -v bg="$background" 'NR > 1 { split($1, p, ","); gsub(/[()]/, "", $2); if ($2 != "") {
        split($2, c, ","); col = int(c[1]) "," int(c[2]) "," int(c[3]); if (col != bg) { print p[1] + 0; exit } } }' \
        <<<"$row")
    # Where the last look found it: the slide-in is over once it stays put.
    local before=$ribbon_left_before
    ribbon_left_before=$ribbon_left
    [ -n "$ribbon_left" ] && [ "$ribbon_left" -lt 960 ] && [ "$ribbon_left" = "$before" ]
}
ribbon_left_before=""
launches() { [ -f "$out/launched" ] && wc -l <"$out/launched" || echo 0; }
launched_times() { [ "$(launches)" -ge "$1" ]; }
check_reveal_and_launch() {  # check_reveal_and_launch WHEN
    local before
    before=$(launches)
    xdotool mousemove 960 0
    check "$1: resting on the top edge reveals the dock" eventually 5 dock_is 1920x96+0+0
    ribbon_left_before=""
    check "$1: the ribbon is drawn" eventually 15 ribbon_drawn
    xdotool mousemove $((ribbon_left + 60)) 30 click 1
    check "$1: clicking the pin starts its program" eventually 10 launched_times $((before + 1))
    xdotool mousemove 960 700
    check "$1: leaving hides the dock" eventually 8 dock_hidden
}

check "the page loads" eventually 30 loaded_times 1
xdotool mousemove 960 600
check "no dock window is mapped at start" dock_hidden
import -window root "$out/screens/hidden.png"
background=$(/usr/bin/convert "$out/screens/hidden.png" -format '%[fx:int(255*u.r)],%[fx:int(255*u.g)],%[fx:int(255*u.b)]' \
    -crop 1x1+960+30 info:)
check_reveal_and_launch "at first"

# The web process killed while the dock is hidden.
web=$(page_process WebKitWebProcess)
check "the dock has a web process" test -n "$web"
killed_at=$EPOCHREALTIME
kill -9 "$web"
check "the web process killed, the page is loaded again within 2 s" eventually 2 loaded_times 2
eventually 30 loaded_times 2 && echo "# loaded again $(awk -v a="$killed_at" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f", b - a }') s after the kill"
check "by a new web process" new_page_process WebKitWebProcess "$web"
check_reveal_and_launch "after the web process was killed"

# Killed again, and its successor held before it has loaded the page: a reveal meanwhile must
# wait for the new page rather than go to the process that is gone or the blank document.
web=$(page_process WebKitWebProcess)
kill -9 "$web"
# Polled tightly: the new process must be held before it has loaded the page.
deadline=$((SECONDS + 5))
until new_page_process WebKitWebProcess "$web" || [ $SECONDS -ge $deadline ]; do sleep 0.01; done
check "a new web process starts" test -n "$found" -a "$found" != "$web"
check "killed again soon after the reload, the page waits before it loads again, and says so" \
    grep -q "the page's process keeps ending; loading the page again in 1 s" "$out/ostavel.log"
kill -STOP "$found"
stopped=$found
check "the page is not loaded while its process is held" test "$(page_loads)" -eq 2
xdotool mousemove 960 0
check "a reveal while the page loads maps the dock" eventually 5 dock_is 1920x96+0+0
kill -CONT "$stopped"
stopped=""
check "the page loads once its process runs" eventually 30 loaded_times 3
ribbon_left_before=""
check "the reveal that came meanwhile reaches the new page: the ribbon is drawn" eventually 15 ribbon_drawn
xdotool mousemove 960 700
check "leaving hides the dock" eventually 8 dock_hidden
check_reveal_and_launch "after the reload that was held"

# The network process killed: nothing of the page is lost.
network=$(page_process WebKitNetworkProcess)
check "the dock has a network process" test -n "$network"
kill -9 "$network"
gone() { ! kill -0 "$1" 2>/dev/null || grep -q ') Z' "/proc/$1/stat" 2>/dev/null; }
check "the network process is gone" eventually 5 gone "$network"
check_reveal_and_launch "after the network process was killed"
check "the dock still runs" kill -0 "$app"

exit $((failures > 0))
