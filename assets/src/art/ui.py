"""Menu buttons in their normal, pressed and disabled looks, icons (drawn white: the game tints
them), circles, rectangles, settings toggles, the energy bar, the tutorial arrow, the splash logos,
store badges and the share card's QR code.
"""
import subprocess

import asset_names
import figure_rig
import heads
import jumper
import skis
import svgkit as k

RING = k.PALE_BLUE
PRESSED = "#dff3fc"
DISABLED = "#d9d9d9"


def round_button(fill, ring):
    w = h = 40
    return k.Frame(w, h, k.circle(20, 20.8, 18.6, "#000000", opacity=0.12)
                   + k.circle(20, 20, 18.4, fill, stroke=ring, stroke_width=2.6))


def pill(w, h, fill, edge, shadow=True):
    out = []
    if shadow:
        out.append(k.rect(1, 2, w - 2, h - 2.5, "#000000", rx=(h - 3) / 2, opacity=0.12))
    out.append(k.rect(1.2, 1, w - 2.4, h - 3, fill, rx=(h - 3) / 2, stroke=edge,
                      stroke_width=2))
    return k.Frame(w, h, "".join(out))


def buttons():
    blue, green = k.BLUE, k.GREEN
    return {
        "menu_button_blue.png": round_button("#ffffff", RING),
        "menu_button_blue_pressed.png": round_button(PRESSED, k.BLUE),
        "menu_button_wide.png": pill(130, 40, "#ffffff", RING),
        "menu_button_wide_pressed.png": pill(130, 40, PRESSED, k.BLUE),
        # Light, like the other blue buttons: their labels are blue.
        "menu_button_wide_small_blue.png": pill(96, 30, "#ffffff", RING),
        "menu_button_wide_small_blue_pressed.png": pill(96, 30, PRESSED, blue, False),
        "menu_button_wide_small_blue_disabled.png": pill(96, 30, DISABLED, "#bdbdbd", False),
        "menu_button_wide_small_green.png": pill(96, 30, green, k.shade(green, -0.2)),
        "menu_button_wide_small_green_pressed.png": pill(96, 30, k.shade(green, -0.2),
                                                         k.shade(green, -0.35), False),
        "menu_button_wide_small_green_disabled.png": pill(96, 30, DISABLED, "#bdbdbd", False),
    }


def icon(body, size=24):
    return k.Frame(size, size, body)


W = "#ffffff"


def icons():
    person = (k.circle(12, 8, 4.6, W) + k.path("M3.5 21.5 q0 -8 8.5 -8 q8.5 0 8.5 8 z", W))
    trophy = (k.path("M7 3 h10 v5 a5 5 0 0 1 -10 0 z", W)
              + k.path("M7 4.5 h-3 a3 3 0 0 0 3.4 4.4 M17 4.5 h3 a3 3 0 0 1 -3.4 4.4",
                       stroke=W, stroke_width=1.6)
              + k.rect(10.8, 12.5, 2.4, 4, W) + k.rect(7.5, 16.5, 9, 2.6, W, rx=0.8)
              + k.rect(6, 19.4, 12, 2.4, W, rx=0.8))
    podium = (k.rect(2.5, 12, 6.2, 9, W, rx=0.8) + k.rect(8.9, 7, 6.2, 14, W, rx=0.8)
              + k.rect(15.3, 14.5, 6.2, 6.5, W, rx=0.8) + k.star(12, 3.6, 2.6, 1.1, W))
    hanger = (k.path("M12 8 v-1.5 a2.4 2.4 0 1 1 2.4 -2.4", stroke=W, stroke_width=1.6,
                     stroke_linecap="round")
              + k.path("M12 8 L3 15.5 h18 z", stroke=W, stroke_width=1.8, stroke_linejoin="round")
              + k.path("M6 16.5 h12 l-1.4 6 h-9.2 z", W))
    share = (k.circle(6, 12, 3, W) + k.circle(18, 5.5, 3, W) + k.circle(18, 18.5, 3, W)
             + k.line([(6, 12), (18, 5.5)], W, 1.8) + k.line([(6, 12), (18, 18.5)], W, 1.8))
    return {
        "menu_exit.png": icon(k.line([(6, 6), (18, 18)], W, 3.4) + k.line([(18, 6), (6, 18)], W,
                                                                           3.4)),
        "menu_info.png": icon(k.circle(12, 5, 2.2, W) + k.rect(10, 9, 4, 12, W, rx=1.6)),
        "menu_info2.png": icon(k.path("M7.4 8.2 a4.6 4.6 0 1 1 6.8 4 q-2.2 1.2 -2.2 3.6", stroke=W,
                                             stroke_width=3.2, stroke_linecap="round")
                                      + k.circle(12, 20.2, 1.9, W)),
        "menu_game_center.png": icon(podium),
        "menu_game_center_small.png": k.Frame(28, 28, k.circle(14, 14, 13, k.BLUE)
                                              + k.group(podium, transform="translate(4.4 4) "
                                                                          "scale(0.8)")),
        "menu_wardrobe.png": icon(hanger),
        "menu_tournaments.png": icon(trophy),
        "menu_share.png": icon(share),
        "menu_user_profile.png": icon(person),
    }


def shapes():
    return {
        "menu_circle_white.png": k.Frame(30, 30, k.circle(15, 15, 14, W)),
        "menu_circle_large_white.png": k.Frame(100, 100, k.circle(50, 50, 49.5, W)),
        "menu_rectangle_white.png": k.Frame(24, 30, k.rect(0, 0, 24, 30, W)),
    }


def toggle(glyph, on):
    ring = k.BLUE if on else "#b8b8b8"
    colour = k.BLUE if on else "#a0a0a0"
    body = [k.circle(18, 18, 16.4, "#ffffff", stroke=ring, stroke_width=2.2),
            k.group(glyph(colour), transform="translate(6 6)")]
    if not on:
        body.append(k.line([(9, 27), (27, 9)], k.RED, 2.6))
    return k.Frame(36, 36, "".join(body))


def speaker(c):
    return (k.path("M3 9 h4 l6 -5 v16 l-6 -5 h-4 z", c)
            + k.path("M16 8 q3 4 0 8 M18.6 5.6 q5 6.4 0 12.8", stroke=c, stroke_width=1.6,
                     stroke_linecap="round"))


def cloud_glyph(c):
    return k.path("M6 19 a4.5 4.5 0 0 1 0.6 -9 a6 6 0 0 1 11.4 1.2 a4 4 0 0 1 0 7.8 z", c)


def replay_glyph(c):
    return (k.path("M19 12 a7 7 0 1 1 -2.2 -5.1", stroke=c, stroke_width=2.2,
                   stroke_linecap="round")
            + k.poly([(19.6, 2.6), (20, 9), (14, 8)], c) + k.poly([(10, 8.6), (15, 12), (10, 15.4)],
                                                                  c))


def toggles():
    out = {}
    for name, glyph in (("sound", speaker), ("icloud", cloud_glyph), ("replay", replay_glyph)):
        out["settings_%s_on.png" % name] = toggle(glyph, True)
        out["settings_%s_off.png" % name] = toggle(glyph, False)
    return out


def hud():
    return {
        # Drawn white: the HUD tints it grey for the bar and green for the fill.
        "energy_bar.png": k.Frame(120, 10, k.rect(0, 0, 120, 10, W, rx=5)),
        # Points up from its bottom centre; the HUD stretches it vertically and turns it.
        "tutorial_arrow.png": k.Frame(18, 18, k.poly(
            [(9, 0.8), (17.2, 8.6), (12, 8.6), (12, 18), (6, 18), (6, 8.6), (0.8, 8.6)], k.RED,
            stroke="#ffffff", stroke_width=1.2, stroke_linejoin="round")),
    }


def splash():
    figure, figure_defs = flyer_figure()
    game = [k.text(100, 44, "VORLO", 50, k.BLUE),
            k.text(100, 74, "SKI FLYING", 15, k.GREEN),
            k.group(figure, transform="translate(184 44) scale(0.62)")]
    edition = [k.rect(1, 1, 158, 38, k.GREEN, rx=19), k.text(80, 20, "WINTER EDITION", 18, W),
               k.star(18, 20, 7, 3, W), k.star(142, 20, 7, 3, W)]
    maker = [k.text(70, 12, "MADE BY", 9, k.BAR_GREY, weight="normal"),
             k.text(70, 28, "THE VORLO TEAM", 16, k.MID_GREY)]
    partner = [k.text(60, 10, "POWERED BY", 8, k.BAR_GREY, weight="normal"),
               k.text(60, 24, "KITE ENGINE", 14, k.BLUE), k.path("M6 30 q54 -8 108 0",
                                                                  stroke=k.PALE_BLUE,
                                                                  stroke_width=2)]
    return {
        "splash_game_logo.png": k.Frame(230, 86, "".join(game), figure_defs),
        "splash_kestran_logo.png": k.Frame(160, 40, "".join(edition)),
        "splash_qelm_logo.png": k.Frame(140, 36, "".join(maker)),
        "splash_partner_logo.png": k.Frame(120, 34, "".join(partner)),
        "splash_jumper.png": splash_jumper(),
    }


def placed(frame, anchor):
    """A frame's drawing moved so that its anchor (engine style, y from the bottom) is at 0, 0."""
    return k.group(frame.body, transform="translate(%s %s)" % (
        k.num(-anchor[0] * frame.w), k.num(-(1 - anchor[1]) * frame.h)))


def flyer_figure():
    """The figure in full flight: the flying frame with a blue suit, number 1, a head and skis,
    put together the way the game places them, its feet at 0, 0. Returns (drawing, defs)."""
    pose = "flying_1"
    hx, hy, _, px, py = figure_rig.head_pose(pose)
    j = jumper.joints(pose)
    w, h = j["size"]
    r, g, b = (c / 255 for c in jumper.SUITS["jumper_02"][0])
    defs = ('<filter id="suit" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" '
            'values="%s 0 0 0 0 0 %s 0 0 0 0 0 %s 0 0 0 0 0 1 0"/></filter>'
            % (k.num(r), k.num(g), k.num(b)))
    body = k.group([k.group(jumper.suit_layer(j), filter_="url(#suit)"), jumper.label_layer(j, 1)],
                   transform="translate(%s %s)" % (k.num(-px * w), k.num(-py * h)))
    ski = k.group(placed(skis.normal_frame(skis.COLOURS["green"]), figure_rig.SKI_ANCHOR),
                  transform="rotate(-22)")
    head = k.group(placed(heads.head_frame("rookie", "front"), figure_rig.HEAD_ANCHOR),
                   transform="translate(%s %s) rotate(-15)" % (k.num((hx - px) * w),
                                                              k.num((hy - py) * h)))
    return k.group([ski, body, head], transform="rotate(8)"), defs


def splash_jumper():
    figure, defs = flyer_figure()
    trail = "".join(k.path("M%s %s q-30 %s -60 %s" % (k.num(40 - i * 4), k.num(62 + i * 5),
                                                       k.num(-4 + i), k.num(10 + i * 2)),
                           stroke=k.PALE_BLUE, stroke_width=2.2 - i * 0.5,
                           stroke_linecap="round") for i in range(3))
    shadow = k.ellipse(84, 84, 58, 5, k.PALE_BLUE, opacity=0.7)
    return k.Frame(160, 90, shadow + trail + k.group(figure, transform="translate(64 56) "
                                                                       "scale(1.35)"), defs)


def badge(top, bottom, glyph):
    w, h = 90, 28
    body = [k.rect(0.5, 0.5, w - 1, h - 1, "#1e1e1e", rx=5, stroke="#9a9a9a", stroke_width=0.8),
            glyph, k.text(55, 9, top, 6.5, W, weight="normal"), k.text(55, 18.5, bottom, 10.5, W)]
    return k.Frame(w, h, "".join(body))


def badges():
    phone = k.rect(9, 5, 11, 18, "none", rx=2, stroke=W, stroke_width=1.6) + k.circle(
        14.5, 19.5, 1, W)
    play = k.poly([(10, 6), (22, 14), (10, 22)], W)
    return {"badge_app_store.png": badge("DOWNLOAD FOR", "iPHONE", phone),
            "badge_google_play.png": badge("GET IT FOR", "ANDROID", play)}


def qr_code():
    """The QR code of the game's web address, drawn from the encoder's module grid."""
    text = subprocess.run(["qrencode", "-t", "ASCII", "-m", "0", "-l", "M",
                           "https://" + asset_names.WEB_ADDRESS], check=True,
                          capture_output=True, text=True).stdout
    rows = [line[::2] for line in text.splitlines() if line]
    n = len(rows)
    quiet = 2
    # Whole pixels per module keep the code sharp.
    cell = 5 / k.CONTENT_SCALE
    size = (n + 2 * quiet) * cell
    body = [k.rect(0, 0, size, size, W)]
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch == "#":
                body.append(k.rect((x + quiet) * cell, (y + quiet) * cell, cell, cell, "#000000"))
    return {asset_names.QR_CODE: k.Frame(size, size, k.group(body, shape_rendering="crispEdges"))}


def frames():
    out = {}
    for part in (buttons, icons, shapes, toggles, hud, splash, badges, qr_code):
        out.update(part())
    return out
