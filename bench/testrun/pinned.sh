#!/usr/bin/env bash
# Runs scripts/test on fresh clones of this repository's HEAD, one after another, each pinned to
# two cores while every other core is kept busy by a spinning process, as on a CI machine shared
# with other work. Prints each run's time per part and the load average.
#   bench/testrun/pinned.sh [runs=3] [cores=0,1]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
runs=${1:-3}
pinned=${2:-0,1}
all=$(nproc --all)
work=$(mktemp -d "${TMPDIR:-/tmp}/brovika-pinned.XXXXXX")
spinners=()
cleanup() {
  if ((${#spinners[@]})); then kill "${spinners[@]}" 2>/dev/null || true; fi
}
trap cleanup EXIT
for ((c = 0; c < all; c++)); do
  [[ ",$pinned," == *",$c,"* ]] && continue
  taskset -c "$c" sh -c 'while :; do :; done' &
  spinners+=($!)
done
for ((r = 1; r <= runs; r++)); do
  git clone -q "$root" "$work/run$r"
  status=0
  (cd "$work/run$r" && taskset -c "$pinned" scripts/test) >"$work/run$r.log" 2>&1 || status=$?
  echo "== run $r on cores $pinned: exit $status; $(uptime)"
  sed -n '/^== time per part/,$p' "$work/run$r.log"
done
echo "logs in $work"
