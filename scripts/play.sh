#!/usr/bin/env bash
# Sets everything up, builds the Release game and starts it. Extra arguments go to skivra.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/app/skivra "$@"
