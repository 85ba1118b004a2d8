#!/usr/bin/env bash
# The long random-play run: GESTURES (default 1,000,000) from the first scene with SEED (default 1),
# A stuck run names its seed; run it again with --record FILE to get a replayable script.
set -euo pipefail
cd "$(dirname "$0")/.."
gestures="${1:-1000000}"
seed="${2:-1}"
cmake --build build -j"${JOBS:-4}" --target tidytime >/dev/null
time build/tidytime --headless --monkey "$gestures" --seed "$seed"
