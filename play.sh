#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it from the folder that holds Resources/.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target nonograms
cd build
exec ./nonograms "$@"
