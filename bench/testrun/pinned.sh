#!/usr/bin/env bash
# Runs scripts/test on fresh clones of one commit of this repository (HEAD when it starts, or
# REV), one after another, each pinned to two cores while every other core is kept busy by a
# spinning process, as on a CI machine shared with other work. The spinners run at the lowest
# priority, so other work on those cores goes first and they take only what is left. Prints each
# run's time per part and the load average.
#   [REV=commit] bench/testrun/pinned.sh [runs=3] [cores=0,1]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
runs=${1:-3}
pinned=${2:-0,1}
all=$(nproc --all)
# Fixed now: commits landing meanwhile must not change what the later runs test.
rev=$(git -C "$root" rev-parse "${REV:-HEAD}")
work=$(mktemp -d "${TMPDIR:-/tmp}/brovika-pinned.XXXXXX")
spinners=()
cleanup() {
  if ((${#spinners[@]})); then kill "${spinners[@]}" 2>/dev/null || true; fi
}
trap cleanup EXIT
for ((c = 0; c < all; c++)); do
  [[ ",$pinned," == *",$c,"* ]] && continue
  taskset -c "$c" nice -n 19 sh -c 'while :; do :; done' &
  spinners+=($!)
done
for ((r = 1; r <= runs; r++)); do
  git clone -q "$root" "$work/run$r"
  git -C "$work/run$r" checkout -q "$rev"
  status=0
  (cd "$work/run$r" && taskset -c "$pinned" scripts/test) >"$work/run$r.log" 2>&1 || status=$?
  echo "== run $r of ${rev:0:12} on cores $pinned: exit $status; $(uptime)"
  sed -n '/^== time per part/,$p' "$work/run$r.log"
  # A clone with its sanitizer builds is ~15 GB; keep only a failed one to look into.
  if ((status == 0)); then rm -rf "$work/run$r"; fi
done
echo "logs in $work"
