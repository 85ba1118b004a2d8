#!/usr/bin/env bash
# The long robustness runs, bench jobs rather than CTests (CI runs the short ones, cmake/Robustness.cmake):
#   tools/robustness_bench.sh [monkey] [GESTURES] [SEED]  random play from the first scene (1,000,000
#                                                         gestures, seed 1) with the simulated ads
#   tools/robustness_bench.sh chaos [SEEDS]               chaos seeds 1 to SEEDS (100) over every walkthrough
# BUILD names the build folder (build; build-sanitize runs them under the sanitizers), JOBS how many
# chaos runs go side by side (4). Each run plays in a fresh data folder under BUILD/bench-runs.
# A stuck monkey run names its gesture; run it again with --record FILE to get a replayable script.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD:-build}"
jobs="${JOBS:-4}"
runs="$build/bench-runs"
mode=monkey
if [ "${1:-}" = monkey ] || [ "${1:-}" = chaos ]; then
  mode="$1"
  shift
fi
cmake --build "$build" -j"$jobs" --target tidytime >/dev/null
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
game="$build/tidytime"

monkey() {
  local gestures="${1:-1000000}" seed="${2:-1}" data="$runs/monkey" log="$runs/monkey.log"
  rm -rf "$data" && mkdir -p "$data"
  # Without a yes to the ads question no ad would come.
  XDG_DATA_HOME="$data" "$game" --headless --play tests/play/ads/consent_yes.play --ads simulated >/dev/null
  echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
  local status=0
  /usr/bin/time -f "time: %e s, %M KB at most" \
    env XDG_DATA_HOME="$data" "$game" --headless --monkey "$gestures" --seed "$seed" --ads simulated --log \
    >"$log" 2>&1 || status=$?
  echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
  grep -e '^monkey:' -e '^stuck' -e '^time:' "$log" || true
  echo "interstitials shown: $(grep -c 'Interstitial opened.' "$log" || true)"
  echo "\"Another ad is already showing.\" lines: $(grep -c 'Another ad is already showing.' "$log" || true)"
  echo "error lines: $(grep -c '^error: ' "$log" || true)"
  echo "sanitizer reports: $(grep -c -e 'ERROR: AddressSanitizer' -e 'ERROR: LeakSanitizer' -e 'runtime error:' "$log" || true)"
  echo "exit status: $status (the whole log is $log)"
  return "$status"
}

# One walkthrough under one chaos seed, in a data folder of its own; prints a line when it fails.
chaos_one() {
  local script="$1" seed="$2" name ads=none data
  name="$(basename "$script" .play)"
  case "$name" in ads_none_*) ;; ads_*) ads=simulated ;; esac
  data="$runs/chaos/$name/$seed"
  rm -rf "$data" && mkdir -p "$data"
  if ! XDG_DATA_HOME="$data" "$game" --headless --play "$script" --seed 1 --chaos "$seed" --ads "$ads" \
    --shots "$data" >"$data/out.txt" 2>&1; then
    echo "FAILED $name seed $seed: $(grep -v '^chaos seed' "$data/out.txt" | tail -1)"
  fi
  grep -H -e 'ERROR: AddressSanitizer' -e 'ERROR: LeakSanitizer' -e 'runtime error:' "$data/out.txt" || true
}

chaos() {
  local seeds="${1:-100}" scripts out="$runs/chaos.txt"
  scripts=(tests/play/*.play)
  rm -rf "$runs/chaos" && mkdir -p "$runs/chaos"
  export -f chaos_one
  export game runs
  echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
  local start end
  start=$(date +%s)
  for script in "${scripts[@]}"; do
    for seed in $(seq 1 "$seeds"); do echo "$script $seed"; done
  done | xargs -P "$jobs" -n 2 bash -c 'chaos_one "$0" "$1"' >"$out"
  end=$(date +%s)
  echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "chaos: ${#scripts[@]} walkthroughs x $seeds seeds = $((${#scripts[@]} * seeds)) runs on $jobs cores in $((end - start)) s"
  echo "disturbances: $(cat "$runs"/chaos/*/*/out.txt | sed -n 's/^chaos seed [0-9]*: \([0-9]*\) disturbances$/\1/p' | paste -sd+ | bc)"
  echo "failed: $(grep -c '^FAILED' "$out" || true)"
  grep '^FAILED' "$out" || true
  echo "sanitizer reports: $(grep -vc '^FAILED' "$out" || true)"
  ! grep -q . "$out"
}

"$mode" "$@"
