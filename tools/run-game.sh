#!/usr/bin/env bash
# Starts the game in a window, or, with no display, the headless demo with its screenshot.
set -euo pipefail
build=${1:-build}
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$build/vorlo"
fi
echo "No display found: running the headless demo; its screenshot goes to out/demo.png"
mkdir -p out
data=$(mktemp -d)
exec "$build/vorlo" --headless --frames 240 --data-dir "$data" --screenshot 239:out/demo.png
