#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a short bounded time, starting
# from its kept corpus (fuzz/corpus/<target>) and its seeds. The kept corpus is copied into
# a scratch folder first, so these runs never change what is committed; campaigns
# (scripts/fuzz-campaign.sh) are what grow it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${KAVOX_FUZZ_SECONDS:-20}

if ! ls fuzz/*.cmake >/dev/null 2>&1; then
    exit 0
fi
scripts/build-fuzzers.sh

findings=build/fuzz/findings
mkdir -p "$findings"
status=0
for target in build/fuzz/bin/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    corpus=build/fuzz/corpus/$name
    rm -rf "$corpus"
    mkdir -p "$corpus"
    if [ -d "fuzz/corpus/$name" ]; then
        cp fuzz/corpus/"$name"/. "$corpus"/ -R
    fi
    seeds=fuzz/seeds/${name#fuzz_}
    extra=()
    [ -d "$seeds" ] && extra+=("$seeds")
    echo "== $name for ${seconds}s from $(find "$corpus" -type f | wc -l) kept inputs"
    if ! "$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings/$name-" \
        "$corpus" "${extra[@]}" >"build/fuzz/$name.log" 2>&1; then
        echo "FAILED: $name (see build/fuzz/$name.log)"
        tail -40 "build/fuzz/$name.log"
        status=1
    else
        grep -E 'stat::number_of_executed_units' "build/fuzz/$name.log" || true
    fi
done
exit $status
