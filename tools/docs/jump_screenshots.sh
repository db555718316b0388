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
# Through the splash, main, classic and new-jump pages to the hill; then the start tap, take-off tap
# held through the flight with a small swipe, release, then a tap on the standings that saves the
# progress (so the second run is no longer a first start).
pages="10:down:240:160 11:up 14:down:240:198 15:up 18:down:240:160 19:up 22:down:100:250 23:up"
input="$pages 90:down:240:160 91:up 431:down:240:160 450:move:240:160 570:up 830:down:240:160 831:up"
shots=(80:sitting 280:inrun 443:takeoff 530:flight 622:before_touchdown 750:standings)
for kind in tutorial normal; do
    args=()
    for shot in "${shots[@]}"; do
        args+=(--screenshot "${shot%%:*}:$out/${kind}_${shot#*:}.png")
    done
    "$build/vorlo" --headless --frames 850 --clock 1766448000 --data-dir "$data" --input "$input" \
        "${args[@]}" >/dev/null 2>&1
done
ls "$out"
