#!/usr/bin/env bash
# The dock while the monitors change under it (Xvfb, xrandr): a monitor set while the dock is
# hidden gets its edge band at once; a monitor deleted under the shown dock hides it, and its
# band reveals nothing; a shown dock follows its monitor when the monitor or the framebuffer
# changes size.
#
#   dock_monitors_e2e.sh OSTAVEL_BINARY REPO_ROOT OUT_DIR
set -uo pipefail

ostavel=${1:?the ostavel program}
root=${2:?the repository}
out=${3:?a folder for the run}
source "$root/tests/desktop/desktop_checks.sh"
source "$root/tests/desktop/dock_session.sh"

xdotool mousemove 960 600
start_dock
sleep 1  # the page loads meanwhile

# A monitor set while the dock sleeps, over the right half of the output (and listed before the
# output's own monitor).
xrandr --setmonitor ostavel-right 960/254x1080/286+960+0 none >/dev/null
xdotool mousemove 1400 0
check "a rest on the new monitor's top edge shows a strip its size" eventually 5 dock_is 960x96+960+0

# The output's own monitor made the left half; the right one deleted under the shown dock, the
# pointer still inside it.
xdotool mousemove 1400 40
xrandr --setmonitor ostavel-left 960/254x1080/286+0+0 screen >/dev/null
xrandr --delmonitor ostavel-right
check "deleting the monitor under the shown dock hides it" eventually 5 dock_hidden
xdotool mousemove 1400 300
xdotool mousemove 1400 0
check "the deleted monitor's band reveals nothing" eval '! eventually 2 dock_shown'
xdotool mousemove 400 0
check "the remaining monitor's band reveals on it" eventually 5 dock_is 960x96+0+0

# The shown dock follows its monitor as it grows back to the whole output and as the
# framebuffer shrinks and grows.
xdotool mousemove 400 40
xrandr --delmonitor ostavel-left
check "a monitor grown under the shown dock takes the strip along" eventually 5 dock_is 1920x96+0+0
xrandr --newmode ostavel-small 74.25 1280 1390 1430 1650 720 725 730 750
xrandr --addmode screen ostavel-small
xrandr --output screen --mode ostavel-small --fb 1280x720
check "a smaller framebuffer shrinks the strip" eventually 5 dock_is 1280x96+0+0
xrandr --output screen --mode 1920x1080 --fb 1920x1080
check "a larger one widens it" eventually 5 dock_is 1920x96+0+0
xdotool mousemove 960 700
check "and it hides as usual once the pointer leaves" eventually 6 dock_hidden

check "the dock is still running" kill -0 "$app"
exit $((failures > 0))
