"""The desktop icon: the game's own jumper in flight, its parts placed as the figure places them,
over a sky and the landing slope, drawn as one SVG and rasterised at every hicolor size.

Part of the asset build; the icons land in <icons>/hicolor/NxN/apps/vorlo.png.
"""
import hashlib
import os
import subprocess

import contact_sheet
import hill_preview
import svgkit as k

SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
NAME = "vorlo"
POSE = "flying_1"
# Suit 1 in the red of the palette, so that the figure stands out from the sky.
SUIT = (225, 57, 82)
# The icon is 100 x 100 points; the body and head are fitted into this box (x0, y0, x1, y1, y down)
# and the skis run out of the tile, so that the figure still reads at 16 pixels.
FIGURE_BOX = (4, 14, 90, 66)
# Body turned nose up; skis opened further up in front.
BODY_ROTATION, SKI_ROTATION = 3, -20


class _Sizes:
    """What hill_preview.jumper asks of an atlas: a frame's content size in points."""

    def __init__(self, frames):
        self.frames = frames

    def size(self, name):
        return self.frames[name].w, self.frames[name].h


def _svg_matrix(m, h, canvas_h):
    """An engine matrix (content points, y up -> canvas points, y up) as SVG's matrix(...) for a
    body drawn y down in a frame of height h, on a canvas of height canvas_h drawn y down."""
    a, c, e = m[0]
    b, d, f = m[1]
    # Flip the frame's y, apply m, flip the canvas's y.
    return (a, -b, -c, d, c * h + e, canvas_h - (d * h + f))


def _corners(m, w, h):
    return [(m[0][0] * x + m[0][1] * y + m[0][2], m[1][0] * x + m[1][1] * y + m[1][2])
            for x, y in ((0, 0), (w, 0), (0, h), (w, h))]


def figure(frames):
    """The jumper's parts as SVG, fitted into FIGURE_BOX of the 100-point icon."""
    sizes = _Sizes(frames)
    parts = sorted(hill_preview.jumper(sizes, POSE, (0, 0), BODY_ROTATION, SKI_ROTATION),
                   key=lambda p: p[0])
    points = [pt for _, name, m, _ in parts if not name.startswith("skis_")
              for pt in _corners(m, *sizes.size(name))]
    x0, x1 = min(p[0] for p in points), max(p[0] for p in points)
    y0, y1 = min(p[1] for p in points), max(p[1] for p in points)
    bx0, by0, bx1, by1 = FIGURE_BOX
    scale = min((bx1 - bx0) / (x1 - x0), (by1 - by0) / (y1 - y0))
    # Figure points (y up) -> icon points (y up), centred in the box.
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    ox, oy = (bx0 + bx1) / 2, 100 - (by0 + by1) / 2
    place = [[scale, 0, ox - cx * scale], [0, scale, oy - cy * scale], [0, 0, 1]]
    out = []
    for _, name, m, tint in parts:
        frame = frames[name]
        matrix = _svg_matrix(contact_sheet.mul(place, m), frame.h, 100)
        body = frame.body
        if name.endswith("_dress_generic.png"):
            body = k.group(body, filter_="url(#suit)")
        out.append(k.group(body, transform="matrix(%s)" % " ".join(k.num(v) for v in matrix)))
    return "".join(out)


def icon_svg(frames):
    r, g, b = (c / 255 for c in SUIT)
    defs = (k.linear_gradient("sky", [(0, k.BLUE), (0.7, k.PALE_BLUE)])
            + '<clipPath id="tile"><rect width="100" height="100" rx="18"/></clipPath>'
            + '<filter id="suit" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" '
            'values="%s 0 0 0 0 0 %s 0 0 0 0 0 %s 0 0 0 0 0 1 0"/></filter>'
            % (k.num(r), k.num(g), k.num(b)))
    slope = k.path("M0 70 C30 72 62 84 100 98 L100 100 L0 100 Z", "#f4f8fb")
    shade = k.path("M0 70 C30 72 62 84 100 98", stroke="#c4d9e6", stroke_width=3)
    tile = k.group([k.rect(0, 0, 100, 100, "url(#sky)"), slope, shade, figure(frames),
                    k.rect(0.75, 0.75, 98.5, 98.5, "none", rx=17.5, stroke=k.BLUE,
                           stroke_width=1.5, stroke_opacity=0.6)],
                   clip_path="url(#tile)")
    return k.Frame(100, 100, tile, defs)


def write_icons(frames, folder, cache):
    """Draws the icon at every size; redone only when its drawing changed."""
    frame = icon_svg(frames)
    svg = frame.svg()
    stamp = os.path.join(cache, "icon.sha1")
    digest = hashlib.sha1(svg.encode("utf-8")).hexdigest()
    targets = [os.path.join(folder, "hicolor", "%ix%i" % (s, s), "apps", NAME + ".png") for s in SIZES]
    if (os.path.exists(stamp) and open(stamp).read() == digest
            and all(os.path.exists(t) for t in targets)):
        return
    source = os.path.join(cache, "icon.svg")
    with open(source, "w", encoding="utf-8") as f:
        f.write(svg)
    for size, target in zip(SIZES, targets):
        os.makedirs(os.path.dirname(target), exist_ok=True)
        subprocess.run(["rsvg-convert", "-f", "png", "-w", str(size), "-h", str(size),
                        "-o", target + ".tmp", source], check=True)
        os.replace(target + ".tmp", target)
    with open(stamp, "w") as f:
        f.write(digest)
    print("icons: %i sizes in %s" % (len(SIZES), folder))
