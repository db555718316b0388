#!/usr/bin/env bash
# Three vorlo-server instances on one PostgreSQL behind the example nginx site: uploads through the
# proxy stored once, the same answers everywhere, service codes and rate limits shared.
# Usage: server_instances.sh BUILD_FOLDER
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# nginx's workers and PostgreSQL run as unprivileged users and must reach their folders inside.
chmod 755 "$scratch"
export VORLO_SOURCE=$source_dir
export VORLO_SERVER=$build/server/vorlo-server
export VORLO_SCRATCH=$scratch
node --test "$source_dir/server/tests/web/instances.test.mjs"
