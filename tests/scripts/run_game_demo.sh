#!/usr/bin/env bash
# `bash run.sh` without a display: the demo starts a local game server on a free loopback port,
# seeds it, registers a profile on it, shows the tournaments page and stops the server at the end.
# With --server it plays on the named server and starts none.
set -euo pipefail
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0

env -u DISPLAY -u WAYLAND_DISPLAY -u VORLO_SERVER bash "$root/tools/run-game.sh" "$build" >run.log 2>&1 ||
    { cat run.log; exit 1; }
log=$(sed -n 's/^Local game server at .* (log: \(.*\))$/\1/p' run.log)
[ -n "$log" ] || { echo "no local server was started"; cat run.log; exit 1; }
for shot in demo demo-landed demo-tournaments; do
    [ -s "out/$shot.png" ] || { echo "out/$shot.png is missing"; exit 1; }
done
grep -q "^vorlo-server listening on 127.0.0.1:" "$log" || { echo "not on loopback"; cat "$log"; exit 1; }
grep -q " POST /api/signup 200 " "$log" || { echo "no sign-up reached the server"; cat "$log"; exit 1; }
grep -q " GET /api/standings 200 " "$log" || { echo "no standings were asked for"; cat "$log"; exit 1; }
grep -q "^vorlo-server stopped$" "$log" || { echo "the server was left running"; cat "$log"; exit 1; }
db=$(dirname "$log")/vorlo.db
"$build/server/vorlo-server" admin --db "sqlite:$db" tournament list | grep -q "Demo Cup" ||
    { echo "the demo tournament was not seeded"; exit 1; }
"$build/server/vorlo-server" admin --db "sqlite:$db" news list | grep -q "Welcome" ||
    { echo "the news item was not seeded"; exit 1; }

# A named server: nothing local is started (this one cannot be reached, so the game plays offline).
rm -rf out
env -u DISPLAY -u WAYLAND_DISPLAY bash "$root/tools/run-game.sh" "$build" --server http://127.0.0.1:9/ >named.log 2>&1 ||
    { cat named.log; exit 1; }
if grep -q "^Local game server" named.log; then
    echo "a local server was started although --server named one"
    exit 1
fi
[ -s out/demo-tournaments.png ] || { echo "the offline demo made no pictures"; exit 1; }
echo "run-game demo: ok"
