#!/usr/bin/env python3
"""The asset checker must notice what a broken asset build leaves behind."""
import os
import shutil
import sys
import tempfile
import unittest

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import asset_names  # noqa: E402
import atlas  # noqa: E402
import check_assets  # noqa: E402


def make_folder(folder, drop_file=None, frame_sizes=None):
    """A complete, tiny asset folder: every file present, every frame a small square."""
    for name in asset_names.all_files():
        if name == drop_file or name in asset_names.ATLAS:
            continue
        path = os.path.join(folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(b"x")
    sizes = {name: (4, 4) for name in asset_names.all_frames()}
    sizes.update(frame_sizes or {})
    places, width, height = atlas.pack(sizes)
    Image.new("RGBA", (width, height)).save(os.path.join(folder, asset_names.ATLAS[1]))
    lines = ["atlas 1 %s %i %i" % (asset_names.ATLAS[1], width, height)]
    lines += ["frame %s %i %i %i %i" % ((n,) + places[n] + sizes[n]) for n in sorted(sizes)]
    return lines


class CheckAssetsTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.folder)

    def write(self, lines):
        with open(os.path.join(self.folder, asset_names.ATLAS[0]), "w") as f:
            f.write("\n".join(lines) + "\n")

    def test_complete_folder_passes(self):
        self.write(make_folder(self.folder))
        self.assertEqual(check_assets.problems(self.folder), [])

    def test_faults_are_named(self):
        cases = [
            ("missing sound", dict(drop_file="audio/22_tada.mp3"), None,
             "missing file: audio/22_tada.mp3"),
            ("missing frame", {}, lambda ls: [l for l in ls if " sponsor_106.png " not in l],
             "missing frame: sponsor_106.png"),
            ("frame outside the picture", {},
             lambda ls: ls + ["frame extra.png 0 0 99999 4"], "lies outside"),
            ("overlapping frames", {}, lambda ls: ls + ["frame extra.png 0 0 4 4"], "overlap"),
            ("label on another canvas",
             dict(frame_sizes={"jumper_init_label_3.png": (5, 4)}), None,
             "layers of pose init differ"),
            ("animation frame on another canvas",
             dict(frame_sizes={"jumper_standing_2_dress_generic.png": (5, 4)}), None,
             "layers of pose standing_2 differ"),
            ("wrong picture size", {},
             lambda ls: [ls[0].rsplit(" ", 1)[0] + " 1"] + ls[1:], "the description says"),
        ]
        for label, options, edit, expected in cases:
            with self.subTest(label):
                shutil.rmtree(self.folder)
                os.makedirs(self.folder)
                lines = make_folder(self.folder, **options)
                self.write(edit(lines) if edit else lines)
                found = check_assets.problems(self.folder)
                self.assertTrue(any(expected in p for p in found), found)

    def test_unreadable_description(self):
        make_folder(self.folder)
        self.write(["not an atlas"])
        self.assertTrue(any("unreadable atlas" in p for p in check_assets.problems(self.folder)))


if __name__ == "__main__":
    unittest.main()
