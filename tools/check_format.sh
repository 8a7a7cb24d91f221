#!/usr/bin/env bash
# Checks the C++ sources against .clang-format with clang-format 14 (other versions lay code
# out differently, so they are not used).
#   tools/check_format.sh              every source of the repository
#   tools/check_format.sh --changed [REV]   the sources changed since REV (default HEAD), with
#                                      the uncommitted and untracked ones
#   tools/check_format.sh --fix [--changed [REV]]   rewrites the sources instead of checking
# Exit status: 0 all formatted, 1 some are not (each is listed), 77 no clang-format 14.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

fix=0 changed=0 rev=HEAD
while [ $# -gt 0 ]; do
  case "$1" in
    --fix) fix=1 ;;
    --changed)
      changed=1
      if [ $# -gt 1 ] && [ "${2#--}" = "$2" ]; then rev="$2"; shift; fi
      ;;
    *) echo "usage: check_format.sh [--fix] [--changed [REV]]" >&2; exit 2 ;;
  esac
  shift
done

format=""
for c in clang-format-14 clang-format; do
  if command -v "$c" >/dev/null 2>&1 && "$c" --version | grep -q 'version 14\.'; then
    format="$c"
    break
  fi
done
if [ -z "$format" ]; then
  echo "SKIPPED: clang-format 14 is not installed (apt-get install clang-format-14)"
  exit 77
fi

# The project's own C++ sources: not the builds, not the npm packages.
dirs=(engine game platform tests tools)
sources() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    if [ "$changed" -eq 1 ]; then
      { git diff --name-only --diff-filter=d "$rev" -- "${dirs[@]}"
        git ls-files --others --exclude-standard -- "${dirs[@]}"; } | sort -u
    else
      git ls-files -- "${dirs[@]}"
    fi
  else
    find "${dirs[@]}" -type f
  fi | grep -E '\.(cpp|h)$' || true
}
mapfile -t files < <(sources)
if [ ${#files[@]} -eq 0 ]; then
  echo "format: no sources to check"
  exit 0
fi

if [ "$fix" -eq 1 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 "$format" -i --style=file
  echo "format: ${#files[@]} sources formatted"
  exit 0
fi
# --dry-run --Werror reports each place that differs ("FILE:LINE:COL: error: ...").
report=$(printf '%s\0' "${files[@]}" | xargs -0 -n 100 "$format" --dry-run --Werror --style=file 2>&1) || true
mapfile -t bad < <(printf '%s\n' "$report" | grep -E '^[^ :]+:[0-9]+:[0-9]+: error' | cut -d: -f1 | sort -u)
if [ ${#bad[@]} -gt 0 ] || printf '%s\n' "$report" | grep -q .; then
  if [ ${#bad[@]} -eq 0 ]; then printf '%s\n' "$report" | head -20; exit 1; fi
  echo "format: ${#bad[@]} of ${#files[@]} sources are not laid out as .clang-format says:"
  printf '  %s\n' "${bad[@]}"
  echo "format: the first places, as clang-format would change them:"
  printf '%s\n' "$report" | head -20
  echo "format: bash tools/check_format.sh --fix rewrites them"
  exit 1
fi
echo "format: ${#files[@]} sources formatted as .clang-format says"
