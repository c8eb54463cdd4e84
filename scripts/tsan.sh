#!/usr/bin/env bash
# Builds the unit tests and the game with ThreadSanitizer (g++) in build-tsan/ and runs what
# has more than one thread: the unit tests of the loader thread, the sound device and its
# streams, resource loading and the shell's hand-over from the loading screen, then the real
# game under an Xvfb server of its own, from the start through the loading screen, the title,
# a focus loss there (which saves), a new player, pack 1, level 1 and a second focus loss in
# the running level, to the close. Fails with 1 on any report; the reports are kept in
# build-tsan/tsan-reports/. Mesa, its LLVM and OpenAL Soft are not built with the sanitizer,
# so what they do inside is left out (scripts/tsan.supp); nothing of this program is.
#
#   scripts/tsan.sh
#
# KAV_JOBS limits the parallel build jobs (all cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
started=$SECONDS

jobs=${KAV_JOBS:-$(nproc)}
build="build-tsan"
reports=$root/$build/tsan-reports
# The test programs, by their folder under tests/.
unit_tests=(resources/test_resources audio/test_audio app/test_app render/test_render shell/test_shell)
targets=(nonograms wm_close)
for test in "${unit_tests[@]}"; do
    targets+=("$(basename "$test")")
done

launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ -DKAV_TSAN=ON "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

rm -rf "$reports"
mkdir -p "$reports"
# Each process writes its reports to a file of its own, <name>.<pid>.
tsan_options() {
    echo "suppressions=$root/scripts/tsan.supp log_path=$reports/$1 history_size=4"
}

failed=0
export ALSOFT_DRIVERS=null
for test in "${unit_tests[@]}"; do
    name=$(basename "$test")
    echo "Running $name"
    # The tests read their data relative to their own build folder, as under CTest.
    if ! (cd "$build/tests/$(dirname "$test")" &&
        TSAN_OPTIONS=$(tsan_options "$name") "./$name" --gtest_brief=1 >"$reports/$name.out" 2>&1); then
        echo "  $name FAILED: $reports/$name.out" >&2
        tail -n 20 "$reports/$name.out" >&2
        failed=1
    fi
done

echo "Running the game"
if ! TSAN_OPTIONS=$(tsan_options nonograms) scripts/tsan-game.sh "$build/nonograms" \
    "$build/tests/shell/wm_close"; then
    failed=1
fi

found=$(grep -l "WARNING: ThreadSanitizer" "$reports"/*.[0-9]* 2>/dev/null || true)
for report in $found; do
    echo "ThreadSanitizer reports in $report:" >&2
    grep "^SUMMARY: ThreadSanitizer" "$report" | sort | uniq -c | sed 's/^/  /' >&2
    failed=1
done

elapsed=$((SECONDS - started))
if [ "$failed" -ne 0 ]; then
    echo "ThreadSanitizer run FAILED after ${elapsed} s (reports and logs in $reports/)" >&2
    exit 1
fi
echo "ThreadSanitizer found nothing in ${elapsed} s"
