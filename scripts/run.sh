#!/usr/bin/env bash
# Builds Ostavel and starts the dock, installing what is missing first.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
ninja -C build

if [ ! -x build/src/app/ostavel ]; then
    echo
    echo "The desktop program (the dock itself) is not written yet: this build has the data layer and"
    echo "the command runner. Try it:"
    echo "  build/tools/ostavel-cmd pins_add '{\"target\":\"$HOME\"}'"
    echo "  build/tools/ostavel-cmd pins_list"
    exit 1
fi
exec build/src/app/ostavel
