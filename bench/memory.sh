#!/usr/bin/env bash
# Peak memory of a 600-frame headless run with four screenshots (the pages, then a jump), with one
# band and with four, against its floor: a process of the same libraries that decodes every
# picture the game loads and draws one frame of the same size. Prints min / median / max in MiB,
# both ratios (aim <= 1.3) and what four bands take more than one (aim < 8 MiB).
# Usage: bench/memory.sh [build folder] [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-3}
probe="$build/bench/memory-probe"
game="$build/vorlo"
[ -x "$probe" ] && [ -x "$game" ] || { echo "build vorlo and memory-probe first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
input="10:down:240:160 11:up 14:down:240:198 15:up 18:down:240:160 19:up 22:down:100:250 23:up
90:down:240:160 91:up 431:down:240:160 450:move:240:170 570:up"

# KiB at its peak of one run of each, `runs` times over.
floor=()
one=()
four=()
for _ in $(seq "$runs"); do
    floor+=("$("$probe" peak "$probe" hold 1152 768 "$build"/assets/*.png)")
    for bands in 1 4; do
        rm -rf "$work/data"
        kib=$(VORLO_RENDER_THREADS=$bands "$probe" peak "$game" --headless --frames 600 \
            --clock 1766448000 --data-dir "$work/data" --assets "$build/assets" --input "$input" \
            --screenshot "150:$work/a.png" --screenshot "300:$work/b.png" \
            --screenshot "450:$work/c.png" --screenshot "590:$work/d.png")
        if [ "$bands" = 1 ]; then one+=("$kib"); else four+=("$kib"); fi
        awk -v m="$kib" -v f="${floor[-1]}" -v b="$bands" 'BEGIN {
            printf "figure: peak memory, headless, %d band%s; %.1f; %.1f; MiB; <= 1.3\n", b, (b > 1 ? "s" : ""), m / 1024, f / 1024}' >>"$work/figures"
    done
    awk -v a="${four[-1]}" -v b="${one[-1]}" 'BEGIN {
        printf "figure: peak memory, what 4 bands take more than 1, against the bound; %.1f; 8; MiB; < 1\n", (a - b) / 1024}' >>"$work/figures"
done
# min / median / max of KiB figures, in MiB.
summary() {
    printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1 / 1024} END {
        printf "%.1f / %.1f / %.1f MiB", v[1], (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), v[NR]}'
}
median() { printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2)}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
f=$(median "${floor[@]}")
echo "floor (pictures, one frame, libraries): $(summary "${floor[@]}")"
echo "headless run, 1 band:                   $(summary "${one[@]}"), ratio $(ratio "$(median "${one[@]}")" "$f") (aim <= 1.3)"
echo "headless run, 4 bands:                  $(summary "${four[@]}"), ratio $(ratio "$(median "${four[@]}")" "$f") (aim <= 1.3)"
awk -v a="$(median "${four[@]}")" -v b="$(median "${one[@]}")" \
    'BEGIN {printf "4 bands take %.1f MiB more than 1 (aim < 8)\n", (a - b) / 1024}'
cat "$work/figures"
