#!/usr/bin/env bash
# Runs one step of the web build's tests for ctest: build the bundle, check its size, or play
# it in chromium. Exits 77 (skipped) only when Emscripten or chromium is not installed.
#   tests/web/run.sh build|size|browser BUNDLE_DIR CODE_DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
step="$1" bundle="$2" code="$3"

if ! command -v emcc >/dev/null 2>&1; then
  echo "SKIPPED: emscripten is not installed (apt-get install emscripten)"
  exit 77
fi
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

case "$step" in
  build)
    BM_WEB_BUILD_DIR="$code" "$root/tools/web/build.sh" "$bundle"
    ;;
  size)
    BM_WEB_BUNDLE="$bundle" node --test --test-reporter=spec "$root/tests/web/sizes.test.mjs"
    ;;
  browser)
    if [ ! -x /usr/bin/chromium ]; then
      echo "SKIPPED: chromium is not installed (apt-get install chromium)"
      exit 77
    fi
    if [ ! -d "$root/node_modules/playwright-core" ]; then
      (cd "$root" && npm ci --no-audit --no-fund)
    fi
    BM_WEB_BUNDLE="$bundle" node --test --test-reporter=spec --test-concurrency=1 "$root/tests/web/page.test.mjs" "$root/tests/web/keys.test.mjs" "$root/tests/web/frame.test.mjs"
    ;;
  *)
    echo "usage: run.sh build|size|browser BUNDLE_DIR CODE_DIR" >&2
    exit 2
    ;;
esac
