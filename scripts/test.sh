#!/usr/bin/env bash
# Sets up, builds the release and asan presets and runs every test under CTest.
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
