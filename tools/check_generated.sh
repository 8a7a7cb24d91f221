#!/usr/bin/env bash
# Runs the content generators in a copy of the repository and fails when what they write
# differs from the committed files: the generated content must be what its scripts make.
#   tools/check_generated.sh [REPO_DIR]
set -euo pipefail
repo="$(cd "${1:-$(dirname "$0")/..}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -a "$repo/content" "$repo/tools" "$work/"
mkdir -p "$work/game/navigation"
cp "$repo/game/navigation/Panel.h" "$work/game/navigation/"
cd "$work"
for g in gen_view_content gen_sound_content gen_story_content gen_navigation_content; do
  python3 "tools/$g.py" > /dev/null
done
status=0
for f in scenes/sample/views.json assets/ViewNames.json scenes/sample/navigation.json scenes/sample/story.json scenes/End.json sounds.json; do
  if ! cmp -s "$repo/content/$f" "$work/content/$f"; then
    echo "content/$f differs from what its generator writes:" >&2
    diff "$repo/content/$f" "$work/content/$f" | head -20 >&2 || true
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "the generated content is what its scripts write"
exit "$status"
