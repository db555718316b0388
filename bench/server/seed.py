#!/usr/bin/env python3
"""Fills a fresh vorlo-server for the load benchmark: PLAYERS sign-ups and one upload each, through the
API as the game sends them. Writes the upload bodies (one per line) and prints the standings target."""
import base64
import http.client
import json
import sys

port, tournament, players, uploads_file = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]


def data(obj, compact=True):
    text = json.dumps(obj, separators=(",", ":")) if compact else obj
    return "data=" + base64.b64encode(text.encode()).decode()


def post(conn, path, body):
    conn.request("POST", path, body, {"Content-Type": "application/x-www-form-urlencoded"})
    r = conn.getresponse()
    r.read()
    if r.status != 200:
        sys.exit(f"{path} answered {r.status}")


conn = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
with open(uploads_file, "w") as out:
    for p in range(players):
        secret = f"BENCHPLAYER-{p:010d}-LOADTEST"
        post(conn, "/api/signup", data({"user_secret": secret, "firstname": "Bench", "lastname": "Player",
                                        "username": f"Bench{p}", "mail": "bench@example.com",
                                        "country": "SLOVENIA"}))
        distance = 180.0 + (p * 7) % 70
        score = 1.2 * (distance - 200.0) + 120.0 + (p % 61)
        body = data([{"user_secret": secret, "tournament_id": tournament, "jump_number": 0, "score": score,
                      "distance": distance, "country": "SLOVENIA", "helmet": 50}])
        post(conn, "/api/jump", body)
        out.write(body + "\n")
me = '{"tournament_id" : %d, "jump_number" : 0, "user_secret" : "BENCHPLAYER-%010d-LOADTEST"}' % (tournament, players // 2)
print("/api/standings?data=" + base64.b64encode(me.encode()).decode())
