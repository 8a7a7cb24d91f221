#!/usr/bin/env python3
"""Writes the repetitive content: the 179 view shells of the room canvas. (The zoom templates
and the item catalog started here and are kept by hand now; the sound recipes have a script of
their own, tools/gen_sound_content.py.)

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

# Each view's name for a screen reader: its room's name and its 名前, from the plan's table of views.
PLAN = open("content/MAP.md", encoding="utf-8").read()
ROOM_NAMES = dict(re.findall(r"(room \d|kitchen) = (\S+?)[,;]", PLAN.split("The rooms'\nnames:")[1].split("\n\n")[0]))
assert set(ROOM_NAMES) == {"room 1", "room 2", "kitchen"}, ROOM_NAMES
rows = dict((v, (room, label)) for v, room, label in re.findall(r"^\| `(\w+)` \| ([a-z0-9 —]+) \| ([^|]+?) \|", PLAN, re.M))
missing = [p for p in PANELS if p not in rows]
assert not missing, "views without a row in the plan: " + ", ".join(missing)
names = {}
for name in PANELS:
    room, label = rows[name]
    if room == "—":
        continue  # a view nothing shows
    names[name] = label if room == "story" else ROOM_NAMES[room] + "、" + label
json.dump({"generated": GENERATED, "views": names}, open("content/assets/ViewNames.json", "w"), ensure_ascii=False, indent=1)

print("wrote the views")
