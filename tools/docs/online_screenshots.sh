#!/usr/bin/env bash
# Renders the review pictures of docs/online against a local vorlo-server with a fresh database:
# the profile page while registering and once registered, the service page, the main page with a
# news item scrolling, the tournaments page with the selected tournament's standings after a
# counted jump, and the statistics page's board of the longest jumps (three other players' results
# and records come in through the server's own API first).
# Usage: tools/docs/online_screenshots.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
out=docs/online
work=$(mktemp -d)
server_pid=
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$out"
bin="$build/server/vorlo-server"
db="sqlite:$work/vorlo.db"
"$bin" admin --db "$db" tournament add --title "Planica Flying Cup" --type 3 --start now-2h --end now+5d --verify plausible \
    --body "Three jumps on the big hill. The best cumulative score after the third jump wins." \
    --sponsor 101 --banners 101,102 >/dev/null
"$bin" admin --db "$db" tournament add --title "Night Jumps" --type 1 --start now+1d --end now+3d --sort 1 >/dev/null
"$bin" admin --db "$db" tournament add --title "Autumn Open" --type 2 --start now-9d --end now-3d --sort 2 >/dev/null
"$bin" admin --db "$db" news add --title "Planica Flying Cup" \
    --body "Three jumps, one winner: the cup is open until the weekend." >/dev/null
"$bin" admin --db "$db" banner add --position 0 --sponsors 101,102,103 >/dev/null
"$bin" --listen 127.0.0.1:0 --db "$db" --web-root server/web --outbox "$work/outbox" >"$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 100); do grep -q "listening on" "$work/server.log" && break; sleep 0.05; done
url="http://$(sed -n 's/^vorlo-server listening on //p' "$work/server.log")/"

# Three other players and their first jumps (scores as the hill's rules make them, without records:
# the tournament takes plausible results).
python3 - "$url" <<'PY'
import base64, json, sys, urllib.request
url = sys.argv[1]
def post(path, obj):
    data = ("data=" + base64.b64encode(json.dumps(obj).encode()).decode()).encode()
    urllib.request.urlopen(urllib.request.Request(url + path, data=data), timeout=5).read()
for n, (nick, country, distance, marks) in enumerate(
        [("PETER", "SLOVENIA", 221.5, 55.5), ("MAJA", "AUSTRIA", 213.0, 54.0), ("KIMI", "FINLAND", 204.5, 52.5)]):
    secret = "DOCSPLAYER%d-ABCDEFGHIJ-KLMNOPRSQ" % n
    post("api/signup", {"user_secret": secret, "firstname": nick, "lastname": "X", "username": nick,
                        "mail": nick.lower() + "@example.org", "country": country})
    score = 1.2 * (distance - 200) + 120 + marks
    post("api/jump", [{"user_secret": secret, "tournament_id": 1, "jump_number": 0, "score": score,
                       "distance": distance, "country": country, "helmet": 50}])
    post("api/records", {"user_secret": secret, "records": [{"board": 0, "value": int(distance * 100)}]})
PY

game() {
    "$build/vorlo" --headless --realtime --data-dir "$work/data" --server "$url" "$@" >/dev/null 2>&1
}
# A first classic jump with its tutorial, so that the counted jump below is a normal one.
"$build/vorlo" --headless --frames 850 --data-dir "$work/data" --input "10:down:240:160 11:up 14:down:240:198 15:up \
18:down:240:160 19:up 22:down:100:250 23:up 90:down:240:160 91:up 431:down:240:160 450:move:240:160 570:up \
830:down:240:160 831:up" >/dev/null 2>&1
# Splash, then the main page's tournaments button: the profile page of a new player, filled in.
profile="10:down:240:160 11:up 20:down:240:122 21:up"
profile+=" 30:down:240:244 31:up 32:text:Ana 40:down:240:196 41:up 42:text:Novak"
profile+=" 50:down:240:148 51:up 52:text:ana@example.org 60:down:240:100 61:up 62:text:Ana_Jumps"
profile+=" 70:down:240:52 71:up 72:text:Slo"
game --frames 90 --input "$profile" --screenshot 89:"$out/profile_register.png"
game --frames 150 --input "$profile 90:down:454:240 91:up"
# A counted jump from the tournaments page, then the tap that leads back to it.
jump="10:down:240:160 11:up 20:down:240:122 21:up 40:down:405:38 41:up"
jump+=" 70:down:240:160 71:up 411:down:240:160 430:move:240:160 550:up 800:down:240:160 801:up"
game --frames 900 --input "$jump" --screenshot 899:"$out/tournaments.png"
# The registered profile, then the credits' service button.
game --frames 40 --input "10:down:240:160 11:up 20:down:240:122 21:up 30:down:360:294 31:up" \
    --screenshot 39:"$out/profile_edit.png"
game --frames 60 --input "10:down:240:160 11:up 20:down:454:294 21:up 30:down:240:32 31:up \
40:down:240:244 41:up 42:text:QW3R-7TZX-PLM9-K2B4" --screenshot 59:"$out/service.png"
# The statistics page (its cells tell the places), then the board of its distance cell.
game --frames 200 --input "10:down:240:160 11:up 30:down:408:198 31:up 120:down:48:211 121:up" \
    --screenshot 110:"$out/statistics.png" --screenshot 190:"$out/statistics_board.png"
# The main page a few seconds after the first news item started.
game --frames 420 --input "10:down:240:160 11:up" --screenshot 419:"$out/main_news.png"
ls "$out"
