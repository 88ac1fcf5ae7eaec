#!/usr/bin/env bash
# The running dock's instance channel end to end on a virtual desktop: silent connections do
# not hold up the dock or a second start, unreadable requests do not end it, ostavel-cmd's
# commands act on the running dock and the page follows them, the hide check follows where the
# window really is, and a burst of commands beside silent connections is answered whole.
#
#   instance_channel_e2e.sh OSTAVEL_BINARY OSTAVEL_CMD REPO_ROOT OUT_DIR
set -uo pipefail

ostavel=${1:?the ostavel program}
cmd=${2:?the ostavel-cmd program}
root=${3:?the repository}
out=${4:?a folder for the run}
source "$root/tests/desktop/desktop_checks.sh"
source "$root/tests/desktop/dock_session.sh"
mkdir -p "$out/screens"
# Runs COMMAND and fails when it took longer than MILLISECONDS.
within_ms() {  # within_ms MILLISECONDS COMMAND...
    local limit=$1
    shift
    local begun=$(date +%s%N)
    "$@" >/dev/null || return 1
    [ $((($(date +%s%N) - begun) / 1000000)) -le "$limit" ]
}

printf '{\n  "hideDelayMs": 1000\n}' >"$APPDATA/ostavel/settings.json"
printf '[\n  {\n    "id": "p1",\n    "label": "Shell",\n    "kind": "app",\n    "target": "/bin/sh"\n  }\n]' >"$APPDATA/ostavel/pins.json"

start_dock
sleep 1

# Seven connections that never say anything, held open.
python3 - "$out/runtime/com.veldor.ostavel.sock" "$out/silent" <<'PY' &
import socket, sys, time
held = []
for _ in range(7):
    s = socket.socket(socket.AF_UNIX)
    s.connect(sys.argv[1])
    held.append(s)
open(sys.argv[2], "w").write("connected\n")
# Report how many the dock closed within its deadline.
time.sleep(4)
closed = 0
for s in held:
    s.setblocking(False)
    try:
        closed += s.recv(1) == b""
    except BlockingIOError:
        pass
open(sys.argv[2], "a").write("closed %d\n" % closed)
time.sleep(30)
PY
extra_pids+=($!)
check "seven silent connections are open" eventually 15 test -s "$out/silent"
check "ostavel-cmd is answered at once beside them" within_ms 1500 "$cmd" settings_get
"$ostavel" >"$out/second.log" 2>&1
check "a second start exits with 0" test $? -eq 0
check "and reveals the running copy's dock" eventually 3 dock_shown
check "one copy runs" test "$(pgrep -c -f "^$ostavel")" -eq 1
check "the silent connections are dropped after their deadline" eventually 8 grep -q "closed 7" "$out/silent"
xdotool mousemove 960 700
check "the dock hides again" eventually 5 dock_hidden

# Requests the dock cannot read, and a connection that closes before it says anything: each is
# answered or dropped, and the dock is still there to answer once all their deadlines have passed.
# Prints the dock's reply to each REQUEST, one a line; with none, connects and leaves unheard.
ask_dock() {  # ask_dock [REQUEST...]
    python3 - "$out/runtime/com.veldor.ostavel.sock" "$@" <<'PY'
import socket, sys, time
def connected():
    s = socket.socket(socket.AF_UNIX)
    s.settimeout(5)
    s.connect(sys.argv[1])
    return s
for request in sys.argv[2:]:
    s = connected()
    s.sendall(request.encode())
    s.shutdown(socket.SHUT_WR)
    reply = b""
    while chunk := s.recv(65536):
        reply += chunk
    print(reply.decode())
if len(sys.argv) == 2:
    leaving = connected()
    time.sleep(0.5)
    leaving.close()
PY
}
unreadable='{"ok":false,"payload":"unreadable request"}'
check "unreadable requests are answered as such" \
    test "$(ask_dock garbage '' '{"cmd":"pins_list"}' | paste -sd ' ')" = "$unreadable $unreadable $unreadable"
check "a connection may leave unheard" ask_dock
sleep 3
check "the dock outlives their deadlines" kill -0 "$app"
check "and answers its socket after them" \
    grep -q '^{"ok":true,"payload":"{' <<<"$(ask_dock '{"cmd":"settings_get","args":"{}"}')"

# Commands go to the running dock: its settings change and the dock commands move it.
check "settings_set through the dock answers null" test "$("$cmd" settings_set '{"settings":{"edge":"right","hideDelayMs":2000}}')" = null
check "the dock wrote the change" grep -q '"edge": "right"' "$APPDATA/ostavel/settings.json"
xdotool mousemove 1800 500  # where the right strip comes: the dock stays while the commands below run
check "dock_set_expanded reveals the real dock on the right edge" \
    sh -c "'$cmd' dock_set_expanded '{\"expanded\":true}' >/dev/null"
check "at 200x1080+1720+0" eventually 5 dock_is 200x1080+1720+0
check "the dock's own settings say right" sh -c "'$cmd' settings_get | grep -q '\"edge\":\"right\"'"
check "--direct runs without the dock" sh -c "'$cmd' --direct settings_get | grep -q '\"edge\":\"right\"'"

# A window manager puts the window elsewhere than asked: the hide check follows the real one.
# The pointer follows the window at once, to a place inside the real window only.
xdotool windowmove "$dock" 0 0 mousemove 100 500
check "the window sits where it was moved" eventually 10 dock_is 200x1080+0+0
sleep 3  # longer than the hide delay
check "the cursor over the real window keeps the dock" dock_shown
xdotool mousemove 1800 500  # inside the asked-for window only
check "leaving the real window hides it" eventually 8 dock_hidden

# The page follows what ostavel-cmd changed: after the edge is set from outside it draws a side
# ribbon down the strip (with one pin, about 190 rows long; the top ribbon, clipped, would be at
# most 96), and it draws a pin added from outside.
xdotool mousemove 100 500  # where the left strip comes, away from every edge
import -window root "$out/screens/hidden.png"
check "settings_set to the left edge through the dock" \
    test "$("$cmd" settings_set '{"settings":{"edge":"left","hideDelayMs":1000}}')" = null
"$cmd" dock_set_expanded '{"expanded":true}' >/dev/null
check "the dock shows at the left edge" eventually 5 dock_is 200x1080+0+0
# What the page draws comes when a loaded machine gets to it, and slides in: screenshots are taken
# until two in a row agree and differ from BEFORE (default: the hidden dock), for 10 s at most;
# then $rows is how many rows of REGION changed since the hidden dock.
rows=0
settled_rows() {  # settled_rows NAME REGION [BEFORE]
    local shot="$out/screens/$1.png" previous="$out/screens/$1-previous.png" deadline=$((SECONDS + 10))
    local before="$out/screens/${3:-hidden}.png"
    import -window root "$shot"
    while [ $SECONDS -lt $deadline ]; do
        sleep 0.2
        mv "$shot" "$previous"
        import -window root "$shot"
        [ "$(rows_changed "$previous" "$shot" "$2")" -eq 0 ] && [ "$(rows_changed "$before" "$shot" "$2")" -gt 0 ] && break
    done
    rm -f "$previous"
    rows=$(rows_changed "$out/screens/hidden.png" "$shot" "$2")
}
settled_rows outside-left 200x1080+0+0
drawn=$rows
check "the page draws a side ribbon down the left strip ($drawn rows)" test "$drawn" -gt 150
check "pins_add through the dock" sh -c "'$cmd' pins_add '{\"target\":\"$out/home\"}' >/dev/null"
# A pill is about 30 rows long; the side ribbon grows at both ends, half of it each way: from
# about 220 rows to about 255. Compared with a length rather than with the one-pin picture,
# because WebKitGTK 2.50 may leave streaks of the slide-in there (it blends each update of a
# see-through page over the last), which can lengthen that picture by 80 rows.
settled_rows outside-pinned 200x1080+0+0 outside-left
check "the page draws the added pin: the ribbon grew ($drawn to $rows rows)" test "$rows" -ge 240
# A panel from outside opens and closes through the page: the window takes the panel thickness
# only once the page has drawn the settings panel and asked for it.
check "dock_set_panel open through the dock" sh -c "'$cmd' dock_set_panel '{\"open\":true}' >/dev/null"
check "the page opens its settings panel and widens the strip" eventually 5 dock_is 560x1080+0+0
settled_rows outside-panel 300x1080+220+0
check "the panel is drawn beside the ribbon ($rows rows)" test "$rows" -gt 200
check "dock_set_panel closed through the dock" sh -c "'$cmd' dock_set_panel '{\"open\":false}' >/dev/null"
check "the page closes it and the strip narrows again" eventually 5 dock_is 200x1080+0+0
echo "screenshots: $out/screens"

# A script's burst: 200 adds, 50 at a time, while 16 connections that say nothing are held open.
# Every add is answered by the dock, none refused or reset, and every pin is in the file.
python3 - "$out/runtime/com.veldor.ostavel.sock" "$out/held" <<'PY' &
import socket, sys, time
held = []
for _ in range(16):
    s = socket.socket(socket.AF_UNIX)
    s.connect(sys.argv[1])
    held.append(s)
open(sys.argv[2], "w").write("connected\n")
time.sleep(30)
PY
holder=$!
check "sixteen silent connections are open" eventually 15 test -s "$out/held"
seq 1 200 | xargs -P 50 -I N sh -c "'$cmd' pins_add '{\"target\":\"/burst/N.txt\"}' >/dev/null 2>>'$out/burst.err' ||
                                     echo N >>'$out/burst.failed'"
kill "$holder" 2>/dev/null
check "no add of the burst failed" test ! -e "$out/burst.failed"
[ -e "$out/burst.failed" ] && head -3 "$out/burst.err"
check "every add of the burst is pinned" \
    test "$(grep -o '"/burst/[0-9]*\.txt"' "$APPDATA/ostavel/pins.json" | sort -u | wc -l)" -eq 200

kill "$app"
wait "$app" 2>/dev/null
app=""
exit $((failures > 0))
