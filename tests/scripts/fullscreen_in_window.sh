#!/usr/bin/env bash
# F11 on a private X server without a window manager, where nobody acts on a request for full
# screen: the window itself must cover the whole 16:10 screen, the page drawn for it with no dark
# strip and its title in the middle of the screen; F11 again must bring the window back where it
# was at its size. Then Esc answers the main page's "QUIT?" and the game ends.
set -euo pipefail
WINDOW_SETTLE=1
source "$(dirname "$0")/../support/window_session.sh" "$1"

before=$(xdotool getwindowgeometry "$window" | tr -s ' ' | paste -sd' ')
eval "$(xdotool getdisplaygeometry --shell)"
screen="${WIDTH}x${HEIGHT}"
xdotool key --window "$window" space   # splash: on to the main page
sleep 0.8
xdotool key --window "$window" F11
geometry=""
for _ in $(seq 30); do
    eval "$(xdotool getwindowgeometry --shell "$window")"
    geometry="${WIDTH}x${HEIGHT}+${X}+${Y}"
    [ "$geometry" = "$screen+0+0" ] && break
    sleep 0.2
done
[ "$geometry" = "$screen+0+0" ] || { echo "F11 left the window at $geometry, not over the screen $screen"; exit 1; }
sleep 1
ffmpeg -loglevel error -f x11grab -video_size "$screen" -i "$display+0,0" -frames:v 1 "$work/full.png"
/usr/bin/python3 - "$work/full.png" <<'PY'
import sys
from PIL import Image
shot = Image.open(sys.argv[1]).convert("RGB")
w, h = shot.size
pixels = list(shot.getdata())
dark = sum(1 for r, g, b in pixels if r < 30 and g < 30 and b < 30)
if dark > 0.01 * w * h:
    sys.exit("the full screen shows a dark strip (%d dark pixels)" % dark)
def green(left, right):
    band = shot.crop((int(left * w), int(0.02 * h), int(right * w), int(0.14 * h))).getdata()
    return sum(1 for r, g, b in band if abs(r - 152) < 30 and abs(g - 197) < 30 and abs(b - 60) < 30)
# The title "KESTRAN" lies on the screen's middle third, nothing green beside it.
middle, left = green(0.35, 0.65), green(0.0, 0.3)
if middle < 1000 or left > 50:
    sys.exit("the page is not laid out for the screen (title green: %d in the middle, %d left)" % (middle, left))
PY

xdotool key --window "$window" F11
after=""
for _ in $(seq 30); do
    after=$(xdotool getwindowgeometry "$window" | tr -s ' ' | paste -sd' ')
    [ "$after" = "$before" ] && break
    sleep 0.2
done
[ "$after" = "$before" ] || { echo "F11 again left the window at '$after', not back at '$before'"; exit 1; }

for _ in 1 2; do xdotool key --window "$window" Escape; sleep 0.6; done
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then echo "Esc on the main page did not end the game"; kill "$pid"; exit 1; fi
wait "$pid" || { echo "the game exited with an error"; cat "$work/game.log"; exit 1; }
echo "full screen without a window manager: $screen and back"
