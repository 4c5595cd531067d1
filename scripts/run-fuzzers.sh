#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a short bounded time, as many at
# a time as there are cores, starting from its kept corpus (fuzz/corpus/<target>) and its
# seeds. The kept corpus is copied into a scratch folder first, so these runs never change
# what is committed; campaigns (scripts/fuzz-campaign.sh) are what grow it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${KAVOX_FUZZ_SECONDS:-20}

if ! ls fuzz/*.cmake >/dev/null 2>&1; then
    exit 0
fi
scripts/build-fuzzers.sh

findings=build/fuzz/findings
mkdir -p "$findings"

# One short run of one target; its summary goes to build/fuzz/<target>.result.
run_one() {
    local target=$1 name corpus seeds extra=()
    name=$(basename "$target")
    corpus=build/fuzz/corpus/$name
    rm -rf "$corpus"
    mkdir -p "$corpus"
    if [ -d "fuzz/corpus/$name" ]; then
        cp fuzz/corpus/"$name"/. "$corpus"/ -R
    fi
    seeds=fuzz/seeds/${name#fuzz_}
    [ -d "$seeds" ] && extra+=("$seeds")
    {
        echo "== $name for ${seconds}s from $(find "$corpus" -type f | wc -l) kept inputs"
        if ! "$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings/$name-" \
            "$corpus" "${extra[@]}" >"build/fuzz/$name.log" 2>&1; then
            echo "FAILED: $name (see build/fuzz/$name.log)"
            tail -40 "build/fuzz/$name.log"
        else
            grep -E 'stat::number_of_executed_units' "build/fuzz/$name.log" || true
        fi
    } >"build/fuzz/$name.result"
}

# As many targets at a time as there are cores.
jobs=$(nproc)
for target in build/fuzz/bin/fuzz_*; do
    [ -x "$target" ] || continue
    while (($(jobs -rp | wc -l) >= jobs)); do
        wait -n || true
    done
    run_one "$target" &
done
wait

status=0
for result in build/fuzz/*.result; do
    [ -f "$result" ] || continue
    cat "$result"
    if grep -q '^FAILED:' "$result"; then
        status=1
    fi
    rm -f "$result"
done
exit $status
