#!/usr/bin/env bash
# What the dock costs at rest, side by side with Plank (a native dock) on one virtual desktop
# (Xvfb 1920 x 1080, openbox, xcompmgr): runs the two interleaved, each on a private session
# bus with its reveal delay at 0 and a 300 ms hide delay, both on the top edge, and prints the
# median and range of every figure for both with their ratio.
#
#   scripts/measure-dock.sh           5 runs each, 60 s idle, 30 s of pointer motion (~20 min)
#   scripts/measure-dock.sh --short   1 run each with short phases: checks that it still works
#   scripts/measure-dock.sh --runs N  N runs each
#
# Run it after scripts/test.sh or scripts/run.sh built the program. It is not a test of the
# program's speed: the figures depend on the machine and on what else runs on it.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
probe=$root/scripts/dock-probe.py
strip=0,0,1920,100  # where both docks appear: the top edge
edge=960,0
away=960,540

processes_of() {  # the pid and all its descendants
    local pid child
    for pid in "$@"; do
        [ -d "/proc/$pid" ] || continue
        echo "$pid"
        for child in $(pgrep -P "$pid" || true); do processes_of "$child"; done
    done
}
# One line per thread of the given processes: "TID CPU_NS CONTEXT_SWITCHES".
thread_times() {
    local pid t tid
    for pid in "$@"; do
        for t in /proc/"$pid"/task/*; do
            tid=${t##*/}
            printf '%s %s %s\n' "$tid" "$(cut -d' ' -f1 "$t/schedstat" 2>/dev/null || echo 0)" \
                "$(awk '/ctxt_switches/{s += $2} END{print s + 0}' "$t/status" 2>/dev/null || echo 0)"
        done
    done
}
# What the threads spent between two thread_times listings: "CPU_NS CONTEXT_SWITCHES". A thread
# that ended in between counts from neither listing (its last part is lost, never negative); one
# that began counts whole.
thread_spent() {  # thread_spent BEFORE AFTER
    awk 'NR == FNR { cpu[$1] = $2; sw[$1] = $3; next }
         { c += $2 - cpu[$1]; s += $3 - sw[$1] }
         END { print c + 0, s + 0 }' <(echo "$1") <(echo "$2")
}
pss_kb() {
    local pid total=0
    for pid in "$@"; do total=$((total + $(awk '/^Pss:/{print $2}' "/proc/$pid/smaps_rollup" 2>/dev/null || echo 0))); done
    echo "$total"
}

# One run of one dock, inside its own session bus. Writes "name value" lines to OUT.
one_run() {  # one_run DOCK OUT IDLE MOTION REVEALS XSERVER_PID
    local dock=$1 out=$2 idle=$3 motion=$4 reveals=$5 xserver=$6
    local bus before_helpers command
    bus=$(pgrep -P "$PPID" -x dbus-daemon | head -n 1)
    case $dock in
    ostavel) command=("$root/build/bin/ostavel") ;;
    plank)
        local schema=net.launchpad.plank.dock.settings:/net/launchpad/plank/docks/dock1/
        gsettings set "$schema" hide-mode auto
        gsettings set "$schema" position top
        gsettings set "$schema" unhide-delay 0
        gsettings set "$schema" hide-delay 300
        command=(plank)
        ;;
    esac
    before_helpers=$(processes_of $(pgrep -P "$bus" || true) | sort)

    local started launched pid
    started=$(date +%s%3N)
    launched=$("$probe" launch "$strip" "$edge" "$out.log" -- "${command[@]}")
    read -r pid mapped painted <<<"$launched"
    printf 'mapped_ms %s\npainted_ms %s\n' "$mapped" "$painted" >>"$out"
    xdotool mousemove ${away/,/ }

    local own helpers all
    gather() {
        own=$(processes_of "$pid" | tr '\n' ' ')
        helpers=$(comm -13 <(echo "$before_helpers") <(processes_of $(pgrep -P "$bus" || true) | sort) | tr '\n' ' ')
        all="$own $helpers"
    }
    local settle_s=10
    [ "$idle" -ge 60 ] || settle_s=3
    local left=$((started + settle_s * 1000 - $(date +%s%3N)))
    [ "$left" -le 0 ] || sleep "$(awk -v ms="$left" 'BEGIN { print ms / 1000 }')"
    gather
    printf 'pss_own_mb %s\npss_all_mb %s\n' $(($(pss_kb $own) / 1024)) $(($(pss_kb $all) / 1024)) >>"$out"
    printf 'processes %s\n' "$(for p in $all; do tr -d '\n' <"/proc/$p/comm" 2>/dev/null; echo -n ' '; done)" >>"$out"

    sleep 2
    gather
    local before xbefore c s x
    before=$(thread_times $all) xbefore=$(thread_times "$xserver")
    sleep "$idle"
    read -r c s < <(thread_spent "$before" "$(thread_times $all)")
    read -r x _ < <(thread_spent "$xbefore" "$(thread_times "$xserver")")
    awk -v c="$c" -v s="$s" -v x="$x" -v t="$idle" 'BEGIN {
        printf "idle_cpu_pct %.4f\nwakeups_per_s %.2f\nxserver_idle_cpu_pct %.4f\n", c / t / 1e7, s / t, x / t / 1e7 }' >>"$out"

    gather
    before=$(thread_times $all)
    "$probe" move "$motion" 100
    read -r c _ < <(thread_spent "$before" "$(thread_times $all)")
    awk -v c="$c" -v t="$motion" 'BEGIN { printf "motion_cpu_pct %.4f\n", c / t / 1e7 }' >>"$out"

    "$probe" reveal "$strip" "$away" "$edge" "$reveals" | sed 's/^/reveal_ms /' >>"$out"

    gather
    kill $all 2>/dev/null || true
}

if [ "${1:-}" = --one-run ]; then
    shift
    one_run "$@"
    exit 0
fi

runs=5 idle=60 motion=30 reveals=5 short=no
case ${1:-} in
--short) runs=1 idle=3 motion=2 reveals=2 short=yes ;;
--runs) runs=${2:?how many runs} ;;
"") ;;
*)
    echo "usage: $0 [--short | --runs N]" >&2
    exit 2
    ;;
esac

ostavel=$root/build/bin/ostavel
[ -x "$ostavel" ] || { echo "build the program first (scripts/test.sh or scripts/run.sh)" >&2; exit 1; }
"$root/scripts/install-deps.sh" >/dev/null

work=$(mktemp -d)
trap '"$root/scripts/virtual-desktop.sh" stop "$work/desktop" >/dev/null 2>&1; rm -rf "$work"' EXIT
"$root/scripts/virtual-desktop.sh" start "$work/desktop" >/dev/null
export DISPLAY
DISPLAY=$(cat "$work/desktop/display")
xserver=$(head -n 1 "$work/desktop/pids")

# Each dock keeps its home across its runs, as it would on a desktop; Ostavel has one pin.
for dock in ostavel plank; do mkdir -p "$work/$dock/home" "$work/$dock/runtime"; done
chmod 700 "$work/ostavel/runtime" "$work/plank/runtime"
mkdir -p "$work/ostavel/appdata/ostavel"
printf '[{"id": "p1", "label": "Files", "kind": "folder", "target": "%s"}]' "$work" \
    >"$work/ostavel/appdata/ostavel/pins.json"
printf '{"revealDelayMs": 0, "hideDelayMs": 300}' >"$work/ostavel/appdata/ostavel/settings.json"

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
for run in $(seq "$runs"); do
    order="ostavel plank"
    [ $((run % 2)) -eq 0 ] && order="plank ostavel"
    for dock in $order; do
        echo "run $run: $dock"
        HOME=$work/$dock/home XDG_RUNTIME_DIR=$work/$dock/runtime XDG_CONFIG_HOME=$work/$dock/home/.config \
            APPDATA=$work/$dock/appdata \
            dbus-run-session -- "$0" --one-run "$dock" "$work/$dock/result$run" "$idle" "$motion" "$reveals" "$xserver" \
            2>>"$work/$dock/bus.log"
        sleep 1
    done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
grep -h '^processes' "$work"/ostavel/result1 "$work"/plank/result1 | head -n 2 | sed 's/^/  /'

python3 - "$work" "$short" <<'EOF'
import statistics, sys
work, short = sys.argv[1], sys.argv[2] == "yes"
figures = [
    ("idle_cpu_pct", "idle CPU, hidden, pointer still (% of a core)", "<= 0.02", lambda o, p: o <= 0.02),
    ("wakeups_per_s", "wake-ups (context switches) per second at idle", "<= 1", lambda o, p: o <= 1),
    ("xserver_idle_cpu_pct", "X server CPU at idle (%)", "<= 0.005", lambda o, p: o <= 0.005),
    ("motion_cpu_pct", "CPU while the pointer moves mid-screen (%)", "<= 0.1", lambda o, p: o <= 0.1),
    ("pss_all_mb", "Pss of all processes 10 s after start (MB)", "<= 110", lambda o, p: o <= 110),
    ("pss_own_mb", "  of which the dock's own processes (MB)", "", None),
    ("mapped_ms", "exec -> window mapped, cursor on the edge (ms)", "<= 1.3x Plank", lambda o, p: o <= 1.3 * p),
    ("painted_ms", "exec -> first pixel painted (ms)", "<= 1.5x Plank", lambda o, p: o <= 1.5 * p),
    ("reveal_ms", "reveal: band entered -> first pixel, delay 0 (ms)", "<= 25", lambda o, p: o <= 25),
]
values = {}
for dock in ("ostavel", "plank"):
    import glob
    for path in sorted(glob.glob(f"{work}/{dock}/result*")):
        if path.endswith(".log"):
            continue
        for line in open(path):
            name, _, value = line.partition(" ")
            if name == "processes":
                continue
            number = float(value)
            if number >= 0:
                values.setdefault((dock, name), []).append(number)

def cell(samples):
    if not samples:
        return "missing"
    return f"{statistics.median(samples):.4g} [{min(samples):.4g}-{max(samples):.4g}]"

print(f"\n{'figure':52} {'Plank':>24} {'Ostavel':>24} {'ratio':>8}  target")
missing = 0
for key, title, target, meets in figures:
    p, o = values.get(("plank", key), []), values.get(("ostavel", key), [])
    missing += (not p) + (not o)
    ratio = f"{statistics.median(o) / statistics.median(p):.2f}x" if p and o and statistics.median(p) > 0 else "-"
    verdict = ""
    if meets and p and o:
        verdict = "met" if meets(statistics.median(o), statistics.median(p)) else "not met"
    print(f"{title:52} {cell(p):>24} {cell(o):>24} {ratio:>8}  {target} {verdict}")
if missing:
    print(f"{missing} figure(s) missing: see the logs")
sys.exit(1 if missing else 0)
EOF
