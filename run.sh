#!/usr/bin/env bash
# Installs what is missing (as root), builds the game and its assets and starts it. Arguments go to
# the game (`bash run.sh --server URL` plays on that server instead of a local one).
set -euo pipefail
cd "$(dirname "$0")"
bash tools/setup-deps.sh
if [ $# -eq 0 ]; then
    exec make run
fi
exec make run ARGS="$(printf '%q ' "$@")"
