# The dock on a virtual X desktop for the tests that change the desktop around it, sourced after
# desktop_checks.sh with $ostavel, $root and $out set: the desktop, the dock's own folders, a
# hide delay long enough for a loaded machine, and everything ended on exit. start_dock starts
# the dock and sets $app to its pid; a test that ends it itself empties $app. A test may set
# $tray_host and $compositor first to ask for another desktop (scripts/virtual-desktop.sh).

rm -rf "$out"
mkdir -p "$out/home" "$out/appdata/ostavel" "$out/runtime"
chmod 700 "$out/runtime"

"$root/scripts/virtual-desktop.sh" start "$out/desktop" "${tray_host:-trayer}" "${compositor:-xcompmgr}" >/dev/null ||
    { echo "not ok - virtual desktop"; exit 1; }
app=""
extra_pids=()  # what the test started besides the dock
end_session() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    local pid
    for pid in "${extra_pids[@]}"; do kill "$pid" 2>/dev/null; done
    "$root/scripts/virtual-desktop.sh" stop "$out/desktop"
}
trap end_session EXIT
export DISPLAY
DISPLAY=$(cat "$out/desktop/display")
export HOME="$out/home" APPDATA="$out/appdata" XDG_RUNTIME_DIR="$out/runtime" XDG_CONFIG_HOME="$out/home/.config"
unset DBUS_SESSION_BUS_ADDRESS
printf '{\n  "hideDelayMs": 2000\n}' >"$APPDATA/ostavel/settings.json"

# With OSTAVEL_TRACE_STARTUP=1 in its environment the dock traces each load of its page.
page_loads() { grep -c 'startup page-loaded' "$out/ostavel.log"; }
loaded_times() { [ "$(page_loads)" -ge "$1" ]; }
page_process() {  # page_process NAME: the pid of the dock's WebKit process of that name
    pgrep -P "$app" -f "$1" | head -n 1
}

start_dock() {
    "$ostavel" >"$out/ostavel.log" 2>&1 &
    app=$!
    check "the dock window exists" eventually 10 find_dock
}
