#!/usr/bin/env bash
# The browser build's download size, start-up and flight frames against their aims (see
# bench/web_play.mjs). Usage: bench/web_play.sh [DESKTOP_BUILD [WEB_BUILD [RUNS]]]
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build}" && pwd)
web=$(cd "${2:-build-web}" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
VORLO_SOURCE=$source_dir VORLO_SERVER=$build/server/vorlo-server VORLO_GAME=$build/vorlo \
    VORLO_ASSETS=$build/assets VORLO_PLAY=$web/play VORLO_SCRATCH=$scratch RUNS=${3:-5} \
    node "$source_dir/bench/web_play.mjs"
