#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments pass through.
# With no display the game runs headless.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 4)
[ -f build/CMakeCache.txt ] || echo "run.sh: configuring build/" >&2
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# The build's own progress lines (each file compiled and linked, with the share done) and every
# error, on the standard error; the lines about targets already up to date are left out.
echo "run.sh: building build/app/drift on $jobs cores (a first build takes a few minutes)" >&2
cmake --build build --parallel "$jobs" --target drift 2>&1 |
  { grep -v -E '^\[ *[0-9]+%\] Built target |^Consolidate compiler generated|^Scanning dependencies' || true; } >&2
exec build/app/drift "$@"
