#!/usr/bin/env bash
# Start-up of the game against the decoding of its sprite sheet alone, measured in the same run:
# from the spawn of the real vorlo to its first game frame drawn and presented (VORLO_STARTUP_TIMES
# marks it), next to the same picture decoded by the engine's own decoder. Prints both medians and
# the ratio (aim <= 1.5, headless). With Xvfb at hand, the window's start-up is shown too (the
# window, the GL renderer and the sound device included), next to its own floor: the larger of the
# decode and a bare window opening with its renderer and presenting a frame (aim <= 1.15).
# Usage: bench/startup.sh [build folder] [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-20}
probe="$build/bench/startup-probe"
game="$build/vorlo"
atlas="$build/assets/sprites_0-hd.png"
[ -x "$probe" ] && [ -x "$game" ] || { echo "build vorlo and startup-probe first" >&2; exit 1; }
work=$(mktemp -d)
xvfb=""
cleanup() {
    [ -z "$xvfb" ] || { kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; }
    rm -rf "$work"
}
trap cleanup EXIT
# Frame 0 shows "PLEASE WAIT ...", frame 1 builds the game and shows it: two frames are the start-up.
args=(--frames 2 --data-dir "$work/data" --assets "$build/assets")
"$probe" --label headless "$runs" "$atlas" "$game" --headless "${args[@]}"

command -v Xvfb >/dev/null || { echo "window: no Xvfb, not measured"; exit 0; }
display=":$((100 + RANDOM % 800))"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do
    DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.1
done
DISPLAY=$display "$probe" --label window --bare-window "$runs" "$atlas" "$game" "${args[@]}" ||
    echo "window: the game did not start under Xvfb"
