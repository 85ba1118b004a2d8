#!/usr/bin/env bash
# The long random-play run: GESTURES (default 1,000,000) from the first scene with SEED (default 1),
# recorded to build/monkey-long.play so a stuck run can be replayed.
set -euo pipefail
cd "$(dirname "$0")/.."
gestures="${1:-1000000}"
seed="${2:-1}"
cmake --build build -j"${JOBS:-4}" --target tidytime >/dev/null
time build/tidytime --headless --monkey "$gestures" --seed "$seed" --record build/monkey-long.play
