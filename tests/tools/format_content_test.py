#!/usr/bin/env python3
"""The content formatter: its layout, its check, that it keeps the value equal and that it
leaves generated files and unreadable ones alone."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import format_content as fc  # noqa: E402

SCRIPT = os.path.join(ROOT, "tools", "format_content.py")


def run(*args):
    return subprocess.run([sys.executable, SCRIPT, *args], capture_output=True, text=True)


LONG_POLY = {"poly": [round(i * 1.37, 2) for i in range(60)], "fill": "#c8202a", "stroke": "#e0b030"}
PICTURES = {"pictures": {"lamp": {"size": [100, 100],
                                  "shapes": [{"rect": [2, 2, 96, 96], "fill": "#ffffff"}, LONG_POLY]}}}


class Layout(unittest.TestCase):
    def test_a_short_value_stays_on_one_line(self):
        self.assertEqual(fc.format_text('{ "rect" : [ 1, 2,\n 3, 4 ] }'), '{"rect": [1, 2, 3, 4]}\n')

    def test_every_shape_is_one_line_however_long(self):
        lines = fc.format_text(json.dumps(PICTURES)).splitlines()
        shape_lines = [l.strip().rstrip(",") for l in lines if l.strip().startswith('{"')]
        self.assertEqual([json.loads(l) for l in shape_lines], PICTURES["pictures"]["lamp"]["shapes"])
        self.assertGreater(max(len(l) for l in lines), fc.WIDTH)

    def test_a_long_object_has_one_member_a_line_and_each_line_fits(self):
        node = {"name": "IM_greenpeace", "parent": "#Panel011", "note": "mark board, 3 positions",
                "rect": [0, 190, 740, 620], "image": {"picture": "IM_greenpeace_housing", "color": "#ffffff"},
                "children": [{"name": "c%d" % i, "rect": [i, i, 110, 110]} for i in range(12)]}
        lines = fc.format_text(json.dumps([node])).splitlines()
        self.assertIn('    "rect": [0, 190, 740, 620],', lines)
        self.assertIn('    "image": {"picture": "IM_greenpeace_housing", "color": "#ffffff"},', lines)
        self.assertIn('      {"name": "c3", "rect": [3, 3, 110, 110]},', lines)
        self.assertTrue(all(len(l) <= fc.WIDTH for l in lines), lines)

    def test_value_member_order_and_number_kinds_are_kept(self):
        text = '{"b": 1, "a": [1.0, 0.06999999999999999, -0.0, 1e300], "t": "はい\\n\\u00e9", "e": {}, "l": []}'
        out = fc.format_text(text)
        self.assertEqual(list(json.loads(out)), ["b", "a", "t", "e", "l"])
        self.assertEqual(json.dumps(json.loads(out)), json.dumps(json.loads(text)))
        self.assertIn("はい", out)

    def test_a_member_named_twice_is_refused(self):
        with self.assertRaises(ValueError):
            fc.format_text('{"a": 1, "a": 2}')

    def test_laying_out_twice_changes_nothing(self):
        once = fc.format_text(json.dumps(PICTURES))
        self.assertEqual(fc.format_text(once), once)


class Files(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = self.dir.name
        os.makedirs(os.path.join(self.root, "pictures"))
        self.write("pictures/a.json", json.dumps(PICTURES, indent=1))
        self.generated = json.dumps({"generated": "written by a script", "objects": [1, 2]}, indent=3)
        self.write("gen.json", self.generated)

    def tearDown(self):
        self.dir.cleanup()

    def write(self, rel, text):
        with open(os.path.join(self.root, rel), "w", encoding="utf-8") as f:
            f.write(text)

    def read(self, rel):
        with open(os.path.join(self.root, rel), encoding="utf-8") as f:
            return f.read()

    def test_check_fails_on_a_file_not_laid_out_and_changes_nothing(self):
        before = self.read("pictures/a.json")
        r = run("--check", self.root)
        self.assertEqual(r.returncode, 1)
        self.assertIn("pictures/a.json", r.stderr)
        self.assertEqual(self.read("pictures/a.json"), before)

    def test_formatting_lays_out_hand_kept_files_and_leaves_generated_ones(self):
        self.assertEqual(run(self.root).returncode, 0)
        self.assertEqual(self.read("pictures/a.json"), fc.format_text(json.dumps(PICTURES)))
        self.assertEqual(self.read("gen.json"), self.generated)
        r = run("--check", self.root)
        self.assertEqual(r.returncode, 0, r.stderr)

    def test_a_file_that_is_not_json_fails_and_is_kept(self):
        self.write("broken.json", '{"a": 1,')
        r = run(self.root)
        self.assertEqual(r.returncode, 1)
        self.assertIn("broken.json", r.stderr)
        self.assertEqual(self.read("broken.json"), '{"a": 1,')


if __name__ == "__main__":
    unittest.main()
