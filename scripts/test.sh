#!/usr/bin/env bash
# Sets up, builds the release and asan presets and runs every test under CTest; then builds the
# advertising tests under ThreadSanitizer, where the ad network's worker thread meets the game.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
if [ "${CI:-}" = "true" ]; then export FIBCHAT_WERROR=ON; fi
jobs=$(nproc)
for preset in release asan; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
echo "== tsan (advertising)"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs" --target test_engine_ads test_scenarios_ads
ctest --preset tsan -j "$jobs" -R 'Ads|AdFlow|LastLevel'
