#!/usr/bin/env bash
# Installs what is missing (as root), builds the game and its assets and starts it.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/setup-deps.sh
exec make run "$@"
