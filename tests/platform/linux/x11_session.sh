#!/usr/bin/env bash
# x11_session.sh start|stop DIR: a virtual X display with a window manager for the tests that
# need one. start picks a free display number, writes its name to DIR/display and waits until
# openbox manages it; stop ends both. Each build folder has its own DIR, hence its own display.
set -euo pipefail
action=$1
dir=$2

stop() {
    for name in openbox xvfb; do
        if [[ -f $dir/$name.pid ]]; then
            kill "$(cat "$dir/$name.pid")" 2>/dev/null || true
            rm -f "$dir/$name.pid"
        fi
    done
    rm -f "$dir/display"
}

case $action in
start)
    mkdir -p "$dir"
    stop
    # -displayfd lets the server take the first free number and tell us which.
    # Every stream redirected: CTest waits for whoever still holds its pipes.
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$dir/number" </dev/null >/dev/null \
        2>"$dir/xvfb.log" &
    echo $! >"$dir/xvfb.pid"
    for _ in $(seq 100); do [[ -s $dir/number ]] && break; sleep 0.05; done
    [[ -s $dir/number ]] || { echo "Xvfb did not start" >&2; cat "$dir/xvfb.log" >&2; exit 1; }
    display=":$(tr -d '[:space:]' <"$dir/number")"
    DISPLAY=$display openbox --sm-disable </dev/null >"$dir/openbox.log" 2>&1 &
    echo $! >"$dir/openbox.pid"
    for _ in $(seq 100); do
        DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.05
    done
    DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' ||
        { echo "openbox did not start" >&2; exit 1; }
    echo "$display" >"$dir/display"
    ;;
stop) stop ;;
*) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
