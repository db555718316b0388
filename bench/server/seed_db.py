#!/usr/bin/env python3
"""Fills a migrated vorlo-server database for the load benchmark straight through SQL (a million
sign-ups through the API would take longer than the benchmark): PLAYERS players, each with one result
and its ranking entry in TOURNAMENT. Writes the upload bodies of up to 20,000 of them (one
"data=..." per line, re-uploads of their stored jump as the game sends them) and prints the standings
target of a player in the middle.

usage: seed_db.py sqlite:PATH|postgresql://... TOURNAMENT PLAYERS UPLOADS_FILE [PSQL]
"""
import base64
import json
import random
import sqlite3
import subprocess
import sys

db, tournament, players, uploads_file = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
psql = sys.argv[5] if len(sys.argv) > 5 else "psql"


def secret(p):
    return f"BENCHPLAYER-{p:010d}-LOADTEST"


def distance(p):
    return 180.0 + (p * 7) % 70


def score(p):
    return 1.2 * (distance(p) - 200.0) + 120.0 + (p % 61)


def data(obj):
    return "data=" + base64.b64encode(json.dumps(obj, separators=(",", ":")).encode()).decode()


if db.startswith("sqlite:"):
    c = sqlite3.connect(db[len("sqlite:"):])
    c.execute("PRAGMA synchronous = OFF")
    c.executemany("INSERT INTO players (id, secret, nickname, nickname_key, firstname, lastname, email, email_key, "
                  "country, created, updated) VALUES (?, ?, ?, ?, 'Bench', 'Player', 'bench@example.com', "
                  "'bench@example.com', 'SLOVENIA', 0, 0)",
                  ((p + 1, secret(p), f"Bench{p}", f"bench{p}") for p in range(players)))
    c.executemany("INSERT INTO results (player_id, tournament_id, jump_number, score, distance, country, helmet, "
                  "accepted) VALUES (?, ?, 0, ?, ?, 'SLOVENIA', 50, 0)",
                  ((p + 1, tournament, score(p), distance(p)) for p in range(players)))
    c.executemany("INSERT INTO entries (tournament_id, player_id, score, jumps, reached_seq) VALUES (?, ?, ?, 1, ?)",
                  ((tournament, p + 1, score(p), p + 1) for p in range(players)))
    # The server numbers the scores it takes on from the highest one given out.
    c.execute("UPDATE counters SET value = (SELECT MAX(reached_seq) FROM entries) WHERE name = 'reached'")
    c.commit()
    c.close()
else:
    formula = "1.2 * ((180 + (p * 7) % 70) - 200.0) + 120 + (p % 61)"
    sql = f"""
INSERT INTO players (id, secret, nickname, nickname_key, firstname, lastname, email, email_key, country, created,
    updated)
  SELECT p + 1, 'BENCHPLAYER-' || lpad(p::text, 10, '0') || '-LOADTEST', 'Bench' || p, 'bench' || p, 'Bench',
    'Player', 'bench@example.com', 'bench@example.com', 'SLOVENIA', 0, 0 FROM generate_series(0, {players - 1}) p;
SELECT setval('players_id_seq', {players});
INSERT INTO results (player_id, tournament_id, jump_number, score, distance, country, helmet, accepted)
  SELECT p + 1, {tournament}, 0, {formula}, 180 + (p * 7) % 70, 'SLOVENIA', 50, 0 FROM generate_series(0, {players - 1}) p;
INSERT INTO entries (tournament_id, player_id, score, jumps, reached_seq)
  SELECT {tournament}, p + 1, {formula}, 1, p + 1 FROM generate_series(0, {players - 1}) p;
SELECT setval('entries_reached', {players + 1});
ANALYZE;
"""
    subprocess.run([psql, "-q", "-v", "ON_ERROR_STOP=1", db], input=sql.encode(), check=True,
                   stdout=subprocess.DEVNULL)

chosen = random.Random(1).sample(range(players), min(players, 20000))
with open(uploads_file, "w") as out:
    for p in chosen:
        out.write(data([{"user_secret": secret(p), "tournament_id": tournament, "jump_number": 0, "score": score(p),
                         "distance": distance(p), "country": "SLOVENIA", "helmet": 50}]) + "\n")
me = '{"tournament_id" : %d, "jump_number" : 0, "user_secret" : "%s"}' % (tournament, secret(players // 2))
print("/api/standings?data=" + base64.b64encode(me.encode()).decode())
