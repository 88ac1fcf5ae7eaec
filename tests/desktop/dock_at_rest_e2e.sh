#!/usr/bin/env bash
# The dock at rest wakes nobody (Xvfb, openbox, trayer, xcompmgr): hidden, with the pointer
# still, its own process and the page's do not run for seconds on end, also past the 20 s after
# which WebKit checks a page it counts as in the background, and so also when the dock was
# revealed before its page loaded and after the page's process was killed and started anew. Its
# own process, which draws nothing with GL, has loaded no GL driver (Mesa's with its LLVM is some
# 10 MB of the process's own memory).
#
#   dock_at_rest_e2e.sh OSTAVEL_BINARY REPO_ROOT OUT_DIR
set -uo pipefail

ostavel=${1:?the ostavel program}
root=${2:?the repository}
out=${3:?a folder for the run}
source "$root/tests/desktop/desktop_checks.sh"
source "$root/tests/desktop/dock_session.sh"

export OSTAVEL_TRACE_STARTUP=1

# "TID SWITCHES" for every thread of the processes.
switches() {
    local pid t
    for pid in "$@"; do
        for t in /proc/"$pid"/task/*; do
            echo "${t##*/} $(awk '/ctxt_switches/ { s += $2 } END { print s + 0 }' "$t/status" 2>/dev/null)"
        done
    done
}
# The context switches of the dock and its page's process from FROM to TO seconds after BEGUN (a
# $SECONDS value). A thread that ended in between counts from neither listing.
switches_at_rest() {  # switches_at_rest BEGUN FROM TO
    local begun=$1 from=$2 to=$3 web before
    web=$(page_process WebKitWebProcess)
    [ $((begun + from)) -le $SECONDS ] || sleep $((begun + from - SECONDS))
    before=$(switches "$app" "$web")
    sleep $((to - from))
    awk 'NR == FNR { seen[$1] = $2; next } { n += $2 - seen[$1] } END { print n + 0 }' \
        <(echo "$before") <(switches "$app" "$web")
}
# A handful: a timer of GLib or WebKit may fire once. A page counted as in the background is
# checked 20 s after its process took it, each check some twenty switches in both processes.
quiet() { [ "$1" -le 6 ]; }
no_gl_driver() { [ -r /proc/"$app"/maps ] && ! grep -qE 'libLLVM|_dri\.so|libEGL_mesa|libGLX_mesa' /proc/"$app"/maps; }

# Started with the pointer resting on the edge: the dock is revealed before its page has loaded.
xdotool mousemove 960 0
begun=$SECONDS
start_dock
check "the page loads" eventually 30 loaded_times 1
check "the dock is revealed at start" eventually 10 dock_is 1920x96+0+0
xdotool mousemove 960 600
check "leaving hides the dock" eventually 8 dock_hidden
n=$(switches_at_rest "$begun" 14 26)
check "revealed before its page loaded, the hidden dock rests 14 to 26 s after start ($n context switches)" quiet "$n"

web=$(page_process WebKitWebProcess)
check "the dock has a web process" test -n "$web"
kill -9 "$web"
check "the web process killed, the page is loaded again" eventually 30 loaded_times 2
begun=$SECONDS
n=$(switches_at_rest "$begun" 14 26)
check "after the page's process was started anew, the dock rests 14 to 26 s after ($n context switches)" quiet "$n"
xdotool mousemove 960 0
check "and reveals as before" eventually 5 dock_is 1920x96+0+0
check "the dock's own process has loaded no GL driver" no_gl_driver

exit $((failures > 0))
