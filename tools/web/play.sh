#!/usr/bin/env bash
# Sets up and builds the web bundle (incrementally), then serves it on http://127.0.0.1:8080/
# (PORT to change) and prints the address. Open it in a browser, or on a phone via a tunnel.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
"$root/tools/web/build.sh" "$root/build/web/bundle"
exec node "$root/tools/web/serve.mjs" "$root/build/web/bundle" --port "${PORT:-8080}"
