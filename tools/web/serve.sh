#!/usr/bin/env bash
# Builds the web bundle if needed and serves it on http://127.0.0.1:8080/ (PORT to change).
#   tools/web/serve.sh [--rebuild]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
bundle="$root/build/web/bundle"
if [ "${1:-}" = "--rebuild" ] || [ ! -f "$bundle/index.html" ]; then
  "$root/tools/web/build.sh" "$bundle"
fi
exec node "$root/tools/web/serve.mjs" "$bundle" --port "${PORT:-8080}"
