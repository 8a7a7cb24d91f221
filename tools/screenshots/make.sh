#!/usr/bin/env bash
# Draws the views listed in views.txt with the screenshot tool into OUT as PNG files.
#   tools/screenshots/make.sh OUT SHOT [--strict]
# --strict fails when a view still shows a picture that the content does not define.
# The README's pictures: tools/screenshots/make.sh docs/screenshots build/release/platform/brackenmoor-shot
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$1"
shot="$2"
strict="${3:-}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
while IFS='|' read -r name view setup; do
  name="$(echo "$name" | xargs)"
  view="$(echo "$view" | xargs)"
  [ -z "$name" ] || [ "${name:0:1}" = "#" ] && continue
  {
    echo "scene SampleScene"
    echo "call savemanage SetGimmickFlag stagesave1"
    IFS=';' read -ra steps <<< "$setup"
    for s in "${steps[@]}"; do s="$(echo "$s" | xargs)"; [ -n "$s" ] && echo "$s"; done
    echo "scene SampleScene"
    echo "goto $view"
    echo "frames 120"
    echo "shot $out/$name.png"
    echo "quit"
  } > "$work/$name.commands"
  answers="$("$shot" < "$work/$name.commands")" || { echo "$name: the screenshot tool failed"; status=1; continue; }
  if echo "$answers" | grep -q '"ok":false'; then
    echo "$name: $(echo "$answers" | grep '"ok":false' | head -1)"
    status=1
    continue
  fi
  last="$(echo "$answers" | grep '"file"' | tail -1)"
  if [ "$strict" = "--strict" ] && ! echo "$last" | grep -q '"placeholders":\[\]'; then
    echo "$name ($view): pictures not defined: $(echo "$last" | sed 's/.*"placeholders":\(\[[^]]*\]\).*/\1/')"
    status=1
  fi
  echo "$name: $view"
done < "$here/views.txt"
exit $status
