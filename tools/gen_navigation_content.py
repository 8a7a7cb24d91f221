#!/usr/bin/env python3
"""Writes content/scenes/sample/navigation.json from the room plan content/MAP.md: in every
view the tap areas that open its close-ups ("→ X"), the other navigation buttons of the plan,
the door passages with their locks and the remarks for the message strip.

A tap area lies over the drawn object it leads to and is invisible. Where it lies comes from
tools/navigation_taps/*.json, one file per part of the rooms:
    {"Panel0": {"panel0move1": [AREA, ...], "remark": [AREA, ...]}}
keyed by the command a tap runs (or "remark", "goaltouch"), each AREA either [x, y, w, h] in
the view's screen units (top left, y down) or the name of a picture that the view's picture
draws with `use` ("room1t_jar", "room1t_chair#1" for its second use). Areas smaller than a
thumb are padded about their centre to 110 x 110.

Run from the repository root: python3 tools/gen_navigation_content.py"""
import glob
import json
import re

PLAN = open("content/MAP.md", encoding="utf-8").read()
views = {}
for line in PLAN.split("## Views", 1)[1].splitlines():
    cells = [c.strip() for c in line.strip().strip("|").split("|")]
    if len(cells) != 5 or not cells[0].startswith("`"):
        continue
    name = cells[0].strip("`")
    views[name] = {"label": cells[2], "shows": cells[3], "taps": cells[4]}
assert len(views) == 179, len(views)

RUNS = [("panel0move", "Panel0", range(1, 21)), ("panel1move", "Panel1", range(1, 19)),
        ("panel2move", "Panel2", range(1, 10)), ("panel3move", "Panel3", range(1, 10)),
        ("panel3move", "Panel3", range(90, 100)), ("panel3move", "Panel3", range(991, 999)),
        ("next0move", "next0", range(1, 18)), ("next1move", "next1", range(1, 10)),
        ("next1move", "next1", range(90, 96)), ("next2move", "next2", range(1, 10)),
        ("next2move", "next2", range(90, 97)), ("next3move", "next3", range(1, 10)),
        ("next3move", "next3", range(90, 99)), ("last0move", "last0", range(1, 10)),
        ("last1move", "last1", range(1, 6)), ("last3move", "last3", range(1, 3))]
OPENS = {}  # close-up -> the command that shows it
for cmd, view, numbers in RUNS:
    for n in numbers:
        OPENS.setdefault(view + str(n), cmd + str(n))
OPENS.update({"Panel210": "panel2move90", "Panel211": "panel2move91", "Panel212": "panel2move92",
              "Panel38": "panel38save", "next293": "next2move93", "next33": "next3move3"})

# Buttons of the plan besides "→ X": view -> [(label, command)].
EXTRA = {
    "Panel6": [("看板", "Start7"), ("入口", "Start71")],
    "Panel7": [("店の前へ", "Start6")],
    "Panel71": [("店の前へ", "Start6")],
    "Panel33": [("外を覗く", "panel5Demo")],
    "Panel34": [("レジ", "panel38save")],
    "Panel391": [("レジ", "panel3move8")],
    "Panel393": [("レジの方", "panel3")],
    "PanelDEMO": [("店内へ戻る", "Start3"), ("客席へ", "panel0move0")],
    "next0": [("扉（左）", "Start22"), ("扉（右）", "Start2")],
    "next2": [("ソファの方へ", "next3")],
    "next3": [("テレビの方へ", "next2move0"), ("入口の方へ", "next0"), ("屏風の方へ", "next1")],
    "next7goal": [("空を見上げる", "next72goalmove")],
    "next72goal": [("もっと上", "next73goalmove"), ("見下ろす", "next7goalmove")],
    "next73goal": [("少し下", "Start72"), ("見下ろす", "next7goalmove")],
    "next18": [("茶器棚", "next1move9version2")],
    "next292": [("龍の瞳", "next2move93")],
    "next32": [("積み木", "next3move3")],
    "last2": [("ホールへ戻る", "Start1")],
    "last07": [("コンロ側", "last0move"), ("扉側", "last2move"), ("食器棚側", "last3move")],
}
# Passages that a board or spot opens: view -> (label, command, lock name, lock label).
# The lock is an invisible guard over the passage's areas until the spot hides it.
LOCKED = {
    "Panel26": ("隣の部屋へ", "nextstage", "NextRoomDoorLock", "扉は閉まっている"),
}
# What a locked passage runs besides its command: the door into room 2 is where the game's one
# interstitial (inter1, shown at most once per saved game) stands.
PASSAGE_EXTRAS = {"nextstage": [{"target": "#inter1", "op": "ShowINTER"}]}
# The exit, the story director's goaltouch, under its lock.
EXIT_LOCK = ("Panel31", "ExitDoorLock")
# The kitchen's passage (last0move0 in Panel11) is in hud.json, built before the boards so that
# the cover of IM_menu lies over it.
HUD_PASSAGES = {"last0move0"}

def per_view(folder, what):
    """The files of a folder, one per part of the rooms, merged: {"view": ...}."""
    out = {}
    for path in sorted(glob.glob(f"tools/{folder}/*.json")):
        for view, value in json.load(open(path, encoding="utf-8")).items():
            assert view in views, f"{path}: no view {view}"
            assert view not in out, f"{path}: {view} has {what} in two files"
            out[view] = value
    return out


# The remarks of the message strip: {"view": "text"}.
REMARKS = per_view("navigation_remarks", "a remark")
# Where each tap lies: view -> key -> [AREA, ...].
TAPS = per_view("navigation_taps", "taps")

# The view pictures, to find the boxes of the pictures they draw.
PICTURES = {}
MANIFEST = json.load(open("content/manifest.json", encoding="utf-8"))
for path in dict.fromkeys(MANIFEST.get("pictures", []) + [f for files in MANIFEST.get("scenePictures", {}).values() for f in files]):
    PICTURES.update(json.load(open("content/" + path, encoding="utf-8"))["pictures"])
MIN_SIDE = 110
NAV = "#RoomCanvas"


def use_box(view, ref):
    name, _, nth = ref.partition("#")
    boxes = [sh["box"] for sh in PICTURES["view_" + view]["shapes"] if sh.get("use") == name]
    k = int(nth or 0)
    assert k < len(boxes), f"view_{view} draws {name} {len(boxes)} times, not {k + 1}"
    return boxes[k]


def padded(box):
    x, y, w, h = box
    if w < MIN_SIDE:
        x, w = x - (MIN_SIDE - w) / 2, MIN_SIDE
    if h < MIN_SIDE:
        y, h = y - (MIN_SIDE - h) / 2, MIN_SIDE
    return x, y, w, h


def areas(view, key):
    """The rects ([cx, cy, w, h] about the view's centre, y up) of a view's tap, or None."""
    spec = TAPS.get(view, {}).get(key)
    if spec is None:
        return None
    assert spec, f"{view}: {key}: no areas"
    out = []
    for a in spec:
        x, y, w, h = padded(use_box(view, a) if isinstance(a, str) else a)
        out.append([round(x + w / 2 - 500, 1), round(750 - (y + h / 2), 1), round(w, 1), round(h, 1)])
    return out


def invisible(name, rects, actions):
    """One object a rect, all bound to the same actions; the first keeps the plain name."""
    return [{"name": name if i == 0 else f"{name}_{i + 1}", "rect": r,
             "image": {"color": "#00000000"}, "button": actions} for i, r in enumerate(rects)]


def guard(name, rects):
    """A lock over a passage: takes the taps the passage would, draws nothing."""
    return [{"name": name if i == 0 else f"{name}_{i + 1}", "rect": r,
             "image": {"color": "#00000000", "taps": True}} for i, r in enumerate(rects)]


def taps(view, key, name, actions):
    """The invisible tap areas of one of the view's taps, from the taps files."""
    rects = areas(view, key)
    assert rects is not None, f"tools/navigation_taps: {view}: no area for {key}"
    return invisible(name, rects, actions), rects


def remark_text(view, info):
    if view in REMARKS:
        return REMARKS[view]
    return info["label"] + "だ。\n特に変わったところはない。"


out = []
used = set()
for view, info in views.items():
    items = []
    for target in re.findall(r"→ (\w+)", info["taps"]):
        items.append((views[target]["label"], OPENS[target]))
    items += EXTRA.get(view, [])
    known = {cmd for _, cmd in items} | {"remark"}
    if view in LOCKED:
        known.add(LOCKED[view][1])
    if view == EXIT_LOCK[0]:
        known.add("goaltouch")
    for key in TAPS.get(view, {}):
        assert key in known, f"tools/navigation_taps: {view}: nothing in the plan runs {key}"
    children = []
    for _, cmd in items:
        used.add(cmd)
        children += taps(view, cmd, f"go_{view}_{cmd}", [{"target": NAV, "op": cmd}])[0]
    if view in LOCKED:
        _, cmd, lock_name, _ = LOCKED[view]
        used.add(cmd)
        actions = [{"target": NAV, "op": cmd}] + PASSAGE_EXTRAS.get(cmd, [])
        objs, rects = taps(view, cmd, f"go_{view}_{cmd}", actions)
        children += objs + guard(lock_name, rects)
    if view == EXIT_LOCK[0]:
        objs, rects = taps(view, "goaltouch", "ExitDoor", [{"target": "#EpisodeManager", "op": "goaltouch"}])
        children += objs + guard(EXIT_LOCK[1], rects)
    if "remark" in info["taps"]:
        children += taps(view, "remark", f"look_{view}",
                         [{"target": "#GameinMessage", "op": "ShowPanel", "arg": remark_text(view, info)}])[0]
    if not children:
        continue
    out.append({"name": f"nav_{view}", "parent": "#" + view, "rect": [0, 0, 1000, 1500], "children": children})

# The orb animation of next293, shown by next2move93 and hidden by the way back.
out.append({
    "name": "tamaanim", "parent": "#next293", "shown": False, "rect": [0, 100, 300, 300],
    "image": {"picture": "tama_glow", "color": "#9ad0ff"},
    "animator": {"default": "glow", "states": [{
        "name": "glow", "length": 1.2, "loop": True,
        "tracks": [{"target": ".", "prop": "alpha", "keys": [[0, 0.3], [0.6, 1.0], [1.2, 0.3]]}]}]},
})

GENERATED = ("written by tools/gen_navigation_content.py from content/MAP.md and tools/navigation_taps/: "
             "edit those and run it again")
with open("content/scenes/sample/navigation.json", "w", encoding="utf-8") as f:
    json.dump({"generated": GENERATED, "objects": out}, f, ensure_ascii=False, indent=1)
    f.write("\n")
print(len(used | HUD_PASSAGES), "commands bound to buttons")
