#!/usr/bin/env bash
# The dock stopped and continued (SIGSTOP, SIGCONT: what a suspend looks like to it) while
# hidden and while shown: a rest on the edge begun during the stop reveals, a pointer that left
# during the stop hides the dock, and the next rest on the edge reveals as usual. Then, without
# delays, quick leave-and-return cycles: none of them leaves the dock hidden on the edge.
#
#   dock_stall_e2e.sh OSTAVEL_BINARY REPO_ROOT OUT_DIR [STOP_SECONDS]   (60 by default)
set -uo pipefail

ostavel=${1:?the ostavel program}
root=${2:?the repository}
out=${3:?a folder for the run}
stall=${4:-60}
source "$root/tests/desktop/desktop_checks.sh"
source "$root/tests/desktop/dock_session.sh"

# The pointer moves while the dock is stopped; the stop's length is what is under test.
stopped_while() {  # stopped_while COMMAND...
    kill -STOP "$app"
    "$@"
    sleep "$stall"
    kill -CONT "$app"
}

xdotool mousemove 960 600
start_dock
sleep 1  # the page loads meanwhile

stopped_while xdotool mousemove 960 0
check "a rest on the edge begun while the hidden dock was stopped reveals it" eventually 5 dock_is 1920x96+0+0

xdotool mousemove 960 40
stopped_while xdotool mousemove 960 700
check "a pointer that left while the shown dock was stopped hides it" eventually 6 dock_hidden

xdotool mousemove 960 0
check "the next rest on the edge reveals as usual" eventually 5 dock_is 1920x96+0+0
xdotool mousemove 960 700
stopped_while true
check "a hide countdown running across the stop ends in a hide" eventually 6 dock_hidden
xdotool mousemove 400 0
check "and the edge reveals again" eventually 5 dock_is 1920x96+0+0

# The pointer back on the edge as soon as the dock is gone: the band under it is laid again at
# that moment, and its arrival must not be lost (it was, about once in a few hundred cycles).
xdotool mousemove 960 700
"$(dirname "$ostavel")/ostavel-cmd" settings_set '{"settings":{"revealDelayMs":0,"hideDelayMs":0}}' >/dev/null
check "600 quick leave-and-return cycles each reveal and hide the dock" \
    python3 "$root/scripts/dock-probe.py" cycle "$app" 960,700 960,0 600

check "the dock is still running" kill -0 "$app"
exit $((failures > 0))
