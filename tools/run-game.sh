#!/usr/bin/env bash
# Starts the game in a window, or, with no display, the headless demo with its screenshot.
set -euo pipefail
build=${1:-build}
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$build/vorlo"
fi
echo "No display found: running the headless demo; its screenshots go to out/demo.png and out/demo-landed.png"
mkdir -p out
data=$(mktemp -d)
# Through the splash, the main page ("SINGLE & HOT SEAT"), the classic page ("JUMP") and the new-jump
# page to one scripted jump: start tap, take-off tap, a hold through the flight, then the landing.
pages="10:down:240:160 11:up 20:down:240:198 21:up 30:down:240:160 31:up 40:down:100:250 41:up"
exec "$build/vorlo" --headless --frames 760 --data-dir "$data" \
    --input "$pages 70:down:240:160 71:up 411:down:240:160 420:move:240:190 560:up" \
    --screenshot 510:out/demo.png --screenshot 759:out/demo-landed.png
