#!/usr/bin/env bash
# The start-up marks that bench/startup.sh reads: with VORLO_STARTUP_TIMES=1 a headless run writes
# "startup: run N" and then "startup: ready M" (monotonic nanoseconds) once, for the frame that
# first shows the game; without it, no mark. The probe reads them from the real game.
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
game=("$build/vorlo" --headless --frames 4 --data-dir "$work/data" --assets "$build/assets")

VORLO_STARTUP_TIMES=1 "${game[@]}" 2>"$work/marked.log"
run=$(sed -n 's/^startup: run \([0-9]*\)$/\1/p' "$work/marked.log")
ready=$(sed -n 's/^startup: ready \([0-9]*\)$/\1/p' "$work/marked.log")
[ "$(grep -c '^startup: ' "$work/marked.log")" = 2 ] || { echo "expected two marks"; cat "$work/marked.log"; exit 1; }
[ -n "$run" ] && [ -n "$ready" ] && [ "$ready" -gt "$run" ] ||
    { echo "no run mark before a ready mark"; cat "$work/marked.log"; exit 1; }

env -u VORLO_STARTUP_TIMES "${game[@]}" 2>"$work/plain.log"
if grep -q '^startup: ' "$work/plain.log"; then
    echo "marks written without VORLO_STARTUP_TIMES"
    exit 1
fi

out=$("$build/bench/startup-probe" --label check 1 "$build/assets/sprites_0-hd.png" "${game[@]}")
echo "$out" | grep -Eq '^check: atlas decode alone [0-9.]+ ms, start-up to ready [0-9.]+ ms .*ratio [0-9.]+ ' ||
    { echo "unexpected probe output: $out"; exit 1; }
# A game that never gets ready fails the probe.
if "$build/bench/startup-probe" 1 "$build/assets/sprites_0-hd.png" /bin/true >/dev/null 2>&1; then
    echo "the probe accepted a program that never got ready"
    exit 1
fi
echo "startup marks: ok"
