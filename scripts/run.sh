#!/usr/bin/env bash
# Builds Ostavel and starts the dock, installing what is missing first: only what building and
# running it needs (scripts/test.sh installs what the tests need). On a machine without a display
# it brings up a virtual desktop, reveals the dock once, saves screenshots of the hidden and the
# revealed dock, and keeps it running. Ctrl-C stops it and exits with 0.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if [ -n "${DISPLAY:-}" ]; then
    scripts/install-deps.sh run
else
    scripts/install-deps.sh run headless
fi
(cd ui && npm ci --no-audit --no-fund && npm run build)
# A build folder of its own without the tests and benchmarks, whose libraries running does not
# need; scripts/test.sh builds them in build/.
cmake -S . -B build-run -G Ninja -DBUILD_TESTING=OFF -DOSTAVEL_BENCH=OFF >/dev/null
ninja -C build-run ostavel ostavel-cmd

ostavel=build-run/bin/ostavel
stopped() {
    echo
    echo "Stopped."
    exit 0
}
trap stopped INT TERM

if [ -n "${DISPLAY:-}" ]; then
    # Not exec'd, so that Ctrl-C, which ends the dock too, ends this script with 0.
    "$ostavel"
    exit
fi

state=build-run/run-desktop
scripts/virtual-desktop.sh start "$state"
export DISPLAY
DISPLAY=$(cat "$state/display")
"$ostavel" &
app=$!
# Started in the background, the dock does not get Ctrl-C: it is ended here, with the desktop.
cleanup() {
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    scripts/virtual-desktop.sh stop "$state" || true
}
trap cleanup EXIT

sleep 2
xdotool mousemove 960 540
import -window root "$state/hidden.png"
xdotool mousemove 960 0
sleep 1.5
import -window root "$state/revealed.png"
xdotool mousemove 960 540
echo
echo "The dock runs on the virtual display $DISPLAY (no display was set)."
echo "Screenshots: $root/$state/hidden.png and $root/$state/revealed.png"
echo "Press Ctrl-C to stop."
wait "$app"
