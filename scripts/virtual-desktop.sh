#!/usr/bin/env bash
# A desktop for machines without a display: Xvfb, a window manager (openbox), a tray host
# (trayer, or tint2's tray) and a compositor (xcompmgr, so that transparent windows are
# see-through).
#
#   scripts/virtual-desktop.sh start STATE_DIR [trayer|tint2|none] [xcompmgr|none]
#                                                 starts it; prints DISPLAY=:N
#   scripts/virtual-desktop.sh stop STATE_DIR    stops everything it started
#
# Wine's tray icons need tint2: in trayer, Wine embeds an icon but never draws it, and the icon
# takes no clicks. A test that starts and stops a compositor itself, or wants nothing at the
# screen's edges, asks for neither a tray host nor a compositor.
set -euo pipefail

action=${1:?start or stop}
state=${2:?a folder for its state}
tray=${3:-trayer}
compositor=${4:-xcompmgr}
case $compositor in
xcompmgr | none) ;;
*)
    echo "unknown compositor: $compositor" >&2
    exit 2
    ;;
esac
mkdir -p "$state"

case $action in
start)
    # The server takes the first free number and tells which (-displayfd): two desktops started
    # at once, each looking for a free number itself, could both pick the same one and share it.
    rm -f "$state/number"
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$state/number" >"$state/xvfb.log" 2>&1 &
    echo $! >"$state/pids"
    for _ in $(seq 100); do [ -s "$state/number" ] && break; sleep 0.05; done
    [ -s "$state/number" ] || { echo "Xvfb did not start" >&2; exit 1; }
    display=":$(tr -d '[:space:]' <"$state/number")"
    for _ in $(seq 100); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.05; done
    xdpyinfo -display "$display" >/dev/null 2>&1 || { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=$display
    openbox >"$state/openbox.log" 2>&1 &
    echo $! >>"$state/pids"
    if [ "$compositor" = xcompmgr ]; then
        xcompmgr >"$state/xcompmgr.log" 2>&1 &
        echo $! >>"$state/pids"
    fi
    case $tray in
    trayer)
        trayer --edge bottom --align right --widthtype request --height 32 --transparent false --tint 0x303030 \
            >"$state/trayer.log" 2>&1 &
        ;;
    tint2)
        # A bottom panel holding nothing but the tray.
        printf '%s\n' 'panel_items = S' 'panel_position = bottom right horizontal' 'panel_size = 100% 32' \
            'systray_padding = 2 2 4' 'systray_icon_size = 24' 'wm_menu = 0' >"$state/tint2rc"
        tint2 -c "$state/tint2rc" >"$state/tint2.log" 2>&1 &
        ;;
    none) ;;
    *)
        echo "unknown tray host: $tray" >&2
        exit 2
        ;;
    esac
    [ "$tray" = none ] || echo $! >>"$state/pids"
    # openbox owns the screen once it answers for _NET_SUPPORTING_WM_CHECK.
    for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.05; done
    echo "$display" >"$state/display"
    echo "DISPLAY=$display"
    ;;
stop)
    if [ -f "$state/pids" ]; then
        tac "$state/pids" | while read -r pid; do kill "$pid" 2>/dev/null || true; done
        rm -f "$state/pids"
    fi
    ;;
*)
    echo "usage: $0 start|stop STATE_DIR" >&2
    exit 2
    ;;
esac
