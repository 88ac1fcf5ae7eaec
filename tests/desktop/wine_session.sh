# What the tests of the Windows program under Wine share, sourced after desktop_checks.sh with
# `wine` (the wine program) and `root` (the repository) set: a virtual desktop whose tray is
# tint2's (in trayer Wine's icons stay blank and take no clicks), a Wine prefix of the test's
# own, and Wine's tray icons.

# Starts the virtual desktop in OUT/desktop and points Wine at OUT/prefix, with HOME in OUT/home.
open_wine_desktop() {  # open_wine_desktop OUT
    "$root/scripts/virtual-desktop.sh" start "$1/desktop" tint2 >/dev/null || return 1
    export DISPLAY HOME="$1/home" WINEPREFIX="$1/prefix" WINEDEBUG=-all \
        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    DISPLAY=$(cat "$1/desktop/display")
    mkdir -p "$HOME" "$WINEPREFIX"
}
close_wine_desktop() {  # close_wine_desktop OUT
    wineserver -k 2>/dev/null
    "$root/scripts/virtual-desktop.sh" stop "$1/desktop"
}

# Wine's services start first and hold none of our output: ctest waits until its pipe closes.
# The program starts once Wine's explorer has joined the X tray and settled.
explorer_up() { xdotool search --classname '^explorer\.exe$' >/dev/null 2>&1; }
start_wine() {
    wineserver -p </dev/null >/dev/null 2>&1
    "$wine" wineboot -i </dev/null >/dev/null 2>&1
    eventually 30 explorer_up
    sleep 3
}

# The program's data folder: Wine gives it its own APPDATA, inside the prefix.
wine_data_folder() {
    local appdata
    appdata=$("$wine" cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')
    echo "$(winepath -u "$appdata" 2>/dev/null)/ostavel"
}

# Writes the data files the test starts with (one Notepad pin and the settings text given) and
# keeps copies in OUT to compare with at the end; prints the data folder.
seed_wine_data() {  # seed_wine_data OUT SETTINGS_JSON
    local data
    data=$(wine_data_folder)
    mkdir -p "$data"
    printf '[\n  {\n    "id": "p1",\n    "label": "Notepad",\n    "kind": "app",\n    "target": "C:\\\\windows\\\\notepad.exe"\n  }\n]' \
        >"$data/pins.json"
    printf '%s' "$2" >"$data/settings.json"
    cp "$data/pins.json" "$1/pins.before"
    cp "$data/settings.json" "$1/settings.before"
    echo "$data"
}

wine_tray='^explorer\.exe$'  # Wine's tray icons are windows of its explorer
# The icon's windows, and its tooltip while one shows: both are explorer's.
tray_icon_count() { xdotool search --onlyvisible --classname "$wine_tray" 2>/dev/null | wc -l; }
tray_icons_are() { [ "$(tray_icon_count)" -eq "$1" ]; }  # tray_icons_are N
