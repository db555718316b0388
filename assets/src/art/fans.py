"""Ten fans for the tribune, two frames each (the game flips between them): each one a person
made of shared parts with their own shirt, hat and thing to wave.

The game places a fan by its centre, so the figure fills the frame from head to waist.
"""
import asset_names
import svgkit as k

W, H = 30, 40
# The figure is drawn for a 24 x 36 canvas and moved into the middle of the frame.
SHIFT = (3, 2.5)
OUT = "#3a3a3a"
SKINS = ["#f7d2b4", "#d9a276", "#f2c29c", "#a8704a", "#f7d2b4"]

# shirt, hat kind, hat colour, prop, prop colour
FANS = [
    ("#e13952", "beanie", "#ffffff", "flag", ("#ffffff", "#3d7fd9", "#e13952")),
    ("#3d7fd9", "cap", "#f5cf1f", "scarf", ("#f5cf1f", "#3d7fd9")),
    ("#98c53c", "none", "#5a3a22", "hands", None),
    ("#f39a2b", "horns", "#f1e2c6", "flag", ("#98c53c", "#ffffff", "#98c53c")),
    ("#6b4fa0", "beanie", "#e13952", "bell", ("#d4a017",)),
    ("#2d3038", "cap", "#e13952", "scarf", ("#e13952", "#ffffff")),
    ("#26c1d9", "none", "#1f1f2e", "rattle", ("#b07a4a",)),
    ("#ffffff", "beanie", "#3d7fd9", "hands", None),
    ("#f5cf1f", "tophat", "#2b2b33", "flag", ("#e13952", "#f5cf1f", "#e13952")),
    ("#ff7ad9", "none", "#c1552b", "scarf", ("#ff7ad9", "#ffffff")),
]


def hat(kind, colour, cx, cy):
    if kind == "beanie":
        return (k.path("M%s %s a6 6 0 0 1 12 0 z" % (k.num(cx - 6), k.num(cy - 1)), colour,
                       stroke=OUT, stroke_width=0.6)
                + k.circle(cx, cy - 7.2, 1.8, "#ffffff", stroke=OUT, stroke_width=0.5))
    if kind == "cap":
        return (k.path("M%s %s a6 5.4 0 0 1 12 0 z" % (k.num(cx - 6), k.num(cy - 1.5)), colour,
                       stroke=OUT, stroke_width=0.6)
                + k.rect(cx - 1, cy - 2.4, 9, 1.8, colour, rx=0.8))
    if kind == "horns":
        return (k.path("M%s %s a6 5.6 0 0 1 12 0 z" % (k.num(cx - 6), k.num(cy - 1.2)), "#9aa3ad",
                       stroke=OUT, stroke_width=0.6)
                + k.path("M%s %s q-4 -2 -3 -7 q1 3 3.6 4 z" % (k.num(cx - 5), k.num(cy - 3)),
                         colour, stroke=OUT, stroke_width=0.5)
                + k.path("M%s %s q4 -2 3 -7 q-1 3 -3.6 4 z" % (k.num(cx + 5), k.num(cy - 3)),
                         colour, stroke=OUT, stroke_width=0.5))
    if kind == "tophat":
        return (k.rect(cx - 4, cy - 11, 8, 8, colour, rx=0.6) + k.rect(cx - 6.5, cy - 3.6, 13, 1.8,
                                                                     colour, rx=0.8)
                + k.rect(cx - 4, cy - 5.6, 8, 1.4, "#e13952"))
    return ""


def hair(colour, cx, cy):
    return k.path("M%s %s a6 6 0 0 1 12 0 q-6 -2.4 -12 0 z" % (k.num(cx - 6), k.num(cy)),
                  colour)


def prop(kind, colours, hand, up):
    x, y = hand
    if kind == "flag":
        a, b, c = colours
        top = y - 12
        sway = 3 if up else -2
        return (k.line([(x, y + 1), (x, top)], "#6b4a2b", 0.9)
                + k.path("M%s %s q%s 2 9 1 l0 3 q-4.5 1 -9 -1 z" % (k.num(x), k.num(top),
                                                                   k.num(4.5 + sway)), a)
                + k.path("M%s %s q%s 2 9 1 l0 2 q-4.5 1 -9 -1 z" % (k.num(x), k.num(top + 2.6),
                                                                   k.num(4.5 + sway)), b)
                + k.path("M%s %s q%s 2 9 1 l0 2 q-4.5 1 -9 -1 z" % (k.num(x), k.num(top + 4.6),
                                                                   k.num(4.5 + sway)), c))
    if kind == "scarf":
        a, b = colours
        end = (x + (5 if up else 3), y - (5 if up else 2))
        return (k.line([hand, end], a, 2.8, cap="butt")
                + k.line([(x + 1, y - 1), ((x + end[0]) / 2 + 0.5, (y + end[1]) / 2 - 0.5)], b,
                         2.8, cap="butt", stroke_dasharray="1.4 1.4"))
    if kind == "bell":
        return (k.path("M%s %s l-3 5 h6 z" % (k.num(x), k.num(y - 4 if up else y - 2)),
                       colours[0], stroke=OUT, stroke_width=0.5)
                + k.circle(x, y + (1.4 if up else 3.4), 0.9, OUT))
    if kind == "rattle":
        return (k.rect(x - 1, y - 7, 6, 4, colours[0], rx=0.8, stroke=OUT, stroke_width=0.5,
                       transform=k.rotate(-20 if up else 20, x, y))
                + k.line([(x, y), (x, y - 4)], "#6b4a2b", 1))
    return ""


def fan(index, frame):
    shirt, hat_kind, hat_colour, prop_kind, prop_colours = FANS[index]
    skin = SKINS[index % len(SKINS)]
    cx, cy = 12, 11.5
    up = frame == 2
    shoulder_l, shoulder_r = (7.2, 20), (16.8, 20)
    # One arm always waves; on the second frame it is up high, and the other one joins in.
    hand_r = (20.5, 8) if up else (21, 14)
    hand_l = (3.5, 9.5) if up and prop_kind == "hands" else (5.5, 29)
    out = [k.path("M4 36 L5 24 Q6 18.5 12 18.5 Q18 18.5 19 24 L20 36 Z", shirt, stroke=OUT,
                  stroke_width=0.6),
           k.line([shoulder_l, hand_l], shirt, 3.2), k.circle(hand_l[0], hand_l[1], 1.6, skin),
           k.line([shoulder_r, hand_r], shirt, 3.2),
           k.circle(cx, cy + 1, 5.6, skin, stroke=OUT, stroke_width=0.6),
           k.circle(cx - 2, cy + 1, 0.7, OUT), k.circle(cx + 2, cy + 1, 0.7, OUT),
           k.path("M%s %s q2 %s 4 0" % (k.num(cx - 2), k.num(cy + 3.4), "2.2" if up else "1.2"),
                  "#7a3b2e" if up else "none", stroke="#7a3b2e", stroke_width=0.6)]
    if hat_kind == "none":
        out.append(hair(hat_colour, cx, cy - 0.5))
    else:
        out.append(hat(hat_kind, hat_colour, cx, cy))
    out.append(prop(prop_kind, prop_colours, hand_r, up))
    out.append(k.circle(hand_r[0], hand_r[1], 1.6, skin))
    return k.Frame(W, H, k.group(out, transform="translate(%s %s)" % SHIFT))


def frames():
    out = {}
    for n in range(1, asset_names.FAN_COUNT + 1):
        for f in (1, 2):
            out["ambient_fan%i_%i.png" % (n, f)] = fan(n - 1, f)
    return out
