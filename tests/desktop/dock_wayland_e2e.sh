#!/usr/bin/env bash
# The dock end to end in a Wayland session: a headless sway with Xwayland, the pointer played by
# a virtual pointer (a headless compositor has no input device). The dock is started with the
# session's WAYLAND_DISPLAY and DISPLAY, as a user's desktop would start it: it must pick X11
# itself, reveal at the top edge, launch a pin on a click and hide after the pointer left.
# sway refuses to run as root: as root the test runs sway and the dock as an unprivileged user,
# made here when missing. Screenshots go to $OUT/screens.
#
#   dock_wayland_e2e.sh OSTAVEL_BINARY VIRTUAL_POINTER_BINARY OUT_DIR
set -uo pipefail

ostavel=${1:?the ostavel program}
pointer_tool=${2:?the virtual pointer}
out=${3:?a folder for the run}
user=ostavel-e2e

as_user=()
if [ "$(id -u)" -eq 0 ]; then
    id "$user" >/dev/null 2>&1 || useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user" ||
        { echo "not ok - cannot make the user $user"; exit 1; }
    # setpriv starts the program itself (no process in between), so that its pid is the one to end.
    as_user=(setpriv --reuid="$user" --regid="$user" --init-groups)
fi

rm -rf "$out"
mkdir -p "$out/screens" "$out/home" "$out/appdata/ostavel" "$out/runtime" "$out/bin"
# The programs go where the user can surely read them.
cp "$ostavel" "$pointer_tool" "$out/bin/"
ostavel="$out/bin/$(basename "$ostavel")"
pointer_tool="$out/bin/$(basename "$pointer_tool")"
chmod 700 "$out/runtime"
[ ${#as_user[@]} -gt 0 ] && chown -R "$user" "$out"

source "$(dirname "${BASH_SOURCE[0]}")/desktop_checks.sh"

pids=()
session=(env HOME="$out/home" XDG_RUNTIME_DIR="$out/runtime" APPDATA="$out/appdata" XDG_CONFIG_HOME="$out/home/.config")
run() { "${as_user[@]}" "${session[@]}" "$@"; }
start() {  # start LOG COMMAND...: in the background, its pid kept to end it
    local log=$1
    shift
    "${as_user[@]}" "${session[@]}" "$@" <&0 >"$log" 2>&1 &  # <&0: a background job would read /dev/null
    pids+=($!)
}

cat >"$out/sway.config" <<'CONFIG'
xwayland enable
output HEADLESS-1 resolution 1920x1080 position 0 0
CONFIG

cleanup() {  # the dock first, sway last; Xwayland ends with sway
    exec 7>&- 2>/dev/null
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; done
    wait 2>/dev/null
}
trap cleanup EXIT

start "$out/sway.log" env WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$out/sway.config"
sway_socket() { ls "$out/runtime"/sway-ipc.*.sock 2>/dev/null | head -n 1; }
sway_up() { [ -n "$(sway_socket)" ]; }
check "sway starts headless" eventually 20 sway_up
[ -n "$(sway_socket)" ] || { cat "$out/sway.log"; exit 1; }
wayland_display=$(cd "$out/runtime" && ls wayland-* | grep -v lock | head -n 1)
session+=(SWAYSOCK="$(sway_socket)" WAYLAND_DISPLAY="$wayland_display")

# The session's X display: Xwayland starts with the first X client; ask the session for its name.
run swaymsg exec "echo \$DISPLAY > $out/display" >/dev/null
check "the session has an X display" eventually 10 test -s "$out/display"
session+=(DISPLAY="$(cat "$out/display")")

mkfifo "$out/pointer"
exec 7<>"$out/pointer"  # read and write: opening it does not wait for the other end
start "$out/pointer.log" "$pointer_tool" 1920 1080 <&7
pointer() { echo "$*" >&7; }

# One pin: a program that writes down that it ran.
recorder="$out/recorder.sh"
printf '#!/bin/sh\necho "ran $*" >> "%s/launched"\n' "$out" >"$recorder"
chmod 755 "$recorder"
printf '[\n  {\n    "id": "p1",\n    "label": "Recorder",\n    "kind": "app",\n    "target": "%s"\n  }\n]' "$recorder" \
    >"$out/appdata/ostavel/pins.json"
printf '{\n  "hideDelayMs": 2000\n}' >"$out/appdata/ostavel/settings.json"
[ ${#as_user[@]} -gt 0 ] && chown -R "$user" "$out"

pointer move 960 540
start "$out/ostavel.log" "$ostavel"

x_tool() { run "$@"; }
screenshot() { run grim "$out/screens/$1.png"; }
pixel() {  # pixel NAME X Y -> "R,G,B"
    /usr/bin/convert "$out/screens/$1.png" -format '%[fx:int(255*u.r)],%[fx:int(255*u.g)],%[fx:int(255*u.b)]' \
        -crop "1x1+$2+$3" info:
}

check "the dock window exists, on X11 through Xwayland" eventually 20 find_dock
sleep 2  # the page loads meanwhile
check "no dock is shown at start" dock_hidden
check "nothing was said on stderr about the edges" bash -c "! grep -q 'cannot be watched' '$out/ostavel.log'"
screenshot hidden
background=$(pixel hidden 960 40)

pointer move 960 0
check "resting on the top edge shows a 1920x96 strip at (0,0)" eventually 5 dock_is 1920x96+0+0
check "the ribbon is drawn" eventually 10 drawn_at revealed-top 960 30
sleep 0.3  # the rest of the slide-in, before a click aims at a pill

ribbon_left=$(/usr/bin/convert "$out/screens/revealed-top.png" -crop 1920x1+0+30 -depth 8 txt:- |
    awk -v bg="$background" 'NR > 1 { split($1, p, ","); gsub(/[()]/, "", $2); if ($2 != "") {
        split($2, c, ","); col = int(c[1]) "," int(c[2]) "," int(c[3]); if (col != bg) { print p[1] + 0; exit } } }')
pointer move $((ribbon_left + 60)) 30
sleep 0.1
# A jump from the band's window onto the dock's can land the jump's own length too far (Xwayland
# adds the jump's relative motion to the place it enters at: 884,30 became 808,60); the next
# motion puts the pointer right, as a hand's always follows.
pointer move $((ribbon_left + 61)) 31
sleep 0.3
pointer press
pointer release
check "a click on the pin starts its program" eventually 5 test -s "$out/launched"

pointer move 960 700
check "leaving the strip hides it after the hide delay" eventually 6 dock_hidden
pointer move 400 2
check "the top edge reveals it again" eventually 5 dock_is 1920x96+0+0
# Out of the band in one move, never over the ribbon: only the band's own window can tell the X
# server that the pointer left.
pointer move 400 700
check "leaving the edge band straight onto the desktop hides it after the hide delay" eventually 6 dock_hidden

echo "screenshots: $out/screens"
exit $((failures > 0))
