#!/usr/bin/env bash
# The headless game draws the same pictures in bands of rows on several threads as with one
# renderer: the pages on the way to the hill and a whole first-start jump (sitting, in-run,
# take-off, flight, touchdown, standings), screenshot for screenshot, byte for byte.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Through the pages to the hill, the start tap, the take-off tap held through the flight with a
# swipe, the release and a tap on the standings.
input="10:down:240:160 11:up 14:down:240:198 15:up 18:down:240:160 19:up 22:down:100:250 23:up
90:down:240:160 91:up 431:down:240:160 450:move:240:170 570:up 830:down:240:160 831:up"
shots=(12 16 20 80 280 443 530 622 750 840)
for bands in 1 7; do
    args=()
    for frame in "${shots[@]}"; do
        args+=(--screenshot "$frame:$work/$bands-$frame.png")
    done
    VORLO_RENDER_THREADS=$bands "$build/vorlo" --headless --frames 850 --clock 1766448000 \
        --data-dir "$work/data-$bands" --assets "$build/assets" --input "$input" "${args[@]}" \
        >"$work/$bands.log" 2>&1 || { cat "$work/$bands.log"; exit 1; }
done
failed=0
for frame in "${shots[@]}"; do
    if ! cmp -s "$work/1-$frame.png" "$work/7-$frame.png"; then
        echo "the screenshot after frame $frame differs between one renderer and seven bands"
        failed=1
    fi
done
exit $failed
