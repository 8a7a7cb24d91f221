#!/usr/bin/env python3
"""Lays out the hand-kept JSON files of content/ so that a diff shows what changed: a value
that fits in 100 columns is written on one line; a longer object has one member a line and a
longer list one item a line, except that every shape of a picture's "shapes" stays on one
line however long. Files whose first member is "generated" keep their generator's layout.

  tools/format_content.py [--check] [CONTENT_DIR]

--check changes nothing and fails, naming them, when files are not laid out so. A file whose
parsed value would change (a member named twice, text that is not JSON) is never written."""
import json
import os
import sys

WIDTH = 100
INDENT = "  "


class DuplicateMember(ValueError):
    pass


def _pairs(pairs):
    seen = set()
    for k, _ in pairs:
        if k in seen:
            raise DuplicateMember("member '%s' is named twice" % k)
        seen.add(k)
    return dict(pairs)


def parse(text):
    return json.loads(text, object_pairs_hook=_pairs)


def _flat(v):
    return json.dumps(v, ensure_ascii=False, separators=(", ", ": "))


def _layout(v, indent, room, key=None):
    """The text of v beginning at a column where `room` columns remain for it."""
    flat = _flat(v)
    if not isinstance(v, (dict, list)) or not v or len(flat) <= room:
        return flat
    inner = indent + INDENT
    if isinstance(v, dict):
        lines = []
        for k, item in v.items():
            head = _flat(k) + ": "
            lines.append(inner + head + _layout(item, inner, WIDTH - len(inner) - len(head) - 1, k))
        return "{\n" + ",\n".join(lines) + "\n" + indent + "}"
    if key == "shapes":
        items = [_flat(item) for item in v]
    else:
        items = [_layout(item, inner, WIDTH - len(inner) - 1) for item in v]
    return "[\n" + ",\n".join(inner + i for i in items) + "\n" + indent + "]"


def format_text(text):
    """The laid-out text of a JSON document; raises ValueError when it cannot be kept equal."""
    value = parse(text)
    out = _layout(value, "", WIDTH) + "\n"
    if _flat(parse(out)) != _flat(value):
        raise ValueError("the laid-out text does not read back as the same value")
    return out


def is_generated(value):
    return isinstance(value, dict) and next(iter(value), None) == "generated"


def hand_kept_files(content_dir):
    out = []
    for root, dirs, files in os.walk(content_dir):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(".json"):
                out.append(os.path.join(root, name))
    return out


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    content_dir = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
    unlaid, failed = [], []
    for path in hand_kept_files(content_dir):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        rel = os.path.relpath(path, content_dir)
        try:
            if is_generated(parse(text)):
                continue
            laid = format_text(text)
        except ValueError as e:
            failed.append("%s: %s" % (rel, e))
            continue
        if laid == text:
            continue
        unlaid.append(rel)
        if not check:
            with open(path, "w", encoding="utf-8") as f:
                f.write(laid)
    for line in failed:
        print(line, file=sys.stderr)
    if check and unlaid:
        print("not laid out (run tools/format_content.py): " + ", ".join(unlaid), file=sys.stderr)
        return 1
    if failed:
        return 1
    if not check:
        print("laid out %d file(s)" % len(unlaid))
    else:
        print("the hand-kept content files are laid out")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
