# Sourced by the real-window play scripts: starts a private X server and the game in it, waits for
# its window and defines `at` and `tap` in design points. Sets build, game, work, pid, window and
# the window's geometry (WIDTH, HEIGHT). TAP_PAUSE (seconds after a tap) and WINDOW_SETTLE (seconds
# to wait before the geometry is read) may be set before sourcing.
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

"$game" --data-dir "$work/data" --assets "$build/assets" >"$work/game.log" 2>&1 &
pid=$!
window=""
for _ in $(seq 100); do
    window=$(xdotool search --sync --onlyvisible --name '^Vorlo$' 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "no game window"; cat "$work/game.log"; exit 1; }
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
sleep "${WINDOW_SETTLE:-0}"
eval "$(xdotool getwindowgeometry --shell "$window")"

# The window shows 320 points of height, so a design point (x, y), origin bottom left, is at these
# window pixels.
at() {
    awk -v x="$1" -v y="$2" -v h="$HEIGHT" 'BEGIN { s = h / 320; printf "%d %d", x * s, h - y * s }'
}
tap() {
    # shellcheck disable=SC2046
    xdotool mousemove --window "$window" $(at "$1" "$2") click 1
    sleep "${3:-${TAP_PAUSE:-0.6}}"
}
