#!/usr/bin/env bash
# The X server ends under the running dock: the dock exits at once with a line on standard error
# that says so, and its data files are whole.
#
#   dock_display_lost_e2e.sh OSTAVEL_BINARY REPO_ROOT OUT_DIR
set -uo pipefail

ostavel=${1:?the ostavel program}
root=${2:?the repository}
out=${3:?a folder for the run}
source "$root/tests/desktop/desktop_checks.sh"
source "$root/tests/desktop/dock_session.sh"

printf '[\n  {\n    "id": "p1",\n    "label": "Shell",\n    "kind": "app",\n    "target": "/bin/sh"\n  }\n]' \
    >"$APPDATA/ostavel/pins.json"

xdotool mousemove 960 600
start_dock
sleep 1  # the page loads meanwhile
xdotool mousemove 960 0
check "the dock reveals" eventually 5 dock_is 1920x96+0+0

# The X server is the first process the virtual desktop started.
kill "$(head -n 1 "$out/desktop/pids")"
ended() { [ ! -e "/proc/$app" ] || grep -q '^[0-9]* (.*) Z' "/proc/$app/stat" 2>/dev/null; }
check "the dock exits within 3 s" eventually 3 ended
ended || kill -KILL "$app"
wait "$app"
status=$?
app=""
check "with status 1" test "$status" -eq 1
check "saying on stderr that the X display went away" grep -q '^\[ostavel\] the X display .* went away' "$out/ostavel.log"
whole() { python3 -m json.tool "$APPDATA/ostavel/$1" >/dev/null; }
check "the pins are whole, the pin still there" eval 'whole pins.json && grep -q "\"p1\"" "$APPDATA/ostavel/pins.json"'
check "the settings are whole" whole settings.json
exit $((failures > 0))
