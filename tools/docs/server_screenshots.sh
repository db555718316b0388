#!/usr/bin/env bash
# Renders the review pictures of docs/server (tournament list, a tournament's details, the
# lost-profile form) by running the web page tests with their screenshots saved there.
# Usage: tools/docs/server_screenshots.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
bash tests/scripts/server_web_pages.sh "$build" docs/server
ls docs/server
