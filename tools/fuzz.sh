#!/usr/bin/env bash
# Builds the libFuzzer targets with Debian's clang and runs each for SECONDS (default 600).
# Corpora are kept in build-fuzz/corpus/<target>; crashes land in build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DTT_FUZZ=ON -DTT_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"${JOBS:-4}" --target scene_loader_fuzz play_script_fuzz
mkdir -p build-fuzz/artifacts build-fuzz/corpus/scene_loader build-fuzz/corpus/play_script
cp game/shell/*.json game/shell/*/*.json game/rooms/*/*Scene.json build-fuzz/corpus/scene_loader/ 2>/dev/null || true
cp tests/play/*.play build-fuzz/corpus/play_script/
# Both at once, one core each.
for target in scene_loader play_script; do
  ASAN_OPTIONS=detect_leaks=1 build-fuzz/fuzz/${target}_fuzz -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix=build-fuzz/artifacts/${target}- build-fuzz/corpus/${target} > build-fuzz/${target}.log 2>&1 &
done
status=0
for job in $(jobs -p); do wait "$job" || status=1; done
for target in scene_loader play_script; do echo "== $target"; grep -E "^stat::|Done|ERROR|SUMMARY|cov:" build-fuzz/${target}.log | tail -8; done
exit $status
