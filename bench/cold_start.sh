#!/usr/bin/env bash
# Cold start: runs `fibchat --headless --seconds 0` N times (default 20) and prints the fastest,
# median and slowest wall time in milliseconds. The runs share one data folder, made by a first
# untimed run, as a player's later starts do; FRESH=1 gives every run an empty one instead (a
# first start, which also creates the progress database).
#   bench/cold_start.sh [N] [path/to/fibchat] [extra fibchat arguments...]
set -euo pipefail
runs=${1:-20}
binary=${2:-"$(dirname "$0")/../build/release/fibchat"}
shift $(($# < 2 ? $# : 2))
[[ -x "$binary" ]] || { echo "cold_start: no fibchat at $binary (build the release preset first)" >&2; exit 2; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
times=()
"$binary" --headless --seconds 0 --data-dir "$data/shared" "$@" >/dev/null  # pages the binary and fonts in
for ((i = 0; i < runs; ++i)); do
  dir="$data/shared"
  [[ "${FRESH:-0}" == 1 ]] && dir="$data/run$i"
  start=$EPOCHREALTIME
  "$binary" --headless --seconds 0 --data-dir "$dir" "$@" >/dev/null
  end=$EPOCHREALTIME
  times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", (b - a) * 1000 }')")
done
printf '%s\n' "${times[@]}" | sort -n | awk '
  { t[NR] = $1 }
  END {
    median = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
    printf "cold start: %d runs, min %.2f ms, median %.2f ms, max %.2f ms\n", NR, t[1], median, t[NR]
  }'
