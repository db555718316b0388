#!/usr/bin/env bash
# vorlo-sim --batch against the rules' own jump: jumps a second in one process on one thread and on
# every core, next to the whole-jump rate of bench_JumpBench (the rules alone, no parsing, no JSON).
# Prints both and the ratios (aim: one thread at least 0.5 of the rules' rate, the cores near-linear).
# Usage: bench/sim_batch.sh [build folder] [jumps]
set -euo pipefail
build=${1:-build}
jumps=${2:-2000}
sim="$build/tools/vorlo-sim"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Jumps that differ in their take-off and release, as a balancing run's do.
for ((i = 0; i < jumps; i++)); do
    printf -- '--clock %d --input "0:down:240:160 1:up %d:down:240:160 %d:up"\n' \
        $((1766448000 + i)) $((330 + i % 25)) $((440 + i % 90))
done >"$work/jumps"
cores=$(nproc)
rate() {
    local start end
    start=$(date +%s%N)
    "$sim" --batch -j "$1" <"$work/jumps" >"$work/out"
    end=$(date +%s%N)
    [ "$(wc -l <"$work/out")" = "$jumps" ] || { echo "sim_batch: not every jump answered" >&2; exit 1; }
    echo $((jumps * 1000000000 / (end - start)))
}
one=$(rate 1)
all=$(rate "$cores")
# The bench colours its lines whatever it is told; the colours are taken out before reading them.
core_us=$("$build/bench/bench_JumpBench" --benchmark_filter=BM_WholeJump 2>/dev/null |
    sed 's/\x1b\[[0-9;]*m//g' | awk '/BM_WholeJump.*_median/ { print $2; exit }')
awk -v one="$one" -v all="$all" -v cores="$cores" -v us="$core_us" 'BEGIN {
    core = 1e6 / us
    printf "rules alone:         %.0f jumps a second (%.1f us a jump)\n", core, us
    printf "batch, one thread:   %.0f jumps a second: ratio %.2f (aim >= 0.5)\n", one, one / core
    printf "batch, %d threads:    %.0f jumps a second: %.2f times one thread\n", cores, all, all / one
    printf "figure: vorlo-sim --batch, one thread, against the rules; %.0f; %.0f; jumps/s; >= 0.5\n", one, core
    printf "figure: vorlo-sim --batch, %d threads, against one; %.0f; %.0f; jumps/s; near %d\n", cores, all, one, cores
}'
