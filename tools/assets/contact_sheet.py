#!/usr/bin/env python3
"""Review pictures of the built art: every atlas frame with its name, and the jumper in each pose
(suit 1, head, skis and start number 1) put together the way the figure places its parts.

    contact_sheet.py --assets <built asset folder> --docs docs
"""
import argparse
import math
import os
import sys

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import asset_names  # noqa: E402
import check_assets  # noqa: E402
import figure_rig as rig  # noqa: E402

SCALE = 2.4
FONT = "/usr/share/fonts/opentype/dosis/Dosis-Bold.otf"


class Atlas:
    def __init__(self, folder):
        picture, _, _, self.rects = check_assets.read_atlas(
            os.path.join(folder, asset_names.ATLAS[0]))
        self.sheet = Image.open(os.path.join(folder, picture)).convert("RGBA")

    def frame(self, name):
        x, y, w, h = self.rects[name]
        return self.sheet.crop((x, y, x + w, y + h))

    def size(self, name):
        """Content size in points."""
        _, _, w, h = self.rects[name]
        return w / SCALE, h / SCALE


def backdrop(w, h, cell=12):
    img = Image.new("RGBA", (w, h), (206, 214, 222, 255))
    d = ImageDraw.Draw(img)
    for y in range(0, h, cell):
        for x in range((y // cell) % 2 * cell, w, 2 * cell):
            d.rectangle((x, y, x + cell - 1, y + cell - 1), fill=(188, 198, 208, 255))
    return img


def contact_sheet(atlas, path, tile=150, columns=16):
    names = asset_names.all_frames()
    font = ImageFont.truetype(FONT, 11)
    label_h = 26
    rows = math.ceil(len(names) / columns)
    sheet = Image.new("RGBA", (columns * tile, rows * (tile + label_h)), (255, 255, 255, 255))
    draw = ImageDraw.Draw(sheet)
    for i, name in enumerate(names):
        x0 = (i % columns) * tile
        y0 = (i // columns) * (tile + label_h)
        cell = backdrop(tile - 6, tile - 6)
        if name in atlas.rects:
            img = atlas.frame(name)
            fit = min((tile - 10) / img.width, (tile - 10) / img.height, 1.0)
            if fit < 1:
                img = img.resize((max(1, int(img.width * fit)), max(1, int(img.height * fit))),
                                 Image.LANCZOS)
            cell.alpha_composite(img, ((cell.width - img.width) // 2,
                                       (cell.height - img.height) // 2))
        sheet.paste(cell, (x0 + 3, y0 + 3))
        text = name[:-4]
        lines = [text] if len(text) <= 24 else [text[:24], text[24:48]]
        for j, line in enumerate(lines):
            draw.text((x0 + 4, y0 + tile + j * 12 - 2), line, fill=(34, 34, 34), font=font)
    sheet.convert("RGB").save(path, optimize=True)


class Placer:
    """Draws sprites with engine geometry: positions in points with y up, rotation clockwise."""

    def __init__(self, w, h, origin, zoom):
        self.img = backdrop(w, h, 16)
        self.origin = origin
        self.zoom = zoom

    def draw(self, sprite, matrix, tint=(255, 255, 255)):
        """matrix maps the sprite's content points (y up) to world points (y up)."""
        if tint != (255, 255, 255):
            r, g, b, a = sprite.split()
            r = r.point(lambda v: v * tint[0] // 255)
            g = g.point(lambda v: v * tint[1] // 255)
            b = b.point(lambda v: v * tint[2] // 255)
            sprite = Image.merge("RGBA", (r, g, b, a))
        # output pixel -> world point -> content point -> sprite pixel
        z, (ox, oy) = self.zoom, self.origin
        to_world = [[1 / z, 0, -ox / z], [0, -1 / z, oy / z], [0, 0, 1]]
        hpx = sprite.height
        to_pixel = [[SCALE, 0, 0], [0, -SCALE, hpx], [0, 0, 1]]
        m = mul(to_pixel, mul(invert(matrix), to_world))
        layer = sprite.transform(self.img.size, Image.AFFINE,
                                 (m[0][0], m[0][1], m[0][2], m[1][0], m[1][1], m[1][2]),
                                 resample=Image.BICUBIC)
        self.img.alpha_composite(layer)


def mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def invert(m):
    a, b, c = m[0]
    d, e, f = m[1]
    det = a * e - b * d
    return [[e / det, -b / det, (b * f - c * e) / det], [-d / det, a / det, (c * d - a * f) / det],
            [0, 0, 1]]


def node(position, rotation, scale, anchor, size):
    """Content points of a node -> its parent's points."""
    t = math.radians(rotation)
    c, s = math.cos(t), math.sin(t)
    ax, ay = anchor[0] * size[0], anchor[1] * size[1]
    # Clockwise rotation in y-up coordinates.
    rot = [[c * scale, s * scale, 0], [-s * scale, c * scale, 0], [0, 0, 1]]
    return mul([[1, 0, position[0]], [0, 1, position[1]], [0, 0, 1]],
               mul(rot, [[1, 0, -ax], [0, 1, -ay], [0, 0, 1]]))


FLIGHT_PHASE = {"init_to_flying_3", "flying_1", "flying_2", "fall_face_1", "fall_face_2",
                "fall_back_1", "fall_back_2"}


def pose_picture(atlas, pose, path, head="rookie", skis="green"):
    wr, hr = atlas.size("jumper_empty.png")
    root_rot, ski_rot = rig.POSE_ROTATIONS[pose]
    hx, hy, head_rot, px, py = rig.head_pose(pose)
    if pose in FLIGHT_PHASE:
        head_rot = -root_rot
    elif pose == "landing_2":
        head_rot = ski_rot
    zoom = 4.0
    placer = Placer(560, 480, (280, 330), zoom)
    root = node((0, 0), root_rot, 1, rig.ROOT_ANCHOR, (wr, hr))
    pin = (rig.ROOT_ANCHOR[0] * wr, rig.ROOT_ANCHOR[1] * hr)
    body = "jumper_%s_dress_generic.png" % pose
    w0, h0 = atlas.size(body)
    ski_frame = "skis_%s_%s.png" % (skis, "telemark" if pose in rig.TELEMARK_POSES else "normal")
    ski = node((rig.SKI_POSITION[0] * wr, rig.SKI_POSITION[1] * hr), ski_rot, 1, rig.SKI_ANCHOR,
               atlas.size(ski_frame))
    placer.draw(atlas.frame(ski_frame), mul(root, ski))
    layer = node(pin, 0, 1, (px, 1 - py), (w0, h0))
    placer.draw(atlas.frame(body), mul(root, layer))
    placer.draw(atlas.frame("jumper_%s_label_1.png" % pose), mul(root, layer))
    head_frame = "head_%s_front_look.png" % head
    head_at = ((hx - px) * w0 + pin[0], (py - hy) * h0 + pin[1])
    placer.draw(atlas.frame(head_frame),
                mul(root, node(head_at, head_rot, 1, rig.HEAD_ANCHOR, atlas.size(head_frame))))
    draw = ImageDraw.Draw(placer.img)
    ox, oy = placer.origin
    draw.line((ox - 8, oy, ox + 8, oy), fill=(225, 57, 82), width=2)
    draw.line((ox, oy - 8, ox, oy + 8), fill=(225, 57, 82), width=2)
    draw.text((10, 8), "%s   root %g deg, skis %g deg" % (pose, root_rot, ski_rot),
              fill=(34, 34, 34), font=ImageFont.truetype(FONT, 20))
    placer.img.convert("RGB").save(path, optimize=True)


def mannequin_picture(atlas, path, head="rookie", skis="green"):
    """The wardrobe's mannequin: the standing frames placed in the empty rig frame."""
    wr, hr = atlas.size("jumper_empty.png")
    zoom = 4.0
    placer = Placer(700, 480, (350, 440), zoom)
    circle = "menu_circle_large_white.png"
    placer.draw(atlas.frame(circle), node((0, 0), 0, 1.2 / 1.8, (0.5, 0), atlas.size(circle)),
                (172, 224, 249))
    root = node((0, 0), 0, 1, (0.5, 0), (wr, hr))
    label = "jumper_standing_label_1.png"
    lw, lh = atlas.size(label)
    body = node(rig.MANNEQUIN_BODY_AT, 0, 1, (0, 0), (lw, lh))
    placer.draw(atlas.frame("jumper_standing_dress_generic.png"), mul(root, body))
    placer.draw(atlas.frame(label), mul(root, body))
    # The skis are a child of the label sprite with a positive draw order: drawn over the body.
    placer.draw(atlas.frame("skis_%s_normal.png" % skis), mul(mul(root, body), node(
        (rig.MANNEQUIN_SKI_AT[0] * lw, rig.MANNEQUIN_SKI_AT[1] * lh), 0, 1,
        rig.MANNEQUIN_SKI_ANCHOR, atlas.size("skis_%s_normal.png" % skis))))
    head_frame = "head_%s_front_look.png" % head
    placer.draw(atlas.frame(head_frame), mul(mul(root, body), node(
        (rig.MANNEQUIN_HEAD_AT[0] * lw, rig.MANNEQUIN_HEAD_AT[1] * lh), 0, 1, (0.5, 0.5),
        atlas.size(head_frame))))
    ImageDraw.Draw(placer.img).text((10, 8), "mannequin (wardrobe)", fill=(34, 34, 34),
                                    font=ImageFont.truetype(FONT, 20))
    placer.img.convert("RGB").save(path, optimize=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--assets", required=True)
    ap.add_argument("--docs", required=True)
    ap.add_argument("--only", choices=["sheet", "poses"])
    args = ap.parse_args()
    atlas = Atlas(args.assets)
    os.makedirs(os.path.join(args.docs, "poses"), exist_ok=True)
    if args.only in (None, "sheet"):
        contact_sheet(atlas, os.path.join(args.docs, "atlas_contact_sheet.png"))
    if args.only in (None, "poses"):
        for pose in asset_names.POSES:
            pose_picture(atlas, pose, os.path.join(args.docs, "poses", pose + ".png"))
        mannequin_picture(atlas, os.path.join(args.docs, "poses", "mannequin.png"))


if __name__ == "__main__":
    main()
