# What the desktop tests share, sourced by them: counted checks, polling, and finding the dock
# window and the XEmbed tray icon with the X tools. Needs DISPLAY set.

failures=0
check() {  # check NAME COMMAND...
    local name=$1
    shift
    if "$@"; then echo "ok - $name"; else echo "not ok - $name"; failures=$((failures + 1)); fi
}
# Polls COMMAND until it succeeds or SECONDS pass.
eventually() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.05
    done
}

# Runs an X tool; a test whose X display belongs to another user redefines it.
x_tool() { "$@"; }

dock=""
# The dock window, mapped or not: it exists from the start. GTK marks it with its role; a
# program under Wine has only its class to go by.
find_dock() {  # find_dock [PROPERTY VALUE]   default: WM_WINDOW_ROLE "main"
    local property=${1:-WM_WINDOW_ROLE} value=${2:-'"main"'} w
    for w in $(x_tool xdotool search --name '^Ostavel$' 2>/dev/null); do
        x_tool xprop -id "$w" "$property" 2>/dev/null | grep -qF "$value" && { dock=$w; return 0; }
    done
    return 1
}
dock_geometry() {  # WIDTHxHEIGHT+X+Y of the dock window while it is mapped, else nothing
    x_tool xwininfo -id "$dock" 2>/dev/null | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
        /Width:/{w=$2} /Height:/{h=$2} /Map State: IsViewable/{mapped=1}
        END{ if (mapped) print w "x" h "+" x "+" y }'
}
dock_is() { [ "$(dock_geometry)" = "$1" ]; }
# What the page draws comes when a loaded machine gets to it: poll with `eventually`. Uses the
# caller's `screenshot NAME` and `pixel NAME X Y` and its $background.
drawn_at() {  # drawn_at NAME X Y: a new screenshot NAME shows something else than the background at X Y
    screenshot "$1"
    [ "$(pixel "$1" "$2" "$3")" != "$background" ]
}
dock_hidden() { [ -z "$(dock_geometry)" ]; }
dock_shown() { [ -n "$(dock_geometry)" ]; }
# How many pixel rows of the region WxH+X+Y differ between two screenshots: the length of what
# was drawn there, down the screen.
rows_changed() {  # rows_changed BEFORE.png AFTER.png WxH+X+Y
    local height=${3#*x}
    height=${height%%+*}
    /usr/bin/convert "$1" "$2" -crop "$3" +repage -compose difference -composite -colorspace gray \
        -threshold 0 -scale "1x$height!" -depth 8 txt:- | awk 'NR > 1 && $2 != "(0,0,0)" && $2 != "(0)" { n++ } END { print n + 0 }'
}
tray_icon() {  # tray_icon [CLASS_PATTERN]: X Y of the embedded tray icon's centre
    local w
    w=$(xdotool search --onlyvisible --classname "${1:-^ostavel\$}" 2>/dev/null | head -n 1)
    [ -n "$w" ] && xwininfo -id "$w" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
        /Width:/{w=$2} /Height:/{h=$2} END{ if (w > 1 && h > 1) print x + int(w / 2), y + int(h / 2); else exit 1 }'
}
tray_embedded() { tray_icon "$@" >/dev/null; }  # tray_embedded [CLASS_PATTERN]
# The tray icon's left button acts on release: the press alone shows nothing, the release shows
# the dock at the top, a second click hides it.
check_tray_left_click() {  # check_tray_left_click ICON_X ICON_Y
    xdotool mousemove "$1" "$2"
    sleep 0.5
    xdotool mousedown 1
    sleep 0.5
    check "pressing the left button on the tray icon does not yet show the dock" dock_hidden
    xdotool mouseup 1
    check "releasing it shows the dock" eventually 3 dock_is 1920x96+0+0
    xdotool click 1
    check "a second left click hides it" eventually 3 dock_hidden
}
# Quits the program through its XEmbed tray icon's menu; answers the program's exit status.
quit_through_tray_menu() {  # quit_through_tray_menu PID ICON_X ICON_Y
    xdotool mousemove "$2" "$3" click 3
    sleep 0.4
    xdotool key Down Down Down Return  # "Quit Ostavel"
    wait "$1"
}
