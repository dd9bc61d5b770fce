#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds the tree twice side by side (warnings
# as errors; once more with AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test
# in both builds.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/check-format.sh
jobs=$(nproc 2>/dev/null || echo 4)
half=$(((jobs + 1) / 2))
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRIFT_WERROR=ON >/dev/null
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRIFT_WERROR=ON -DDRIFT_ASAN=ON \
  -DDRIFT_BENCH=OFF >/dev/null
cmake --build build --parallel "$half" >build/build.log 2>&1 &
plain=$!
cmake --build build-asan --parallel "$half" >build-asan/build.log 2>&1 &
asan=$!
rc=0
wait "$plain" || { rc=1; tail -n 60 build/build.log; echo "test.sh: the build failed"; }
wait "$asan" || { rc=1; tail -n 60 build-asan/build.log; echo "test.sh: the sanitizer build failed"; }
[ "$rc" -eq 0 ] || exit 1
ctest --test-dir build --output-on-failure --parallel "$jobs" --timeout 300
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure --parallel "$jobs" --timeout 600
