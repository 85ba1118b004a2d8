#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (unit tests and the headless walkthroughs).
# Pass a preset name ("sanitize") to build and test with AddressSanitizer and UBSan instead.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
tools/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j"$(nproc)"
# A virtual display lets the window backend's test open a real window too.
run=()
[ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1 && run=(xvfb-run -a)
"${run[@]}" ctest --preset "$preset" -j"$(nproc)" --timeout 600
