#!/usr/bin/env bash
# Load benchmark of vorlo-server on SQLite: 64 connections on loopback for DURATION seconds (default 30)
# against the standings request and the jump upload, next to the HTTP library's floor (the same
# library answering a constant body of the standings' size). Prints throughput, p50 and p99.
# Aim: standings at least half the floor's throughput, p99 at most 10 ms.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
duration=${DURATION:-30}
server="$build/server/vorlo-server"
floor="$build/bench/server-floor"
command -v wrk >/dev/null || { echo "wrk is missing (apt-get install wrk)" >&2; exit 1; }
[ -x "$server" ] && [ -x "$floor" ] || { echo "build vorlo-server and server-floor first" >&2; exit 1; }

work=$(mktemp -d /tmp/vorlo-bench-XXXXXX)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# A free port, asked of the kernel.
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
wait_port() {
    for _ in $(seq 100); do
        (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null && return 0
        sleep 0.05
    done
    echo "nothing listens on port $1" >&2
    return 1
}

db="sqlite:$work/vorlo.db"
tournament=$("$server" admin --db "$db" tournament add --title "Load Cup" --type 3 --start now-1h --end now+1d)
port=$(free_port)
"$server" --listen "127.0.0.1:$port" --db "$db" --outbox "$work/outbox" >/dev/null &
pids+=($!)
wait_port "$port"
standings=$(python3 "$here/server/seed.py" "$port" "$tournament" 1000 "$work/uploads.txt")
size=$(curl -s "http://127.0.0.1:$port$standings" | wc -c)

fport=$(free_port)
"$floor" "$fport" "$size" >/dev/null &
pids+=($!)
wait_port "$fport"

# "name requests/s p50 p99" from one wrk run.
run() {
    local name=$1
    shift
    wrk -t4 -c64 -d"${duration}s" --latency "$@" >"$work/$name.txt"
    awk -v name="$name" '
        function ms(v) { if (v ~ /us$/) return v / 1000; if (v ~ /ms$/) return v + 0; if (v ~ /s$/) return v * 1000; return v }
        /Requests\/sec/ { rps = $2 }
        $1 == "50.000%" || $1 == "50%" { p50 = ms($2) }
        $1 == "99.000%" || $1 == "99%" { p99 = ms($2) }
        /Non-2xx/ { bad = $NF }
        END { printf "%-10s %12.0f %10.3f %10.3f %s\n", name, rps, p50, p99, bad ? "(" bad " non-2xx)" : "" }
    ' "$work/$name.txt"
}

echo "vorlo-server on SQLite, 1000 players; wrk -t4 -c64 -d${duration}s on loopback; body $size bytes"
printf "%-10s %12s %10s %10s\n" request "requests/s" "p50 ms" "p99 ms"
floor_line=$(run floor "http://127.0.0.1:$fport$standings")
echo "$floor_line"
standings_line=$(run standings "http://127.0.0.1:$port$standings")
echo "$standings_line"
VORLO_UPLOADS="$work/uploads.txt" run upload -s "$here/server/upload.lua" "http://127.0.0.1:$port"
awk -v f="$floor_line" -v s="$standings_line" 'BEGIN {
    split(f, a, " "); split(s, b, " ")
    printf "standings / floor throughput: %.2f (aim >= 0.5); standings p99 %.3f ms (aim <= 10)\n", b[2] / a[2], b[4]
}'
