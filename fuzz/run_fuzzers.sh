#!/usr/bin/env bash
# Runs every fuzz target built in BUILD_DIR for SECONDS each and prints its number of executions.
# Each target starts from a copy of its committed corpus, so what it finds does not pile up in
# the repository; a failing input is kept under BUILD_DIR/fuzz-artifacts/<target>/.
# Exits non-zero when any target fails or none is built.
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 SECONDS BUILD_DIR" >&2
    exit 2
fi
seconds=$1
build_dir=$2
corpus_root=$(cd "$(dirname "$0")" && pwd)/corpus
max_len=4096

shopt -s nullglob
targets=("$build_dir"/bin/*_fuzzer)
if [ ${#targets[@]} -eq 0 ]; then
    echo "no fuzz targets in $build_dir/bin" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
for target in "${targets[@]}"; do
    name=$(basename "$target" _fuzzer)
    corpus=$work/$name
    artifacts=$build_dir/fuzz-artifacts/$name
    mkdir -p "$corpus" "$artifacts"
    seeds=("$corpus_root/$name"/*)
    if [ ${#seeds[@]} -gt 0 ]; then
        cp -- "${seeds[@]}" "$corpus"/
    else
        echo "$name: no seed corpus in $corpus_root/$name; starting from nothing" >&2
    fi
    log=$work/$name.log
    rc=0
    "$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=30 \
        -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" >"$log" 2>&1 || rc=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    if [ $rc -eq 0 ]; then
        echo "$name: ${runs:-?} executions, ok"
    else
        failed=1
        echo "$name: FAILED (exit $rc) after ${runs:-?} executions; input kept in $artifacts"
        grep -E 'property violated|ERROR: |SUMMARY: |runtime error' "$log" | head -n 20 || true
        tail -n 40 "$log"
    fi
done
exit $failed
