#!/usr/bin/env bash
# Whole-process cost of vorlo-sim (one jump, start to exit) against that of /usr/bin/true, each
# run back to back many times; prints both per process and the ratio (aim <= 1.5). The runs go in
# rounds that take turns, and the medians of the rounds are reported, so that a busy machine
# weighs on both alike.
# Usage: bench/sim_process.sh [build folder] [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-100}
rounds=5
per_round=$(((runs + rounds - 1) / rounds))
sim="$build/tools/vorlo-sim"
input="0:down:240:160 1:up 341:down:240:160 480:up"
"$sim" --clock 1766448000 --input "$input" >/dev/null 2>&1 || {
    echo "sim_process: $sim does not run" >&2
    exit 1
}
per_process() {
    local start end
    start=$(date +%s%N)
    for ((i = 0; i < per_round; i++)); do
        "$@" >/dev/null 2>&1
    done
    end=$(date +%s%N)
    echo $(((end - start) / per_round / 1000))
}
median() {
    printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
true_rounds=()
sim_rounds=()
for ((r = 0; r < rounds; r++)); do
    true_rounds+=("$(per_process /usr/bin/true)")
    sim_rounds+=("$(per_process "$sim" --clock 1766448000 --input "$input")")
done
true_us=$(median "${true_rounds[@]}")
sim_us=$(median "${sim_rounds[@]}")
echo "true:      $true_us us a process (median of $rounds rounds of $per_round)"
echo "vorlo-sim: $sim_us us a process (median of $rounds rounds of $per_round)"
awk -v s="$sim_us" -v t="$true_us" 'BEGIN { printf "ratio:     %.1f (aim <= 1.5)\n", s / t }'
echo "figure: vorlo-sim process against true; $sim_us; $true_us; us; <= 1.5"
