#!/usr/bin/env bash
# Sets up, builds the release and asan presets and runs every test under CTest; then builds the
# advertising tests under ThreadSanitizer, where the ad network's worker thread meets the game.
#
# On CI (CI=true) warnings are errors, and the release build is left out: every test runs under
# AddressSanitizer and UndefinedBehaviorSanitizer, where a fault shows first, and the benchmarks
# are compiled there, so that the run stays short on a machine with two cores.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
presets=(release asan)
asan_options=()
if [ "${CI:-}" = "true" ]; then
  export FIBCHAT_WERROR=ON
  presets=(asan)
  asan_options=(-DFIBCHAT_BENCH=ON)
fi
jobs=$(nproc)
for preset in "${presets[@]}"; do
  echo "== $preset"
  if [ "$preset" = asan ]; then
    cmake --preset "$preset" "${asan_options[@]}" >/dev/null
  else
    cmake --preset "$preset" >/dev/null
  fi
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
echo "== tsan (advertising)"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs" --target test_engine_ads test_scenarios_ads
ctest --preset tsan -j "$jobs" -R 'Ads|AdFlow|LastLevel'
