#!/usr/bin/env bash
# A fuzz campaign: builds the libFuzzer targets, runs each for SECONDS (ten minutes unless
# given), two at a time, from its kept corpus and its seeds, then merges what it found into
# the kept corpus fuzz/corpus/<target>, minimised (-merge=1 into a fresh folder; a few hundred
# kilobytes at most, KAVOX_FUZZ_CORPUS_KB). Prints the executions and findings of each target
# and exits non-zero on any finding; the inputs that failed are kept in build/fuzz/findings/
# and named in the output.
#
#   scripts/fuzz-campaign.sh [SECONDS] [TARGET...]
#
# TARGET names a fuzzer binary (fuzz_service_import); without any, every target runs. On a
# shared machine run it as `nice -n 19 scripts/fuzz-campaign.sh`.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
[ $# -gt 0 ] && shift
parallel=${KAVOX_FUZZ_PARALLEL:-2}
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 [SECONDS] [TARGET...]" >&2
    exit 2
fi

scripts/build-fuzzers.sh >/dev/null

names=()
if [ $# -gt 0 ]; then
    for name in "$@"; do
        if [ ! -x "build/fuzz/bin/$name" ]; then
            echo "no such fuzz target: $name" >&2
            exit 2
        fi
        names+=("$name")
    done
else
    for target in build/fuzz/bin/fuzz_*; do
        [ -x "$target" ] && names+=("$(basename "$target")")
    done
fi

work=build/fuzz/campaign
findings=build/fuzz/findings
mkdir -p "$findings"

# New inputs go to a scratch folder; the kept corpus and the seeds are only read.
run_one() { # name
    local name=$1 dir=$work/$1
    rm -rf "$dir"
    mkdir -p "$dir/new"
    touch "$dir/stamp"
    local inputs=("$dir/new")
    [ -d "fuzz/corpus/$name" ] && inputs+=("fuzz/corpus/$name")
    [ -d "fuzz/seeds/${name#fuzz_}" ] && inputs+=("fuzz/seeds/${name#fuzz_}")
    local status=0
    "build/fuzz/bin/$name" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
        -artifact_prefix="$findings/$name-" "${inputs[@]}" >"$dir/run.log" 2>&1 || status=$?
    echo "$status" >"$dir/status"
}

echo "== fuzz campaign: ${#names[@]} targets, ${seconds}s each, $parallel at a time"
for name in "${names[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do
        wait -n || true
    done
    echo "-- $name started $(date -u +%H:%M:%S)"
    run_one "$name" &
done
wait

# Merging into a fresh folder keeps only inputs that add coverage, so the kept corpus
# stays small however long the campaign ran. Where that is still over the budget, the
# corpus is merged again counting only the code reached, not how often.
budget_kb=${KAVOX_FUZZ_CORPUS_KB:-300}
merge_one() { # name
    local name=$1 dir=$work/$1
    rm -rf "$dir/merged" "$dir/edges"
    mkdir -p "$dir/merged" "$dir/edges"
    local inputs=("$dir/new")
    [ -d "fuzz/corpus/$name" ] && inputs+=("fuzz/corpus/$name")
    if "build/fuzz/bin/$name" -merge=1 -timeout=30 -artifact_prefix="$findings/$name-" \
        "$dir/merged" "${inputs[@]}" >"$dir/merge.log" 2>&1; then
        if [ "$(du -sk --apparent-size "$dir/merged" | cut -f1)" -gt "$budget_kb" ] &&
            "build/fuzz/bin/$name" -merge=1 -use_counters=0 -timeout=30 -artifact_prefix="$findings/$name-" \
                "$dir/edges" "$dir/merged" >>"$dir/merge.log" 2>&1; then
            rm -rf "$dir/merged"
            mv "$dir/edges" "$dir/merged"
        fi
        rm -rf "fuzz/corpus/$name"
        mkdir -p "fuzz/corpus/$name"
        cp -R "$dir/merged/." "fuzz/corpus/$name/"
    else
        echo "merge failed for $name (see $dir/merge.log); its kept corpus is unchanged"
        return 1
    fi
}

status=0
printf '%-28s %12s %9s %8s %7s %8s  %s\n' target executions exec/s seconds inputs corpus result
for name in "${names[@]}"; do
    dir=$work/$name
    run_status=$(cat "$dir/status")
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/run.log" | tail -1)
    took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$dir/run.log" | tail -1)
    mapfile -t found < <(find "$findings" -name "$name-*" -newer "$dir/stamp" -type f | sort)
    failed=()
    for f in "${found[@]}"; do
        case $(basename "$f") in
        "$name"-slow-unit-*) ;;
        *) failed+=("$f") ;;
        esac
    done
    result=ok
    if [ "$run_status" != 0 ] || [ ${#failed[@]} -gt 0 ]; then
        result="FINDING (exit $run_status)"
        status=1
    fi
    # A target that failed keeps its corpus until the fault is fixed; what this run found
    # stays in $dir/new.
    if [ "$result" = ok ]; then
        merge_one "$name" || status=1
    fi
    files=0
    size=0
    if [ -d "fuzz/corpus/$name" ]; then
        files=$(find "fuzz/corpus/$name" -type f | wc -l)
        size=$(du -sk --apparent-size "fuzz/corpus/$name" | cut -f1)
    fi
    rate=-
    [ -n "$executions" ] && [ -n "$took" ] && [ "$took" -gt 0 ] && rate=$((executions / took))
    printf '%-28s %12s %9s %8s %7s %7sK  %s\n' "$name" "${executions:-?}" "$rate" "${took:-?}" "$files" \
        "$size" "$result"
    for f in "${found[@]}"; do
        echo "    kept: $f"
    done
    if [ "$result" != ok ]; then
        grep -m1 -E 'ERROR: |runtime error:' "$dir/run.log" | sed 's/^/    /' || true
        echo "    log: $dir/run.log"
    fi
done
exit $status
