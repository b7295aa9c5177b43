#!/usr/bin/env bash
# Sets everything up, builds the Debug build (AddressSanitizer + UndefinedBehaviorSanitizer)
# and runs every test suite through ctest. Ends with ctest's summary line.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset debug >/dev/null
cmake --build --preset debug
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
ctest --preset debug 2>&1 | tee "$log" || status=$?
summary=$(grep -E 'tests passed|tests failed' "$log" | tail -n 1 || true)
echo
echo "${summary:-ctest printed no summary}"
[[ -n "$summary" ]] || status=1
exit "$status"
