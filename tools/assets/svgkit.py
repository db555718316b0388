"""Small helpers for the art recipes: frames drawn in points, written as SVG."""
import math

# Pixels per point of the atlas (a 240-pixel frame is 100 points at scale 1).
CONTENT_SCALE = 2.4

# The game's palette.
TEXT = "#222222"
MID_GREY = "#3c3c3c"
BAR_GREY = "#808080"
GREEN = "#98c53c"
RED = "#e13952"
BLUE = "#5477bf"
PALE_BLUE = "#ace0f9"
PAGE = "#f0f0f0"
WHITE = "#ffffff"
FONT = "Dosis"


class Frame:
    """A picture of w x h points whose body is SVG in point coordinates (origin top left)."""

    def __init__(self, w, h, body, defs=""):
        self.w, self.h, self.body, self.defs = w, h, body, defs

    def pixel_size(self):
        return max(1, round(self.w * CONTENT_SCALE)), max(1, round(self.h * CONTENT_SCALE))

    def svg(self):
        pw, ph = self.pixel_size()
        defs = "<defs>%s</defs>" % self.defs if self.defs else ""
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%i" height="%i" '
                'viewBox="0 0 %s %s" preserveAspectRatio="none">%s%s</svg>\n'
                % (pw, ph, num(self.w), num(self.h), defs, self.body))


def num(v):
    text = "%.2f" % v
    text = text.rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def attrs(**kw):
    out = []
    for key, value in kw.items():
        if value is None:
            continue
        key = key.rstrip("_").replace("_", "-")
        out.append('%s="%s"' % (key, num(value) if isinstance(value, (int, float)) else value))
    return " ".join(out)


def rect(x, y, w, h, fill, rx=0, **kw):
    return "<rect %s/>" % attrs(x=x, y=y, width=w, height=h, rx=rx or None, fill=fill, **kw)


def circle(cx, cy, r, fill, **kw):
    return "<circle %s/>" % attrs(cx=cx, cy=cy, r=r, fill=fill, **kw)


def ellipse(cx, cy, rx, ry, fill, **kw):
    return "<ellipse %s/>" % attrs(cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, **kw)


def path(d, fill="none", **kw):
    return '<path d="%s" %s/>' % (d, attrs(fill=fill, **kw))


def poly(points, fill, closed=True, **kw):
    d = "M" + " L".join("%s %s" % (num(x), num(y)) for x, y in points) + (" Z" if closed else "")
    return path(d, fill=fill, **kw)


def line(points, stroke, width, cap="round", **kw):
    d = "M" + " L".join("%s %s" % (num(x), num(y)) for x, y in points)
    return path(d, fill="none", stroke=stroke, stroke_width=width, stroke_linecap=cap,
                stroke_linejoin="round", **kw)


def text(x, y, content, size, fill, weight="bold", anchor="middle", **kw):
    content = content.replace("&", "&amp;").replace("<", "&lt;")
    return '<text %s>%s</text>' % (
        attrs(x=x, y=y, font_family=FONT, font_size=size, font_weight=weight, fill=fill,
              text_anchor=anchor, dominant_baseline="central", **kw), content)


def group(content, transform=None, **kw):
    return "<g %s>%s</g>" % (attrs(transform=transform, **kw), "".join(content)
                             if isinstance(content, (list, tuple)) else content)


def rotate(deg, cx, cy):
    return "rotate(%s %s %s)" % (num(deg), num(cx), num(cy))


def star(cx, cy, r_out, r_in, fill, points=5, turn=-90, **kw):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly(pts, fill, **kw)


def mix(a, b, t):
    """Colour between hex a and hex b."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(round(x + (y - x) * t) for x, y in zip(ca, cb))


def shade(c, t):
    """Darker (t < 0) or lighter (t > 0) version of a hex colour."""
    return mix(c, "#000000", -t) if t < 0 else mix(c, "#ffffff", t)


def linear_gradient(ident, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
        num(o), c, ' stop-opacity="%s"' % num(op) if op is not None else "")
        for o, c, op in [(st + (None,))[:3] for st in stops])
    return '<linearGradient id="%s" %s>%s</linearGradient>' % (
        ident, attrs(x1=x1, y1=y1, x2=x2, y2=y2), s)
