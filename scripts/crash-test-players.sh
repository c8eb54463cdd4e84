#!/usr/bin/env bash
# Kills a process that saves players.xml over and over with SIGKILL at random moments, and
# checks after every kill that the file parses and holds either the old or the new content,
# never a mixture or a truncated file.
#
#   scripts/crash-test-players.sh          200 trials (the run of ./test.sh)
#   scripts/crash-test-players.sh 1000     as many trials as asked for
#
# Uses the helper built in build/ (BUILD=<folder> picks another build folder).
set -euo pipefail
cd "$(dirname "$0")/.."

trials=${1:-200}
if ! [[ $trials =~ ^[0-9]+$ ]] || [ "$trials" -lt 1 ]; then
    echo "usage: scripts/crash-test-players.sh [trials]" >&2
    exit 2
fi
helper=${BUILD:-build}/tests/crash/players_save_loop
if [ ! -x "$helper" ]; then
    echo "crash test: $helper is missing; build first" >&2
    exit 2
fi

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
"$helper" init "$folder"

mid_write=0
for ((trial = 1; trial <= trials; trial++)); do
    "$helper" write "$folder" &
    writer=$!
    # Between 1 and 40 ms: long enough to be inside the loop of saves, at a random point.
    sleep "0.$(printf '%03d' $((RANDOM % 40 + 1)))"
    kill -KILL "$writer" 2>/dev/null || true
    wait "$writer" 2>/dev/null || true
    if [ -e "$folder/players.xml.tmp" ]; then
        mid_write=$((mid_write + 1))
    fi
    if ! "$helper" check "$folder"; then
        echo "crash test: trial $trial left a damaged players.xml" >&2
        cp "$folder/players.xml" "${BUILD:-build}/crash-test-players.xml" 2>/dev/null || true
        exit 1
    fi
done
echo "crash test: players.xml survived $trials kills ($mid_write of them during a write)"
