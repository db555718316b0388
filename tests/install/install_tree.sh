#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks the installed tree: the desktop entry and
# the AppStream metadata validate, the icons have their sizes, the manual pages render cleanly and
# the systemd units name the installed program. Then, with the tree copied elsewhere and the build
# and source folders hidden behind empty mounts, the installed game must take the same screenshots
# headless as the build folder's game, and the installed server must answer on a loopback port with
# its installed web pages. Usage: install_tree.sh BUILD_FOLDER
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
work=$(mktemp -d /tmp/vorlo-install-test.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

prefix=/opt/vorlo
DESTDIR=$work/stage cmake --install "$build" --prefix "$prefix" >"$work/install.log"
stage=$work/stage$prefix
for file in bin/vorlo bin/vorlo-sim bin/vorlo-server share/vorlo/sprites_0-hd.plist \
    share/vorlo/sprites_0-hd.png share/vorlo/background_mountains.png share/vorlo/audio/22_jump.mp3 \
    share/vorlo/Dosis-Bold.otf share/vorlo/Dosis-Regular.otf share/vorlo-server/web/index.html \
    share/vorlo-server/web/lost-profile.html share/applications/vorlo.desktop \
    share/metainfo/app.vorlo.vorlo.metainfo.xml share/man/man6/vorlo.6.gz share/man/man6/vorlo-sim.6.gz \
    share/man/man1/vorlo-server.1.gz lib/systemd/system/vorlo-server.service \
    lib/systemd/system/vorlo-server@.service lib/sysusers.d/vorlo-server.conf share/doc/vorlo-server/examples/nginx-vorlo-server.conf; do
    [ -e "$stage/$file" ] || fail "$prefix/$file was not installed"
done
if find "$stage" -name .cache | grep -q .; then
    fail "the asset build's cache was installed"
fi

desktop-file-validate "$stage/share/applications/vorlo.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$stage/share/metainfo/app.vorlo.vorlo.metainfo.xml" >"$work/appstream.log" ||
    { cat "$work/appstream.log"; fail "appstreamcli validate"; }
/usr/bin/python3 - "$stage/share/icons/hicolor" <<'PY' || fail "icons"
import sys
from PIL import Image
for size in (16, 22, 24, 32, 48, 64, 128, 256, 512):
    path = "%s/%ix%i/apps/vorlo.png" % (sys.argv[1], size, size)
    with Image.open(path) as icon:
        if icon.format != "PNG" or icon.size != (size, size):
            sys.exit("%s is %s %s" % (path, icon.format, icon.size))
PY
for page in man6/vorlo.6.gz man6/vorlo-sim.6.gz man1/vorlo-server.1.gz; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$stage/share/man/$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man $page: $warnings"
done
for name in vorlo-server.service vorlo-server@.service; do
    unit=$stage/lib/systemd/system/$name
    grep -q "^ExecStart=$prefix/bin/vorlo-server " "$unit" || fail "$name does not start $prefix/bin/vorlo-server"
    grep -q -- "--web-root $prefix/share/vorlo-server/web " "$unit" || fail "$name names other web pages"
    if grep -q /usr/local "$unit"; then
        fail "$name still names /usr/local"
    fi
done

# The same frames from the build folder's game: the new-jump page, and the in-run after the start tap.
pages="10:down:240:160 11:up 20:down:240:198 21:up 30:down:240:160 31:up 40:down:100:250 41:up"
run_game() { # PROGRAM NAME
    env -u VORLO_ASSETS "$1" --headless --frames 160 --clock 1766448000 --data-dir "$work/data-$2" \
        --input "$pages 70:down:240:160 71:up" --screenshot "45:$work/$2-45.png" \
        --screenshot "159:$work/$2-159.png" >"$work/$2.log" 2>&1
}
export -f run_game
(cd "$work" && run_game "$build/vorlo" build) || { cat "$work/build.log"; fail "the build folder's game"; }

moved=$work/elsewhere/vorlo
mkdir -p "$(dirname "$moved")"
cp -a "$stage" "$moved"
cat >"$work/hidden.sh" <<'INNER'
set -euo pipefail
mount -t tmpfs -o size=1m,mode=755 hidden "$build"
mount -t tmpfs -o size=1m,mode=755 hidden "$source_dir"
if [ -e "$build/vorlo" ] || [ -e "$source_dir/CMakeLists.txt" ]; then
    echo "the build or the source folder can still be seen"
    exit 1
fi
cd "$work"
run_game "$moved/bin/vorlo" installed || { cat "$work/installed.log"; exit 1; }

mkdir "$work/server"
timeout 60 "$moved/bin/vorlo-server" --listen 127.0.0.1:0 --db "sqlite:$work/server/vorlo.db" \
    --outbox "$work/server/outbox" >"$work/server.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
    grep -q "^vorlo-server listening on " "$work/server.log" && break
    sleep 0.1
done
port=$(sed -n 's/^vorlo-server listening on 127.0.0.1:\([0-9]*\)$/\1/p' "$work/server.log")
[ -n "$port" ] || { cat "$work/server.log"; echo "the installed server did not start"; exit 1; }
/usr/bin/python3 - "$port" "$moved/share/vorlo-server/web/index.html" <<'PY'
import json, sys, urllib.request
base = "http://127.0.0.1:%s" % sys.argv[1]
with urllib.request.urlopen(base + "/web/", timeout=10) as page:
    if page.read() != open(sys.argv[2], "rb").read():
        sys.exit("/web/ is not the installed index.html")
with urllib.request.urlopen(base + "/api/", timeout=10) as answer:
    json.loads(answer.read())
PY
kill -TERM "$server"
wait "$server" || { cat "$work/server.log"; echo "the installed server did not stop cleanly"; exit 1; }
INNER
export build source_dir work moved pages
if [ "$(id -u)" -eq 0 ]; then
    hide=(unshare --mount)
else
    hide=(unshare --map-root-user --mount)
fi
"${hide[@]}" bash "$work/hidden.sh" || fail "the installed programs with the build folder hidden"

for frame in 45 159; do
    cmp -s "$work/build-$frame.png" "$work/installed-$frame.png" ||
        fail "frame $frame of the installed game differs from the build folder's"
done
if grep -E "cannot|missing" "$work/installed.log"; then
    fail "the installed game misses some of its files"
fi
echo "installed under $prefix (DESTDIR), moved, run with the build folder hidden: same screenshots; the server answered"
