#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and only those missing.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  # the page
  nodejs npm chromium
  # the desktop host on Linux (gdbus-codegen, from libglib2.0-dev-bin, writes the tray's D-Bus code)
  libgtk-3-dev libwebkit2gtk-4.1-dev libx11-dev libxrandr-dev libxres-dev libglib2.0-dev libglib2.0-dev-bin
  # its end-to-end tests and the run command on a machine without a display
  xvfb xauth xdotool x11-utils x11-xserver-utils imagemagick openbox trayer xcompmgr inotify-tools
  # Wayland sessions and the StatusNotifierItem tray, and their tests (a headless sway)
  sway xwayland grim dbus libwayland-dev
  # the native dock the measuring script compares against
  plank
  # the Windows build: cross-compiled with MinGW-w64, its tests run under Wine
  g++-mingw-w64-x86-64-posix googletest wine wine64
  # the X tray its desktop test gives Wine (Wine's icons stay blank in trayer)
  tint2
  # the Windows zip (scripts/package-windows.sh)
  zip
)

# The Windows build restores the WebView2 SDK with the .NET SDK's NuGet client, which Debian
# does not package: without it, that build has no web view.
command -v dotnet >/dev/null || echo "No dotnet here: the Windows build will have no web view (WebView2)" >&2

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# A newer Node from elsewhere is fine; Debian's is only the fallback.
if command -v node >/dev/null && command -v npm >/dev/null; then
  filtered=()
  for p in "${missing[@]}"; do [[ $p == nodejs || $p == npm ]] || filtered+=("$p"); done
  missing=("${filtered[@]+"${filtered[@]}"}")
fi
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -q \
  --no-install-recommends "${missing[@]}"
