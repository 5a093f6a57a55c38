#!/usr/bin/env bash
# Records what the game does for every example script and from every monkey point, so that a
# change meant to keep behaviour can show it did: each script's trace (--trace), standard error,
# exit status and screenshots, and a 1000-event monkey from every "# @monkey" point with its
# trace and summary.
#
#   scripts/replay.sh OUT [EXE]            record into OUT (EXE: build/plain/app/velmora)
#   scripts/replay.sh --compare A B        compare two recordings: exit 0 when every trace, standard
#                                          error and exit status is the same byte for byte and every
#                                          screenshot pixel for pixel (their deflated bytes may differ
#                                          between runs), else list what differs
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = "--compare" ]; then
    [ $# -eq 3 ] || { echo "usage: scripts/replay.sh --compare A B" >&2; exit 2; }
    shots=${SHOT_DIFF:-build/plain/benchmarks/shot_diff}
    same=0
    diff -rq -x '*.png' "$2" "$3" || same=1
    diff <(cd "$2" && find . -name '*.png' | sort) <(cd "$3" && find . -name '*.png' | sort) ||
        same=1
    while read -r dir; do
        rel=${dir#"$2"/}
        "$shots" --tolerance 0 "$dir" "$3/$rel" >/dev/null || { echo "pictures differ: $rel"; same=1; }
    done < <(find "$2" -name '*.png' -printf '%h\n' | sort -u)
    [ "$same" = 0 ] && echo "same: $(find "$2" -type f | wc -l) files"
    exit "$same"
fi

[ $# -ge 1 ] || { echo "usage: scripts/replay.sh OUT [EXE] | --compare A B" >&2; exit 2; }
out=$1
exe=$(realpath "${2:-build/plain/app/velmora}")
root=$PWD
rm -rf "$out" && mkdir -p "$out"
out=$(realpath "$out")

record() {  # name, then the program's arguments; runs in its own folder for the screenshots
    local dir=$out/$1; shift
    mkdir -p "$dir"
    local rc=0
    (cd "$dir" && "$exe" --trace "$@" >trace.txt 2>stderr.txt) || rc=$?
    echo "$rc" >"$dir/rc"
    # The checkout's own path leaves the records, so that two checkouts' compare.
    sed -i "s#$root/##g" "$dir/trace.txt" "$dir/stderr.txt"
}

jobs=()
for script in app/examples/*.txt; do
    name=$(basename "$script" .txt)
    record "script-$name" --script "$root/$script" &
    jobs+=($!)
    while IFS=: read -r line _; do
        record "monkey-$name-$line" --monkey 1000 --seed "$line" --after "$root/$script:$line" &
        jobs+=($!)
        if [ ${#jobs[@]} -ge "$(nproc)" ]; then wait "${jobs[0]}"; jobs=("${jobs[@]:1}"); fi
    done < <(grep -n '^# @monkey' "$script")
done
wait
echo "recorded $(find "$out" -name rc | wc -l) runs in $out"
