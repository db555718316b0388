#!/usr/bin/env bash
# Whole-process cost of vorlo-sim (one jump, start to exit) against that of /usr/bin/true, each
# run back to back many times; prints both per process and the ratio (aim <= 3).
# Usage: bench/sim_process.sh [build folder] [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-100}
sim="$build/tools/vorlo-sim"
input="0:down:240:160 1:up 341:down:240:160 480:up"
per_process() {
    local start end
    start=$(date +%s%N)
    for ((i = 0; i < runs; i++)); do
        "$@" >/dev/null 2>&1
    done
    end=$(date +%s%N)
    echo $(((end - start) / runs / 1000))
}
true_us=$(per_process /usr/bin/true)
sim_us=$(per_process "$sim" --clock 1766448000 --input "$input")
echo "true:      $true_us us a process"
echo "vorlo-sim: $sim_us us a process"
awk -v s="$sim_us" -v t="$true_us" 'BEGIN { printf "ratio:     %.1f (aim <= 3)\n", s / t }'
