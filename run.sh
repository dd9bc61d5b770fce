#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments pass through.
# With no display the game runs headless.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 4)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$jobs" --target drift >/dev/null
exec build/app/drift "$@"
