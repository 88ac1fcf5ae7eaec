#!/usr/bin/env bash
# Builds Ostavel and starts the dock, installing what is missing first. On a machine without a
# display it brings up a virtual desktop, reveals the dock once, saves screenshots of the hidden
# and the revealed dock, and keeps it running until Ctrl-C.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh
(cd ui && npm ci --no-audit --no-fund && npm run build)
cmake -S . -B build -G Ninja >/dev/null
ninja -C build ostavel ostavel-cmd

ostavel=build/bin/ostavel
if [ -n "${DISPLAY:-}" ]; then
    exec "$ostavel"
fi

state=build/run-desktop
scripts/virtual-desktop.sh start "$state"
export DISPLAY
DISPLAY=$(cat "$state/display")
"$ostavel" &
app=$!
trap 'kill $app 2>/dev/null; scripts/virtual-desktop.sh stop "$state"' EXIT INT TERM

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
