#!/usr/bin/env bash
# Sets up, builds and starts Fibchat in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target fibchat
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: try headless, e.g. build/release/fibchat --headless --seconds 3 --screenshot shot.png" >&2
  exit 1
fi
exec build/release/fibchat "$@"
