#!/usr/bin/env bash
# Builds the libFuzzer targets with clang-14, ASan and UBSan in their own build folder, then
# fuzzes each for a bounded time. Fails on any crash, sanitizer report, time-out or broken
# round trip. Usage: fuzz/run.sh [seconds per target, default 60]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=${BROVIKA_FUZZ_BUILD_DIR:-$root/build-fuzz}
jobs=${BROVIKA_FUZZ_JOBS:-3}

sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# Coverage instrumentation for the libraries; the target itself links libFuzzer's main.
flags="$sanitize -fsanitize=fuzzer-no-link"

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitize" \
  -DBROVIKA_FUZZ=ON -DBROVIKA_TESTS=OFF -DBROVIKA_BENCH=OFF >/dev/null

for target in profile_text_fuzz; do
  cmake --build "$build" --target "$target" -j "$jobs"
  seeds="$root/fuzz/corpus/${target%_fuzz}"
  # New inputs go to the build folder; the committed seeds stay as they are.
  work="$build/corpus/${target%_fuzz}"
  artifacts="$build/artifacts/$target/"
  mkdir -p "$work" "$artifacts"
  echo "fuzz: $target for ${seconds}s"
  "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="$artifacts" "$work" "$seeds"
done
