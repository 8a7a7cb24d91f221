#!/usr/bin/env bash
# Draws every view of the plan (content/MAP.md) into one contact sheet per room, every room
# open, so that the whole game can be reviewed at a glance:
#   tools/screenshots/contact_sheet.sh OUT SHOT [CONTENT]
# writes OUT/story.png, OUT/room1.png, OUT/room2.png and OUT/kitchen.png (keep OUT out of the
# repository: test-artifacts/ is ignored).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$1"
shot="$2"
content="${3:-$here/../../content}"
mkdir -p "$out"
# The views of one room, in the plan's order: rows "| `View` | room | ...".
views_of() {
  awk -F'|' -v room="$1" '/^## Views/ { on = 1 } on && NF > 5 {
    v = $2; r = $3; gsub(/[ `]/, "", v); gsub(/^ +| +$/, "", r)
    if (r == room && v != "View") printf "%s ", v }' "$content/MAP.md"
}
status=0
for room in "story:story" "room 1:room1" "room 2:room2" "kitchen:kitchen"; do
  name="${room#*:}"
  views="$(views_of "${room%%:*}")"
  [ -z "$views" ] && { echo "$name: no views in the plan"; status=1; continue; }
  answer="$(printf '%s\n' "scene SampleScene" \
      "call savemanage SetGimmickFlag stagesave1" "call savemanage SetGimmickFlag stagesave2" \
      "call savemanage SetGimmickFlag stagesave4" "scene SampleScene" "frames 60" \
      "sheet $out/$name.png $views" "quit" | "$shot" --content "$content" | grep '"file"\|"error"' | tail -1)"
  echo "$name: $answer"
  echo "$answer" | grep -q '"ok":true' || status=1
done
exit $status
