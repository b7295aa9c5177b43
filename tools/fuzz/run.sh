#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (the `fuzz` preset) and runs each for a
# while, seeded with the real files: the seeds of tools/fuzz/seeds/<target>/, the templates
# and scenes of assets/. New inputs go to build/fuzz/corpus/<target>/; an input that crashes
# is written to build/fuzz/crashes/<target>/ and belongs, once mended, in
# tests/data/fuzz/<target>/, where the regression suite runs it on every test run.
#
#   tools/fuzz/run.sh [SECONDS_PER_TARGET] [TARGET...]
#
# Needs clang and its fuzzer runtime: `bash scripts/setup.sh --fuzz`.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${1:-60}
shift || true
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(save-file progress-json settings cloud template scene prefs)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${SKIVRA_JOBS:-6}" --target "${targets[@]/#/fuzz_}"

for target in "${targets[@]}"; do
    corpus=build/fuzz/corpus/$target
    crashes=build/fuzz/crashes/$target
    mkdir -p "$corpus" "$crashes"
    seeds=(tools/fuzz/seeds/"$target")
    case $target in
        template) seeds+=(assets/resources) ;;
        scene) seeds+=(assets/scenes) ;;
    esac
    existing=()
    for dir in "${seeds[@]}"; do [[ -d $dir ]] && existing+=("$dir"); done
    echo "fuzz: $target for ${seconds}s"
    # Nesting and size limits are the readers' own; libFuzzer's length limit only keeps
    # inputs small enough to mutate quickly.
    ASAN_OPTIONS=detect_leaks=0 "build/fuzz/tools/fuzz/fuzz_$target" \
        -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=4096 \
        -artifact_prefix="$crashes/" "$corpus" "${existing[@]}"
done
