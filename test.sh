#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds the tree twice at the same time
# (build/: warnings as errors; build-asan/: AddressSanitizer and UBSan, no benchmarks) and runs
# every test in both builds. The two builds share the cores through one make job server, so
# the one still compiling gets the cores the other one no longer needs.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/check-format.sh

jobs=$(nproc 2>/dev/null || echo 4)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRIFT_WERROR=ON >/dev/null
# The sanitizer build at -O1 with line tables only: it compiles faster and still names file and
# line in every report.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRIFT_WERROR=ON -DDRIFT_ASAN=ON \
  -DDRIFT_BENCH=OFF "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" >/dev/null

# `+` hands the job server to each `cmake --build` (and the make it runs); every output line
# names its build.
make --no-print-directory -j"$jobs" -f - all <<'MAKE'
SHELL := /bin/bash
.SHELLFLAGS := -o pipefail -c
all: build build-asan
build build-asan:
	+@cmake --build $@ 2>&1 | sed -u 's/^/[$@] /'
.PHONY: all build build-asan
MAKE

ctest --test-dir build --output-on-failure --parallel "$jobs" --timeout 300
# Each test program once more with all its tests in one process, in a shuffled order (ctest runs
# each test in a process of its own): a test that passes alone and fails after another, because
# something outlived that test's game context, shows here. The seed is printed on a failure;
# DRIFT_SHUFFLE_SEED=N runs one order again.
shuffle_seed=${DRIFT_SHUFFLE_SEED:-$((RANDOM + 1))}
export DRIFT_SOURCE_DIR=$PWD
find build/tests -maxdepth 1 -type f -name 'test_*' -perm -u+x | sort |
  xargs -P "$jobs" -I{} bash -c 'log=$1.shuffled.log
    if ! timeout 1200 "$1" --gtest_shuffle --gtest_random_seed='"$shuffle_seed"' >"$log" 2>&1; then
      echo "$1 failed with its tests shuffled (DRIFT_SHUFFLE_SEED='"$shuffle_seed"'):"
      grep -E "^\[  FAILED  \]|Failure|rror" "$log" | head -40
      exit 255
    fi' _ {}
# Any finding of the sanitizers fails its test; leaks too. The window tests start SDL's
# offscreen video driver, which loads Mesa's software GL; Mesa leaks at unload from a library
# that is gone by the time of the report, so no suppression can name it: they run without the
# leak check (every other check stays on).
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=0:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
asan_ctest=(ctest --test-dir build-asan --output-on-failure --parallel "$jobs" --timeout 600)
# layers.*: the include check reads the sources, the first run covers it.
"${asan_ctest[@]}" --exclude-regex '^(layers|WindowTest)\.'
LSAN_OPTIONS=detect_leaks=0 "${asan_ctest[@]}" --tests-regex '^WindowTest\.'
