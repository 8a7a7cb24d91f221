#!/usr/bin/env python3
"""Writes the repetitive content: the 179 view shells of the room canvas and the sound
recipes. (The zoom templates and the item catalog started here and are kept by hand now.)

Run from the repository root: python3 tools/gen_view_content.py
It overwrites only the files it owns (listed at the bottom)."""
import json
import re

HEADER = open("game/navigation/Panel.h").read()
PANELS = re.findall(r"X\((\w+)\)", HEADER.split("#define BM_PANELS(X)")[1].split("enum class")[0])
assert len(PANELS) == 179, len(PANELS)

WALLS = {"Panel6": (-6000, 0), "Panel7": (-6000, 1500), "Panel71": (-6000, 3000), "Panel0": (0, 0),
         "Panel1": (-1000, 0), "Panel2": (-2000, 0), "Panel3": (-3000, 0), "next0": (1000, 0),
         "next1": (2000, 0), "next2": (3000, 0), "next3": (4000, 0), "next6": (7000, 0),
         "next7goal": (8000, 0), "next72goal": (8000, 1500), "next73goal": (8000, 3000),
         "last0": (9000, 0), "last1": (10000, 0), "last2": (11000, 0), "last3": (12000, 0)}
COLUMNS = [("Panel01", "Panel020", 0), ("Panel11", "Panel118", -1000), ("Panel21", "Panel212", -2000),
           ("Panel31", "Panel3998", -3000), ("next01", "next017", 1000), ("next11", "next195", 2000),
           ("next21", "next296", 3000), ("next31", "next398", 4000), ("last01", "last09", 9000),
           ("last11", "last15", 10000), ("last31", "last32", 12000)]


def position(name):
    if name in WALLS:
        return WALLS[name]
    if name == "PanelDEMO":
        return (-5000, 4500)
    i = PANELS.index(name)
    for first, last, x in COLUMNS:
        a, b = PANELS.index(first), PANELS.index(last)
        if a <= i <= b:
            return (x, 1500 * (i - a + 1))
    raise ValueError(name)


def room_colour(name):
    if name.startswith("Panel"):
        return "#f3e2c7"  # first dining room
    if name.startswith("next"):
        return "#e6d3e8"  # second dining room
    return "#d6e6d8"      # the last rooms


views = []
for name in PANELS:
    x, y = position(name)
    views.append({
        "name": name,
        # The canvas moves to the view's position, so the view lies at the opposite offset.
        "rect": [-x, -y, 1000, 1500],
        "image": {"picture": "view_" + name, "color": room_colour(name)},
    })
GENERATED = "written by tools/gen_view_content.py from content/MAP.md: edit that and run it again"
json.dump({"generated": GENERATED, "objects": views}, open("content/scenes/sample/views.json", "w"), ensure_ascii=False, indent=1)

# Sound recipes: each effect a short figure of its own; notes are [Hz, s] or [from, to, s].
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
# Clips added by hand (the story's applause) are kept; the generated ones are rewritten.
kept = json.load(open("content/sounds.json"))["clips"]
kept.update(clips)
json.dump({"sampleRate": 22050, "clips": kept}, open("content/sounds.json", "w"), indent=1)
print("wrote the views and the sound recipes")
