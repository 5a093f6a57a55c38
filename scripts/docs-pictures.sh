#!/usr/bin/env bash
# Takes the README's pictures again (docs/level-map.png, docs/room.png, docs/close-up.png) by
# playing docs/pictures.txt, after a change of what the game draws.
#
#   scripts/docs-pictures.sh [EXE]     EXE: build/plain/app/velmora
set -euo pipefail
cd "$(dirname "$0")/.."
exe=$(realpath "${1:-build/plain/app/velmora}")
docs=$PWD/docs
(cd "$docs" && "$exe" --script "$docs/pictures.txt" 2>/dev/null)
echo "took docs/level-map.png, docs/room.png and docs/close-up.png"
