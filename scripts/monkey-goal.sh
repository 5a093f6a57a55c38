#!/usr/bin/env bash
# How far the monkey plays the levels: from the first "# @monkey" point of every example script,
# runs of random events with their own seeds, all in parallel; then one line per level (its
# runs, the runs that reached a later stage of it, the runs that completed it) and whether the
# goal holds: every level reaches a later stage in some run, and at least half of the levels are
# completed in some run.
#
#   scripts/monkey-goal.sh [BUILD...]    BUILD: plain (the default) or asan, the builds that
#                                        scripts/test.sh makes in build/BUILD; several are
#                                        measured one after the other
#
# MONKEY_SEEDS (20) runs a level of MONKEY_EVENTS (3000) events each, seeds 1 to MONKEY_SEEDS;
# MONKEY_ARGS (--stay; set it empty for runs that may leave their level) go to every run;
# MONKEY_JOBS (the processors) runs at once. Exit status 0 when the goal holds in every build.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

seeds=${MONKEY_SEEDS:-20}
events=${MONKEY_EVENTS:-3000}
args=${MONKEY_ARGS---stay}
jobs=${MONKEY_JOBS:-$(nproc)}
[ $# -gt 0 ] || set -- plain

# One run: prints "SCRIPT SEED LEVEL LATER COMPLETED" (LATER and COMPLETED 1 or 0) for the level
# it started in.
run_one() {
    local exe=$1 script=$2 line=$3 seed=$4 summary visit level later=0 done=0
    # shellcheck disable=SC2086
    summary=$("$exe" --monkey "$events" --seed "$seed" $args --after "$script:$line" 2>/dev/null) ||
        { echo "$script $seed failed" >&2; }
    # The first level line is the level it started in: "level N (Class): stages A B ..., ...".
    visit=$(grep -m1 '^  level [0-9]* (' <<<"$summary" || true)
    [ "$(wc -w <<<"${visit%%,*}")" -gt 5 ] && later=1
    [[ $visit == *", completed" ]] && done=1
    level=$(awk '{ print $2 }' <<<"$visit")
    echo "$script $seed ${level:-?} $later $done"
}
export -f run_one
export events args
# The scripts' screenshots before their first point land in a folder of their own.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

met=0
for build in "$@"; do
    exe=$root/build/$build/app/velmora
    [ -x "$exe" ] || { echo "no program $exe (build it first)" >&2; exit 2; }
    echo "=== $build build: $seeds runs of $events events a level${args:+ ($args)}"
    results=$(
        for script in "$root"/app/examples/*.txt; do
            line=$(grep -n -m1 '^# @monkey' "$script" | cut -d: -f1) || continue
            for seed in $(seq 1 "$seeds"); do echo "$exe $script $line $seed"; done
        done | (cd "$work" && xargs -P "$jobs" -n 4 bash -c 'run_one "$@"' _)
    )
    levels=0 completedLevels=0 stuck=0
    for script in $(cut -d' ' -f1 <<<"$results" | sort -u); do
        read -r level runs later done < <(awk -v s="$script" \
            '$1 == s { n = $3; r++; l += $4; d += $5 } END { print n, r, l, d }' <<<"$results")
        printf '%-16s level %-2s %3d runs, %3d reached a later stage, %3d completed\n' \
            "$(basename "$script" .txt)" "$level" "$runs" "$later" "$done"
        levels=$((levels + 1))
        [ "$done" -gt 0 ] && completedLevels=$((completedLevels + 1))
        [ "$later" -eq 0 ] && stuck=$((stuck + 1))
    done
    if [ "$stuck" -eq 0 ] && [ $((2 * completedLevels)) -ge "$levels" ]; then
        echo "goal met: every level reached a later stage, $completedLevels of $levels completed"
    else
        echo "goal not met: $stuck of $levels levels never left their first stage," \
             "$completedLevels of $levels completed"
        met=1
    fi
done
exit "$met"
