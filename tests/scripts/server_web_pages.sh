#!/usr/bin/env bash
# The server's web pages in headless Chromium against the real vorlo-server, directly and through
# the example nginx site. Usage: server_web_pages.sh BUILD_FOLDER [SCREENSHOT_FOLDER]
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# nginx's worker processes run as an unprivileged user and must reach their folders inside.
chmod 755 "$scratch"
export VORLO_SOURCE=$source_dir
export VORLO_SERVER=$build/server/vorlo-server
export VORLO_WEB_SHOTS=${2:-$build/server-web-shots}
export VORLO_SCRATCH=$scratch
node "$source_dir/server/tests/web/pages.test.mjs"
