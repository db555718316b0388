#!/usr/bin/env bash
# Renders docs/vorlo-flight.png, the game's screenshot in its desktop metadata: the headless demo
# jump mid-flight, in a 16:9 window. Usage: tools/docs/app_screenshot.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# The same pages and jump as the headless demo of tools/run-game.sh.
pages="10:down:240:160 11:up 20:down:240:198 21:up 30:down:240:160 31:up 40:down:100:250 41:up"
"$build/vorlo" --headless --frames 511 --size 1280x720 --clock 1766448000 --data-dir "$data" \
    --input "$pages 70:down:240:160 71:up 411:down:240:160 420:move:240:190 560:up" \
    --screenshot 510:docs/vorlo-flight.png
