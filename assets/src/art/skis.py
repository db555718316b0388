"""Skis in nine colours: the pair as the figure wears it (a slight V, the far ski behind), the
telemark stance (the far ski a stride back) and an item picture.

The figure pins the point 42 % from the left and 45 % from the bottom of the frame (the binding)
to the feet, so the binding of the near ski sits exactly there.
"""
import asset_names
import svgkit as k

COLOURS = {"green": "#98c53c", "blue": "#3d7fd9", "red": "#e13952", "cyan": "#26c1d9",
           "yellow": "#f5cf1f", "orange": "#f39a2b", "gray": "#9aa3ad", "black": "#2d3038",
           "pink": "#ff7ad9"}
LENGTH = 80
# Stride between the feet in the telemark pose (front foot to back foot).
TELEMARK_STRIDE = 22.6


def ski(tail_x, top_y, colour, dark):
    """One ski lying along y = top_y from tail_x, its tip curled up at the right."""
    t = k.num
    x0, x1 = tail_x, tail_x + LENGTH
    d = ("M{a} {y} L{b} {y} Q{c} {y} {e} {up} Q{f} {up2} {g} {up2b} Q{h} {yb} {b} {yb} "
         "L{a} {yb} Q{a0} {yb} {a0} {ym} Q{a0} {y} {a} {y} Z").format(
        a=t(x0 + 1.2), y=t(top_y), b=t(x1 - 7), c=t(x1 - 3.5), e=t(x1 - 1.2),
        up=t(top_y - 3.2), f=t(x1 + 0.2), up2=t(top_y - 4.4), g=t(x1 - 0.6),
        up2b=t(top_y - 2.6), h=t(x1 - 3.6), yb=t(top_y + 1.8), a0=t(x0), ym=t(top_y + 0.9))
    return (k.path(d, colour, stroke=dark, stroke_width=0.6)
            + k.line([(x0 + 3, top_y + 0.6), (x1 - 8, top_y + 0.6)], "#ffffff", 0.5,
                     opacity=0.55))


def binding(x, top_y):
    return k.rect(x - 4, top_y - 1.1, 9, 1.3, "#4b5563", rx=0.5)


def normal_frame(colour):
    w, h = 84, 20
    bx, by = 0.42 * w, h - 0.45 * h
    tail = bx - 0.42 * LENGTH
    dark = k.shade(colour, -0.35)
    far = k.group([ski(tail, by, k.shade(colour, -0.18), dark), binding(bx, by)],
                  transform=k.rotate(-6, bx, by) + " translate(0.6 -1.4)")
    near = ski(tail, by, colour, dark) + binding(bx, by)
    return k.Frame(w, h, far + near)


def telemark_frame(colour):
    w, h = 140, 12
    bx, by = 0.42 * w, h - 0.45 * h
    tail = bx - 0.42 * LENGTH
    dark = k.shade(colour, -0.35)
    back = k.group([ski(tail - TELEMARK_STRIDE, by, k.shade(colour, -0.18), dark),
                    binding(bx - TELEMARK_STRIDE, by)], transform="translate(0 -1)")
    return k.Frame(w, h, back + ski(tail, by, colour, dark) + binding(bx, by))


def wardrobe_frame(colour):
    w, h = 48, 52
    dark = k.shade(colour, -0.35)
    out = [k.ellipse(24, 47, 16, 2.4, "#000000", opacity=0.12)]
    for angle, dx in ((-72, -4), (-62, 4)):
        # A ski of the pair standing on its tail, leaning right.
        out.append(k.group([ski(0, 0, colour, dark), binding(34, 0)],
                           transform="translate(%s 47) rotate(%s) scale(0.56)" % (
                               k.num(16 + dx), k.num(angle))))
    return k.Frame(w, h, "".join(out))


def frames():
    out = {}
    for name in asset_names.SKIS:
        c = COLOURS[name]
        out["skis_%s_normal.png" % name] = normal_frame(c)
        out["skis_%s_telemark.png" % name] = telemark_frame(c)
        out["skis_%s_wardrobe.png" % name] = wardrobe_frame(c)
    return out
