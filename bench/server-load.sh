#!/usr/bin/env bash
# Load benchmark of vorlo-server: 64 connections on loopback for DURATION seconds (default 30) against
# the standings request and the jump upload (once as uploads again of a stored jump, as the game
# repeats one it had no answer for, once as new jumps, each written once), on SQLite and on PostgreSQL (STORAGES, default both), with
# a tournament of each size in PLAYERS (default "1000 200000 1000000"), next to their floors:
#   - the HTTP front's floor (build/bench/server-floor: the same front, limits and threads answering a
#     constant body of the standings' size),
#   - SQLite's: the writes of one upload 64 to a transaction in WAL mode with synchronous = FULL
#     (build/bench/sqlite-batch-floor), once for players following each other and once for players
#     as far apart as the bench's, and the same one to a transaction,
#   - PostgreSQL's: pgbench running the writes of one upload, one transaction each.
# Then a real client's request while 1000 connections drip their headers, and standings with the
# request log on and off. Then, on each storage, uploads of checked jumps (records made with the
# game's rules by build/bench/checked-uploads) next to the same uploads unchecked. Prints requests
# per second, p50 and p99 and the ratios to the floors.
# Aims: new uploads >= 0.5 of the batched floor (SQLite) and of pgbench (PostgreSQL), p99 <= 20 ms;
# standings >= 0.5 of the HTTP floor, p99 <= 10 ms; the big tournaments within 1.2x of 1000 players.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
duration=${DURATION:-30}
storages=${STORAGES:-sqlite postgresql}
sizes=${PLAYERS:-1000 200000 1000000}
server=${SERVER:-$build/server/vorlo-server}
floor="$build/bench/server-floor"
batch_floor="$build/bench/sqlite-batch-floor"
checked_maker="$build/bench/checked-uploads"
pgbin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
command -v wrk >/dev/null || { echo "wrk is missing (apt-get install wrk)" >&2; exit 1; }
[ -x "$server" ] && [ -x "$floor" ] && [ -x "$batch_floor" ] && [ -x "$checked_maker" ] ||
    { echo "build vorlo-server, server-floor, sqlite-batch-floor and checked-uploads first" >&2; exit 1; }
ulimit -n "$(ulimit -Hn)" 2>/dev/null || true

work=$(mktemp -d /tmp/vorlo-bench-XXXXXX)
chmod 755 "$work"
pids=()
pgdata=""
as_pg() { if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
    [ -n "$pgdata" ] && as_pg "$pgbin/pg_ctl" -D "$pgdata" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

# A free port, asked of the kernel.
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
wait_port() {
    for _ in $(seq 200); do
        (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null && return 0
        sleep 0.05
    done
    echo "nothing listens on port $1" >&2
    return 1
}

# "name requests/s p50 p99 max" from one wrk run; its requests a second also go to $work/rps.
run() {
    local name=$1
    shift
    wrk -t4 -c64 -d"${duration}s" --latency "$@" >"$work/run.txt"
    awk -v name="$name" '
        function ms(v) { if (v ~ /us$/) return v / 1000; if (v ~ /ms$/) return v + 0; if (v ~ /s$/) return v * 1000; return v }
        /Requests\/sec/ { rps = $2 }
        $1 == "Latency" && max == "" { max = ms($4) }
        $1 == "50.000%" || $1 == "50%" { p50 = ms($2) }
        $1 == "99.000%" || $1 == "99%" { p99 = ms($2) }
        /Non-2xx/ { bad = $NF }
        END { printf "%-28s %10.0f %9.3f %9.3f %9.2f %s\n", name, rps, p50, p99, max, bad ? "(" bad " non-2xx)" : "" }
    ' "$work/run.txt"
    awk '/Requests\/sec/ { print $2 }' "$work/run.txt" >"$work/rps"
}
# What the server's transactions of uploads took so far: "seconds uploads transactions".
commit_totals() {
    curl -s "http://127.0.0.1:$port/metrics" | awk '
        /^vorlo_database_commit_seconds_sum/ { s = $2 }
        /^vorlo_database_commit_seconds_count/ { t = $2 }
        /^vorlo_database_committed_uploads_total/ { n = $2 }
        END { print s + 0, n + 0, t + 0 }'
}
# The time of a transaction per upload held and the uploads a transaction, between two commit_totals.
commit_cost() {
    awk -v a="$1" -v b="$2" 'BEGIN {
        split(a, x, " "); split(b, y, " "); n = y[2] - x[2]; t = y[3] - x[3]
        if (n > 0 && t > 0) printf "%.1f us of transaction an upload, %.1f uploads a transaction", (y[1] - x[1]) / n * 1e6, n / t }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
rps() { cat "$work/rps"; }

if [[ " $storages " == *" postgresql "* ]]; then
    pgdata="$work/pg/data"
    mkdir -p "$work/pg"
    [ "$(id -u)" -eq 0 ] && chown postgres "$work/pg"
    as_pg "$pgbin/initdb" -D "$pgdata" -A trust -U postgres >/dev/null
    as_pg "$pgbin/pg_ctl" -D "$pgdata" -l "$work/pg/log" -w \
        -o "-k $work/pg -c listen_addresses='' -c max_connections=300 -c shared_buffers=256MB" start >/dev/null
    psql="$pgbin/psql"
    pgurl() { echo "postgresql:///$1?host=$work/pg&user=postgres"; }
    newdb() { as_pg "$pgbin/createdb" -h "$work/pg" -U postgres "$1"; }
fi

echo "vorlo-server, wrk -t4 -c64 -d${duration}s on loopback ($(nproc) processors)"
printf "%-28s %10s %9s %9s %9s\n" run "per second" "p50 ms" "p99 ms" "max ms"

start_server() { # db, extra options...; sets port
    local db=$1
    shift
    port=$(free_port)
    "$server" --listen "127.0.0.1:$port" --db "$db" --outbox "$work/outbox" "$@" >"$work/server.log" 2>&1 &
    server_pid=$!
    pids+=("$server_pid")
    wait_port "$port"
}
stop_server() { kill "$server_pid"; wait "$server_pid" 2>/dev/null || true; }

# The floors.
rm -f "$work"/floor.db*
batch=$("$batch_floor" "$work/floor.db" "$duration" 64)
printf "%-28s %10.0f\n" "floor sqlite 64/transaction" "$batch"
rm -f "$work"/floor.db*
spread=$("$batch_floor" "$work/floor.db" "$duration" 64 spread)
printf "%-28s %10.0f\n" "floor sqlite 64, spread" "$spread"
rm -f "$work"/floor.db*
single=$("$batch_floor" "$work/floor.db" "$duration" 1)
printf "%-28s %10.0f\n" "floor sqlite 1/transaction" "$single"
if [ -n "$pgdata" ]; then
    newdb floor
    "$psql" -q "$(pgurl floor)" <<'EOF'
CREATE TABLE bench_results (player_id BIGINT NOT NULL, tournament_id BIGINT NOT NULL, jump_number INTEGER NOT NULL,
    score DOUBLE PRECISION NOT NULL, distance DOUBLE PRECISION NOT NULL, country TEXT NOT NULL, helmet INTEGER NOT NULL,
    accepted BIGINT NOT NULL, PRIMARY KEY (player_id, tournament_id, jump_number));
CREATE TABLE bench_entries (tournament_id BIGINT NOT NULL, player_id BIGINT NOT NULL, score DOUBLE PRECISION NOT NULL,
    jumps INTEGER NOT NULL, reached_seq BIGINT NOT NULL, PRIMARY KEY (tournament_id, player_id));
CREATE SEQUENCE bench_reached;
EOF
    pgbench=$("$pgbin/pgbench" -n -c 64 -j 4 -T "$duration" -f "$here/server/upload.pgbench" \
        -h "$work/pg" -U postgres floor 2>/dev/null | awk '/^tps/ { print $3 }')
    printf "%-28s %10.0f\n" "floor pgbench" "$pgbench"
fi

# Uploads a second of checked jumps (records played by the game's rules on the server) next to the
# same uploads, records and all, to a tournament that takes plausible results unchecked: 20,000
# players each re-uploading their jump 0, on a new database of the given URL.
checked_uploads() { # storage db
    local storage=$1 db=$2 seeded required plausible checked_rate unchecked_rate
    seeded=$("$server" admin --db "$db" tournament add --title "Seed Cup" --type 3 --start now-1h --end now+1d \
        --verify plausible)
    python3 "$here/server/seed_db.py" "$db" "$seeded" 20000 "$work/seeded.txt" "${psql:-psql}" >/dev/null
    required=$("$server" admin --db "$db" tournament add --title "Checked Cup" --type 3 --start now-1h \
        --end now+1d --verify required)
    plausible=$("$server" admin --db "$db" tournament add --title "Plain Cup" --type 3 --start now-1h \
        --end now+1d --verify plausible)
    "$checked_maker" "$required" 20000 "$work/checked.txt"
    # The same bodies for the other tournament: their records are the checked tournament's jumps,
    # which nothing looks at there.
    "$checked_maker" "$required" 20000 "$work/unchecked.txt" "$plausible"
    start_server "$db" --no-request-log
    VORLO_UPLOADS="$work/unchecked.txt" run "$storage uploads, unchecked" -s "$here/server/upload.lua" \
        "http://127.0.0.1:$port"
    unchecked_rate=$(rps)
    VORLO_UPLOADS="$work/checked.txt" run "$storage uploads, checked" -s "$here/server/upload.lua" \
        "http://127.0.0.1:$port"
    checked_rate=$(rps)
    echo "  checked/unchecked uploads $(ratio "$checked_rate" "$unchecked_rate")"
    echo "figure: vorlo-server $storage, checked uploads against unchecked ones; $checked_rate; $unchecked_rate; requests/s; as close to 1 as the check allows"
    stop_server
}

fport=""
for storage in $storages; do
    for players in $sizes; do
        name="${storage}_$players"
        if [ "$storage" = sqlite ]; then
            db="sqlite:$work/$name.db"
        else
            newdb "$name"
            db=$(pgurl "$name")
        fi
        tournament=$("$server" admin --db "$db" tournament add --title "Load Cup" --type 50 --start now-1h \
            --end now+1d --verify plausible)
        target=$(python3 "$here/server/seed_db.py" "$db" "$tournament" "$players" "$work/uploads.txt" "${psql:-psql}")
        # The seeding's writes reach the disk before the runs, so that its flush (PostgreSQL's
        # checkpoints of a million rows took 20 to 28 s) does not fall into the first runs.
        if [ "$storage" = sqlite ]; then sync "$work/$name.db"; else "$psql" -q "$db" -c CHECKPOINT; fi
        start_server "$db" --no-request-log
        curl -s -o /dev/null "http://127.0.0.1:$port$target" # the first standings load the ranking
        if [ -z "$fport" ]; then
            size=$(curl -s "http://127.0.0.1:$port$target" | wc -c)
            fport=$(free_port)
            "$floor" "$fport" "$size" >/dev/null &
            pids+=($!)
            wait_port "$fport"
        fi
        # The floor again before each storage: the machine's other load moves it.
        if [ "$players" = "$(echo $sizes | awk '{ print $1 }')" ]; then
            run "floor http ($size bytes)" "http://127.0.0.1:$fport$target"
            http=$(rps)
        fi
        run "$storage $players standings" "http://127.0.0.1:$port$target"
        s=$(rps)
        VORLO_UPLOADS="$work/uploads.txt" run "$storage $players uploads again" -s "$here/server/upload.lua" \
            "http://127.0.0.1:$port"
        again=$(rps)
        before=$(commit_totals)
        VORLO_PLAYERS=$players VORLO_TOURNAMENT=$tournament run "$storage $players uploads new" \
            -s "$here/server/upload_new.lua" "http://127.0.0.1:$port"
        u=$(rps)
        echo "  new uploads: $(commit_cost "$before" "$(commit_totals)")"
        if [ "$storage" = sqlite ]; then upload_floor=$batch; else upload_floor=$pgbench; fi
        echo "  standings/http floor $(ratio "$s" "$http")," \
            "new uploads/$([ "$storage" = sqlite ] && echo batched || echo pgbench) floor $(ratio "$u" "$upload_floor")" \
            $([ "$storage" = sqlite ] && echo "(spread floor $(ratio "$u" "$spread"))")
        echo "figure: vorlo-server $storage, $players players, standings against the HTTP floor; $s; $http; requests/s; >= 0.5"
        echo "figure: vorlo-server $storage, $players players, new uploads against their floor; $u; $upload_floor; requests/s; >= 0.5"
        eval "base_s=\${base_s_$storage:-}; base_u=\${base_u_$storage:-}; base_a=\${base_a_$storage:-}"
        if [ -z "$base_s" ]; then
            eval "base_s_$storage=$s; base_u_$storage=$u; base_a_$storage=$again"
        else
            echo "  first size / this size: standings $(ratio "$base_s" "$s"), new uploads $(ratio "$base_u" "$u")," \
                "uploads again $(ratio "$base_a" "$again") (aim <= 1.2)"
        fi
        if [ "$storage" = sqlite ] && [ "$players" = "$(echo $sizes | awk '{ print $1 }')" ]; then
            echo "  1000 connections sending a header line every 2 s, a real client meanwhile:" \
                "$(python3 "$here/server/slow_clients.py" "$port" 1000 "$target" 12)"
            stop_server
            start_server "$db"
            curl -s -o /dev/null "http://127.0.0.1:$port$target"
            run "$storage $players standings, log on" "http://127.0.0.1:$port$target"
        fi
        stop_server
    done
    if [ "$storage" = sqlite ]; then
        checked_uploads sqlite "sqlite:$work/checked.db"
    else
        newdb checked
        checked_uploads postgresql "$(pgurl checked)"
    fi
done
