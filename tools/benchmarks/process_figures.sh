#!/usr/bin/env bash
# Whole-process figures of the native programs with public tools, each beside its floor
# measured in the same run: the driver's start to the title against the same binary's
# `--version` (hyperfine), the driver's peak memory on the title and on a view, and the desktop
# window's peak memory under Xvfb on the title and in the rooms against an empty SDL window with
# the font and the sound device open (brackenmoor-empty-window; GNU time, /proc).
#   tools/benchmarks/process_figures.sh BUILD_DIR [VIEW]   (VIEW: default next7goal, the busiest)
set -euo pipefail
build="${1:?usage: process_figures.sh BUILD_DIR [VIEW]}"
view="${2:-next7goal}"
driver="$build/platform/brackenmoor-driver"
desktop="$build/platform/brackenmoor"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
peak() { grep 'Maximum resident' "$1" | awk '{print $NF " kB"}'; }

printf 'scene Title\nquit\n' > "$work/title.in"
printf 'quit\n' > "$work/quit.in"
mkdir -p "$work/d1"
hyperfine --warmup 3 --runs 30 --export-json "$work/hyperfine.json" \
  "$driver --data $work/d1 < $work/title.in" "$driver --data $work/d1 < $work/quit.in" "$driver --version"
python3 - "$work/hyperfine.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))["results"]
title, floor = r[0]["median"] * 1000, r[2]["median"] * 1000
print(f"driver, start to the title: {title:.1f} ms; floor (--version) {floor:.1f} ms; ratio {title / floor:.1f}")
PY
/usr/bin/time -v "$driver" --version > /dev/null 2> "$work/t0"
echo "driver, --version: peak $(peak "$work/t0")"

/usr/bin/time -v "$driver" --data "$work/d1" < "$work/title.in" > /dev/null 2> "$work/t1"
echo "driver, title: peak $(peak "$work/t1")"
mkdir -p "$work/d2"
printf 'scene SampleScene\ncall savemanage SetGimmickFlag stagesave1\nscene SampleScene\ngoto %s\nframes 60\nquit\n' "$view" \
  | /usr/bin/time -v "$driver" --data "$work/d2" > /dev/null 2> "$work/t2"
echo "driver, view $view: peak $(peak "$work/t2")"

if [ -x "$desktop" ] && command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  display=":$((100 + $$ % 100))"
  Xvfb "$display" -screen 0 900x1400x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
  xvfb=$!
  sleep 1.5
  # Play begun in the record, so that a click through the title lands in the rooms.
  mkdir -p "$work/d3"
  printf 'scene SampleScene\ncall savemanage SetGimmickFlag stagesave1\nquit\n' | "$driver" --data "$work/d3" > /dev/null
  DISPLAY="$display" SDL_AUDIODRIVER=dummy /usr/bin/time -v -o "$work/t3" "$desktop" --data "$work/d3" > "$work/game.log" 2>&1 &
  timer=$!
  sleep 8
  game="$(pgrep -P "$timer" || true)"
  title_rss="$(awk '/VmHWM/ {print $2 " kB"}' "/proc/$game/status" 2>/dev/null || echo '?')"
  echo "desktop, title after 8 s: peak $title_rss"
  DISPLAY="$display" xdotool search --sync --name Brackenmoor mousemove --window %1 300 700 click 1
  sleep 3
  # A few arrow taps at the screen's sides: more views drawn.
  for x in 860 860 860 40 40; do
    DISPLAY="$display" xdotool search --name Brackenmoor mousemove --window %1 "$x" 700 click 1
    sleep 0.5
  done
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  wait "$timer" 2>/dev/null || true
  echo "desktop, rooms: peak $(peak "$work/t3")"
  empty="$build/tools/benchmarks/brackenmoor-empty-window"
  if [ -x "$empty" ]; then
    DISPLAY="$display" SDL_AUDIODRIVER=dummy /usr/bin/time -v -o "$work/t4" "$empty" 8 > /dev/null 2>&1 || true
    floor_kb="$(grep 'Maximum resident' "$work/t4" | awk '{print $NF}')"
    rooms_kb="$(grep 'Maximum resident' "$work/t3" | awk '{print $NF}')"
    echo "desktop, floor (empty window, font and sound): peak $floor_kb kB; rooms over floor $(python3 -c "print(round($rooms_kb / $floor_kb, 2))")"
  fi
  kill "$xvfb" 2>/dev/null || true
else
  echo "desktop: skipped (needs the desktop build, Xvfb and xdotool)"
fi
