#!/usr/bin/env python3
"""The review sheet of the menu pages: every page picture of the golden-image tests
(tests/data/golden/page_*.png), half size, with its name, three to a row.

    pages_contact_sheet.py [--golden tests/data/golden] [--out docs/pages_contact_sheet.png]
"""
import argparse
import glob
import os

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/opentype/dosis/Dosis-Bold.otf"
COLUMNS = 3
CAPTION = 36
GAP = 16


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--golden", default=os.path.join(root, "tests", "data", "golden"))
    parser.add_argument("--out", default=os.path.join(root, "docs", "pages_contact_sheet.png"))
    args = parser.parse_args()

    files = sorted(glob.glob(os.path.join(args.golden, "page_*.png")))
    if not files:
        raise SystemExit("no page pictures in " + args.golden)
    pages = [Image.open(f).convert("RGB") for f in files]
    tile_w = max(p.width for p in pages) // 2
    tile_h = max(p.height for p in pages) // 2
    rows = (len(pages) + COLUMNS - 1) // COLUMNS
    sheet = Image.new("RGB", (COLUMNS * (tile_w + GAP) + GAP, rows * (tile_h + CAPTION + GAP) + GAP),
                      (206, 214, 222))
    draw = ImageDraw.Draw(sheet)
    font = ImageFont.truetype(FONT, 24)
    for i, (path, page) in enumerate(zip(files, pages)):
        x = GAP + (i % COLUMNS) * (tile_w + GAP)
        y = GAP + (i // COLUMNS) * (tile_h + CAPTION + GAP)
        name = os.path.basename(path)[len("page_"):-len(".png")].replace("_", " ")
        draw.text((x, y), name, fill=(34, 34, 34), font=font)
        sheet.paste(page.resize((tile_w, tile_h), Image.LANCZOS), (x, y + CAPTION))
    sheet.save(args.out)
    print(args.out)


if __name__ == "__main__":
    main()
