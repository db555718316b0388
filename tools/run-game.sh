#!/usr/bin/env bash
# Starts the game in a window, or, with no display, the headless demo with its screenshots.
#
# Unless `--server URL` (or VORLO_SERVER) names the game's server, a local vorlo-server is started
# for the run on a free loopback port, with its SQLite file in the data folder; on its first start
# it is seeded with a demo tournament, a news item and a sponsor banner. It stops when the game
# ends. Without a server the game plays offline.
set -euo pipefail
build=${1:-build}
shift || true
root=$(cd "$(dirname "$0")/.." && pwd)

server_url=${VORLO_SERVER:-}
game_args=()
while [ $# -gt 0 ]; do
    case "$1" in
    --server)
        [ $# -ge 2 ] || { echo "run-game: --server needs an address" >&2; exit 2; }
        server_url=$2
        shift 2
        ;;
    *)
        game_args+=("$1")
        shift
        ;;
    esac
done

headless=1
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    headless=0
fi

# The game's data folder (the headless demo uses a fresh one each time).
if [ "$headless" = 1 ]; then
    data=$(mktemp -d)
else
    data=${XDG_DATA_HOME:-$HOME/.local/share}/vorlo
fi
mkdir -p "$data"

server_pid=
stop_server() {
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
}
trap stop_server EXIT

start_local_server() {
    local bin="$build/server/vorlo-server"
    if [ ! -x "$bin" ]; then
        echo "run-game: $bin is missing; playing offline" >&2
        return
    fi
    local dir="$data/server"
    mkdir -p "$dir/outbox"
    local db="sqlite:$dir/vorlo.db"
    if [ ! -e "$dir/vorlo.db" ]; then
        "$bin" admin --db "$db" tournament add --title "Demo Cup" --type 3 --start now-1h --end now+7d \
            --body "Three jumps on the big hill: the best cumulative score wins." --sponsor 101 \
            --banners 101,102 >/dev/null
        "$bin" admin --db "$db" news add --title "Welcome" \
            --body "The Demo Cup is open: register a profile and take your three jumps." >/dev/null
        "$bin" admin --db "$db" banner add --position 0 --sponsors 101,102,103 >/dev/null
    fi
    local log="$dir/server.log"
    "$bin" --listen 127.0.0.1:0 --db "$db" --web-root "$root/server/web" --outbox "$dir/outbox" >"$log" 2>&1 &
    server_pid=$!
    # The first line names the port the server picked.
    local line=
    for _ in $(seq 1 100); do
        line=$(head -n 1 "$log" 2>/dev/null || true)
        case "$line" in
        "vorlo-server listening on "*) break ;;
        esac
        if ! kill -0 "$server_pid" 2>/dev/null; then
            break
        fi
        sleep 0.05
    done
    case "$line" in
    "vorlo-server listening on "*)
        server_url="http://${line#vorlo-server listening on }/"
        echo "Local game server at $server_url (log: $log)"
        ;;
    *)
        echo "run-game: the local server did not start (see $log); playing offline" >&2
        stop_server
        server_pid=
        ;;
    esac
}

if [ -z "$server_url" ]; then
    start_local_server
fi
server_args=()
if [ -n "$server_url" ]; then
    server_args=(--server "$server_url")
fi

if [ "$headless" = 0 ]; then
    "$build/vorlo" --data-dir "$data" "${server_args[@]}" "${game_args[@]}"
    exit $?
fi

echo "No display found: running the headless demo; its screenshots go to out/demo.png, out/demo-landed.png"
echo "and out/demo-tournaments.png"
mkdir -p out
# Through the splash, the main page ("SINGLE & HOT SEAT"), the classic page ("JUMP") and the new-jump
# page to one scripted jump: start tap, take-off tap, a hold through the flight, then the landing.
pages="10:down:240:160 11:up 20:down:240:198 21:up 30:down:240:160 31:up 40:down:100:250 41:up"
"$build/vorlo" --headless --frames 760 --data-dir "$data" "${server_args[@]}" \
    --input "$pages 70:down:240:160 71:up 411:down:240:160 420:move:240:190 560:up" \
    --screenshot 510:out/demo.png --screenshot 759:out/demo-landed.png
# Then the online part: the tournaments button, a profile typed in and submitted, the tournaments page,
# in real time, so that the server's answers arrive as they would in play.
profile="10:down:240:160 11:up 20:down:240:122 21:up"
profile+=" 30:down:240:244 31:up 32:text:Ana 40:down:240:196 41:up 42:text:Demo"
profile+=" 50:down:240:148 51:up 52:text:ana@example.org 60:down:240:100 61:up 62:text:Jumper"
profile+=" 70:down:240:52 71:up 72:text:Slovenia 80:down:454:240 81:up"
"$build/vorlo" --headless --realtime --frames 180 --data-dir "$data" "${server_args[@]}" --input "$profile" \
    --screenshot 179:out/demo-tournaments.png
