#!/usr/bin/env bash
# Runs one libFuzzer program for a fixed number of inputs from its seed corpus:
#   run-fuzzer.sh FUZZER WORK_DIR CORPUS_DIR RUNS
# New inputs land in WORK_DIR/new (libFuzzer writes into the first folder it is given), crash
# files in WORK_DIR/crashes; the committed corpus is only read.
set -euo pipefail
fuzzer=$1 work=$2 corpus=$3 runs=$4
rm -rf "$work"
mkdir -p "$work/new" "$work/crashes"
exec "$fuzzer" -runs="$runs" -seed=1 -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$work/crashes/" -print_final_stats=1 "$work/new" "$corpus"
