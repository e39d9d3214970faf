#!/usr/bin/env bash
# Cold start to the first painted page and resident memory (the program plus its WebKit
# processes) of the program and of a bare GTK + WebKitGTK window showing one heading (the floor of
# this stack), measured side by side under a private Xvfb: bare, ours, bare, ours ... RUNS times
# each. Prints the medians and ours/bare ratios (paint time, PSS, private memory, RSS); read the
# ratios, not the milliseconds, when comparing machines. A run whose screen stays blank fails and
# is left out of the medians. See measure.mjs for the method.
#
#   bench/startup/run.sh [--drop-caches] [--returning] [--planted-empty]
#                                             RUNS=5 by default; MEMORY_HOLD_MS=5000 is how
#                                             long after the settled screen memory is read.
#                                             Both programs come from
#                                             scripts/build (BROVIKA_BUILD_DIR, default build/);
#                                             BROVIKA_BINARY and BROVIKA_BARE_BINARY override
#                                             (two builds of ours side by side: an A/B test;
#                                             or BROVIKA_BASE_BINARY adds the other build as
#                                             "base" to the same run, started in turn).
#                                             --drop-caches (root) empties the page cache before
#                                             every run. --returning: ours starts on a copy of the
#                                             data folder of an earlier session (beta notice
#                                             confirmed, offline: Schedule), an everyday start;
#                                             needs the end-to-end suite's packages (e2e/).
#                                             The earlier session's folder is removed at the
#                                             end. Writes startup-returning.json instead.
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
