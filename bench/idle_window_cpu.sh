#!/bin/bash
# The CPU a game window uses while the chat rests: the game opens in a window on a virtual X
# display (Xvfb), waits at level 20's first choice, and its process's CPU time is read over a
# few seconds. Usage: bench/idle_window_cpu.sh [fibchat binary] [seconds to settle] [seconds measured]
set -euo pipefail
bin=${1:-build/release/fibchat}
settle=${2:-8}
measure=${3:-10}
data=$(mktemp -d)
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x2000x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$data"' EXIT
sleep 1
DISPLAY=$display "$bin" --data-dir "$data" --level 20 >/dev/null 2>&1 &
game=$!
sleep "$settle"
ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
before=$(ticks)
sleep "$measure"
after=$(ticks)
kill "$game"
wait "$game" 2>/dev/null || true
awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$measure" \
  'BEGIN { printf "idle window: %.1f%% of a core over %d s\n", 100 * t / hz / s, s }'
