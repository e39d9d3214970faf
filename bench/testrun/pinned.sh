#!/usr/bin/env bash
# Runs scripts/test on fresh clones of this repository's HEAD, each pinned to two cores of its
# own while every core is kept busy by a spinning process at the lowest priority, as a CI
# machine shared with other work is. Prints each run's time per part.
#   bench/testrun/pinned.sh [runs=3]      runs go side by side, on cores 0-1, 2-3, 4-5 ...
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
runs=${1:-3}
cores=$(nproc --all)
if ((runs * 2 > cores)); then
  echo "pinned.sh: $runs runs need $((runs * 2)) cores; this machine has $cores" >&2
  exit 2
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/brovika-pinned.XXXXXX")
spinners=()
cleanup() {
  ((${#spinners[@]})) && kill "${spinners[@]}" 2>/dev/null || true
}
trap cleanup EXIT
for ((c = 0; c < cores; c++)); do
  nice -n 19 taskset -c "$c" sh -c 'while :; do :; done' &
  spinners+=($!)
done
pids=()
for ((r = 0; r < runs; r++)); do
  git clone -q "$root" "$work/run$r"
  (cd "$work/run$r" && taskset -c "$((2 * r)),$((2 * r + 1))" scripts/test >"$work/run$r.log" 2>&1
    echo $? >"$work/run$r.status") &
  pids+=($!)
done
wait "${pids[@]}" || true
cleanup
for ((r = 0; r < runs; r++)); do
  echo "== run $r (cores $((2 * r)),$((2 * r + 1))): exit $(cat "$work/run$r.status")"
  sed -n '/^== time per part/,$p' "$work/run$r.log"
done
uptime
echo "logs in $work"
