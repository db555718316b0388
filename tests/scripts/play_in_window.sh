#!/usr/bin/env bash
# Plays one jump in the real window under a private X server, once with the mouse and once with
# Space and the arrow keys, and checks that each jump reached its touchdown and the standings: the
# back key saves the progress on the way out, and the stored energy must then be short of the 200 that
# every touchdown spends (a fall as well as a clean landing).
set -euo pipefail
build=$1
game="$build/vorlo"
work=$(mktemp -d)
display=":$((100 + RANDOM % 800))"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
export DISPLAY=$display
# The X, GL and D-Bus client libraries keep allocations until exit, which a sanitizer build would
# report as leaks of the game; the headless tests check the game's own memory.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

# Starts the game, waits for its window and leaves its id in $window.
start_game() {
    "$game" --data-dir "$work/$1" --assets "$build/assets" >"$work/$1.log" 2>&1 &
    pid=$!
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --sync --onlyvisible --name '^Vorlo$' 2>/dev/null | head -1) && [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "no game window"; cat "$work/$1.log"; exit 1; }
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    sleep 1.5
}

# Quits with the back key and checks the stored energy.
finish_game() {
    xdotool key --window "$window" Escape
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then echo "$1: the back key did not end the game"; kill "$pid"; exit 1; fi
    wait "$pid" || { echo "$1: the game exited with an error"; cat "$work/$1.log"; exit 1; }
    energy=$(awk '$2 == "STORED_ENERGY" { print $3 }' "$work/$1/settings.dat")
    best=$(awk '$2 == "STORED_MAX_DISTANCE" { print $3 }' "$work/$1/settings.dat")
    echo "$1: stored energy ${energy:-none}, best distance ${best:-none}"
    [ -n "$energy" ] && [ "$energy" -lt 3900 ] || { echo "$1: the jump did not reach its touchdown"; exit 1; }
}

start_game mouse
xdotool mousemove --window "$window" 400 300 click 1
sleep 5.2
xdotool mousedown 1
sleep 0.4
xdotool mousemove_relative -- 0 -30
sleep 2.0
xdotool mouseup 1
sleep 10
finish_game mouse

start_game keys
xdotool key --window "$window" space
sleep 5.2
xdotool keydown space
sleep 0.4
xdotool key Up
sleep 2.0
xdotool keyup space
sleep 10
finish_game keys
