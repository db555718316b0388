#!/usr/bin/env bash
# Renders the review pictures of docs/jump: a first-start tutorial jump, then a normal jump by the
# same player, each at the sitting start, mid in-run, the take-off, mid-flight, just before the
# touchdown and the standings. Usage: tools/docs/jump_screenshots.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
out=docs/jump
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"
# Start tap, take-off tap held through the flight with a small swipe, release, then a tap on the
# standings that saves the progress (so the second run is no longer a first start).
input="60:down:240:160 61:up 401:down:240:160 420:move:240:160 540:up 800:down:240:160 801:up"
shots=(50:sitting 250:inrun 413:takeoff 500:flight 592:before_touchdown 720:standings)
for kind in tutorial normal; do
    args=()
    for shot in "${shots[@]}"; do
        args+=(--screenshot "${shot%%:*}:$out/${kind}_${shot#*:}.png")
    done
    "$build/vorlo" --headless --frames 820 --clock 1766448000 --data-dir "$data" --input "$input" \
        "${args[@]}" >/dev/null 2>&1
done
ls "$out"
