#!/usr/bin/env bash
# Sets up what the tests need (Debian packages of .ci/packages.txt, npm packages), then
# builds the release and the sanitizer builds and runs every test of both.
set -euo pipefail
cd "$(dirname "$0")/.."

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
packages=$(grep -v '^\s*#' .ci/packages.txt | tr '\n' ' ')
missing=""
for p in $packages; do dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"; done
if [ -n "$missing" ]; then
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
fi
if [ -f package.json ]; then npm ci --no-audit --no-fund; fi

# With BM_CI_TIMES=FILE, each step's wall and CPU seconds are added to FILE (tools/ci_times.sh).
step() {
  local name="$1"
  shift
  if [ -n "${BM_CI_TIMES:-}" ]; then
    /usr/bin/time -a -o "$BM_CI_TIMES" -f "$name wall=%e user=%U sys=%S" "$@"
  else
    "$@"
  fi
}

# The free disk, printed before each build: a build that runs out of it fails in the compiler.
disk() { df -h --output=avail,target . /tmp | sed "s/^/[disk $1] /"; }

jobs=$(nproc)
disk start
step configure-release cmake --preset release
step build-release cmake --build --preset release -j "$jobs"
step test-release ctest --preset release -j "$jobs"
# Where the disk is short (under 4 GB free), or with BM_PRUNE_BUILDS=1, the release and fuzz
# trees are removed once their tests have passed (ctest's logs in Testing/ are kept), so that
# the run needs the disk of one build at a time: the sanitizer build takes about 2 GB.
free_mb=$(df -Pm . | awk 'NR == 2 { print $4 }')
if [ "${BM_PRUNE_BUILDS:-}" = 1 ] || [ "${free_mb:-0}" -lt 4096 ]; then
  echo "[disk] removing the release and fuzz build trees (${free_mb} MB free)"
  find build/release -mindepth 1 -maxdepth 1 ! -name Testing -exec rm -rf {} +
  rm -rf build/fuzz
fi
disk sanitize

step configure-sanitize cmake --preset sanitize
step build-sanitize cmake --build --preset sanitize -j "$jobs"
# The walkthrough from random states takes about 1 s a state in this build: 24 here, 200 above.
step test-sanitize env BM_WALKTHROUGH_SEEDS=24 ctest --preset sanitize -j "$jobs"
