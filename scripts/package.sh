#!/usr/bin/env bash
# Builds the Debian package of Ostavel (installing what the build needs first) and prints its
# path. Install it with: sudo apt install ./build-package/ostavel_*.deb
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh
(cd ui && npm ci --no-audit --no-fund && npm run build)
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DOSTAVEL_BENCH=OFF >/dev/null
ninja -C build-package ostavel ostavel-cmd
(cd build-package && cpack -G DEB >/dev/null)
ls "$root"/build-package/ostavel_*.deb
