#!/usr/bin/env bash
# Runs every benchmark of a build folder RUNS times (default 3; the machine is shared) and prints
# each one's own figures from its first run, then one summary: for every figure the thing measured,
# its floor and their ratio, each as min / median / max over the runs, and the aim. The server
# under load runs once (two and a half minutes; DURATION=5 for a quick look, SERVER=0 to leave it
# out). Usage: bench/run.sh [build folder]
set -euo pipefail
build=${1:-build}
runs=${RUNS:-3}
here=$(dirname "$0")
figures=$(mktemp)
trap 'rm -f "$figures"' EXIT

# Runs a bench `times` times; shows its first run and keeps every run's figure lines.
bench() {
    local name=$1 times=$2 out
    shift 2
    echo "== $name"
    for ((i = 1; i <= times; i++)); do
        out=$("$@" 2>&1) || { echo "$out"; echo "$name failed" >&2; exit 1; }
        [ "$i" = 1 ] && grep -v '^figure: ' <<<"$out" | grep -v '^ALSA lib'
        grep '^figure: ' <<<"$out" >>"$figures" || true
    done
}

for b in "$build"/bench/bench_*; do
    [ -x "$b" ] || continue
    bench "$(basename "$b")" "$runs" env VORLO_ASSETS="$build/assets" "$b"
    case "$(basename "$b")" in
    bench_GameFrameBench | bench_SceneBench)
        bench "$(basename "$b"), one band" "$runs" env VORLO_ASSETS="$build/assets" VORLO_RENDER_THREADS=1 "$b"
        ;;
    esac
done
bench sim_process "$runs" bash "$here/sim_process.sh" "$build"
bench sim_batch "$runs" bash "$here/sim_batch.sh" "$build"
bench startup "$runs" bash "$here/startup.sh" "$build" 10
bench memory 1 bash "$here/memory.sh" "$build" "$runs"
if [ "${SERVER:-1}" != 0 ]; then
    bench server-load 1 bash "$here/server-load.sh" "$build"
fi

echo
echo "== summary ($(nproc) processors, $runs runs; min / median / max)"
sed 's/^figure: //' "$figures" | awk -F '; ' '
    function stats(list, n,    i, j, t, v, med) {
        split(list, v, " ")
        for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] + 0 < v[i] + 0) { t = v[i]; v[i] = v[j]; v[j] = t }
        med = n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
        return sprintf("%s / %s / %s", fmt(v[1]), fmt(med), fmt(v[n]))
    }
    function fmt(x) { return x >= 100 ? sprintf("%.0f", x) : x >= 10 ? sprintf("%.1f", x) : sprintf("%.3g", x) }
    {
        if (!($1 in count)) { order[++names] = $1 }
        count[$1]++
        value[$1] = value[$1] " " $2
        floor[$1] = floor[$1] " " $3
        ratio[$1] = ratio[$1] " " ($3 > 0 ? $2 / $3 : 0)
        unit[$1] = $4
        aim[$1] = $5
    }
    END {
        for (k = 1; k <= names; k++) {
            n = order[k]
            printf "%s\n    %s %s, floor %s %s, ratio %s (aim %s)\n", n, stats(value[n], count[n]), unit[n],
                stats(floor[n], count[n]), unit[n], stats(ratio[n], count[n]), aim[n]
        }
    }'
