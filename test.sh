#!/usr/bin/env bash
# Installs what is missing (as root), builds everything and runs the whole test suite.
# Extra arguments go to make (for example BUILD=build-asan SANITIZE=ON).
set -euo pipefail
cd "$(dirname "$0")"
bash tools/setup-deps.sh
exec make test "$@"
