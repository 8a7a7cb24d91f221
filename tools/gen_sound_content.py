#!/usr/bin/env python3
"""Writes the generated sound recipes, content/sounds.json: the 32 effects of the main sound
board, the title's six, the voice, the text sounds and the two musics. Recipes made by hand
(the story's applause) live in content/sounds_by_hand.json, which this script never touches.

Run from the repository root: python3 tools/gen_sound_content.py"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from format_content import format_text  # noqa: E402

# Each effect a short figure of its own; notes are [Hz, s] or [from, to, s].
waves = ["square", "triangle", "sine", "saw"]
clips = {}
for n in range(1, 33):
    base = 196 * 2 ** (n / 12.0)  # each effect a semitone above the last
    notes = [[round(base, 1), 0.06], [round(base * (1.25 + 0.05 * (n % 3)), 1), 0.06 + 0.01 * (n % 4)]]
    if n % 5 == 0:
        notes.append([round(base * 1.5, 1), round(base * 2, 1), 0.08])
    clips["se%d" % n] = {"wave": waves[n % 4], "volume": 0.35, "notes": notes}
clips["se15"] = {"wave": "noise", "volume": 0.3, "notes": [[1, 0.12], [0, 0.02], [1, 0.05]]}
for n in range(1, 7):
    base = 330 * 2 ** (n / 12.0)
    clips["title%d" % n] = {"wave": waves[(n + 1) % 4], "volume": 0.35,
                            "notes": [[round(base, 1), 0.05], [round(base * 1.5, 1), 0.07 + 0.01 * n]]}
clips["voice"] = {"wave": "triangle", "volume": 0.3,
                  "notes": [[180, 260, 0.2], [260, 200, 0.2], [0, 0.05], [200, 300, 0.25]]}
clips["charse"] = {"wave": "square", "volume": 0.15, "notes": [[1200, 0.025], [0, 0.025]]}
clips["soundtext"] = {"wave": "sine", "volume": 0.2, "notes": [[880, 0.04]]}
melody1 = [392, 440, 523, 587, 523, 440, 392, 330]
melody2 = [294, 349, 392, 440, 392, 349, 330, 262]
clips["bgm1"] = {"wave": "triangle", "volume": 0.25, "notes": [[f, 0.25] for f in melody1]}
clips["bgm2"] = {"wave": "sine", "volume": 0.25, "notes": [[f, 0.3] for f in melody2]}

GENERATED = "written by tools/gen_sound_content.py: edit that and run it again (hand-made clips: sounds_by_hand.json)"
doc = {"generated": GENERATED, "sampleRate": 22050, "clips": clips}
with open("content/sounds.json", "w", encoding="utf-8") as f:
    f.write(format_text(json.dumps(doc)))
print("wrote the sound recipes")
