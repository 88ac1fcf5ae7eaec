#!/usr/bin/env bash
# Cross-builds ostavel.exe and ostavel-cmd.exe for 64-bit Windows (MinGW-w64; installing what
# the build needs first) and zips them, stripped, with a short README. Prints the zip's path.
#
#   scripts/package-windows.sh [BUILD_DIR]     default: build-win-package
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=${1:-build-win-package}
scripts/install-deps.sh
(cd ui && npm ci --no-audit --no-fund && npm run build) >/dev/null
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_TESTING=OFF >/dev/null
ninja -C "$build" -j "${OSTAVEL_JOBS:-2}" ostavel ostavel-cmd

version=$(sed -n 's/^project(ostavel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
engine=$(sed -n 's/^OSTAVEL_WEB_VIEW:[A-Z]*=//p' "$build/CMakeCache.txt")
name="ostavel-$version-windows-x64"
# Built without the WebView2 SDK (off Windows), the dock shows a plain strip: say so on the zip.
[ "$engine" = none ] && name="$name-no-web-view"
stage="$build/$name"
rm -rf "$stage" "$build/$name.zip"
mkdir -p "$stage"
x86_64-w64-mingw32-strip -o "$stage/ostavel.exe" "$build/src/shell/win32/ostavel.exe"
x86_64-w64-mingw32-strip -o "$stage/ostavel-cmd.exe" "$build/bin/ostavel-cmd.exe"
# Windows' Notepad and the command prompt expect CRLF line ends.
{
    cat packaging/windows/README.txt
    if [ "$engine" = none ]; then
        printf '\nThis build has no web view: the dock shows a plain strip instead of its page. It is\n'
        printf 'for testing the window, the tray and the commands; build on Windows for the real dock.\n'
    fi
} | sed 's/$/\r/' >"$stage/README.txt"
(cd "$build" && zip -q -r -X "$name.zip" "$name")
ls -l "$stage/ostavel.exe" "$stage/ostavel-cmd.exe" "$build/$name.zip" | awk '{print $5, $9}' >&2
echo "$root/$build/$name.zip"
