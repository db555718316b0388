#!/usr/bin/env python3
"""Builds the game's assets from assets/src into an output folder."""
import argparse
import os
import shutil

FONT_DIR = "/usr/share/fonts/opentype/dosis"
# Debian ships the regular weight of Dosis as "Book"; the game names it "Regular".
FONTS = {"Dosis-Bold.otf": "Dosis-Bold.otf", "Dosis-Regular.otf": "Dosis-Book.otf"}
FONT_LICENCE = "/usr/share/doc/fonts-dosis/copyright"


def copy_if_newer(src, dst):
    if os.path.exists(dst) and os.path.getmtime(dst) >= os.path.getmtime(src):
        return
    shutil.copyfile(src, dst)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--src", required=True)
    ap.add_argument("--out", required=True)
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, source in FONTS.items():
        copy_if_newer(os.path.join(FONT_DIR, source), os.path.join(args.out, name))
    copy_if_newer(FONT_LICENCE, os.path.join(args.out, "Dosis-LICENCE.txt"))


if __name__ == "__main__":
    main()
