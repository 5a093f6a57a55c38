#!/usr/bin/env bash
# Speed figures in one table: the window's CPU time a frame (a 600-frame run of level 1 under
# Xvfb, as the program reports it with --stats), the launch (a headless run of one frame from exec
# to exit, against /bin/true timed in the same loop, and the window's first frame under Xvfb),
# how many times faster than real time each example script plays headless, and the busy frames of
# the render benchmark in full-frame copies (measured against the benchmark's own copy, in the
# same run). Each figure is the best of a few runs in separate processes, as the machine may be
# shared (its speed changes by half between processes here); the spread over the runs is shown
# beside it.
#
#   BENCH_RUNS=N (3) window runs and rounds of launches; BENCH_LAUNCHES=N (200) headless launches
#   of each kind a round; BENCH_WINDOW_LAUNCHES=N (8) window launches of each kind;
#   BENCH_SCRIPT_RUNS=N (5) runs of each script and of the render benchmark; BENCH_CPU=N (the
#   last one) the CPU the headless launches are pinned to.
#
#   scripts/bench.sh                  build (build/bench, optimised) and print the table
#   scripts/bench.sh --compare DIR    also compare the scripts' screenshots pixel by pixel with
#                                     those in DIR (say, build/bench/shots of an earlier run)
#
# The screenshots of this run are left in build/bench/shots. Exit status 0 when every goal is met.
set -euo pipefail
cd "$(dirname "$0")/.."

compare=""
while [ $# -gt 0 ]; do
    case "$1" in
        --compare) compare=$(cd "$2" && pwd); shift 2 ;;
        *) echo "usage: scripts/bench.sh [--compare SHOTS_DIR]" >&2; exit 2 ;;
    esac
done

runs=${BENCH_RUNS:-3}
benchRuns=${BENCH_SCRIPT_RUNS:-5}
build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"${BENCH_JOBS:-8}" --target velmora engine_render_bench engine_core_bench shot_diff >/dev/null
root=$PWD
exe=$root/$build/app/velmora
shots=$PWD/$build/shots
rm -rf "$shots" && mkdir -p "$shots"

rows=()
failed=0
row() {  # what, figure, goal, met (1/0)
    local mark=ok
    [ "$4" = 1 ] || { mark=MISSED; failed=1; }
    rows+=("$(printf '%-44s %26s %10s  %s' "$1" "$2" "$3" "$mark")")
}
# The field after "label" in a --stats line.
stat() { sed -n "s/.* \([0-9.]*\) $1.*/\1/p" <<<"$2"; }

# The window, if there is a virtual display to open it on.
if command -v xvfb-run >/dev/null 2>&1; then
    best=""
    for _ in $(seq "$runs"); do
        data=$(mktemp -d)
        line=$(xvfb-run -a -s "-screen 0 1280x1024x24" "$exe" --level 1 --quit-after-frames 600 \
            --seed 1 --data-dir "$data" --stats 2>&1 >/dev/null | grep '^stats:' || true)
        rm -rf "$data"
        ms=$(stat "ms CPU a frame" "$line")
        [ -n "$ms" ] && { [ -z "$best" ] || awk "BEGIN{exit !($ms < $best)}"; } && best=$ms
    done
    if [ -n "$best" ]; then
        row "window, level 1, 600 frames under Xvfb" "$best ms CPU a frame" "<= 4" \
            "$(awk "BEGIN{print ($best <= 4)}")"
    else
        row "window, level 1, 600 frames under Xvfb" "did not run" "<= 4" 0
    fi
else
    rows+=("window: xvfb-run not found (Debian package xvfb), not measured")
fi

# The launch. The median in microseconds of intervals given as "START END" readings of bash's
# clock (seconds with six decimals, whatever the locale's decimal mark).
medianInterval() {
    local pair
    for pair in "$@"; do
        local start=${pair% *} end=${pair#* }
        echo $((${end/[.,]/} - ${start/[.,]/}))
    done | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
# One round of headless launches of one frame, from exec to exit, each kind interleaved with the
# others and with /bin/true in one loop pinned to one CPU: a throwaway store (no --data-dir), a
# first launch (a --data-dir not made yet) and a later launch (a --data-dir launched on before).
# Prints the medians in microseconds: /bin/true, throwaway, first, later.
launchRound() {
    taskset -pc "${BENCH_CPU:-$(($(nproc) - 1))}" "$BASHPID" >/dev/null 2>&1 || true
    local dir t0 t1 t2 t3 t4 i
    local -a tru=() throwaway=() first=() later=()
    dir=$(mktemp -d)
    "$exe" --frames 1 --data-dir "$dir/later" >/dev/null 2>&1
    for ((i = 0; i < ${BENCH_LAUNCHES:-200}; ++i)); do
        t0=$EPOCHREALTIME
        /bin/true
        t1=$EPOCHREALTIME
        "$exe" --frames 1 >/dev/null 2>&1
        t2=$EPOCHREALTIME
        "$exe" --frames 1 --data-dir "$dir/first$i" >/dev/null 2>&1
        t3=$EPOCHREALTIME
        "$exe" --frames 1 --data-dir "$dir/later" >/dev/null 2>&1
        t4=$EPOCHREALTIME
        tru+=("$t0 $t1") throwaway+=("$t1 $t2") first+=("$t2 $t3") later+=("$t3 $t4")
    done
    rm -rf "$dir"
    echo "$(medianInterval "${tru[@]}") $(medianInterval "${throwaway[@]}")" \
        "$(medianInterval "${first[@]}") $(medianInterval "${later[@]}")"
}
# The program is timed as installed: copied whole, with its window module, into a folder of its
# own. As the linker leaves it (written in pieces), the system's cache holds it in small pages, and
# each exec here costs up to half a millisecond more in page faults.
installed=$(mktemp -d)
cp "$exe" "$build/app/libvelmora_window.so" "$installed/"
launchExe=$installed/velmora
declare -a launchRatios=("" "" "")
trueMs=""
for _ in $(seq "$runs"); do
    read -r tru throwaway first later <<<"$(exe=$launchExe launchRound)"
    k=0
    for t in "$throwaway" "$first" "$later"; do
        launchRatios[k]+="$(awk "BEGIN{printf \"%.2f\", $t / $tru}") "
        k=$((k + 1))
    done
    trueMs+="$(awk "BEGIN{printf \"%.2f\", $tru / 1000}") "
done
launchKinds=("headless launch vs /bin/true, no --data-dir" "headless first launch vs /bin/true"
             "headless later launch vs /bin/true")
for k in 0 1 2; do
    read -r lo hi <<<"$(tr ' ' '\n' <<<"${launchRatios[k]}" | sed '/^$/d' | sort -g | sed -n '1p;$p' |
        tr '\n' ' ')"
    row "${launchKinds[k]}" "${lo}x ($lo-${hi:-$lo})" "<= 3x" \
        "$(awk "BEGIN{print ($lo <= 3)}")"
done

# The window's first frame without a GPU: from exec until the program has shown one frame and
# closed the window again (--quit-after-frames 1), each launch on an Xvfb of its own (a server
# resets when its last client leaves, and the next client waits for that), first launches on a
# new --data-dir and later launches on the same one. The best of the launches.
if command -v xvfb-run >/dev/null 2>&1; then
    firstWindow=() laterWindow=()
    dir=$(mktemp -d)
    for i in $(seq "${BENCH_WINDOW_LAUNCHES:-8}"); do
        for kind in first later; do
            data="$dir/$kind"
            [ "$kind" = first ] && data="$dir/first$i"
            ms=$(xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
                t=$EPOCHREALTIME; t0=${t/[.,]/}
                "$0" --quit-after-frames 1 --data-dir "$1" >/dev/null 2>&1 || exit 1
                t=$EPOCHREALTIME; t1=${t/[.,]/}
                awk "BEGIN{printf \"%.1f\", ($t1 - $t0) / 1000}"' "$launchExe" "$data" 2>/dev/null ||
                true)
            [ -n "$ms" ] || continue
            if [ "$kind" = first ]; then firstWindow+=("$ms"); else laterWindow+=("$ms"); fi
        done
    done
    rm -rf "$dir"
    for kind in first later; do
        if [ "$kind" = first ]; then times=("${firstWindow[@]}"); else times=("${laterWindow[@]}"); fi
        what="window's first frame and close, $kind launch"
        if [ "${#times[@]}" -gt 0 ]; then
            read -r lo hi <<<"$(printf '%s\n' "${times[@]}" | sort -g | sed -n '1p;$p' | tr '\n' ' ')"
            row "$what" "$lo ms ($lo-${hi:-$lo})" "<= 60" "$(awk "BEGIN{print ($lo <= 60)}")"
        else
            row "$what" "did not run" "<= 60" 0
        fi
    done
fi
rm -rf "$installed"

# Every example script, headless; its screenshots land in $shots.
for script in app/examples/*.txt; do
    name=$(basename "$script")
    best=""
    worst=""
    frames=""
    for _ in $(seq "$benchRuns"); do
        line=$(cd "$shots" && "$exe" --script "$root/$script" --stats 2>&1 >/dev/null |
            grep '^stats:' || true)
        x=$(sed -n 's/.* \([0-9]*\)x real time.*/\1/p' <<<"$line")
        frames=$(sed -n 's/^stats: \([0-9]*\) frames.*/\1/p' <<<"$line")
        [ -n "$x" ] && { [ -z "$best" ] || [ "$x" -gt "$best" ]; } && best=$x
        [ -n "$x" ] && { [ -z "$worst" ] || [ "$x" -lt "$worst" ]; } && worst=$x
    done
    if [ -n "$best" ]; then
        row "script $name ($frames frames)" "${best}x ($worst-$best)" ">= 1000" \
            "$(awk "BEGIN{print ($best >= 1000)}")"
    else
        row "script $name" "failed" ">= 1000" 0
    fi
done

# The render benchmark, in separate runs (the machine's speed can change between processes): in
# each, every benchmark's best repetition, and each busy frame against that run's own copy of a
# frame. The best run's ratio is the figure; the spread over the runs is shown beside it.
# CPU time in nanoseconds, the lowest of the repetitions of one run.
best() {
    awk -F, -v n="\"$1\"" '$1 == n {
        t = $4 * ($5 == "ms" ? 1e6 : $5 == "us" ? 1e3 : $5 == "s" ? 1e9 : 1)
        if (m == "" || t < m) m = t
    } END { print m }' <<<"$2"
}
frames=("BM_FrameBackgroundAnd150Sprites:still frame, background and 150 sprites:5"
        "BM_FrameWith50SpritesTurning:frame with 50 of the sprites turning:20"
        "BM_EraseStroke60Stamps:erase stroke, 60 stamps (no goal):")
declare -A ratios
copies=()
# Only these benchmarks and the copy: the CSV reporter aborts when benchmarks with counters (the
# scaling ones, measured below) run beside benchmarks without.
filter="^BM_FullFramePixelCopy\$"
for spec in "${frames[@]}"; do filter+="|^${spec%%:*}\$"; done
for _ in $(seq "$benchRuns"); do
    csv=$("$build/benchmarks/engine_render_bench" --benchmark_filter="$filter" \
        --benchmark_repetitions=3 --benchmark_format=csv 2>/dev/null | grep '^"BM_' |
        grep -v '_mean\|_median\|_stddev\|_cv')
    copy=$(best BM_FullFramePixelCopy "$csv")
    copies+=("$copy")
    for spec in "${frames[@]}"; do
        IFS=: read -r name _ _ <<<"$spec"
        ratios[$name]+="$(awk "BEGIN{printf \"%.1f\", $(best "$name" "$csv") / $copy}") "
    done
done
for spec in "${frames[@]}"; do
    IFS=: read -r name what goal <<<"$spec"
    read -r lo hi <<<"$(tr ' ' '\n' <<<"${ratios[$name]}" | sort -g | sed '/^$/d' | sed -n '1p;$p' |
        tr '\n' ' ')"
    figure="$lo copies ($lo-${hi:-$lo})"
    if [ -n "$goal" ]; then
        row "$what" "$figure" "<= $goal" "$(awk "BEGIN{print ($lo <= $goal)}")"
    else
        rows+=("$(printf '%-44s %26s' "$what" "$figure")")
    fi
done
copy=$(printf '%s\n' "${copies[@]}" | sort -g | head -1)

# How costs grow with the scene: a sprite of the still and of the turning frame at 5,000 sprites
# against one at 150, a node of the engine's frame at 40,000 nodes against one at 400, and a
# 40,000-node scene torn down. The best of the runs, each ratio taken within one run.
grow() {  # what, benchmark program, small name, small count, large name, large count, goal
    local lo=""
    for _ in $(seq "$benchRuns"); do
        local csv r
        csv=$("$build/benchmarks/$2" --benchmark_filter="$3\$|$5\$" --benchmark_repetitions=3 \
            --benchmark_format=csv 2>/dev/null | grep '^"BM_')
        r=$(awk "BEGIN{printf \"%.2f\", ($(best "$5" "$csv") / $6) / ($(best "$3" "$csv") / $4)}")
        { [ -z "$lo" ] || awk "BEGIN{exit !($r < $lo)}"; } && lo=$r
    done
    row "$1" "${lo}x a sprite/node" "<= $7" "$(awk "BEGIN{print ($lo <= $7)}")"
}
grow "still frame, 5,000 sprites against 150" engine_render_bench \
    "BM_FrameScaling/sprites:150/turning:0" 150 "BM_FrameScaling/sprites:5000/turning:0" 5000 1.25
grow "turning frame, 5,000 sprites against 150" engine_render_bench \
    "BM_FrameScaling/sprites:150/turning:1" 150 "BM_FrameScaling/sprites:5000/turning:1" 5000 1.25
grow "engine frame, 40,000 nodes against 400" engine_core_bench \
    "BM_EngineFrame_Scaling/400" 400 "BM_EngineFrame_Scaling/40000" 40000 2
teardown=""
for _ in $(seq "$benchRuns"); do
    csv=$("$build/benchmarks/engine_core_bench" --benchmark_filter='SceneTeardown/40000' \
        --benchmark_format=csv 2>/dev/null | grep '^"BM_')
    t=$(awk "BEGIN{printf \"%.1f\", $(best "BM_SceneTeardown/40000/iterations:3" "$csv") / 1e6}")
    { [ -z "$teardown" ] || awk "BEGIN{exit !($t < $teardown)}"; } && teardown=$t
done
row "teardown of a 40,000-node scene" "$teardown ms" "< 100" "$(awk "BEGIN{print ($teardown < 100)}")"

printf '%-44s %26s %10s\n' "what" "figure" "goal"
printf '%s\n' "${rows[@]}"
echo "(one frame copy: $(awk "BEGIN{printf \"%.1f\", $copy / 1000}") us of CPU at best; the window best" \
    "of $runs runs, each script and the render benchmark best of $benchRuns, the spread in brackets;" \
    "headless launches: medians of ${BENCH_LAUNCHES:-200} a round, the best of $runs rounds, /bin/true" \
    "taking ${trueMs% } ms)"

if [ -n "$compare" ]; then
    echo
    echo "screenshots against $compare:"
    "$build/benchmarks/shot_diff" "$compare" "$shots" || failed=1
fi
exit "$failed"
