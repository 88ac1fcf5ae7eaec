#!/usr/bin/env bash
# The top ribbon's reveal leaves nothing of its earlier frames behind: after each of twenty
# reveals per desktop (ten per theme, each theme with a freshly started dock) settles, the
# see-through band above the card shows the desktop, the card its own colour and its shadow
# stays soft. Every reveal slides in, not only the first: its first frame on screen is not
# its end. In both themes, on a desktop with a compositor (openbox and xcompmgr, which paints
# the desktop grey 128) and on one without (see-through pixels read black there). Screenshots
# go to $OUT/screens.
#
#   reveal_frames_e2e.sh OSTAVEL_BINARY REPO_ROOT OUT_DIR
set -uo pipefail

ostavel=${1:?the ostavel program}
root=${2:?the repository}
out=${3:?a folder for the run}
source "$root/tests/desktop/desktop_checks.sh"
# openbox alone: nothing at the bottom edge, and the compositor is started and ended below.
tray_host=none compositor=none
source "$root/tests/desktop/dock_session.sh"
mkdir -p "$out/screens"

# One pin: the card is then narrower than the screen, with see-through room all around it.
printf '[\n  {"id": "p1", "label": "Shell", "kind": "app", "target": "/bin/true"}\n]' >"$APPDATA/ostavel/pins.json"

# The strip around the card: 700 x 96 pixels, the screen's column 960 at x 350.
screenshot() { import -window root -crop 700x96+610+0 +repage "PNG24:$out/screens/$1.png"; }
# Two "R,G,B" colours within 3 levels on each channel.
awk_near='function near(a, b,  x, y, i) { split(a, x, ","); split(b, y, ",");
    for (i = 1; i <= 3; i++) if (x[i] - y[i] > 3 || y[i] - x[i] > 3) return 0; return 1 }'
near() { awk -v a="$1" -v b="$2" "$awk_near"' BEGIN { exit !near(a, b) }'; }
# What a settled reveal must show, read from screenshot NAME; says what differs in $why.
#  - the two rows above the card, across the card's whole width: the desktop's colour (the
#    shadow's blur reaches the rows below them);
#  - the card's padding above the pill, in the screen's column 960: the card's colour;
#  - the row under the card's lower border: the soft shadow's colour there, not a hard line.
why=""
settled_clean() {  # settled_clean NAME BACKGROUND CARD SHADOW
    screenshot "$1"
    local band colour column card card_bottom shadow
    band=$(/usr/bin/convert "$out/screens/$1.png" -crop 700x2+0+0 -depth 8 txt:- |
        awk -F'[ ,:()]+' 'NR > 1 { print $3 "," $4 "," $5 }' | sort -u)
    column=$(/usr/bin/convert "$out/screens/$1.png" -crop 1x96+350+0 -depth 8 txt:- |
        awk -F'[ ,:()]+' 'NR > 1 { print $2, $3 "," $4 "," $5 }')
    for colour in $band; do
        near "$colour" "$2" || { why="$1: the band above the card holds $colour, not only the desktop's $2"; return 1; }
    done
    card=$(awk '$1 == 12 { print $2 }' <<<"$column")
    near "$card" "$3" || { why="$1: the card reads $card, expected $3"; return 1; }
    card_bottom=$(awk -v card="$3" "$awk_near"' near($2, card) { y = $1 } END { print y }' <<<"$column")
    shadow=$(awk -v y=$((card_bottom + 2)) '$1 == y { print $2 }' <<<"$column")
    near "$shadow" "$4" || { why="$1: under the card the shadow reads $shadow, expected $4"; return 1; }
}

reveals_in() {  # reveals_in DESKTOP THEME BACKGROUND CARD SHADOW COUNT
    local desktop=$1 theme=$2 background=$3 card=$4 shadow=$5 count=$6 i clean=0 slid=0 rows
    printf '{\n  "hideDelayMs": 300,\n  "theme": "%s"\n}' "$theme" >"$APPDATA/ostavel/settings.json"
    "$ostavel" >"$out/ostavel-$desktop-$theme.log" 2>&1 &
    app=$!
    check "$desktop, $theme: the dock window exists" eventually 10 find_dock
    sleep 1  # the page loads meanwhile
    for i in $(seq 1 "$count"); do
        xdotool mousemove 960 600
        eventually 5 dock_hidden || { echo "# reveal $i: the dock did not hide"; continue; }
        # Beside the card: on a busy machine WebKitGTK sometimes shows the tooltip of the button
        # that the pointer rests above on the first reveal after start.
        # How the screen's column 960 differs between the reveal's first frame and its end, read
        # once the column has stayed the same for half a second.
        rows=$(python3 "$root/scripts/dock-probe.py" slide 960 1500,0)
        eventually 5 dock_is 1920x96+0+0 || { echo "# reveal $i: the dock did not show"; continue; }
        if [ "$rows" -gt 0 ]; then
            slid=$((slid + 1))
        else
            echo "# reveal $i: its first frame on screen differs from its end in $rows rows"
        fi
        # The polling covers a busy machine only: a trail, once left, stays until the next size
        # change.
        if eventually 2 settled_clean "$desktop-$theme-$i" "$background" "$card" "$shadow"; then
            clean=$((clean + 1))
        else
            echo "# $why"
        fi
    done
    check "$desktop, $theme: all $count reveals settle without trails" test "$clean" = "$count"
    # A machine busy enough to miss a whole slide-in may see a reveal only once it has ended.
    check "$desktop, $theme: the reveals slide in ($slid of $count)" test "$slid" -ge $((count - 2))
    kill "$app"
    wait "$app" 2>/dev/null
    app=""
}

# The card's colour is rgba(255,255,255,0.92) in the light theme and rgba(20,26,31,0.9) in the
# dark one, over grey 128 with a compositor and premultiplied over black without. The shadow's
# figures were read from frames drawn whole (a fresh view); a hard line reads far darker.
xcompmgr >"$out/xcompmgr.log" 2>&1 &
compositor_pid=$!
extra_pids+=($compositor_pid)
sleep 0.5
reveals_in composited light 128,128,128 245,245,245 106,110,109 10
reveals_in composited dark 128,128,128 31,36,41 58,58,58 10
kill "$compositor_pid"
wait "$compositor_pid" 2>/dev/null
reveals_in plain light 0,0,0 235,235,235 3,7,6 10
reveals_in plain dark 0,0,0 18,23,28 0,0,0 10

echo "screenshots: $out/screens"
[ "$failures" -eq 0 ]
