#!/usr/bin/env bash
# Times the test command (tools/run-tests.sh) on a fresh clone, as CI runs it: no compiler
# cache, on the given cores. Prints each step's wall and CPU seconds, then the slowest tests
# of each build (ctest's own times).
#   tools/ci_times.sh [CORES] [CLONE_DIR]     e.g. tools/ci_times.sh 0,1 /tmp/ci-fresh
# Like CI, each build tree is removed once its tests pass (BM_PRUNE_BUILDS=1).
# CORES defaults to 0,1 (a two-core machine); CLONE_DIR (default a new temporary directory) is
# replaced by a clone of this repository's HEAD. Needs taskset and /usr/bin/time.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cores="${1:-0,1}"
clone="${2:-$(mktemp -d /tmp/bm-ci-times.XXXXXX)}"
for tool in taskset /usr/bin/time; do
  command -v "$tool" >/dev/null 2>&1 || { echo "ci_times: $tool is missing" >&2; exit 2; }
done

rm -rf "$clone"
git clone -q "$root" "$clone"
times="$clone/ci-times.txt"
: >"$times"
start=$(date +%s)
status=0
# The clone's size every 10 s, for the run's peak use of disk.
(while sleep 10; do du -sm "$clone" 2>/dev/null | cut -f1; done >"$clone/disk-mb.txt") &
sampler=$!
(cd "$clone" && CCACHE_DISABLE=1 BM_PRUNE_BUILDS=1 BM_CI_TIMES="$times" taskset -c "$cores" bash tools/run-tests.sh) \
  >"$clone/ci-run.log" 2>&1 || status=$?
end=$(date +%s)
kill "$sampler" 2>/dev/null || true

echo "ci_times: $clone, cores $cores, exit status $status (log: $clone/ci-run.log)"
awk '/ wall=/ { split($2, w, "="); split($3, u, "="); split($4, s, "=");
       printf "  %-20s wall %7.0f s   cpu %7.0f s\n", $1, w[2], u[2] + s[2];
       wall += w[2]; cpu += u[2] + s[2] }
     END { printf "  %-20s wall %7.0f s   cpu %7.0f s\n", "steps", wall, cpu }' "$times"
echo "  all, with the setup:  wall $((end - start)) s"
echo "  peak disk of the clone: $(sort -n "$clone/disk-mb.txt" | tail -1) MB"
for build in release sanitize; do
  log="$clone/build/$build/Testing/Temporary/LastTest.log"
  [ -f "$log" ] || continue
  echo "ci_times: the slowest tests of the $build build (wall seconds):"
  # LastTest.log names each test ("N/M Test: NAME") and, after its output, "Test time = T sec".
  awk '/^[0-9]+\/[0-9]+ Test: / { name = $3 }
       /^Test time =/ { print $4, name }' "$log" | sort -rn | head -12 | awk '{ printf "  %8.1f  %s\n", $1, $2 }'
done
exit "$status"
