#!/usr/bin/env bash
# Dresses the first player in the real window under a private X server: the splash, the main page,
# the wardrobe, a head bought with exactly the 100 coins a new player has, a second tap to wear it,
# back to the main page, the classic page and "JUMP". The new-jump page's mannequin must then wear
# the new head: the window's picture of it is compared with headless pictures of the same page with
# the new head and with the old one. Esc leads back page by page to the main page and answers its
# "QUIT?", saving; the stored settings must hold the money spent, the head owned and the head worn.
set -euo pipefail
TAP_PAUSE=0.8
WINDOW_SETTLE=1.5
source "$(dirname "$0")/../support/window_session.sh" "$1"

tap 240 160         # splash: tap to start
tap 72 122          # main page: the wardrobe
tap 269 131         # HOT SHOTS, bottom row: BANDIT for 100 coins
tap 269 131         # wear it
tap 454 294         # exit: back to the main page
tap 240 198         # SINGLE & HOT SEAT
tap 240 160 0.5     # JUMP: the new-jump page of player 1
ffmpeg -loglevel error -f x11grab -video_size "${WIDTH}x${HEIGHT}" -i "$display+$X,$Y" -frames:v 1 \
    "$work/window.png"

# Esc goes back: the new-jump page, the classic page, the main page's "QUIT?", which Esc confirms.
for _ in 1 2 3 4; do xdotool key --window "$window" Escape; sleep 0.6; done
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then echo "Esc did not lead back to the main page and end the game"; kill "$pid"; exit 1; fi
wait "$pid" || { echo "the game exited with an error"; cat "$work/game.log"; exit 1; }

stored() { awk -v key="$1" '$2 == key { print $3 }' "$work/data/settings.dat"; }
money=$(stored STORED_MONEY)
head=$(stored STORED_JUMPER_HEAD_KESTRAN)
items=$(stored STORED_SHOP_ITEMS)
echo "stored money ${money:-none}, head ${head:-none}, bandit owned ${items:68:1}"
[ "$money" = 0 ] || { echo "the purchase did not take the 100 coins"; exit 1; }
[ "${items:68:1}" = 1 ] || { echo "the head bought is not stored as owned"; exit 1; }
[ "$head" = 68 ] || { echo "the head bought is not stored as worn"; exit 1; }

# The same new-jump page headless: with the stored settings (the new head) and fresh ones (the old).
pages="60:down:240:160 61:up 100:down:240:198 101:up 140:down:240:160 141:up"
cp -r "$work/data" "$work/dressed"
"$game" --headless --frames 170 --data-dir "$work/dressed" --input "$pages" \
    --screenshot "169:$work/dressed.png" >/dev/null 2>&1
"$game" --headless --frames 170 --data-dir "$work/fresh" --input "$pages" \
    --screenshot "169:$work/fresh.png" >/dev/null 2>&1

# The system interpreter, which has the Debian packages the tests need.
/usr/bin/python3 - "$work/window.png" "$work/dressed.png" "$work/fresh.png" <<'EOF'
import sys
from PIL import Image, ImageChops, ImageStat

# The mannequin's head on the new-jump page, in points from the top left of the 480 x 320 view.
BOX = (50, 130, 100, 180)


def head(path):
    img = Image.open(path).convert("RGB")
    s = img.height / 320
    return img.crop(tuple(round(v * s) for v in BOX)).resize((100, 100))


def distance(a, b):
    return sum(ImageStat.Stat(ImageChops.difference(a, b)).mean) / 3


window, dressed, fresh = (head(p) for p in sys.argv[1:])
to_dressed, to_fresh = distance(window, dressed), distance(window, fresh)
print("window head differs by %.1f from the new head, %.1f from the old one" % (to_dressed, to_fresh))
if not to_dressed * 2 < to_fresh:
    sys.exit("the new-jump page's mannequin does not wear the new head")
EOF
