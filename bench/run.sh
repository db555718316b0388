#!/usr/bin/env bash
# Runs every benchmark program of a build folder; each prints its own figures and ratios.
set -euo pipefail
build=${1:-build}
for b in "$build"/bench/bench_*; do
    [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    VORLO_ASSETS="$build/assets" "$b"
done
echo "== sim_process"
bash "$(dirname "$0")/sim_process.sh" "$build"
echo "== sim_batch"
bash "$(dirname "$0")/sim_batch.sh" "$build"
echo "== startup"
bash "$(dirname "$0")/startup.sh" "$build"
# The server under load (two and a half minutes; DURATION=5 for a quick look).
echo "== server-load"
bash "$(dirname "$0")/server-load.sh" "$build"
