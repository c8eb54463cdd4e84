#!/usr/bin/env bash
# One benchmark run in its short form: it must run to its end (an exit status of 0 or 1,
# whichever its goals gave: on a busy machine the times say nothing) and print every figure
# line it promises, each matched by one of the patterns.
#   bench_smoke.sh KAV_BENCH RUN PATTERN...
set -u
bench=$1
run=$2
shift 2
output=$("$bench" --short "$run" 2>&1)
status=$?
printf '%s\n' "$output"
if [ "$status" -ne 0 ] && [ "$status" -ne 1 ]; then
    echo "FAIL: kav_bench $run ended with status $status" >&2
    exit 1
fi
for pattern in "$@"; do
    if ! printf '%s\n' "$output" | grep -Eq -- "$pattern"; then
        echo "FAIL: kav_bench $run printed no line matching: $pattern" >&2
        exit 1
    fi
done
echo "PASS: kav_bench $run ran to its end and printed its figures"
