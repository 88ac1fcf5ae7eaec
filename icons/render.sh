#!/usr/bin/env bash
# Renders the icon set from icon.svg, the one master. Run it after changing the master and
# commit the results; the build only embeds them.
set -euo pipefail
cd "$(dirname "$0")"

need=()
command -v rsvg-convert >/dev/null || need+=(librsvg2-bin)
command -v png2icns >/dev/null || need+=(icnsutils)
[ -x /usr/bin/convert ] || need+=(imagemagick)
if [ ${#need[@]} -gt 0 ]; then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${need[@]}"
fi

rsvg-convert -w 32 -h 32 icon.svg -o 32x32.png
rsvg-convert -w 128 -h 128 icon.svg -o 128x128.png
rsvg-convert -w 256 -h 256 icon.svg -o 128x128@2x.png
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for size in 16 20 24 48 256; do rsvg-convert -w $size -h $size icon.svg -o "$work/$size.png"; done
/usr/bin/convert "$work/16.png" "$work/20.png" "$work/24.png" 32x32.png "$work/48.png" "$work/256.png" icon.ico
png2icns icon.icns "$work/16.png" 32x32.png 128x128.png "$work/256.png" >/dev/null
