#!/usr/bin/env bash
# ostavel.exe built with WebView2, under Wine, which has no WebView2 Runtime: the program must
# stop at start-up the way it does for a user without the runtime. It shows a message box
# titled "Ostavel" and waits for it, writes the reason on standard error, exits non-zero once
# the box is dismissed, leaves no tray icon and the data files as they were, and holds the
# single-instance lock no longer: a second start goes through the same steps instead of
# handing over to a copy that is gone. Screenshots go to $OUT/screens.
#
#   wine_missing_runtime.sh WINE OSTAVEL_EXE REPO_ROOT OUT_DIR
set -uo pipefail

wine=${1:?the wine program}
exe=${2:?ostavel.exe built with WebView2}
root=${3:?the repository}
out=${4:?a folder for the run}
rm -rf "$out"
mkdir -p "$out/screens"

source "$root/tests/desktop/desktop_checks.sh"
source "$root/tests/desktop/wine_session.sh"

open_wine_desktop "$out" || { echo "not ok - virtual desktop"; exit 1; }
finish() {
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null
    close_wine_desktop "$out"
}
trap finish EXIT

start_wine
"$wine" winecfg /v win10 </dev/null >/dev/null 2>&1
data=$(seed_wine_data "$out" "$(printf '{\n  "edge": "left"\n}')")

# The message box: a window of the program that is shown (the dock window exists too, hidden).
box=""
find_box() {
    local w
    box=""
    for w in $(xdotool search --onlyvisible --classname '^ostavel\.exe$' 2>/dev/null); do
        [ -n "$(xdotool getwindowname "$w" 2>/dev/null)" ] && { box=$w; return 0; }
    done
    return 1
}
box_gone() { ! find_box; }
running() { kill -0 "$app" 2>/dev/null; }
ended() { ! running; }
reason='[ostavel] error while running the application: the Microsoft Edge WebView2 Runtime is not installed'

meet_missing_runtime() {  # meet_missing_runtime NAME: one start, through to its exit
    local name=$1 status
    "$wine" "$exe" </dev/null >"$out/$name.out" 2>"$out/$name.err" &
    app=$!
    check "$name: a message box is shown" eventually 60 find_box
    check "$name: titled Ostavel" test "$(xdotool getwindowname "$box" 2>/dev/null)" = Ostavel
    import -window root "$out/screens/$name.png"
    sleep 1
    check "$name: the program waits while the box is shown" running
    check "$name: no tray icon is shown" tray_icons_are 0
    check "$name: the reason is on standard error" grep -qF "$reason" "$out/$name.err"
    xdotool windowactivate --sync "$box" key Return
    if eventually 10 ended; then
        wait "$app"
        status=$?
    else
        status="still running"
    fi
    app=""
    check "$name: dismissing the box ends the program with a non-zero status ($status)" \
        test "$status" != 0 -a "$status" != "still running"
    check "$name: the box is gone" eventually 5 box_gone
    check "$name: no tray icon is left" tray_icons_are 0
    check "$name: the pins are as they were" cmp -s "$out/pins.before" "$data/pins.json"
    check "$name: the settings are as they were" cmp -s "$out/settings.before" "$data/settings.json"
}

meet_missing_runtime first-start
meet_missing_runtime second-start

echo "screenshots: $out/screens"
exit $((failures > 0))
