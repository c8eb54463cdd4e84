#!/usr/bin/env bash
# Runs the display tests on a machine made as busy as a build farm: one plain busy loop per
# core for the whole run, and the display tests three times in a row, as many at once as
# CTest is allowed (`ctest -L display -j$(nproc)`). The busy loops end with the script,
# whatever its end; the status is the tests' (0 when all three runs passed).
#
#   scripts/busy-test.sh [BUILD_FOLDER]     the build folder, build/ when none is given
#
# It builds first, as ./test.sh does, so that the loops slow down the tests, not the build.
set -uo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
jobs=$(nproc)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 1
cmake --build "$build" -j "$jobs" || exit 1

loops=()
end_loops() {
    local pid
    for pid in "${loops[@]}"; do
        kill "$pid" 2>/dev/null
    done
    for pid in "${loops[@]}"; do
        wait "$pid" 2>/dev/null
    done
    loops=()
}
trap end_loops EXIT
trap 'exit 130' INT TERM

for _ in $(seq "$jobs"); do
    (while :; do :; done) &
    loops+=("$!")
done
echo "busy-test: $jobs busy loops running"

status=0
for run in 1 2 3; do
    started=$SECONDS
    if ctest --test-dir "$build" -L display -j "$jobs" --output-on-failure; then
        echo "busy-test: run $run passed in $((SECONDS - started)) s"
    else
        echo "busy-test: run $run failed after $((SECONDS - started)) s"
        status=1
    fi
done
end_loops
exit "$status"
