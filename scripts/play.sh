#!/usr/bin/env bash
# Sets everything up, builds the Release game (the executable, its sprites and its sounds, and
# the save inspector skivra-save) and starts it. Extra arguments go to skivra: `bash scripts/play.sh --help` lists them.
# With a display the game opens its window; without one it makes a headless run and says so.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target skivra skivra-save sprites sounds
exec build/release/app/skivra "$@"
