#!/usr/bin/env bash
# Sets up and runs the game: builds the web bundle and serves it on http://127.0.0.1:8080/.
set -euo pipefail
cd "$(dirname "$0")/.."
exec tools/web/play.sh "$@"
