#!/usr/bin/env bash
# Builds the game for the browser and tests it in headless Chromium against a real vorlo-server.
# Installs what is missing first (as root): the Debian packages of tools/deps.txt and emscripten,
# then the browser build's SDL libraries (tools/web/build-deps.sh, cached).
# Usage: tools/web/test.sh [DESKTOP_BUILD [WEB_BUILD]]   (defaults: build, build-web)
# With SANITIZE=ON the browser build is made with the address and undefined-behaviour checkers
# (default folder build-web-san), and any report of theirs on the page's console fails the tests.
set -euo pipefail
cd "$(dirname "$0")/../.."
sanitize=${SANITIZE:-OFF}
desktop=${1:-build}
if [ "$sanitize" = ON ]; then
    web=${2:-build-web-san}
else
    web=${2:-build-web}
fi
jobs=${JOBS:-2}

bash tools/setup-deps.sh
if ! command -v emcmake >/dev/null; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "emscripten is missing. Run as root: apt-get install -y --no-install-recommends emscripten" >&2
        exit 1
    fi
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends emscripten
fi
bash tools/web/build-deps.sh

# The desktop build makes the assets (its tools run here), the server and the simulator.
cmake -S . -B "$desktop" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$desktop" -j"$jobs" --target assets vorlo-server vorlo-sim
emcmake cmake -S . -B "$web" -DCMAKE_BUILD_TYPE=Release -DVORLO_SANITIZE="$sanitize" -DVORLO_WEB_ASSETS="$(cd "$desktop" && pwd)/assets" >/dev/null
cmake --build "$web" -j"$jobs" --target vorlo

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
VORLO_SOURCE=$(pwd) VORLO_SERVER=$(cd "$desktop" && pwd)/server/vorlo-server VORLO_SIM=$(cd "$desktop" && pwd)/tools/vorlo-sim \
    VORLO_PLAY=$(cd "$web" && pwd)/play VORLO_SCRATCH=$scratch \
    node --test --test-concurrency=1 server/tests/web/play.test.mjs server/tests/web/devices.test.mjs
