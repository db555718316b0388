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
# One scripted jump: start tap, take-off tap, a hold through the flight, then the landing.
exec "$build/vorlo" --headless --frames 720 --data-dir "$data" \
    --input "30:down:240:160 31:up 371:down:240:160 380:move:240:190 520:up" \
    --screenshot 470:out/demo.png --screenshot 719:out/demo-landed.png
