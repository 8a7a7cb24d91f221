#!/usr/bin/env bash
# Runs the inbox's browser test for ctest; exits 77 (skipped) when chromium or
# playwright-core is not installed.
#   tests/tools/report-receiver/inbox-browser.sh RECEIVER_BINARY
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
if [ ! -x /usr/bin/chromium ]; then
  echo "SKIPPED: chromium is not installed (apt-get install chromium)"
  exit 77
fi
if [ ! -d "$root/node_modules/playwright-core" ]; then
  echo "SKIPPED: playwright-core is not installed (npm ci)"
  exit 77
fi
cd "$root"
BM_RECEIVER="$1" node --test --test-concurrency=1 "$here/inbox.test.mjs"
