#!/usr/bin/env bash
# Measures the running dock on a virtual desktop and prints the figures: start-up times, idle
# CPU while hidden, reveal latency and memory.
#
#   scripts/measure-dock.sh [IDLE_SECONDS]   (default 60; run after scripts/run.sh or test.sh built it)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
ostavel=$root/build/bin/ostavel
idle_seconds=${1:-60}
[ -x "$ostavel" ] || { echo "build the program first (scripts/test.sh or scripts/run.sh)" >&2; exit 1; }

work=$(mktemp -d)
mkdir -p "$work/appdata/ostavel" "$work/runtime" "$work/home"
chmod 700 "$work/runtime"
printf '[]' >"$work/appdata/ostavel/pins.json"
"$root/scripts/virtual-desktop.sh" start "$work/desktop" >/dev/null
export DISPLAY
DISPLAY=$(cat "$work/desktop/display")
export HOME="$work/home" APPDATA="$work/appdata" XDG_RUNTIME_DIR="$work/runtime"
app=""
trap '[ -n "$app" ] && kill $app 2>/dev/null; "$root/scripts/virtual-desktop.sh" stop "$work/desktop"; rm -rf "$work"' EXIT

now_ms() { date +%s%3N; }
dock_window() {
    local w
    for w in $(xdotool search --name '^Ostavel$' 2>/dev/null); do
        xprop -id "$w" WM_WINDOW_ROLE 2>/dev/null | grep -q '"main"' && { echo "$w"; return 0; }
    done
    return 1
}
tray_embedded() { xdotool search --onlyvisible --classname '^ostavel$' >/dev/null 2>&1; }
mapped() { xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }
# The program and its web processes.
processes() { echo "$app"; pgrep -P "$app" || true; }
cpu_ticks() {
    local total=0 pid
    for pid in $(processes); do
        [ -r "/proc/$pid/stat" ] && total=$((total + $(awk '{print $14 + $15}' "/proc/$pid/stat")))
    done
    echo $total
}
pss_kb() { awk '/^Pss:/{print $2}' "/proc/$1/smaps_rollup" 2>/dev/null || echo 0; }

xdotool mousemove 960 540
inotifywait -q -e open --format x "$work/appdata/ostavel/pins.json" >"$work/page-asked" 2>/dev/null &
watch=$!
sleep 0.2
start=$(now_ms)
"$ostavel" >"$work/ostavel.log" 2>&1 &
app=$!
until tray_embedded && dock_window >/dev/null; do sleep 0.005; done
ready=$(now_ms)
wait "$watch" || true
page=$(now_ms)  # the page's first call reads the pins
dock=$(dock_window)
echo "exec -> tray icon and hidden window: $((ready - start)) ms (target <= 350 ms)"
echo "exec -> page loaded (its first call):  $((page - start)) ms (target <= 1000 ms)"

sleep 2
before=$(cpu_ticks)
sleep "$idle_seconds"
after=$(cpu_ticks)
hz=$(getconf CLK_TCK)
awk -v t=$((after - before)) -v hz="$hz" -v s="$idle_seconds" \
    'BEGIN { printf "idle CPU, dock hidden, over %d s: %.3f %% of one core (target <= 0.05 %%)\n", s, 100 * t / hz / s }'

latencies=()
for _ in 1 2 3 4 5 6 7; do
    xdotool mousemove 960 540
    until ! mapped "$dock"; do sleep 0.01; done
    sleep 0.3
    t0=$(now_ms)
    # A relative move goes through XTEST like a real mouse (an absolute one warps the pointer,
    # which input listeners do not see); it stops at the screen's top edge.
    xdotool mousemove_relative -- 0 -2000
    until mapped "$dock"; do sleep 0.002; done
    latencies+=($(($(now_ms) - t0)))
    xdotool mousemove 960 540
    sleep 1.3
done
median=$(printf '%s\n' "${latencies[@]}" | sort -n | sed -n 4p)
echo "reveal latency (band -> mapped), median of 7: $median ms (reveal delay 350 ms; target <= 390 ms) [${latencies[*]}]"

host=$(pss_kb "$app")
total=0
for pid in $(processes); do total=$((total + $(pss_kb "$pid"))); done
echo "memory (Pss): host $((host / 1024)) MB (target <= 45 MB), all processes $((total / 1024)) MB (target <= 150 MB)"
