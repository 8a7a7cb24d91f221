#!/usr/bin/env bash
# Sets up and runs the game. With the web build present it builds the web bundle and
# serves it on http://127.0.0.1:8080/; otherwise it builds the headless driver and opens
# an interactive session on the player's data directory.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -x tools/web/play.sh ]; then exec tools/web/play.sh "$@"; fi

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
missing=""
for p in cmake g++ make nlohmann-json3-dev; do dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"; done
if [ -n "$missing" ]; then
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
fi
cmake -S . -B build/play -DCMAKE_BUILD_TYPE=Release -DBM_TESTS=OFF -DBM_BENCHMARKS=OFF >/dev/null
cmake --build build/play -j "$(nproc)" --target brackenmoor-driver
data="${XDG_DATA_HOME:-$HOME/.local/share}/brackenmoor"
echo "Brackenmoor driver on $data — type commands (scene Title, press hazimekaratuzukikara OnStartButton, view, quit)."
exec build/play/platform/brackenmoor-driver --data "$data" "$@"
