#!/usr/bin/env bash
# Plays a whole hot-seat game in the real window under a private X server: Space on the splash, the
# main page, the classic page with 2 players and 1 round, Enter for "JUMP", player 1's jump with the
# mouse, player 2's with Space and the arrow keys, the final standings and Space for "NEW GAME",
# which must bring up player 1's new-jump page. Esc leads back page by page to the main page and
# answers its "QUIT?", saving; the stored settings must then hold the chosen players and rounds, and
# the energy must be short of the 2 x 200 that the two touchdowns spend (a fall as well as a clean
# landing).
set -euo pipefail
source "$(dirname "$0")/../support/window_session.sh" "$1"
press() {
    xdotool key --window "$window" "$1"
    sleep 0.6
}
# How many pixels of the title green the window shows in a band given as fractions of the window
# (left, top, right, bottom).
green_in() {
    /usr/bin/python3 - "$X" "$Y" "$WIDTH" "$HEIGHT" "$@" <<'PY'
import sys
from PIL import ImageGrab
x, y, w, h = map(int, sys.argv[1:5])
left, top, right, bottom = map(float, sys.argv[5:9])
shot = ImageGrab.grab(bbox=(x, y, x + w, y + h))
band = shot.crop((int(left * w), int(top * h), int(right * w), int(bottom * h))).convert("RGB")
print(sum(1 for r, g, b in band.getdata() if abs(r - 152) < 30 and abs(g - 197) < 30 and abs(b - 60) < 30))
PY
}
# Waits up to 10 s for a band to hold more than 500 green pixels (more) or fewer than 100 (less):
# the game draws a page a frame or more after the input that brought it.
expect_green() {
    local want=$1 why=$2 n=0
    shift 2
    for _ in $(seq 50); do
        n=$(green_in "$@")
        if { [ "$want" = more ] && [ "$n" -gt 500 ]; } || { [ "$want" = less ] && [ "$n" -lt 100 ]; }; then
            return 0
        fi
        sleep 0.2
    done
    echo "$why ($n green pixels in the band)"
    exit 1
}
# "GET READY PLAYER n" covers this band left of centre on the new-jump page; the final standings
# leave it grey.
ready_band="0.25 0.26 0.42 0.34"

# The splash page's top logo, once the launcher has installed the game.
expect_green more "the splash page did not come up" 0.35 0.06 0.65 0.16
press space         # splash: tap to start
tap 240 198         # main page: SINGLE & HOT SEAT
tap 98 48           # classic page: 2 players
tap 295 48          # 1 round
press Return        # JUMP
expect_green more "JUMP did not bring up player 1's new-jump page" $ready_band
tap 100 250         # player 1 get ready: tap to continue

# Player 1 with the mouse: start, take off, steer, land, then the tap that leads to player 2.
tap 240 160 5.2
xdotool mousedown 1
sleep 0.4
xdotool mousemove_relative -- 0 -30
sleep 2.0
xdotool mouseup 1
sleep 10
tap 240 160 1.0     # the next jump: player 2 get ready
tap 100 250         # tap to continue

# Player 2 with the keys.
xdotool key --window "$window" space
sleep 5.2
xdotool keydown space
sleep 0.4
xdotool key Up
sleep 2.0
xdotool keyup space
sleep 10
tap 240 160 1.0     # the final standings
expect_green less "the last jump did not end in the final standings" $ready_band
press space         # NEW GAME
expect_green more "NEW GAME did not bring up player 1's new-jump page" $ready_band

# Esc goes back: the new-jump page, the classic page, the main page's "QUIT?", which Esc confirms.
for _ in 1 2 3 4; do xdotool key --window "$window" Escape; sleep 0.6; done
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then echo "Esc did not lead back to the main page and end the game"; kill "$pid"; exit 1; fi
wait "$pid" || { echo "the game exited with an error"; cat "$work/game.log"; exit 1; }

stored() { awk -v key="$1" '$2 == key { print $3 }' "$work/data/settings.dat"; }
players=$(stored STORED_NR_OF_PLAYERS)
rounds=$(stored STORED_NR_OF_ROUNDS)
energy=$(stored STORED_ENERGY)
echo "stored players ${players:-none}, rounds ${rounds:-none}, energy ${energy:-none}"
[ "$players" = 2 ] && [ "$rounds" = 1 ] || { echo "the classic page's choice was not stored"; exit 1; }
[ -n "$energy" ] && [ "$energy" -lt 3700 ] || { echo "the two jumps did not both reach their touchdown"; exit 1; }
