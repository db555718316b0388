"""The jumper's body frames: a suit layer drawn in white and light grey (the game tints it with the
suit colour) and the start-number layers, every layer of one pose on the same canvas.

Each pose is a skeleton in points. Its canvas size and the two pinned joints, the feet (on the
skis) and the neck (under the head), follow the head-pose fractions the figure uses, so the head
and skis land on the body in every frame.
"""
import math

import asset_names
import figure_rig
import svgkit as k

OUTLINE = "#868686"
NEAR = "#ffffff"
FAR = "#cdcdcd"
TORSO = "#f6f6f6"
STRIPE = "#d6d6d6"
BOOT = "#7d7d7d"
GLOVE = "#e4e4e4"

# Widths along each limb, from its root to its end.
LEG_WIDTHS = (10.0, 8.6, 7.0)
ARM_WIDTHS = (6.8, 6.0, 5.2)
TORSO_WIDTHS = (12.5, 13.6)
SHADE = "#dedede"
BAND = "#cfcfcf"
COLLAR = "#e6e6e6"

# Canvas (w, h) and joints in points, origin top left. "foot" and "neck" are derived from the head
# poses; "far_foot" defaults to the foot, "foot_dir" is the boot's direction in degrees (0 = along
# the canvas x axis, negative = toes up).
POSES = {
    "standing": dict(size=figure_rig.STANDING_SIZE, knee=(35, 46.5), hip=(30, 34),
                     far_foot=(26, 58.8), far_knee=(27, 46.5), elbow=(28.5, 25.5),
                     hand=(31.5, 33), far_elbow=(22.5, 25), far_hand=(23.5, 33)),
    "standing_2": dict(size=figure_rig.STANDING_SIZE, knee=(35, 46.5), hip=(30, 34),
                       far_foot=(26, 58.8), far_knee=(27, 46.5), elbow=(35.5, 18.5),
                       hand=(42, 10), far_elbow=(22.5, 25), far_hand=(23.5, 33)),
    "standing_3": dict(size=figure_rig.STANDING_SIZE, knee=(35, 46.5), hip=(30, 34),
                       far_foot=(26, 58.8), far_knee=(27, 46.5), elbow=(36, 14.5),
                       hand=(43, 6), far_elbow=(17, 15), far_hand=(10, 6.5)),
    "sitting": dict(size=(30, 32), knee=(19.5, 17.5), hip=(7, 19), far_knee=(18, 18.5),
                    far_foot=(20, 31.1), elbow=(15.5, 11), hand=(20, 16.5),
                    far_elbow=(14, 11.5), far_hand=(18.5, 17)),
    "sitting_to_init_1": dict(size=(36, 34), knee=(27, 23.5), hip=(16, 17.5),
                              elbow=(10.5, 10.5), hand=(16.5, 14)),
    "sitting_to_init_2": dict(size=(36, 34), knee=(30, 21.5), hip=(19, 15.5),
                              elbow=(10, 11), hand=(7, 17)),
    "sitting_to_init_3": dict(size=(36, 34), knee=(30.5, 23), hip=(20, 19),
                              elbow=(18, 10), hand=(12, 12.5)),
    "init": dict(size=(44, 28), knee=(42.5, 17.5), hip=(30.5, 15.5), elbow=(33, 11),
                 hand=(24, 13.5)),
    "init_to_flying_3": dict(size=(46, 35), knee=(19.5, 25), hip=(27, 15), elbow=(34, 9),
                             hand=(26, 12.5)),
    "flying_1": dict(size=(44, 30), knee=(14.9, 21.6), hip=(25.6, 14.6), elbow=(32.2, 10.6),
                     hand=(24.6, 17), foot_dir=-28, v_legs=True),
    "flying_2": dict(size=(44, 30), knee=(15.2, 21.6), hip=(25.9, 14.6), elbow=(32.4, 11.2),
                     hand=(25.4, 19), foot_dir=-28, v_legs=True),
    "landing_2": dict(size=(37, 42), knee=(13, 32.5), hip=(21.5, 25), elbow=(36, 9),
                      hand=(33.5, 2.5), far_elbow=(25.5, 12.5), far_hand=(18, 9.5),
                      foot_dir=-40),
    "done": dict(size=(30, 40), knee=(23.5, 27), hip=(16.5, 18), far_foot=(20, 39),
                 far_knee=(21.5, 27.5), elbow=(20, 10.5), hand=(27, 13), far_elbow=(10, 10),
                 far_hand=(4, 13)),
    "done_telemark": dict(size=(36, 40), knee=(31.5, 27), hip=(21, 21), far_knee=(15, 32),
                          far_foot=(8, 38.8), elbow=(25, 10), hand=(33, 12),
                          far_elbow=(11, 10), far_hand=(4, 12)),
    "fall_sit_1": dict(size=(35, 23), knee=(25, 13), hip=(16, 19), elbow=(14, 10.5),
                       hand=(10.5, 18.5)),
    "fall_sit_2": dict(size=(35, 23), knee=(25.5, 13.5), hip=(16, 19.5), elbow=(9, 10.5),
                       hand=(5.5, 19)),
    "fall_face_1": dict(size=(58, 28), knee=(19.5, 20.5), hip=(29, 14), elbow=(51, 1.5),
                        hand=(56.5, 6.5), far_elbow=(47, 10), far_hand=(54, 15)),
    "fall_face_2": dict(size=(58, 28), knee=(17.5, 19.5), hip=(26, 13), elbow=(45.5, 6.5),
                        hand=(53, 3), far_elbow=(35, 10.5), far_hand=(31, 17)),
    "fall_face_3": dict(size=(60, 20), knee=(14, 15.5), hip=(26, 13.5), elbow=(49, 10.5),
                        hand=(57, 12.5), far_elbow=(47, 13.5), far_hand=(55, 17),
                        foot_dir=10),
    "fall_back_1": dict(size=(40, 30), knee=(16, 21.5), hip=(24.5, 14.5), elbow=(38.5, 11),
                        hand=(37, 19), far_elbow=(29.5, 1.5), far_hand=(21, 2.5)),
    "fall_back_2": dict(size=(44, 24), knee=(13, 21), hip=(24.5, 20.5), far_knee=(12, 13),
                        far_foot=(3, 16.5), elbow=(37.5, 11), hand=(41, 3.5),
                        far_elbow=(32, 13), far_hand=(26, 6)),
    "fall_back_3": dict(size=(46, 24), knee=(32, 15), hip=(20, 20), elbow=(9, 11),
                        hand=(6, 4), far_elbow=(10.5, 22.5), far_hand=(18, 23)),
    "fall_back_4": dict(size=(46, 24), knee=(32, 15), hip=(20, 20), far_knee=(30, 7.5),
                        far_foot=(40, 3.5), elbow=(7, 10), hand=(12, 3), far_elbow=(12.5, 13),
                        far_hand=(18.5, 7)),
}


def joints(pose):
    shape = dict(POSES[pose])
    w, h = shape["size"]
    hx, hy, _, px, py = figure_rig.head_pose(pose)
    shape["foot"] = (px * w, py * h)
    shape["neck"] = (hx * w, hy * h)
    shape.setdefault("far_foot", shape["foot"])
    shape.setdefault("far_knee", _shift(shape["knee"], -1.5, 0.5))
    shape.setdefault("far_elbow", _shift(shape["elbow"], -2.0, 0.6))
    shape.setdefault("far_hand", _shift(shape["hand"], -2.0, 0.8))
    shape.setdefault("foot_dir", 0)
    # The shoulder sits a little below the neck, along the torso.
    shape["shoulder"] = _towards(shape["neck"], shape["hip"], 4.2)
    return shape


def _shift(p, dx, dy):
    return (p[0] + dx, p[1] + dy)


def _towards(a, b, dist):
    dx, dy = b[0] - a[0], b[1] - a[1]
    n = math.hypot(dx, dy) or 1
    return (a[0] + dx / n * dist, a[1] + dy / n * dist)


def _segment(a, b, wa, wb, colour):
    """A capsule from a to b whose width goes from wa to wb."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    n = math.hypot(dx, dy) or 1
    nx, ny = -dy / n, dx / n
    quad = [(a[0] + nx * wa / 2, a[1] + ny * wa / 2), (b[0] + nx * wb / 2, b[1] + ny * wb / 2),
            (b[0] - nx * wb / 2, b[1] - ny * wb / 2), (a[0] - nx * wa / 2, a[1] - ny * wa / 2)]
    return (k.poly(quad, colour) + k.circle(a[0], a[1], wa / 2, colour)
            + k.circle(b[0], b[1], wb / 2, colour))


def _limb(points, widths, colour, stripe=False):
    """A limb through points, tapering through widths (one per point), outlined."""
    pairs = list(zip(points, widths))
    out = []
    for (a, wa), (b, wb) in zip(pairs, pairs[1:]):
        out.append(_segment(a, b, wa + 1.6, wb + 1.6, OUTLINE))
    for (a, wa), (b, wb) in zip(pairs, pairs[1:]):
        out.append(_segment(a, b, wa, wb, colour))
    if stripe:
        out.append(k.line(points, STRIPE, min(widths) * 0.26))
    return "".join(out)


def _boot_axes(direction):
    a = math.radians(direction)
    ux, uy = math.cos(a), math.sin(a)
    return (ux, uy), (uy, -ux)  # along the sole, up from it


def _ankle(foot, direction):
    _, (nx, ny) = _boot_axes(direction)
    return (foot[0] + nx * 3.6, foot[1] + ny * 3.6)


def _boot(foot, direction, colour):
    (ux, uy), (nx, ny) = _boot_axes(direction)
    x, y = foot

    def at(along, up):
        return (x + ux * along + nx * up, y + uy * along + ny * up)
    pts = [at(-3.4, 0), at(7.0, 0), at(7.2, 2.6), at(4.0, 4.0), at(2.2, 7.0), at(-3.2, 7.2)]
    return (k.poly(pts, colour, stroke=OUTLINE, stroke_width=0.8, stroke_linejoin="round")
            + k.line([at(-3.0, 1.0), at(6.6, 1.0)], k.shade(colour, -0.25), 1.0))


def _hand(p, colour):
    return k.circle(p[0], p[1], 3.1, colour, stroke=OUTLINE, stroke_width=0.8)


def _back_shade(j, width):
    """A soft shadow band down the back of the torso (the figure faces right)."""
    hip, shoulder = j["hip"], j["shoulder"]
    dx, dy = shoulder[0] - hip[0], shoulder[1] - hip[1]
    n = math.hypot(dx, dy) or 1
    bx, by = dy / n, -dx / n
    off = width * 0.3
    a = (hip[0] + bx * off, hip[1] + by * off)
    b = (shoulder[0] + bx * off * 0.9, shoulder[1] + by * off * 0.9)
    return k.line([a, b], SHADE, width * 0.32)


def _chest_band(j, width):
    """A band across the chest in a lighter grey: the suit's second tone after tinting."""
    hip, shoulder = j["hip"], j["shoulder"]
    dx, dy = shoulder[0] - hip[0], shoulder[1] - hip[1]
    n = math.hypot(dx, dy) or 1
    px, py = -dy / n, dx / n
    cx, cy = hip[0] + dx * 0.8, hip[1] + dy * 0.8
    half = width / 2 - 0.6
    return k.line([(cx - px * half, cy - py * half), (cx + px * half, cy + py * half)], BAND, 2.6,
                  cap="butt")


def suit_layer(j):
    """The whole body in white and greys."""
    parts = []
    foot_dir = j["foot_dir"]
    # Far side first, darker, so the body reads in depth.
    parts.append(_limb([j["shoulder"], j["far_elbow"], j["far_hand"]], ARM_WIDTHS, FAR))
    parts.append(_hand(j["far_hand"], FAR))
    far_foot = j["far_foot"]
    far_knee = j["far_knee"]
    if j.get("v_legs"):
        # V-style: the far leg opens away from the near one, the skis follow the feet.
        far_knee = _shift(j["knee"], -0.8, -1.8)
        far_foot = _shift(j["foot"], 0.4, -2.4)
    parts.append(_limb([j["hip"], far_knee, _ankle(far_foot, foot_dir)], LEG_WIDTHS, FAR))
    parts.append(_boot(far_foot, foot_dir, k.shade(BOOT, -0.15)))
    # Torso, wider at the chest, with a collar.
    parts.append(_limb([j["hip"], j["shoulder"]], TORSO_WIDTHS, TORSO))
    parts.append(_back_shade(j, TORSO_WIDTHS[1]))
    parts.append(_chest_band(j, TORSO_WIDTHS[1]))
    parts.append(k.line([j["shoulder"], j["neck"]], OUTLINE, 6.0))
    parts.append(k.line([j["shoulder"], j["neck"]], COLLAR, 4.4))
    parts.append(_limb([j["hip"], j["knee"], _ankle(j["foot"], foot_dir)], LEG_WIDTHS, NEAR,
                       stripe=True))
    parts.append(_boot(j["foot"], foot_dir, BOOT))
    parts.append(_limb([j["shoulder"], j["elbow"], j["hand"]], ARM_WIDTHS, NEAR, stripe=True))
    parts.append(_hand(j["hand"], GLOVE))
    return "".join(parts)


def label_layer(j, number):
    """A start-number bib on the torso, turned with it."""
    hip, shoulder = j["hip"], j["shoulder"]
    cx = hip[0] + (shoulder[0] - hip[0]) * 0.52
    cy = hip[1] + (shoulder[1] - hip[1]) * 0.52
    # The bib's up points from the hip to the shoulder.
    angle = math.degrees(math.atan2(shoulder[1] - hip[1], shoulder[0] - hip[0])) + 90
    bib = [k.rect(cx - 5.2, cy - 4.4, 10.4, 8.8, "#ffffff", rx=1.8, stroke="#b0b0b0",
                  stroke_width=0.7),
           k.text(cx, cy + 0.3, str(number), 8.2 if number < 10 else 6.4, k.RED)]
    return k.group(bib, transform=k.rotate(angle, cx, cy))


def empty_frame():
    w, h = figure_rig.EMPTY_SIZE
    return k.Frame(w, h, "")


def suit_wardrobe(tint, label):
    """The suit as an item picture: a jumper standing, in the suit's own colour."""
    j = joints("standing")
    body = suit_layer(j)
    w, h = 44, 50
    scale = 0.8
    tinted = k.group(body, filter_="url(#tint)")
    r, g, b = (c / 255 for c in tint)
    defs = ('<filter id="tint" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" '
            'values="%s 0 0 0 0 0 %s 0 0 0 0 0 %s 0 0 0 0 0 1 0"/></filter>'
            % (k.num(r), k.num(g), k.num(b)))
    content = [k.ellipse(22, 47.5, 16, 2.2, "#000000", opacity=0.12),
               k.group([tinted, label_layer(j, label)],
                       transform="translate(%s 1) scale(%s)" % (k.num(22 - 30 * scale),
                                                              k.num(scale)))]
    return k.Frame(w, h, "".join(content), defs)


# Suit colours of the outfits, and the number their label shows on an item picture.
SUITS = {
    "jumper_01": ((255, 255, 255), 1), "jumper_02": ((116, 200, 255), 2),
    "jumper_03": ((213, 223, 35), 3), "jumper_04": ((135, 255, 72), 4),
    "jumper_pink": ((255, 135, 247), 25), "jumper_05": ((51, 51, 51), 1),
    "jumper_06": ((236, 30, 121), 1), "jumper_07": ((247, 146, 30), 1),
}


def frames():
    out = {"jumper_empty.png": empty_frame()}
    for pose in asset_names.POSES:
        j = joints(pose)
        w, h = j["size"]
        out["jumper_%s_dress_generic.png" % pose] = k.Frame(w, h, suit_layer(j))
        for label in asset_names.LABELS:
            number = int(label.split("_")[1])
            out["jumper_%s_%s.png" % (pose, label)] = k.Frame(w, h, label_layer(j, number))
    for key in asset_names.SUIT_KEYS:
        tint, number = SUITS[key]
        out["%s_wardrobe.png" % key] = suit_wardrobe(tint, number)
    return out
