#!/usr/bin/env bash
# Cross-builds ostavel.exe (with WebView2) and ostavel-cmd.exe for 64-bit Windows (MinGW-w64;
# installing what the build needs first) and zips them, stripped, with WebView2's loader DLL and
# a short README. Prints the zip's path. The WebView2 SDK is restored with dotnet when the build
# is configured; without it there is no zip.
#
#   scripts/package-windows.sh [BUILD_DIR]     default: build-win-package
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=${1:-build-win-package}
scripts/install-deps.sh
(cd ui && npm ci --no-audit --no-fund && npm run build) >/dev/null
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_TESTING=OFF -DOSTAVEL_WEB_VIEW=webview2 >/dev/null
if ! grep -qx 'OSTAVEL_WEB_VIEW_BUILT:INTERNAL=webview2' "$build/CMakeCache.txt"; then
    echo "The WebView2 SDK could not be had (it is restored with dotnet): no zip without the page" >&2
    exit 1
fi
ninja -C "$build" -j "${OSTAVEL_JOBS:-2}" ostavel ostavel-cmd

version=$(sed -n 's/^project(ostavel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name="ostavel-$version-windows-x64"
stage="$build/$name"
rm -rf "$stage" "$build/$name.zip"
mkdir -p "$stage"
x86_64-w64-mingw32-strip -o "$stage/ostavel.exe" "$build/src/shell/win32/ostavel.exe"
x86_64-w64-mingw32-strip -o "$stage/ostavel-cmd.exe" "$build/bin/ostavel-cmd.exe"
# ostavel.exe links WebView2's loader from beside itself; it is Microsoft's, shipped as it came.
cp "$build/src/shell/win32/WebView2Loader.dll" "$stage/"
# Windows' Notepad and the command prompt expect CRLF line ends.
sed 's/$/\r/' packaging/windows/README.txt >"$stage/README.txt"
(cd "$build" && zip -q -r -X "$name.zip" "$name")
ls -l "$stage"/* "$build/$name.zip" | awk '{print $5, $9}' >&2
echo "$root/$build/$name.zip"
