#!/usr/bin/env bash
# What the dock costs at rest, side by side with Plank (a native dock) on one virtual desktop
# (Xvfb 1920 x 1080, openbox, xcompmgr): runs the two interleaved, each on a private session
# bus with its reveal delay at 0 and a 300 ms hide delay, both on the top edge, and prints the
# median and range of every figure for both with their ratio. Each run starts the dock twice:
# once with the pointer on the edge (the start-up figures, idle, motion and later reveals), once
# with the pointer away, to time the first reveal after start.
#
#   scripts/measure-dock.sh           5 runs each, 60 s idle, 30 s of pointer motion (~25 min)
#   scripts/measure-dock.sh --short   1 run each with short phases: checks that it still works
#   scripts/measure-dock.sh --runs N  N runs each
#   scripts/measure-dock.sh --uptime [CYCLES COMMANDS]
#       Ostavel alone, as over weeks: CYCLES reveal/hide cycles (10000) and COMMANDS commands
#       through ostavel-cmd (100000) at the same time; compares the resident memory, open
#       files and threads of every dock process at the end with what they were after the
#       first tenth of both; then what one change of theme leaves in the page's process.
#
# Run it after scripts/test.sh or scripts/run.sh built the program. It is not a test of the
# program's speed: the figures depend on the machine and on what else runs on it.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
probe=$root/scripts/dock-probe.py
ostavel=$root/build/bin/ostavel
ostavel_cmd=$root/build/bin/ostavel-cmd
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
smaps_kb() {  # smaps_kb FIELD PID...: the sum of one smaps_rollup field over the processes
    local field=$1 pid total=0
    shift
    for pid in "$@"; do
        total=$((total + $(awk -v f="$field:" '$1 == f {print $2}' "/proc/$pid/smaps_rollup" 2>/dev/null || echo 0)))
    done
    echo "$total"
}

# One run of one dock, inside its own session bus. Writes "name value" lines to OUT.
one_run() {  # one_run DOCK OUT IDLE MOTION REVEALS XSERVER_PID
    local dock=$1 out=$2 idle=$3 motion=$4 reveals=$5 xserver=$6
    local bus before_helpers command
    bus=$(pgrep -P "$PPID" -x dbus-daemon | head -n 1)
    case $dock in
    ostavel) command=(env OSTAVEL_TRACE_STARTUP=1 "$ostavel") ;;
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
    read -r pid mapped painted settled <<<"$launched"
    printf 'mapped_ms %s\npainted_ms %s\nsettled_ms %s\n' "$mapped" "$painted" "$settled" >>"$out"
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
    printf 'pss_own_mb %s\npss_all_mb %s\ndirty_all_mb %s\n' $(($(smaps_kb Pss $own) / 1024)) \
        $(($(smaps_kb Pss $all) / 1024)) $(($(smaps_kb Private_Dirty $all) / 1024)) >>"$out"
    "$root/scripts/dock-memory.py" $all >"$out.memory"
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
    sleep 1

    # Again, with the pointer away: the first reveal once the dock has had time to start (the
    # page loaded, for Ostavel, which says so in its start-up trace).
    before_helpers=$(processes_of $(pgrep -P "$bus" || true) | sort)
    pid=$("$probe" start "$away" "$out.first.log" -- "${command[@]}")
    sleep 3
    for _ in $(seq 170); do
        [ "$dock" != ostavel ] || grep -q 'startup page-loaded' "$out.first.log" && break
        sleep 0.1
    done
    sleep 2
    "$probe" reveal "$strip" "$away" "$edge" 1 | sed 's/^/first_reveal_ms /' >>"$out"
    gather
    kill $all 2>/dev/null || true
}

# What each process of the tree under PID holds: "PID NAME RSS_KB OPEN_FILES THREADS". GLib's
# pool threads ("pool", "pool-NAME") are not counted: they start for a burst of work and end
# after a few idle seconds, so their count says when the last burst was, not what was kept.
holdings() {
    local p
    for p in $(processes_of "$1"); do
        printf '%s %s %s %s %s\n' "$p" "$(cat "/proc/$p/comm")" "$(awk '/^VmRSS:/{print $2}' "/proc/$p/status")" \
            "$(ls "/proc/$p/fd" | wc -l)" "$(cat /proc/"$p"/task/*/comm | grep -cv '^pool')"
    done
}
# COUNT commands through ostavel-cmd, as a user's scripts would send them: mostly reads, every
# tenth a change of the pin (renamed back and forth, which the page is told of and redraws),
# every tenth one that fails. Prints how many ended otherwise than expected; their messages go
# to standard error.
command_loop() {  # command_loop COUNT PINS_FOLDER
    local i wrong=0 label
    for i in $(seq "$1"); do
        case $((i % 10)) in
        0)
            label=Files
            [ $((i % 20)) -eq 0 ] && label="Files 2"
            "$ostavel_cmd" pins_update "{\"pin\":{\"id\":\"p1\",\"label\":\"$label\",\"kind\":\"folder\",\"target\":\"$2\"}}" \
                >/dev/null || wrong=$((wrong + 1))
            ;;
        5) "$ostavel_cmd" pin_launch '{"id":"no-such-pin"}' >/dev/null 2>&1 && wrong=$((wrong + 1)) ;;
        [1-4]) "$ostavel_cmd" pins_list >/dev/null || wrong=$((wrong + 1)) ;;
        *) "$ostavel_cmd" settings_get >/dev/null || wrong=$((wrong + 1)) ;;
        esac
    done
    echo "$wrong"
}
# What the page's process keeps per change of theme, on WebKitGTK: COUNT changes between light
# and dark, then the growth of its resident memory per change.
theme_cost() {  # theme_cost PID COUNT
    local web before i theme
    web=$(pgrep -P "$1" -f WebKitWebProcess | head -n 1)
    before=$(awk '/^VmRSS:/{print $2}' "/proc/$web/status")
    for i in $(seq "$2"); do
        theme=dark
        [ $((i % 2)) -eq 0 ] && theme=light
        "$ostavel_cmd" settings_set "{\"settings\":{\"theme\":\"$theme\"}}" >/dev/null
        sleep 0.05
    done
    sleep 3
    echo "theme changes: $2, the page's process grew $(awk -v a="$before" -v n="$2" '/^VmRSS:/{printf "%.0f", ($2 - a) / n}' "/proc/$web/status") kB per change"
}
# Runs inside the dock's session bus: the dock, then CYCLES reveal/hide cycles and COMMANDS
# commands at once, in a first tenth and the rest.
uptime_run() {  # uptime_run OUT CYCLES COMMANDS PINS_FOLDER
    local out=$1 cycles=$2 commands=$3 pins_folder=$4 pid phase wrong
    pid=$("$probe" start "$away" "$out.log" -- env OSTAVEL_TRACE_STARTUP=1 "$ostavel")
    for _ in $(seq 200); do grep -q 'startup page-loaded' "$out.log" && break; sleep 0.1; done
    sleep 2
    for phase in first rest; do
        local n=$((cycles / 10)) m=$((commands / 10))
        [ "$phase" = first ] || n=$((cycles - n)) m=$((commands - m))
        # Four senders at once, as several scripts of a user's would be.
        local loops=() sender begun=$SECONDS
        for sender in 1 2 3 4; do
            command_loop $(((m + 4 - sender) / 4)) "$pins_folder" >"$out.$phase.wrong$sender" 2>>"$out.$phase.errors" &
            loops+=($!)
        done
        echo "$phase: $("$probe" cycle "$pid" "$away" "$edge" "$n") (cycles, seconds)"
        wait "${loops[@]}"
        echo "$phase: $m commands in $((SECONDS - begun)) s, $(cat "$out.$phase".wrong* | awk '{s += $1} END {print s}') ended otherwise than expected"
        [ ! -s "$out.$phase.errors" ] || sort "$out.$phase.errors" | uniq -c | sort -rn | head -n 5 | sed "s/^/$phase: /"
        sleep 3
        holdings "$pid" >"$out.$phase"
    done
    theme_cost "$pid" 200
    kill $(processes_of "$pid") 2>/dev/null || true
}

if [ "${1:-}" = --one-run ]; then
    shift
    one_run "$@"
    exit 0
fi
if [ "${1:-}" = --uptime-run ]; then
    shift
    uptime_run "$@"
    exit 0
fi

runs=5 idle=60 motion=30 reveals=20 short=no
case ${1:-} in
--short) runs=1 idle=3 motion=2 reveals=2 short=yes ;;
--runs) runs=${2:?how many runs} ;;
--uptime) uptime=(${2:-10000} ${3:-100000}) ;;
"") ;;
*)
    echo "usage: $0 [--short | --runs N | --uptime [CYCLES COMMANDS]]" >&2
    exit 2
    ;;
esac

[ -x "$ostavel" ] || { echo "build the program first (scripts/test.sh or scripts/run.sh)" >&2; exit 1; }
"$root/scripts/install-deps.sh" >/dev/null

work=$(mktemp -d)
# The logs stay when something failed, for a look at what.
trap 'status=$?; "$root/scripts/virtual-desktop.sh" stop "$work/desktop" >/dev/null 2>&1
      if [ "$status" -eq 0 ]; then rm -rf "$work"; else echo "failed: the logs are in $work" >&2; fi' EXIT
"$root/scripts/virtual-desktop.sh" start "$work/desktop" >/dev/null
export DISPLAY
DISPLAY=$(cat "$work/desktop/display")
xserver=$(head -n 1 "$work/desktop/pids")

# Each dock keeps its home across its runs, as it would on a desktop; Ostavel has one pin.
if [ -n "${uptime:-}" ]; then
    mkdir -p "$work/uptime/home" "$work/uptime/runtime" "$work/uptime/appdata/ostavel"
    chmod 700 "$work/uptime/runtime"
    printf '[{"id": "p1", "label": "Files", "kind": "folder", "target": "%s"}]' "$work" \
        >"$work/uptime/appdata/ostavel/pins.json"
    # No delays: each cycle takes as long as the dock takes to follow.
    printf '{"revealDelayMs": 0, "hideDelayMs": 0}' >"$work/uptime/appdata/ostavel/settings.json"
    echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
    HOME=$work/uptime/home XDG_RUNTIME_DIR=$work/uptime/runtime XDG_CONFIG_HOME=$work/uptime/home/.config \
        APPDATA=$work/uptime/appdata \
        dbus-run-session -- "$0" --uptime-run "$work/uptime/result" "${uptime[@]}" "$work" 2>>"$work/uptime/bus.log"
    echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
    # Within 5 % of the first tenth's figures, and no thread more.
    awk 'NR == FNR { rss[$2] = $3; fd[$2] = $4; th[$2] = $5; next }
         { verdict = ($2 in rss) && $3 <= rss[$2] * 1.05 && $4 <= fd[$2] * 1.05 && $5 <= th[$2] ? "held" : "grew"
           if (verdict == "grew") grew = 1
           printf "%-22s RSS %7d -> %7d kB (%+.1f %%)  open files %4d -> %4d  threads %3d -> %3d  %s\n",
                  $2, rss[$2], $3, ($3 - rss[$2]) * 100 / (rss[$2] ? rss[$2] : 1), fd[$2], $4, th[$2], $5, verdict }
         END { exit grew }' "$work/uptime/result.first" "$work/uptime/result.rest"
    exit
fi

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
# (key, title, target, test, statistic): the statistic is the median of every sample of every
# run unless named; the range is over the runs' own figures.
figures = [
    ("idle_cpu_pct", "idle CPU, hidden, pointer still (% of a core)", "<= 0.01", lambda o, p: o <= 0.01, None),
    ("wakeups_per_s", "wake-ups (context switches) per second at idle", "<= 0.2", lambda o, p: o <= 0.2, None),
    ("xserver_idle_cpu_pct", "X server CPU at idle (%)", "<= 0.005", lambda o, p: o <= 0.005, None),
    ("motion_cpu_pct", "CPU while the pointer moves mid-screen (%)", "<= 0.1", lambda o, p: o <= 0.1, None),
    ("pss_all_mb", "Pss of all processes 10 s after start (MB)", "<= 150", lambda o, p: o <= 150, None),
    ("pss_own_mb", "  of which the dock's own processes (MB)", "", None, None),
    ("dirty_all_mb", "private dirty memory, all processes, 10 s (MB)", "<= 45", lambda o, p: o <= 45, None),
    ("mapped_ms", "exec -> window mapped, cursor on the edge (ms)", "<= 1.2x Plank", lambda o, p: o <= 1.2 * p, None),
    ("painted_ms", "exec -> first pixel painted (ms)", "<= 1.5x Plank", lambda o, p: o <= 1.5 * p, None),
    ("settled_ms", "exec -> picture settled (ms)", "<= 1.5x Plank", lambda o, p: o <= 1.5 * p, None),
    ("first_reveal_ms", "first reveal after start, delay 0 (ms)", "<= 50", lambda o, p: o <= 50, None),
    ("reveal_ms", "later reveals: band entered -> first pixel (ms)", "<= 25", lambda o, p: o <= 25, None),
    ("reveal_ms", "  95th percentile of the later reveals (ms)", "<= 40", lambda o, p: o <= 40, 95),
]
import glob, re
values = {}  # (dock, name) -> one list of samples per run
for dock in ("ostavel", "plank"):
    for path in sorted(glob.glob(f"{work}/{dock}/result*")):
        if not re.fullmatch(r"result\d+", path.rsplit("/", 1)[1]):
            continue
        run = {}
        for line in open(path):
            name, _, value = line.partition(" ")
            if name == "processes":
                continue
            number = float(value)
            if number >= 0:
                run.setdefault(name, []).append(number)
        for name, samples in run.items():
            values.setdefault((dock, name), []).append(samples)

def statistic(samples, percentile):
    if percentile is None:
        return statistics.median(samples)
    ordered = sorted(samples)
    return ordered[min(len(ordered) - 1, round(percentile / 100 * (len(ordered) - 1)))]

def figure(runs, percentile):
    """The figure over all samples, and its range over the runs' own figures."""
    if not runs:
        return None, "missing"
    overall = statistic([s for run in runs for s in run], percentile)
    per_run = [statistic(run, percentile) for run in runs]
    return overall, f"{overall:.4g} [{min(per_run):.4g}-{max(per_run):.4g}]"

print(f"\n{'figure':52} {'Plank':>24} {'Ostavel':>24} {'ratio':>8}  target")
missing = 0
for key, title, target, meets, percentile in figures:
    p, p_cell = figure(values.get(("plank", key), []), percentile)
    o, o_cell = figure(values.get(("ostavel", key), []), percentile)
    missing += (p is None) + (o is None)
    ratio = f"{o / p:.2f}x" if p and o is not None else "-"
    verdict = ""
    if meets and p is not None and o is not None:
        verdict = "met" if meets(o, p) else "not met"
    print(f"{title:52} {p_cell:>24} {o_cell:>24} {ratio:>8}  {target} {verdict}")

# Ostavel's own start-up steps, from its trace: the median over the runs, in ms after loading.
steps = {}
for path in sorted(glob.glob(f"{work}/ostavel/result*.log")):
    if re.search(r"result\d+\.log$", path):
        for step, ms in re.findall(r"^\[ostavel\] startup (\S+) ([\d.]+)$", open(path).read(), re.M):
            steps.setdefault(step, []).append(float(ms))
if steps:
    print("\nOstavel's start-up trace (ms after loading, median [range]):")
    for step, samples in sorted(steps.items(), key=lambda item: statistics.median(item[1])):
        print(f"  {step:28} {statistics.median(samples):8.1f} [{min(samples):.0f}-{max(samples):.0f}]")
last = sorted(glob.glob(f"{work}/ostavel/result*.memory"))
if last:
    print(f"\nOstavel's memory 10 s after start, last run (Pss, private dirty):")
    print(open(last[-1]).read().rstrip())
if missing:
    print(f"{missing} figure(s) missing: see the logs")
sys.exit(1 if missing else 0)
EOF
