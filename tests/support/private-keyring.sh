#!/usr/bin/env bash
# A throwaway Secret Service for tests: a private D-Bus session bus with gnome-keyring-daemon on
# it, its "login" collection created and unlocked (the default collection, where libsecret
# stores). Nothing touches the user's own session bus or keyrings: the bus listens in a fresh
# temporary folder, activates no services, and the keyring daemon keeps its files there.
#
# Usage:
#   private-keyring.sh [--timeout SECONDS] [--] COMMAND [ARG...]
#       Runs COMMAND with DBUS_SESSION_BUS_ADDRESS set to the private bus, then stops both
#       daemons by PID and removes the folder, however COMMAND ends. Exits with COMMAND's
#       status; with --timeout, COMMAND is ended after SECONDS (status 124).
#   private-keyring.sh --start
#       Starts the bus and the keyring, prints three lines and exits, leaving both running:
#         DBUS_SESSION_BUS_ADDRESS=unix:path=/tmp/brovika-keyring-XXXXXX/bus
#         BROVIKA_KEYRING_PIDS=<bus pid> <keyring pid>
#         BROVIKA_KEYRING_DIR=/tmp/brovika-keyring-XXXXXX
#       Pass the first line to the program under test; stop them with --stop.
#   private-keyring.sh --stop DIR
#       Stops the daemons started by --start (by the PIDs recorded in DIR) and removes DIR.
#
# Starting takes well under a second; it gives up after 10 seconds with status 1.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
self="$here/$(basename "$0")"

stop_dir() {
    local dir=$1 pid
    if [ -f "$dir/pids" ]; then
        for pid in $(cat "$dir/pids"); do kill "$pid" 2>/dev/null || true; done
        # The daemons are our children only in run mode; elsewhere wait until they are gone.
        for pid in $(cat "$dir/pids"); do
            wait "$pid" 2>/dev/null || true
            for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.02; done
            kill -9 "$pid" 2>/dev/null || true
        done
    fi
    rm -rf "$dir"
}

# Starts both daemons in a new folder; sets `dir` and `address`, records the PIDs in $dir/pids.
start() {
    dir=$(mktemp -d "${TMPDIR:-/tmp}/brovika-keyring-XXXXXX")
    mkdir -m 700 "$dir/home" "$dir/run"
    cat >"$dir/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$dir/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
    local bus_out bus_pid keyring_pid
    exec {bus_out}< <(exec dbus-daemon --config-file="$dir/bus.conf" --nofork --print-address=1 \
        </dev/null 2>>"$dir/bus.log")
    bus_pid=$!
    echo "$bus_pid" >"$dir/pids"
    if ! read -r -t 10 -u "$bus_out" address; then
        echo "private-keyring: the D-Bus daemon did not start (see $dir/bus.log)" >&2
        return 1
    fi
    exec {bus_out}<&-

    # A login keyring is created only for a non-empty password; this one guards nothing.
    printf 'brovika-test' | env DBUS_SESSION_BUS_ADDRESS="$address" HOME="$dir/home" XDG_DATA_HOME="$dir/home/data" XDG_CONFIG_HOME="$dir/home/config" \
        XDG_CACHE_HOME="$dir/home/cache" XDG_RUNTIME_DIR="$dir/run" \
        gnome-keyring-daemon --foreground --unlock --components=secrets \
        >>"$dir/keyring.log" 2>&1 &
    keyring_pid=$!
    echo "$bus_pid $keyring_pid" >"$dir/pids"
    if ! DBUS_SESSION_BUS_ADDRESS="$address" \
        gdbus wait --session --timeout 10 org.freedesktop.secrets >>"$dir/keyring.log" 2>&1; then
        echo "private-keyring: the keyring daemon did not start (see $dir/keyring.log)" >&2
        return 1
    fi
    local alias
    alias=$(DBUS_SESSION_BUS_ADDRESS="$address" gdbus call --session \
        --dest org.freedesktop.secrets --object-path /org/freedesktop/secrets \
        --method org.freedesktop.Secret.Service.ReadAlias default)
    if [[ $alias != *collection/login* ]]; then
        echo "private-keyring: the keyring has no default collection ($alias)" >&2
        return 1
    fi
}

case "${1:-}" in
--start)
    if ! start; then
        stop_dir "$dir"
        exit 1
    fi
    echo "DBUS_SESSION_BUS_ADDRESS=$address"
    echo "BROVIKA_KEYRING_PIDS=$(cat "$dir/pids")"
    echo "BROVIKA_KEYRING_DIR=$dir"
    ;;
--stop)
    [ -n "${2:-}" ] || { echo "usage: $self --stop DIR" >&2; exit 2; }
    [[ $(basename "$2") == brovika-keyring-* ]] || { echo "private-keyring: not ours: $2" >&2; exit 2; }
    stop_dir "$2"
    ;;
*)
    limit=0
    if [ "${1:-}" = --timeout ]; then
        limit=$2
        shift 2
    fi
    [ "${1:-}" = -- ] && shift
    [ $# -gt 0 ] || { echo "usage: $self [--timeout SECONDS] [--] COMMAND [ARG...]" >&2; exit 2; }
    dir=
    command_pid=
    # The command runs in the background so that a signal to this script is handled at once.
    finish() {
        [ -n "$command_pid" ] && kill "$command_pid" 2>/dev/null
        [ -n "$dir" ] && stop_dir "$dir"
    }
    trap finish EXIT
    trap 'exit 143' TERM
    trap 'exit 130' INT
    trap 'exit 129' HUP
    start || exit 1
    runner=()
    [ "$limit" = 0 ] || runner=(timeout "$limit")
    DBUS_SESSION_BUS_ADDRESS="$address" "${runner[@]}" "$@" &
    command_pid=$!
    status=0
    wait "$command_pid" || status=$?
    command_pid=
    exit "$status"
    ;;
esac
