#!/usr/bin/env bash
# The installed program, as a user gets it: builds the Debian package from this build folder,
# installs it on this machine with apt-get, checks what it put where and that its dependencies
# are right, starts the installed /usr/bin/ostavel on a virtual desktop (tray icon, dock window,
# Quit), and removes the package again. Needs root (or sudo without a password); skipped
# otherwise.
#
#   installed_package.sh BUILD_DIR REPO_ROOT OUT_DIR
set -uo pipefail

build=${1:?the build folder}
root=${2:?the repository}
out=${3:?a folder for the run}
rm -rf "$out"
mkdir -p "$out/screens" "$out/home" "$out/appdata/ostavel" "$out/runtime" "$out/package"
chmod 700 "$out/runtime"

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    sudo -n true 2>/dev/null || { echo "skipped: installing a package needs root"; exit 77; }
    as_root=(sudo -n)
fi
apt_get() { DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 -y -q "$@"; }

source "$root/tests/desktop/desktop_checks.sh"

(cd "$out/package" && cpack --config "$build/CPackConfig.cmake" -G DEB) >"$out/cpack.log" 2>&1
deb=$(ls "$out"/package/ostavel_*.deb 2>/dev/null | head -n 1)
check "cpack makes ostavel_VERSION_ARCH.deb" test -n "$deb"
[ -n "$deb" ] || { cat "$out/cpack.log"; exit 1; }

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# The package names of the Depends field, without their versions.
depends_on() { tr ',' '\n' <<<"$depends" | awk '{print $1}' | grep -qxF "$1"; }
for library in libgtk-3-0 libwebkit2gtk-4.1-0 libglib2.0-0 libx11-6 libxrandr2 libstdc++6 libc6; do
    check "it depends on $library" depends_on "$library"
done
dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sort >"$out/contents"
printf '%s\n' ./usr/bin/ostavel ./usr/bin/ostavel-cmd ./usr/share/applications/ostavel.desktop \
    ./usr/share/icons/hicolor/32x32/apps/ostavel.png ./usr/share/icons/hicolor/128x128/apps/ostavel.png \
    ./usr/share/icons/hicolor/128x128@2/apps/ostavel.png ./usr/share/icons/hicolor/scalable/apps/ostavel.svg |
    sort >"$out/expected"
check "it holds the two programs, the menu entry and the icons, and nothing else" diff "$out/expected" "$out/contents"

was_installed=no
dpkg-query -W -f='${Status}' ostavel 2>/dev/null | grep -q 'install ok installed' && was_installed=yes
cleanup() {
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null
    "$root/scripts/virtual-desktop.sh" stop "$out/desktop"
    [ "$was_installed" = no ] && apt_get remove ostavel >>"$out/apt.log" 2>&1
}
trap cleanup EXIT
apt_get install --no-install-recommends "$deb" >"$out/apt.log" 2>&1
check "apt-get installs it" test $? -eq 0
check "/usr/bin/ostavel is there" test -x /usr/bin/ostavel
entry=/usr/share/applications/ostavel.desktop
check "the menu entry runs ostavel" grep -qx 'Exec=ostavel' "$entry"
check "with the themed icon" grep -qx 'Icon=ostavel' "$entry"
check "in Utility" grep -qx 'Categories=Utility;' "$entry"
if command -v desktop-file-validate >/dev/null; then check "the entry is valid" desktop-file-validate "$entry"; fi

"$root/scripts/virtual-desktop.sh" start "$out/desktop" >/dev/null || { echo "not ok - virtual desktop"; exit 1; }
export DISPLAY
DISPLAY=$(cat "$out/desktop/display")
export HOME="$out/home" APPDATA="$out/appdata" XDG_RUNTIME_DIR="$out/runtime" XDG_CONFIG_HOME="$out/home/.config"
unset DBUS_SESSION_BUS_ADDRESS

/usr/bin/ostavel >"$out/ostavel.log" 2>&1 &
app=$!
check "the installed dock shows its tray icon" eventually 15 tray_embedded
check "and has its dock window" eventually 5 find_dock
sleep 1
import -window root "$out/screens/installed.png"
xdotool mousemove 960 0
check "and reveals at the top edge" eventually 3 dock_is 1920x96+0+0

/usr/bin/ostavel-cmd settings_set '{"settings":{"autostart":true}}' >"$out/cmd.log" 2>&1
check "the installed ostavel-cmd registers /usr/bin/ostavel for login" \
    grep -qx 'Exec="/usr/bin/ostavel"' "$XDG_CONFIG_HOME/autostart/Ostavel.desktop"

read -r tray_x tray_y < <(tray_icon)
quit_through_tray_menu "$app" "$tray_x" "$tray_y"
status=$?
app=""
check "Quit ends it with status 0" test "$status" -eq 0

if [ "$was_installed" = no ]; then
    apt_get remove ostavel >>"$out/apt.log" 2>&1
    check "apt-get removes it" test ! -e /usr/bin/ostavel
    was_installed=removed
fi

exit $((failures > 0))
