#!/usr/bin/env bash
# A press held during a replay plays it in slow motion, also a press with no move before it (a
# mouse that was not moved since the replay began): the replay takes longer on the clock, its
# slow steps are counted, and it shows the jump's own distance and points.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Through the pages to the hill, a jump, R for its replay once its result is shown.
jump="10:down:240:160 11:up 20:down:240:198 21:up 30:down:240:160 31:up 40:down:100:250 41:up
60:down:240:160 61:up 400:down:240:160 520:up 1100:key:r"
replay() {
    VORLO_JUMP_LINES=1 "$build/vorlo" --headless --frames 3000 --clock 1766448000 \
        --data-dir "$work/data-$1" --assets "$build/assets" --input "$jump $2" 2>"$work/$1.log" |
        grep '^vorlo-replay ' || { cat "$work/$1.log"; echo "no replay in the run '$1'"; exit 1; }
}
plain=$(replay plain "")
pressed=$(replay pressed "1200:down:300:120 1320:up")
field() { sed -n "s/.*\"$1\":\([0-9.]*\).*/\1/p" <<<"$2"; }
failed=0
if [ "$(field slowSteps "$plain")" != 0 ]; then
    echo "a replay nobody touched went slow: $plain"
    failed=1
fi
if [ "$(field slowSteps "$pressed")" = 0 ] || [ "$(field slowSeconds "$pressed")" != 2.0000 ]; then
    echo "the press held for two seconds did not slow the replay: $pressed"
    failed=1
fi
if ! awk -v a="$(field seconds "$plain")" -v b="$(field seconds "$pressed")" 'BEGIN { exit !(b > a) }'; then
    echo "the slowed replay did not take longer: $plain / $pressed"
    failed=1
fi
for key in distance points steps; do
    if [ "$(field $key "$plain")" != "$(field $key "$pressed")" ]; then
        echo "slow motion changed the replay's $key: $plain / $pressed"
        failed=1
    fi
done
exit $failed
