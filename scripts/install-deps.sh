#!/usr/bin/env bash
# Installs the Debian packages that are missing, for what is asked:
#   scripts/install-deps.sh                 everything: building, running, testing, measuring, packaging
#   scripts/install-deps.sh run             building and running the dock on a display
#   scripts/install-deps.sh run headless    the same, and the virtual desktop that scripts/run.sh
#                                           brings up where there is no display
set -euo pipefail

# Building the dock and its page, and what the dock links at run time.
run_packages=(
  build-essential cmake ninja-build pkg-config
  # the page
  nodejs npm
  # the desktop host on Linux (gdbus-codegen, from libglib2.0-dev-bin, writes the tray's D-Bus code)
  libgtk-3-dev libwebkit2gtk-4.1-dev libx11-dev libxrandr-dev libxres-dev libglib2.0-dev libglib2.0-dev-bin
)
# A desktop where there is no display (scripts/virtual-desktop.sh), and the reveal and
# screenshots that scripts/run.sh takes on it.
headless_packages=(xvfb x11-utils openbox trayer xcompmgr xdotool imagemagick)
# Everything else is for the tests, the measurements and the packages.
test_packages=(
  clang libclang-rt-14-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  # the page's browser tests
  chromium
  # the end-to-end tests
  xauth x11-xserver-utils inotify-tools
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

packages=("${run_packages[@]}")
case "${1:-}" in
"")
  packages+=("${headless_packages[@]}" "${test_packages[@]}")
  ;;
run)
  case "${2:-}" in
  "") ;;
  headless) packages+=("${headless_packages[@]}") ;;
  *) echo "usage: $0 [run [headless]]" >&2; exit 2 ;;
  esac
  ;;
*)
  echo "usage: $0 [run [headless]]" >&2
  exit 2
  ;;
esac

# The Windows build restores the WebView2 SDK with the .NET SDK's NuGet client, which Debian
# does not package: without it, that build has no web view.
if [ -z "${1:-}" ] && ! command -v dotnet >/dev/null; then
  echo "No dotnet here: the Windows build will have no web view (WebView2)" >&2
fi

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
