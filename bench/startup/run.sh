#!/usr/bin/env bash
# Cold start of the program to its first painted page, and its resident memory (the program
# plus its WebKit processes), measured from outside under a private Xvfb. See measure.mjs for
# the method.
#
#   bench/startup/run.sh [--drop-caches]      RUNS=5 by default; BROVIKA_BINARY overrides
#                                             build/src/brovika. --drop-caches (root) empties the
#                                             page cache before every run.
# Needs Xvfb and xwd (Debian: xvfb, x11-apps) and Node. Writes bench/out/startup.json.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb xwd node; do
  command -v "$tool" >/dev/null || {
    echo "startup bench: $tool is missing (Debian packages: xvfb, x11-apps, nodejs)" >&2
    exit 1
  }
done
exec node "$here/measure.mjs" "$@"
