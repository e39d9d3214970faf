#!/usr/bin/env bash
# WebKitWebDriver starts this in place of the program. It gives the program a data folder of its
# own and writes down how the program ended, so a test can assert the exit status.
#
#   launch.sh --e2e-dir DIR [program arguments...]
#
# DIR/home becomes HOME with the XDG folders under it; DIR/app.log gets the program's output,
# DIR/app.pid its process id, DIR/launcher.pid this wrapper's while it runs, and DIR/exit-status
# the program's exit status (written whole, last). The
# program is BROVIKA_BINARY, else build/src/brovika of this checkout.
set -u

run_dir=
args=()
while (($#)); do
  case $1 in
  --e2e-dir)
    run_dir=${2-}
    shift 2 || shift
    ;;
  --e2e-dir=*)
    run_dir=${1#*=}
    shift
    ;;
  *)
    args+=("$1")
    shift
    ;;
  esac
done
if [[ -z $run_dir || ! -d $run_dir ]]; then
  echo "launch.sh: --e2e-dir must name an existing folder" >&2
  exit 64
fi

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
binary=${BROVIKA_BINARY:-$root/build/src/brovika}
if [[ ! -x $binary ]]; then
  echo "launch.sh: no program at $binary (build it, or set BROVIKA_BINARY)" >&2
  exit 66
fi

home=$run_dir/home
mkdir -p "$home"
export HOME=$home
export XDG_DATA_HOME=$home/.local/share
export XDG_CACHE_HOME=$home/.cache
export XDG_CONFIG_HOME=$home/.config
export XDG_PICTURES_DIR=$home/Pictures

rm -f "$run_dir/exit-status"
# The parent-death signal takes the program down with this wrapper even when the driver kills
# the wrapper with SIGKILL, so no session leaves a program behind.
setpriv --pdeathsig KILL -- "$binary" "${args[@]}" >>"$run_dir/app.log" 2>&1 &
child=$!
echo "$child" >"$run_dir/app.pid"
# This wrapper writes the exit status after the program has gone: a test waits for it too, so a
# late write cannot land on the next start in the same folder.
echo "$$" >"$run_dir/launcher.pid"
trap 'kill -TERM "$child" 2>/dev/null' TERM INT HUP

# A trapped signal ends wait early, so wait again until the program is gone; bash keeps the
# status of a reaped child for the last wait.
while kill -0 "$child" 2>/dev/null; do wait "$child"; done
wait "$child"
status=$?

echo "$status" >"$run_dir/exit-status.tmp"
mv -f "$run_dir/exit-status.tmp" "$run_dir/exit-status"
rm -f "$run_dir/launcher.pid"
exit "$status"
