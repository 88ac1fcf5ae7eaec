#!/usr/bin/env bash
# Builds everything and runs every test on a Debian-like machine, installing what is missing.
# Ends with one line "N passed, N failed" over all suites; exits non-zero if anything failed.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc 2>/dev/null || echo 2)
fuzz_seconds=${OSTAVEL_FUZZ_SECONDS:-30}

passed=0
failed=0
count() {  # count PASSED FAILED
    passed=$((passed + $1))
    failed=$((failed + $2))
}
section() { printf '\n==== %s\n' "$*"; }

# ctest's own summary line gives the counts; a build or run that breaks counts as one failure.
run_ctest() {  # run_ctest BUILD_DIR
    local log
    log=$(mktemp)
    (cd "$1" && ctest --output-on-failure -j "$jobs") 2>&1 | tee "$log"
    local summary
    summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
    rm -f "$log"
    if [[ $summary =~ ([0-9]+)\ tests?\ failed\ out\ of\ ([0-9]+) ]]; then
        count $((BASH_REMATCH[2] - BASH_REMATCH[1])) "${BASH_REMATCH[1]}"
    else
        count 0 1
    fi
}

build() {  # build DIR [cmake options...]
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DOSTAVEL_WERROR=ON "$@" >/dev/null && ninja -C "$dir" -j "$jobs"
}

section "Installing missing packages"
scripts/install-deps.sh || { echo "Installing packages failed"; echo "0 passed, 1 failed"; exit 1; }

# The page first: the desktop program compiles its build output in.
section "Page: build"
page_built=no
rm -f ui/test-results/vitest.json ui/test-results/playwright.json
if (cd ui && npm ci --no-audit --no-fund && npm run build); then
    page_built=yes
else
    count 0 1
fi

section "C++ build and tests"
if build build; then run_ctest build; else count 0 1; fi

section "Windows build (MinGW-w64) and its tests under Wine"
# A fresh Wine prefix and a virtual display of their own per run; Wine's services are started
# before ctest so that they do not inherit its output pipe (every test would time out).
windows_tests() {  # windows_tests BUILD_DIR
    local scratch display
    scratch=$(mktemp -d)
    # The server takes the first free number and tells which.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$scratch/display" >/dev/null 2>&1 &
    local xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.05; done
    display=$(tr -d '[:space:]' <"$scratch/display")
    # Wine's explorer fails to start on a display that is not up yet.
    for _ in $(seq 100); do xdpyinfo -display ":${display}" >/dev/null 2>&1 && break; sleep 0.05; done
    local -x DISPLAY=":${display}" WINEPREFIX="$scratch/prefix" HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" \
        XDG_DATA_HOME="$scratch/data" XDG_CACHE_HOME="$scratch/cache" WINEDEBUG=-all \
        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    mkdir -p "$HOME" "$WINEPREFIX"
    wineserver -p
    wine wineboot -i >/dev/null 2>&1
    wine winecfg /v win10 >/dev/null 2>&1
    run_ctest "$1"
    wineserver -k
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    rm -rf "$scratch"
}
# One build makes ostavel.exe with WebView2 (what ships) and, for the end-to-end test, a second
# one without a web view (Wine has no WebView2 Runtime); a build that could not get the WebView2
# SDK fails here rather than test only the second.
windows_started=$SECONDS
if build build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DOSTAVEL_WEB_VIEW=webview2; then
    echo "Windows cross-build: $((SECONDS - windows_started)) s"
    grep -qx 'OSTAVEL_WEB_VIEW_BUILT:INTERNAL=webview2' build-win/CMakeCache.txt ||
        { echo "The Windows build has no WebView2: its SDK could not be had"; count 0 1; }
    windows_tests build-win
else
    count 0 1
fi

section "C++ tests under AddressSanitizer and UndefinedBehaviorSanitizer"
# The desktop program is left out here: its web view's processes are not built for the sanitizers.
if build build-asan -DOSTAVEL_SANITIZE=ON -DOSTAVEL_BENCH=OFF -DOSTAVEL_DESKTOP=OFF -DCMAKE_BUILD_TYPE=Debug; then
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_ctest build-asan
else
    count 0 1
fi

section "Fuzzing the readers for ${fuzz_seconds} s"
if CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DOSTAVEL_WERROR=ON -DOSTAVEL_FUZZ=ON -DOSTAVEL_BENCH=OFF \
    -DOSTAVEL_DESKTOP=OFF >/dev/null &&
    ninja -C build-fuzz -j "$jobs" ostavel_fuzz_readers; then
    corpus=build-fuzz/corpus
    mkdir -p "$corpus"
    if (cd build-fuzz && ./tests/fuzz/ostavel_fuzz_readers -max_total_time="$fuzz_seconds" -print_final_stats=1 \
        corpus ../tests/fuzz/seeds 2>&1 | tail -n 12); then
        echo "fuzz: no failure in ${fuzz_seconds} s"
        count 1 0
    else
        echo "fuzz: FAILED (the crashing input is in build-fuzz/)"
        count 0 1
    fi
else
    count 0 1
fi

section "Pin store benchmark (1,000 pins, medians)"
build/bench/ostavel_pin_store_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.2 2>&1 | grep -E 'median|^Benchmark' || true
build/bench/ostavel_platform_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.2 2>&1 | grep -E 'median' || true

section "Measuring script, short mode (a check that it works, not of the figures)"
if [ -x build/bin/ostavel ] && scripts/measure-dock.sh --short; then count 1 0; else count 0 1; fi

section "Page: unit tests and browser tests"
if [ "$page_built" = yes ]; then
    (cd ui && npm test)
    (cd ui && npm run e2e)
    read -r ui_passed ui_failed < <(cd ui && node scripts/count-results.mjs) || { ui_passed=0; ui_failed=1; }
    count "${ui_passed:-0}" "${ui_failed:-1}"
fi

printf '\n%d passed, %d failed\n' "$passed" "$failed"
[ "$failed" -eq 0 ]
