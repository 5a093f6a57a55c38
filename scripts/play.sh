#!/usr/bin/env bash
# Installs what is missing, builds the game and opens it in a window. Arguments go to velmora
# (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/plain -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/plain -j"$(nproc)" --target velmora
exec build/plain/app/velmora "$@"
