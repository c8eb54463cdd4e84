#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ (clang, ASan and UBSan) in build-fuzz/ and runs each
# of them for the given number of seconds (20 when none is given), at most one process per
# core at a time. Each target starts from a copy of its seed folder fuzz/corpus/<target>/,
# so the committed seeds are never written to. Fails when any target finds a crash, a leak,
# a timeout or an out-of-memory, and prints where its reproducer was kept.
#
#   scripts/fuzz.sh          the short run of ./test.sh
#   scripts/fuzz.sh 600      the long run: ten minutes per target
#
# A reproducer is replayed by running the target on it, for example
#   build-fuzz/fuzzers/zip_archive build-fuzz/fuzz-results/zip_archive/crash-<sha1>
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
if ! [[ $seconds =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
    echo "usage: scripts/fuzz.sh [seconds per target]" >&2
    exit 2
fi
jobs=$(nproc)
build=build-fuzz

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DKAV_FUZZ=ON >/dev/null
cmake --build "$build" --target kav_fuzzers -j "$jobs"

# The targets are the sources in fuzz/, so a binary left from a removed target is not run.
targets=()
for source in fuzz/*.cpp; do
    targets+=("$(basename "$source" .cpp)")
done

results=$build/fuzz-results
rm -rf "$results"
mkdir -p "$results"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

run_target() {
    local target=$1
    local corpus=$scratch/$target/corpus status
    mkdir -p "$corpus" "$scratch/$target/tmp" "$results/$target"
    if [ -d "fuzz/corpus/$target" ]; then
        cp -R "fuzz/corpus/$target/." "$corpus/"
    fi
    # -timeout: one input may take 5 s; -rss_limit_mb: also the limit of one allocation.
    TMPDIR=$scratch/$target/tmp "$build/fuzzers/$target" \
        -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$results/$target/" "$corpus" >"$results/$target/log" 2>&1 || status=$?
    # The grown corpus is kept beside the log: a later long run or a look at it may start there.
    mv "$corpus" "$results/$target/corpus"
    echo "${status:-0}" >"$results/$target/status"
}

echo "Fuzzing ${#targets[@]} targets for $seconds s each, $jobs at a time"
for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
        wait -n || true
    done
    run_target "$target" &
done
wait

failed=0
for target in "${targets[@]}"; do
    status=$(cat "$results/$target/status" 2>/dev/null || echo "no status")
    log=$results/$target/log
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -n 1)
    found=$(find "$results/$target" -maxdepth 1 -type f \
        \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | sort)
    if [ "$status" = 0 ] && [ -z "$found" ]; then
        printf '  %-20s ok: %s runs in %s s\n' "$target" "${runs:-?}" "${took:-$seconds}"
        continue
    fi
    failed=1
    printf '  %-20s FAILED (exit %s), log: %s\n' "$target" "$status" "$log"
    for reproducer in $found; do
        echo "    reproducer: $reproducer"
    done
    grep -m 1 -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error)' "$log" | sed 's/^/    /' || true
done

if [ "$failed" -ne 0 ]; then
    echo "Fuzzing found faults (logs and reproducers in $results/)" >&2
    exit 1
fi
echo "Fuzzing found nothing"
