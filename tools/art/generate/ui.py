"""The UI atlas: every file's stem is the sprite name the interface asks for.

Drawn at pixel size for the 1280 x 720 canvas. Panels are dark olive with rounded corners and a
thin light rim; what can be bought or upgraded is orange (OrangeColor), what cannot is pale
(NotAvailableColor). Icons are 64 px with the world art's outline. Arrows and markers point to
the right (+x) at rotation 0. Cursor hotspots: CursorCrosshair at its centre, CursorArrow at its
tip, 2 px from the top-left corner. Tintable sprites (SkinSwatch, Bar*) are drawn light.
"""

import math

from svg import (Ids, banded, circle, clipped, fmt, group, line_path, linear_gradient, path,
                 polygon_d, radial_gradient, rect, shade_hex, smooth_d)
from units import limb

PANEL = "#2f3a2a"
PANEL_LIGHT = "#3c4a35"
PANEL_RIM = "#8d9c78"
ORANGE = "#fe9e24"         # OrangeColor (0.996, 0.621, 0.141)
NOT_AVAILABLE = "#d9e6d4"  # NotAvailableColor (0.852, 0.902, 0.832)
GREEN = "#6b7f45"
OUTLINE = "#1e241b"
INK = "#2b2b2b"
CREAM = "#f1ede2"
RED = "#d8452f"
BLUE = "#3f7fc0"


def write(writer, name, w, h, body, defs="", edges=""):
    writer.write(f"ui/{name}", w, h, body, defs, module="ui", edges=edges)


def rounded_d(x, y, w, h, r):
    return (f"M{fmt(x + r)} {fmt(y)} L{fmt(x + w - r)} {fmt(y)} "
            f"Q{fmt(x + w)} {fmt(y)} {fmt(x + w)} {fmt(y + r)} L{fmt(x + w)} {fmt(y + h - r)} "
            f"Q{fmt(x + w)} {fmt(y + h)} {fmt(x + w - r)} {fmt(y + h)} L{fmt(x + r)} {fmt(y + h)} "
            f"Q{fmt(x)} {fmt(y + h)} {fmt(x)} {fmt(y + h - r)} L{fmt(x)} {fmt(y + r)} "
            f"Q{fmt(x)} {fmt(y)} {fmt(x + r)} {fmt(y)} Z")


def stroke(colour, width, opacity=1.0):
    return (f'stroke="{colour}" stroke-width="{fmt(width)}" stroke-opacity="{fmt(opacity)}" '
            f'stroke-linejoin="round" stroke-linecap="round"')


# --- panels and buttons ----------------------------------------------------------------------

def panel(w, h, radius=18, fill=PANEL, rim=PANEL_RIM, alpha=0.96):
    out = path(rounded_d(2, 4, w - 4, h - 4, radius), "#000000", outline=False, opacity=0.35)
    out += path(rounded_d(2, 2, w - 4, h - 6, radius), fill, outline=False, opacity=alpha,
                extra=stroke(OUTLINE, 2.5))
    out += path(rounded_d(7, 7, w - 14, h - 16, radius - 5), "none", outline=False,
                extra=stroke(rim, 1.5, 0.7))
    out += path(rounded_d(8, 8, w - 16, min(40, h / 3), radius - 6), "#ffffff", outline=False,
                opacity=0.04)
    return out


def button_face(ids, w, h, colour, state, radius=14):
    """A raised plate: a deep side under the face, the face lit from above with a glint on
    its upper half, an engraved inner line and a rivet at each corner. Hover lights it,
    pressed sinks it onto its side, disabled greys it."""
    fill = {"Hover": shade_hex(colour, 0.18), "Pressed": shade_hex(colour, -0.18),
            "Disabled": "#6c6f69"}.get(state, colour)
    depth = 5
    sink = 3.5 if state == "Pressed" else 0
    face_h = h - 5 - depth
    d = rounded_d(3, 2 + sink, w - 6, face_h, radius)
    side = path(rounded_d(3, 2 + depth, w - 6, face_h, radius), shade_hex(fill, -0.5),
                outline=False, extra=stroke(OUTLINE, 2.5))
    light, dark = shade_hex(fill, 0.32), shade_hex(fill, -0.3)
    if state == "Pressed":
        light, dark = dark, light
    defs, face = banded(ids, d, fill, dark, light, shade_depth=6, light_depth=5, width=2.5)
    face = face.replace('stroke="#2b2b2b"', f'stroke="{OUTLINE}"')
    glint_d, glint = clipped(ids, d, [rect(0, 0, w, 2 + sink + face_h * 0.46, "#ffffff",
                                           outline=False, opacity=0.13)])
    defs += glint_d
    inset = 7 if h > 50 else 6
    rim = path(rounded_d(inset, inset + sink, w - 2 * inset, face_h - 2 * inset + 4,
                         max(2, radius - 5)), "none", outline=False,
               extra=stroke(shade_hex(fill, -0.35), 1.2, 0.6))
    rim += path(rounded_d(inset, inset + 1 + sink, w - 2 * inset, face_h - 2 * inset + 4,
                          max(2, radius - 5)), "none", outline=False,
                extra=stroke(shade_hex(fill, 0.5), 1.0, 0.4))
    if w >= 64:
        r = 2.2 if h > 50 else 1.8
        for x in (inset + 4, w - inset - 4):
            for y in (inset + 4 + sink, face_h - inset + sink):
                rim += circle(x, y, r, shade_hex(fill, 0.25), width=1.0)
    if state == "Hover":
        rim += path(rounded_d(3.5, 3.5, w - 7, face_h - 3, radius - 1), "none", outline=False,
                    extra=stroke("#fff4d0", 2, 0.7))
    return defs, side + face + glint + rim


STATES = ("", "Hover", "Pressed", "Disabled")


def buttons(writer):
    for base, colour, size in (("Button", GREEN, (240, 64)), ("ButtonBuy", ORANGE, (240, 64)),
                               ("ButtonSmall", GREEN, (160, 48)),
                               ("ButtonSquare", GREEN, (72, 72))):
        for state in STATES:
            ids = Ids()
            w, h = size
            defs, body = button_face(ids, w, h, colour, state or "Normal",
                                     radius=14 if h > 50 else 11)
            write(writer, f"{base}{state}", w, h, body, defs)
    # Round icon buttons: a glyph on a small raised disc.
    for name, glyph in (("Close", glyph_close), ("Back", glyph_back), ("Plus", glyph_plus),
                        ("Minus", glyph_minus), ("PauseButton", glyph_pause)):
        for state in STATES:
            ids = Ids()
            body = round_button(64, GREEN if name != "Close" else "#9a4a3a", state)
            body += group(glyph(), transform=f"translate(8 {6 + (2 if state == 'Pressed' else 0)}) "
                                             f"scale(0.75)",
                          opacity=0.55 if state == "Disabled" else None)
            write(writer, f"{name}{state}", 64, 64, body)
    for name, flip in (("ArrowRight", False), ("ArrowLeft", True)):
        for state in STATES:
            body = round_button(64, GREEN, state)
            arrow = glyph_arrow()
            t = "translate(64 0) scale(-1 1)" if flip else None
            body += group(group(arrow, transform=f"translate(8 {6 + (2 if state == 'Pressed' else 0)}) "
                                                 f"scale(0.75)"), transform=t,
                          opacity=0.55 if state == "Disabled" else None)
            write(writer, f"{name}{state}", 64, 64, body)


def round_button(size, colour, state):
    fill = {"Hover": shade_hex(colour, 0.18), "Pressed": shade_hex(colour, -0.18),
            "Disabled": "#6c6f69"}.get(state, colour)
    r = size / 2 - 5
    sink = 2 if state == "Pressed" else 0
    out = circle(size / 2, size / 2 + 2, r, shade_hex(fill, -0.55), outline=False)
    out += circle(size / 2, size / 2 + sink, r, fill, outline=False, extra=stroke(OUTLINE, 2.4))
    out += path(f"M{fmt(size / 2 - r * 0.7)} {fmt(size / 2 - r * 0.35 + sink)} "
                f"Q{fmt(size / 2)} {fmt(size / 2 - r * 1.0 + sink)} {fmt(size / 2 + r * 0.7)} "
                f"{fmt(size / 2 - r * 0.35 + sink)}", "none", outline=False,
                extra=stroke(shade_hex(fill, 0.5), 2.2, 0.6))
    if state == "Hover":
        out += circle(size / 2, size / 2, r + 1.5, "none", outline=False,
                      extra=stroke("#fff4d0", 2, 0.7))
    return out


def panels(writer):
    for name, (w, h, r) in {"PanelLarge": (960, 560, 24), "PanelMedium": (640, 400, 22),
                            "PanelSmall": (480, 260, 20), "PanelSlot": (224, 288, 16),
                            "PanelCard": (320, 208, 16), "PanelRow": (560, 72, 14),
                            "Tooltip": (320, 96, 14)}.items():
        write(writer, name, w, h, panel(w, h, r), edges="all")
    # The dark strip behind the in-level counters.
    write(writer, "HudPanel", 480, 72, panel(480, 72, 16, alpha=0.8), edges="all")
    # A slot that is highlighted (tutorial or selection).
    body = path(rounded_d(3, 3, 218, 282, 16), "none", outline=False, extra=stroke(ORANGE, 5))
    body += path(rounded_d(9, 9, 206, 270, 12), "none", outline=False, extra=stroke("#ffe0a8", 2, 0.7))
    write(writer, "SlotHighlight", 224, 288, body, edges="all")
    # The frame around the control keys or a pad are on: pale gold between two dark lines,
    # so it reads on orange, cream and the dark panels alike. Sliced by 14 px.
    body = path(rounded_d(2, 2, 60, 60, 12), "none", outline=False, extra=stroke(OUTLINE, 7))
    body += path(rounded_d(2, 2, 60, 60, 12), "none", outline=False, extra=stroke("#fff3a0", 3.5))
    body += path(rounded_d(6.5, 6.5, 51, 51, 8), "none", outline=False, extra=stroke(OUTLINE, 1.2, 0.6))
    write(writer, "FocusFrame", 64, 64, body, edges="all")
    # A dim layer behind dialogs.
    write(writer, "Shade", 64, 64, rect(0, 0, 64, 64, "#000000", outline=False, opacity=0.55),
          edges="all")


# --- glyphs: drawn in a 64 x 64 box ----------------------------------------------------------

def glyph_close():
    return (limb([(18, 18), (46, 46)], 7, CREAM, 2) + limb([(46, 18), (18, 46)], 7, CREAM, 2))


def glyph_back():
    return path(polygon_d([(14, 32), (32, 14), (32, 24), (50, 24), (50, 40), (32, 40), (32, 50)]),
                CREAM, width=2.2)


def glyph_arrow():
    return path(polygon_d([(50, 32), (26, 12), (26, 24), (14, 24), (14, 40), (26, 40), (26, 52)]),
                CREAM, width=2.2)


def glyph_plus():
    return path(polygon_d([(27, 12), (37, 12), (37, 27), (52, 27), (52, 37), (37, 37), (37, 52),
                           (27, 52), (27, 37), (12, 37), (12, 27), (27, 27)]), CREAM, width=2.2)


def glyph_minus():
    return rect(12, 27, 40, 10, CREAM, rx=2, width=2.2)


def glyph_pause():
    return rect(18, 14, 10, 36, CREAM, rx=2, width=2.2) + rect(36, 14, 10, 36, CREAM, rx=2,
                                                                width=2.2)


def glyph_check(colour=CREAM):
    return path(polygon_d([(12, 34), (20, 26), (28, 34), (46, 14), (54, 22), (28, 50)]), colour,
                width=2.2)


def glyph_lock(body="#c9b88a"):
    return (path("M22 28 L22 20 Q22 9 32 9 Q42 9 42 20 L42 28 L36 28 L36 20 Q36 15 32 15 "
                 "Q28 15 28 20 L28 28 Z", "#9a9d9f", width=2)
            + rect(16, 27, 32, 26, body, rx=4, width=2)
            + circle(32, 38, 3.5, "#4a4236", outline=False)
            + rect(30.5, 38, 3, 8, "#4a4236", outline=False))


def glyph_plane(colour="#8f9a6e"):
    """A side view of a fighter, nose right."""
    out = path(smooth_d([(6, 30), (14, 26), (40, 24), (54, 27), (58, 32), (54, 37), (40, 38),
                         (14, 36)], tension=0.6), colour, width=2)
    out += path(polygon_d([(6, 30), (4, 16), (12, 16), (18, 27)]), colour, width=2)
    out += path(smooth_d([(22, 34), (42, 34), (38, 44), (26, 44)], tension=0.4),
                shade_hex(colour, -0.25), width=2)
    out += path(smooth_d([(30, 25), (34, 18), (42, 18), (45, 25)], tension=0.5), "#9fd3e6",
                width=1.6)
    out += rect(58, 20, 3, 24, "#3a3a3a", rx=1.5, width=1.2)
    return out


def glyph_tank(colour="#7f8a62"):
    out = path(smooth_d([(6, 46), (12, 38), (54, 38), (60, 46), (54, 54), (12, 54)], tension=0.5),
               "#3f3c37", width=2)
    for x in (16, 26, 36, 46):
        out += circle(x, 47, 4, "#8a8a80", width=1.4)
    out += path(polygon_d([(8, 38), (16, 30), (52, 30), (58, 38)]), colour, width=2)
    out += path(smooth_d([(22, 30), (24, 20), (40, 18), (44, 30)], tension=0.5), colour, width=2)
    out += limb([(6, 22), (24, 24)], 3.2, "#4a4d49", 1.6)
    return out


def glyph_cannon(colour="#7f8a62"):
    out = limb([(30, 34), (8, 8)], 5, "#4a4d49", 1.8)
    out += path(polygon_d([(14, 54), (22, 34), (42, 34), (50, 54)]), colour, width=2)
    out += rect(6, 52, 52, 6, shade_hex(colour, -0.3), rx=2, width=2)
    out += circle(32, 36, 6, shade_hex(colour, -0.2), width=2)
    return out


def glyph_soldier(colour="#7f846f"):
    out = limb([(30, 40), (24, 58)], 6, shade_hex(colour, -0.2), 1.8)
    out += limb([(34, 40), (40, 58)], 6, colour, 1.8)
    out += path(smooth_d([(24, 22), (32, 18), (40, 22), (42, 42), (22, 42)], tension=0.4), colour,
                width=2)
    out += circle(32, 13, 7, "#e3b389", width=2)
    out += path("M24 12 Q24 3 32 3 Q40 3 40 12 Z", "#5d6353", width=2)
    out += limb([(34, 26), (14, 30)], 4.5, colour, 1.8)
    out += limb([(6, 28), (30, 31)], 2.4, "#38393c", 1.4)
    return out


def glyph_building():
    out = rect(12, 28, 40, 30, "#e6dcc2", width=2)
    out += path(polygon_d([(6, 30), (32, 8), (58, 30)]), "#b9553d", width=2)
    out += rect(27, 40, 10, 18, "#7b5232", width=1.6)
    out += rect(16, 34, 8, 8, "#3d4a55", width=1.4) + rect(40, 34, 8, 8, "#3d4a55", width=1.4)
    return out


def glyph_fuel():
    out = path("M14 14 L40 14 L50 22 L50 56 L14 56 Z", "#b8432e", width=2.2)
    out += rect(36, 6, 10, 9, "#3a3d40", rx=2, width=1.8)
    out += line_path("M20 28 L44 50 M44 28 L20 50", "#e8d6b0", 3, 1)
    out += rect(14, 14, 36, 5, "#d46a50", outline=False, opacity=0.8)
    return out


def glyph_repairs():
    out = rect(8, 22, 48, 34, "#4f6f8a", rx=4, width=2.2)
    out += rect(8, 22, 48, 8, "#6a8aa6", rx=4, outline=False)
    out += path("M23 22 L23 14 Q23 10 27 10 L37 10 Q41 10 41 14 L41 22 L37 22 L37 14 L27 14 L27 22 Z",
                "#3a3d40", width=1.6)
    out += limb([(18, 50), (42, 32)], 4, "#d9dcdf", 1.6)
    out += circle(43, 31, 5.5, "#d9dcdf", width=1.6) + circle(45, 29, 2.4, "#4f6f8a", outline=False)
    out += circle(18, 50, 4, "#d9dcdf", width=1.6)
    return out


def glyph_bomb(kind, angle=0, length=46):
    """A bomb `length` px long in the 64 px box, turned by `angle`."""
    from effects import BOMBS, bomb
    size = length
    length, radius, body, bands, nose, star, tail = BOMBS[kind]
    ids = Ids()
    scale = size / (length + 10)
    w, h, d, b = bomb(ids, length, radius, body, bands, nose=nose, tail=tail, star=star)
    inner = group(b, transform=f"scale({fmt(scale * 1.0)})")
    wrapped = group(inner, transform=f"translate({fmt(32 - w * scale / 2)} {fmt(32 - h * scale / 2)})")
    if angle:
        wrapped = group(wrapped, transform=f"rotate({angle} 32 32)")
    return d, wrapped


def glyph_coin():
    return (circle(32, 34, 24, "#b8862a", width=2.2) + circle(32, 31, 24, "#f0c040", width=2.2)
            + circle(32, 31, 17, "none", outline=False, extra=stroke("#c8962a", 2.2))
            + path(polygon_d(star(32, 31, 5, 11, 4.6)), "#fff0b0", width=1.4))


def star(cx, cy, n, outer, inner, start=-90):
    pts = []
    for i in range(n * 2):
        a = math.radians(start + i * 180 / n)
        r = outer if i % 2 == 0 else inner
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return pts


def glyph_experience():
    return (path(polygon_d(star(32, 34, 5, 26, 11)), "#2f6fb0", width=2.2)
            + path(polygon_d(star(32, 32, 5, 26, 11)), "#59a8ee", width=2.2)
            + path(polygon_d(star(30, 28, 5, 9, 4)), "#d8f0ff", outline=False, opacity=0.8))


def glyph_level():
    out = path("M32 4 L56 14 L54 36 Q50 52 32 60 Q14 52 10 36 L8 14 Z", "#7d4aa8", width=2.2)
    out += path("M32 10 L50 18 L48 36 Q45 48 32 54 Q19 48 16 36 L14 18 Z", "#a070d0",
                outline=False)
    out += path(polygon_d([(20, 34), (32, 24), (44, 34), (44, 42), (32, 32), (20, 42)]), "#f0e0ff",
                width=1.6)
    return out


def glyph_clock():
    out = circle(32, 34, 24, CREAM, width=2.4)
    out += rect(27, 4, 10, 7, "#9a9d9f", rx=2, width=1.6)
    for i in range(12):
        a = math.radians(i * 30)
        out += line_path(f"M{fmt(32 + math.cos(a) * 19)} {fmt(34 + math.sin(a) * 19)} "
                         f"L{fmt(32 + math.cos(a) * 22)} {fmt(34 + math.sin(a) * 22)}", INK, 1.6, 0.8)
    out += limb([(32, 34), (32, 18)], 3, INK, 0) + limb([(32, 34), (42, 40)], 3, RED, 0)
    return out


def glyph_target():
    out = circle(32, 32, 26, CREAM, width=2.2) + circle(32, 32, 18, RED, width=2)
    out += circle(32, 32, 10, CREAM, width=2) + circle(32, 32, 4, RED, width=1.6)
    return out


def glyph_armor():
    return (path("M32 6 L54 14 L52 34 Q48 50 32 58 Q16 50 12 34 L10 14 Z", "#8d949a", width=2.2)
            + path("M32 12 L48 18 L47 34 Q44 46 32 52 Z", "#c3c9cd", outline=False)
            + rivets_glyph())


def rivets_glyph():
    return "".join(circle(x, y, 1.6, "#5d646b", outline=False) for x, y in
                   ((18, 18), (46, 18), (20, 36), (44, 36), (32, 50)))


def glyph_speed():
    out = ""
    for i, x in enumerate((8, 22, 36)):
        out += path(polygon_d([(x, 14), (x + 14, 32), (x, 50), (x + 8, 50), (x + 22, 32), (x + 8, 14)]),
                    ORANGE if i == 2 else CREAM, width=2)
    return out


def glyph_turn():
    out = path("M14 40 A20 20 0 1 1 46 48", "none", outline=False, extra=stroke(INK, 9, 0.8))
    out += path("M14 40 A20 20 0 1 1 46 48", "none", outline=False, extra=stroke(CREAM, 5.5))
    out += path(polygon_d([(38, 52), (54, 54), (48, 38)]), CREAM, width=2)
    return out


def glyph_blast():
    return (path(polygon_d(star(32, 34, 9, 28, 14, start=-80)), "#e8571c", width=2)
            + path(polygon_d(star(32, 34, 9, 18, 9, start=-70)), "#ffc040", outline=False)
            + circle(32, 34, 6, "#fff3c0", outline=False))


def glyph_bullets():
    out = ""
    for x in (12, 26, 40):
        out += path(f"M{x} 54 L{x} 26 Q{x} 12 {x + 6} 10 Q{x + 12} 12 {x + 12} 26 L{x + 12} 54 Z",
                    "#d8b040", width=2)
        out += rect(x, 40, 12, 14, "#b08a30", outline=False)
        out += path(f"M{x} 54 L{x} 26 Q{x} 12 {x + 6} 10 Q{x + 12} 12 {x + 12} 26 L{x + 12} 54 Z",
                    "none", width=2)
    return out


def glyph_rocket():
    out = path(f"M10 38 Q2 32 10 26 L18 28 L18 36 Z", "#ffa030", outline=False)
    out += path(smooth_d([(16, 26), (46, 26), (58, 32), (46, 38), (16, 38)], tension=0.35), "#e4e1d8",
                width=2)
    out += path("M44 26 L46 26 Q58 32 46 38 L44 38 Z", RED, width=1.6)
    out += path(polygon_d([(16, 26), (10, 16), (24, 26)]), "#6e6a60", width=1.6)
    out += path(polygon_d([(16, 38), (10, 48), (24, 38)]), "#6e6a60", width=1.6)
    return out


def glyph_bomb_speed():
    d, b = glyph_bomb("Bomb1", 40)
    return d, group(b, transform="translate(-6 4) scale(0.85)") + group(
        glyph_clock(), transform="translate(30 0) scale(0.5)")


def glyph_boost():
    out = ""
    for i, x in enumerate((8, 24)):
        out += path(polygon_d([(x, 12), (x + 20, 32), (x, 52), (x + 10, 52), (x + 30, 32), (x + 10, 12)]),
                    ORANGE, width=2)
    return out


def glyph_hand():
    """A pointing hand for the tutorial (the finger tip at the top-left)."""
    out = path(smooth_d([(10, 8), (16, 6), (22, 22), (30, 20), (38, 22), (46, 26), (52, 34),
                         (50, 50), (38, 58), (26, 56), (18, 44), (12, 30)], tension=0.5), "#f3d2b0",
               width=2.4)
    for x, y in ((26, 28), (34, 30), (42, 33)):
        out += line_path(f"M{x} {y} L{x + 1} {y + 8}", INK, 1.4, 0.6)
    out += rect(30, 52, 24, 10, "#3f7fc0", rx=3, width=2)
    return out


# --- icon sets -----------------------------------------------------------------------------

def icons(writer):
    simple = {
        "UnitIcon": glyph_soldier, "TankIcon": glyph_tank, "CannonIcon": glyph_cannon,
        "AirplaneIcon": glyph_plane, "BuildingIcon": glyph_building,
        "ItemFuel": glyph_fuel, "ItemRepairs": glyph_repairs,
        "Money": glyph_coin, "Experience": glyph_experience, "Level": glyph_level,
        "Clock": glyph_clock, "Target": glyph_target, "Lock": glyph_lock, "Check": glyph_check,
        "TutorHand": glyph_hand,
        "PropertyArmor": glyph_armor, "PropertyFuel": glyph_fuel, "PropertySpeed": glyph_speed,
        "PropertyManeuverability": glyph_turn, "PropertyBombDamage": glyph_blast,
        "PropertyMachinegunDamage": glyph_bullets, "PropertyRocketDamage": glyph_rocket,
    }
    for name, glyph in simple.items():
        result = glyph()
        d, b = result if isinstance(result, tuple) else ("", result)
        write(writer, name, 64, 64, b, d)
    d, b = glyph_bomb_speed()
    write(writer, "PropertyBombAttackSpeed", 64, 64, b, d)
    for name, kind in (("ItemBombBase", "BombBase"), ("ItemBomb1", "Bomb1"), ("ItemBomb2", "Bomb2"),
                       ("ItemBomb3", "Bomb3"), ("ItemBombPremium", "BombPremium")):
        # Across the tile's diagonal, so the item fills its slot like the other icons.
        d, b = glyph_bomb(kind, angle=-35, length=56)
        write(writer, name, 64, 64, b, d)


# --- map, toggles, bars, sliders --------------------------------------------------------------

def level_states(writer):
    s = 80
    c = s / 2
    # Completed: a green disc, a check badge at the lower right.
    body = circle(c, c + 2, 30, "#2e5a22", outline=False)
    body += circle(c, c, 30, "#5aa040", extra=stroke(OUTLINE, 2.5), outline=False)
    body += circle(c, c, 23, "none", outline=False, extra=stroke("#9ad47a", 2, 0.8))
    body += circle(62, 62, 13, CREAM, width=2) + group(glyph_check("#3f8a2e"),
                                                       transform="translate(51 51) scale(0.34)")
    write(writer, "LevelCompleted", s, s, body)
    # Unavailable: a pale grey rounded square (not a disc) with a padlock badge at the lower
    # right, like the check of a completed level: the middle stays clear and light enough
    # for the map's dark level number.
    body = path(rounded_d(12, 12, 56, 56, 10), "#a3a69e", outline=False, extra=stroke(OUTLINE, 2.5))
    body += path(rounded_d(17, 17, 46, 46, 7), "none", outline=False, extra=stroke("#c8cbc2", 2, 0.8))
    body += circle(62, 62, 13, "#5f625c", width=2) + group(glyph_lock("#e2dcc4"),
                                                           transform="translate(49 49) scale(0.4)")
    write(writer, "LevelUnavailable", s, s, body)
    # Current (the next level to play): an orange disc in a toothed ring, like a medal.
    body = path(polygon_d(star(c, c, 12, 38, 32)), "#c06a10", width=2.2)
    body += circle(c, c, 28, ORANGE, extra=stroke(OUTLINE, 2.5), outline=False)
    body += circle(c, c, 21, "none", outline=False, extra=stroke("#ffd08a", 2, 0.9))
    write(writer, "CurrentLevel", s, s, body)
    # Selected: the brightest, bigger and ringed twice, with a pointer underneath.
    body = circle(c, c, 38, "#fff0c8", outline=False, opacity=0.5)
    body += path(polygon_d([(c - 10, 69), (c + 10, 69), (c, 77)]), "#fff4d8", width=2)
    body += circle(c, c, 32, "#fff4d8", extra=stroke(OUTLINE, 2.5), outline=False)
    body += circle(c, c, 27, "#ffb440", extra=stroke(OUTLINE, 1.5), outline=False)
    body += circle(c, c, 20, "none", outline=False, extra=stroke("#fff4d8", 2.4))
    write(writer, "SelectedLevel", s, s, body)


def toggles(writer):
    for name, on in (("ToggleOff", False), ("ToggleOn", True)):
        body = path(rounded_d(4, 4, 40, 40, 8), "#1f2a1c", outline=False, extra=stroke(OUTLINE, 2.5))
        body += path(rounded_d(8, 8, 32, 32, 6), "none", outline=False, extra=stroke(PANEL_RIM, 1.5, 0.8))
        if on:
            body += group(glyph_check(ORANGE), transform="translate(6 5) scale(0.6)")
        write(writer, name, 48, 48, body)
    # A sliding switch for on/off options.
    for name, on in (("SwitchOff", False), ("SwitchOn", True)):
        body = path(rounded_d(3, 8, 90, 32, 16), ORANGE if on else "#4a5443", outline=False,
                    extra=stroke(OUTLINE, 2.5))
        x = 72 if on else 24
        body += circle(x, 24, 13, CREAM, width=2)
        write(writer, name, 96, 48, body)
    # Bomb toggles of the HUD: a frame, and the frame of the selected bomb.
    body = path(rounded_d(4, 4, 64, 64, 12), PANEL, outline=False, opacity=0.85,
                extra=stroke(OUTLINE, 2.5))
    body += path(rounded_d(8, 8, 56, 56, 9), "none", outline=False, extra=stroke(PANEL_RIM, 1.5, 0.7))
    write(writer, "BombToggle", 72, 72, body)
    body = path(rounded_d(3, 3, 66, 66, 13), "#4a3a1e", outline=False, opacity=0.9,
                extra=stroke(ORANGE, 4))
    body += path(rounded_d(9, 9, 54, 54, 9), "none", outline=False, extra=stroke("#ffe0a8", 1.6, 0.8))
    write(writer, "BombToggleSelected", 72, 72, body)
    # The marker that slides to the selected bomb.
    write(writer, "BombMarker", 32, 20,
          path(polygon_d([(2, 2), (30, 2), (16, 18)]), ORANGE, width=2))
    # Skin buttons: a white swatch tinted with the skin colour, its frame, the selected ring.
    write(writer, "SkinSwatch", 48, 48, circle(24, 24, 19, "#ffffff", width=2.4))
    write(writer, "SkinFrame", 56, 56, circle(28, 28, 25, "none", outline=False,
                                              extra=stroke(PANEL_RIM, 3)))
    write(writer, "SkinSelected", 56, 56,
          circle(28, 28, 25, "none", outline=False, extra=stroke(ORANGE, 4))
          + circle(28, 28, 21, "none", outline=False, extra=stroke("#ffe0a8", 1.4, 0.8)))
    # Upgrade pips of the hangar's property rows.
    write(writer, "UpgradePip", 24, 24, path(rounded_d(3, 3, 18, 18, 4), ORANGE, outline=False,
                                             extra=stroke(OUTLINE, 2)))
    write(writer, "UpgradePipEmpty", 24, 24, path(rounded_d(3, 3, 18, 18, 4), "#3c4636",
                                                  outline=False, extra=stroke(NOT_AVAILABLE, 1.6, 0.7)))


def bars(writer):
    w, h = 320, 24
    write(writer, "BarBackground", w, h,
          path(rounded_d(1, 1, w - 2, h - 2, 10), "#1a2117", outline=False, opacity=0.9,
               extra=stroke(OUTLINE, 2)) +
          path(rounded_d(4, 4, w - 8, h - 8, 7), "none", outline=False, extra=stroke(PANEL_RIM, 1, 0.5)),
          edges="all")
    for name, colour in (("BarHealth", "#5cc04a"), ("BarFuel", "#f0a828"), ("BarXp", "#4a9ae8"),
                         ("BarProgress", ORANGE), ("BarWhite", "#f4f4f0")):
        ids = Ids()
        d, b = banded(ids, rounded_d(4, 4, w - 8, h - 8, 7), colour, shade_hex(colour, -0.25),
                      shade_hex(colour, 0.35), shade_depth=4, light_depth=3, outline=False)
        write(writer, name, w, h, b, d)
    # Slider: track, filled part, handle.
    write(writer, "SliderTrack", w, 16, path(rounded_d(2, 2, w - 4, 12, 6), "#1a2117", outline=False,
                                            extra=stroke(OUTLINE, 2)))
    write(writer, "SliderFill", w, 16, path(rounded_d(3, 4, w - 6, 8, 4), ORANGE, outline=False))
    ids = Ids()
    d, b = banded(ids, rounded_d(4, 2, 24, 36, 8), CREAM, "#b9b4a6", "#ffffff", shade_depth=5,
                  light_depth=3, width=2.2)
    b += line_path("M12 14 L12 26 M16 14 L16 26 M20 14 L20 26", "#8a857a", 1.6, 0.9)
    write(writer, "SliderHandle", 32, 40, b, d)


# --- HUD, markers, cursors, touch controls ----------------------------------------------------

def hud(writer):
    ids = Ids()
    edge, d = radial_gradient(ids, [(0, "#c01a10", 0), (0.55, "#c01a10", 0), (0.85, "#c01a10", 0.35),
                                    (1, "#8a0a06", 0.75)], r=0.72)
    write(writer, "LowHealthOverlay", 1280, 720, rect(0, 0, 1280, 720, edge, outline=False), d,
          edges="all")
    # Target arrow: red, pointing right, with a white rim so it shows on any sky.
    body = path(polygon_d([(44, 24), (14, 6), (20, 24), (14, 42)]), RED, extra=stroke("#ffffff", 3),
                outline=False)
    body += path(polygon_d([(44, 24), (14, 6), (20, 24), (14, 42)]), "none", width=1.5)
    write(writer, "TargetArrow", 48, 48, body)
    # Plane arrow: the player's colours, a small plane in it.
    body = path(polygon_d([(58, 28), (30, 6), (30, 16), (6, 16), (6, 40), (30, 40), (30, 50)]), BLUE,
                extra=stroke("#ffffff", 3), outline=False)
    body += path(polygon_d([(58, 28), (30, 6), (30, 16), (6, 16), (6, 40), (30, 40), (30, 50)]), "none",
                 width=1.5)
    body += group(glyph_plane(CREAM), transform="translate(8 16) scale(0.4)")
    write(writer, "PlaneArrow", 64, 56, body)
    # Cursors.
    body = circle(24, 24, 15, "none", outline=False, extra=stroke(INK, 5, 0.6))
    body += circle(24, 24, 15, "none", outline=False, extra=stroke("#ffffff", 2.4))
    for a, b in (((24, 4), (24, 14)), ((24, 34), (24, 44)), ((4, 24), (14, 24)), ((34, 24), (44, 24))):
        body += line_path(f"M{a[0]} {a[1]} L{b[0]} {b[1]}", INK, 5, 0.6)
        body += line_path(f"M{a[0]} {a[1]} L{b[0]} {b[1]}", "#ffffff", 2.4, 1)
    body += circle(24, 24, 2.6, RED, width=1.2)
    write(writer, "CursorCrosshair", 48, 48, body)
    body = path(polygon_d([(2, 2), (2, 26), (8.5, 20), (13, 30), (17, 28), (12.5, 18.5), (21, 18.5)]),
                "#ffffff", width=2.2)
    body += path(polygon_d([(4.5, 7), (4.5, 21), (8, 17.5), (6, 9)]), "#d8dde0", outline=False)
    write(writer, "CursorArrow", 32, 32, body)
    # A ring that points at what the tutorial wants pressed.
    write(writer, "TutorHighlight", 128, 128,
          circle(64, 64, 58, "none", outline=False, extra=stroke(ORANGE, 6))
          + circle(64, 64, 50, "none", outline=False, extra=stroke("#fff0c8", 2, 0.8)))


def touch(writer):
    def disc(size, fill_opacity=0.35):
        r = size / 2 - 3
        return (circle(size / 2, size / 2, r, "#1e241b", outline=False, opacity=fill_opacity)
                + circle(size / 2, size / 2, r, "none", outline=False, extra=stroke("#ffffff", 3, 0.7)))
    body = disc(200, 0.25)
    for a in range(0, 360, 90):
        r = math.radians(a)
        x, y = 100 + math.cos(r) * 80, 100 + math.sin(r) * 80
        tri = [(x + math.cos(r) * 8, y + math.sin(r) * 8),
               (x + math.cos(r + 2.2) * 8, y + math.sin(r + 2.2) * 8),
               (x + math.cos(r - 2.2) * 8, y + math.sin(r - 2.2) * 8)]
        body += path(polygon_d(tri), "#ffffff", outline=False, opacity=0.7)
    write(writer, "StickBase", 200, 200, body)
    ids = Ids()
    d, b = banded(ids, "M48 6 A42 42 0 1 1 47.9 6 Z", "#d9ddd6", "#9aa096", "#ffffff",
                  shade_depth=8, light_depth=5, width=2.4)
    write(writer, "StickKnob", 96, 96, b, d)
    write(writer, "TouchButton", 112, 112, disc(112))
    for name, glyph in (("TouchFire", glyph_bullets), ("TouchBoost", glyph_boost),
                        ("TouchRepair", glyph_repairs), ("TouchFuel", glyph_fuel)):
        write(writer, name, 112, 112, disc(112) + group(glyph(), transform="translate(24 24)"))
    d, b = glyph_bomb("BombBase", 30)
    write(writer, "TouchBomb", 112, 112, disc(112) + group(b, transform="translate(24 24)"), d)


# --- logo and full-screen pictures -------------------------------------------------------------

def logo(writer):
    w, h = 720, 240
    ids = Ids()
    gold, d = linear_gradient(ids, [(0, "#ffd27a", None), (1, ORANGE, None)])
    body = ""
    # Wings behind the name.
    for flip in (1, -1):
        t = f"translate({w} 0) scale(-1 1)" if flip < 0 else None
        wing = path(smooth_d([(360, 118), (250, 80), (90, 70), (40, 84), (120, 104), (60, 118),
                              (150, 132), (100, 148), (240, 150), (360, 150)], tension=0.5),
                    "#3c4a35", extra=stroke(OUTLINE, 3), outline=False)
        for y in (96, 118, 138):
            wing += line_path(f"M{150 if y > 100 else 110} {y} L{300} {y + 4}", PANEL_RIM, 2, 0.6)
        body += group(wing, transform=t)
    body += path(rounded_d(150, 70, 420, 110, 26), PANEL, outline=False, extra=stroke(OUTLINE, 3))
    body += path(rounded_d(158, 78, 404, 94, 20), "none", outline=False, extra=stroke(PANEL_RIM, 2, 0.7))
    text = ('<text x="360" y="150" text-anchor="middle" font-family="DejaVu Sans" '
            'font-weight="bold" font-size="78" letter-spacing="6" ')
    body += text + f'fill="{OUTLINE}" stroke="{OUTLINE}" stroke-width="10" stroke-linejoin="round">SKIVRA</text>'
    body += text + f'fill="{gold}">SKIVRA</text>'
    # A small plane crossing the top.
    body += group(glyph_plane("#8f9a6e"), transform="translate(318 6) scale(1.3)")
    body += path(polygon_d(star(360, 196, 5, 16, 7)), RED, width=2)
    write(writer, "Logo", w, h, body, d)


class Capture:
    """Stands in for the writer to take a drawing another module makes."""

    def __init__(self):
        self.drawings = {}

    def write(self, rel, w, h, body, defs="", module="", view_box=None, edges=""):
        self.drawings[rel] = (w, h, body, defs)

    def write_parts(self, rel, parts):
        pass


def embed(text, prefix):
    """A drawing's ids renamed, so several can live in one document."""
    import re
    text = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', text)
    return re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}{m.group(1)})", text)


def painted_plane(number, colour):
    """A player's plane in one colour, first body frame with the propeller."""
    import planes
    capture = Capture()
    planes.PLANES[number - 1](capture)
    w, h, body, defs = capture.drawings[f"PlaneSprites/Plane{number}"]
    light, shade = shade_hex(colour, 0.3), shade_hex(colour, -0.4)
    text = (defs, body)
    out = []
    for t in text:
        t = t.replace("#ff00ff", colour).replace("#00ffff", shade).replace("#ffff00", light)
        out.append(t)
    return w, h, out[1], out[0]


def menu_background(writer):
    """The menus' backdrop: an autumn evening, three of the player's planes in formation."""
    from backgrounds import CLOUDS, periodic, round_tree, skyline_d, soft_stroke
    from themes import THEMES
    ids = Ids()
    t = THEMES["Autumn"]
    sky, d = linear_gradient(ids, [(0, "#3d5f88", None), (0.55, "#86a9c6", None),
                                   (0.85, "#efd3a0", None), (1, "#f2c489", None)])
    body = rect(0, 0, 1280, 720, sky, outline=False)
    glow, gd = radial_gradient(ids, [(0, "#fff2c8", 0.9), (0.4, "#ffe2a0", 0.35), (1, "#ffd080", 0)])
    d += gd
    body += circle(1010, 470, 220, glow, outline=False) + circle(1010, 470, 48, "#fff4d2", outline=False)
    # Clouds, drawn like the level's, larger and lit from below by the sun.
    for (cw, ch, circles), (x, y, s) in zip(CLOUDS, ((120, 80, 1.3), (560, 150, 1.0), (880, 60, 1.1))):
        rim = "".join(circle(cx, cy, r + 1.6, "#b9a9a0", outline=False) for cx, cy, r in circles)
        fill = "".join(circle(cx, cy, r, "#f4e6d8", outline=False) for cx, cy, r in circles)
        top = "".join(circle(cx - r * 0.1, cy - r * 0.2, r * 0.85, "#fdf8f0", outline=False)
                      for cx, cy, r in circles)
        body += group(rim + fill + top, transform=f"translate({x} {y}) scale({s})", opacity=0.92)
    far = periodic(1280, [(2, 40), (5, 22), (11, 8)], 5)
    near = periodic(1280, [(3, 30), (7, 14)], 6)
    body += path(skyline_d(1280, 720, lambda x: 250 + far(x), 720), "#8a9c9c", outline=False,
                 extra=soft_stroke("#76898a", 2))
    rim = soft_stroke(t["near_rim"], 2)
    import random
    rnd = random.Random(4)
    trees = ""
    x = 0
    while x < 1300:
        x += rnd.uniform(30, 80)
        base = 720 - (170 + near(x)) + 12
        trees += round_tree(x, base, rnd.uniform(50, 84), rnd.choice(t["foliage"]), t["trunk"], rim)
    body += trees
    body += path(skyline_d(1280, 720, lambda x: 170 + near(x), 720), t["near"], outline=False, extra=rim)
    body += path(skyline_d(1280, 720, lambda x: 96 + near(x) * 0.3, 720), t["grass_dark"], outline=False)
    # Three planes of the hangar climbing together.
    for n, (number, colour, x, y, s, angle) in enumerate((
            (7, "#4c8c72", 220, 330, 1.9, -8), (11, "#5f6b76", 1060, 290, 1.6, -6),
            (4, "#b9bcbf", 1130, 470, 1.1, -10))):
        w, h, pbody, pdefs = painted_plane(number, colour)
        prefix = f"p{n}"
        d += embed(pdefs, prefix)
        body += group(embed(pbody, prefix),
                      transform=f"translate({x} {y}) rotate({angle}) scale({s}) translate({-w / 2} {-h / 2})")
    # Darker at the foot, where the menu's buttons sit.
    foot, fd = linear_gradient(ids, [(0, "#10160e", 0), (0.6, "#10160e", 0.05), (1, "#10160e", 0.45)])
    d += fd
    body += rect(0, 0, 1280, 720, foot, outline=False)
    body = "<style>.f1, .f2, .p1 { display: none; }</style>" + body
    write(writer, "MenuBackground", 1280, 720, body, d, edges="all")


def map_background(writer):
    """The campaign map: one coast from the autumn fields in the west through the desert and
    the snow to the tropical islands in the east, a dotted route across, a compass rose."""
    import random
    from themes import THEMES
    ids = Ids()
    sea, d = linear_gradient(ids, [(0, "#3f93ab", None), (1, "#2d7390", None)])
    body = rect(0, 0, 1280, 720, sea, outline=False)
    rnd = random.Random(7)
    for _ in range(60):
        x, y = rnd.uniform(20, 1260), rnd.uniform(20, 700)
        body += path(f"M{fmt(x)} {fmt(y)} q6 -5 12 0 q6 5 12 0", "none", outline=False,
                     extra=stroke("#8fd0dc", 2, 0.5))
    # The mainland, and islands to the east.
    coast = [(40, 150), (120, 96), (260, 110), (400, 78), (560, 104), (700, 86), (860, 112),
             (960, 150), (990, 260), (950, 360), (1000, 470), (940, 580), (800, 640), (620, 620),
             (460, 650), (300, 630), (150, 650), (60, 560), (30, 420), (60, 300)]
    land = smooth_d(coast, tension=0.8)
    # Era 4's ten levels sit in two columns over x 1058 and 1181 of this map (y 116 to 604):
    # an archipelago of large islands under them and a few islets between.
    isle_rnd = random.Random(11)
    isles = [(1110, 160, 108, 80), (1150, 300, 110, 86), (1090, 445, 100, 86), (1140, 596, 112, 76),
             (1250, 455, 26, 22), (1015, 300, 26, 20), (1000, 560, 22, 18)]
    islands = []
    for x, y, rx, ry in isles:
        pts = []
        for k in range(11):
            a = 2 * math.pi * k / 11
            r = isle_rnd.uniform(0.82, 1.08)
            pts.append((x + math.cos(a) * rx * r, y + math.sin(a) * ry * r))
        islands.append(smooth_d(pts, tension=0.9))
    shallow = "".join(path(x, "#6fb8c4", outline=False, extra=stroke("#6fb8c4", 22))
                      for x in [land] + islands)
    body += shallow
    zones = [("Autumn", -10, 330), ("Desert", 330, 650), ("Winter", 650, 1010)]
    clip_id = ids.next("clip")
    d += f'<clipPath id="{clip_id}"><path d="{land}"/></clipPath>'
    inner = ""
    for name, x0, x1 in zones:
        t = THEMES[name]
        border = smooth_d([(x0, -20), (x0 + 20, 200), (x0 - 16, 420), (x0 + 14, 740), (x1 + 14, 740),
                           (x1 - 16, 420), (x1 + 20, 200), (x1, -20)], tension=0.6)
        inner += path(border, t["grass"], outline=False)
    # Autumn: fields and copses.
    t = THEMES["Autumn"]
    for _ in range(26):
        x, y = rnd.uniform(70, 320), rnd.uniform(130, 620)
        inner += group(rect(-22, -14, 44, 28, rnd.choice([t["grass_light"], "#c9a449", t["grass_dark"]]),
                            rx=3, width=1.2, opacity=0.9), transform=f"translate({fmt(x)} {fmt(y)}) "
                                                                      f"rotate({fmt(rnd.uniform(-25, 25))})")
    for _ in range(22):
        inner += circle(rnd.uniform(70, 320), rnd.uniform(130, 620), rnd.uniform(6, 10),
                        rnd.choice(t["foliage"]), width=1.3)
    # Desert: dunes and table mountains.
    t = THEMES["Desert"]
    for _ in range(22):
        x, y = rnd.uniform(350, 640), rnd.uniform(130, 620)
        inner += path(f"M{fmt(x - 22)} {fmt(y)} Q{fmt(x)} {fmt(y - 16)} {fmt(x + 22)} {fmt(y)} Z",
                      t["soil_light"], width=1.2)
    for x, y in ((420, 240), (560, 470)):
        inner += path(polygon_d([(x - 40, y + 16), (x - 26, y - 12), (x + 26, y - 12), (x + 40, y + 16)]),
                      t["stone"], width=1.6)
    # Winter: snowy mountains and pines.
    t = THEMES["Winter"]
    for _ in range(9):
        x, y = rnd.uniform(690, 960), rnd.uniform(160, 600)
        s = rnd.uniform(26, 40)
        inner += path(polygon_d([(x - s, y + s * 0.6), (x, y - s * 0.8), (x + s, y + s * 0.6)]),
                      "#8d9cb2", width=1.6)
        inner += path(polygon_d([(x - s * 0.38, y - s * 0.18), (x, y - s * 0.8), (x + s * 0.38, y - s * 0.18),
                                 (x + s * 0.1, y - s * 0.3), (x - s * 0.1, y - s * 0.1)]), "#f4f8fb",
                      outline=False)
    for _ in range(16):
        x, y = rnd.uniform(690, 960), rnd.uniform(160, 600)
        inner += path(polygon_d([(x - 7, y + 8), (x, y - 12), (x + 7, y + 8)]), t["foliage"][0], width=1.2)
    body += group(inner, clip=clip_id)
    body += path(land, "none", outline=False, extra=stroke("#2a4a3a", 3))
    # Islands with palms.
    t = THEMES["Tropics"]
    for isle, (x, y, rx, ry) in zip(islands, isles):
        body += path(isle, "#e6d59a", outline=False, extra=stroke("#2a4a3a", 3))   # beaches
        jungle = "".join(circle(x + rnd.uniform(-rx, rx) * 0.6, y + rnd.uniform(-ry, ry) * 0.55,
                                rnd.uniform(7, 13), rnd.choice(t["foliage"]), width=1.2)
                         for _ in range(int(rx * ry / 450)))
        inner_d = smooth_d([(x + math.cos(2 * math.pi * k / 9) * rx * 0.8,
                             y + math.sin(2 * math.pi * k / 9) * ry * 0.76) for k in range(9)],
                           tension=0.9)
        c, green = clipped(ids, isle, [path(inner_d, t["grass"], outline=False), jungle])
        d += c
        body += green
        if rx > 60:
            for px, py in ((x - rx * 0.55, y + ry * 0.35), (x + rx * 0.5, y - ry * 0.4)):
                body += limb([(px, py + 10), (px + 3, py - 6)], 2.4, t["trunk"], 1.2)
                body += path(polygon_d(star(px + 3, py - 8, 5, 12, 3)), t["foliage"][1],
                             width=1.2)
    # The route across the campaign.
    route = smooth_d([(80, 380), (200, 300), (300, 420), (420, 330), (540, 420), (660, 320),
                      (780, 420), (900, 330), (1000, 180), (1060, 300), (1070, 520),
                      (1120, 610), (1185, 470), (1175, 220)], closed=False, tension=0.8)
    body += path(route, "none", outline=False, extra=stroke("#2b2b2b", 7, 0.5))
    body += path(route, "none", outline=False,
                 extra=stroke(CREAM, 3.5) + ' stroke-dasharray="10 9"')
    # Compass rose in the south-eastern sea.
    cx, cy = 72, 664
    body += circle(cx, cy, 34, "none", outline=False, extra=stroke(CREAM, 2, 0.7))
    body += path(polygon_d(star(cx, cy, 4, 46, 8)), CREAM, width=1.6)
    body += path(polygon_d(star(cx, cy, 4, 26, 6, start=-45)), "#c9d8dc", width=1.2)
    body += path(polygon_d([(cx, cy - 46), (cx + 8, cy - 8), (cx - 8, cy - 8)]), RED, width=1.2)
    # A dark frame.
    frame, fd = radial_gradient(ids, [(0, "#000000", 0), (0.75, "#000000", 0), (1, "#000000", 0.45)],
                                r=0.75)
    body += rect(0, 0, 1280, 720, frame, outline=False)
    write(writer, "MapBackground", 1280, 720, body, d + fd, edges="all")


def intro(writer):
    """The start screen's intro, four pictures: dawn over the airfield, the plane rolls out,
    climbs away, and the game's name."""
    for frame in range(4):
        ids = Ids()
        sky, d = linear_gradient(ids, [(0, "#24324a", None), (0.5 + 0.1 * frame, "#86a9c6", None),
                                       (1, "#f2c489", None)])
        body = rect(0, 0, 1280, 720, sky, outline=False)
        body += circle(980, 560 - 60 * frame, 70, "#fff1c4", outline=False, opacity=0.9)
        body += rect(0, 560, 1280, 160, "#4f6a34", outline=False)
        body += rect(0, 600, 1280, 24, "#8a8f7a", outline=False)
        if frame < 3:
            w, h, pbody, pdefs = painted_plane(1, "#5a7f3c")
            d += embed(pdefs, "i")
            x, y, angle = ((260, 655, 0), (640, 600, -8), (1000, 250, -18))[frame]
            body += group(embed(pbody, "i"),
                          transform=f"translate({x} {y - h}) rotate({angle}) scale(2.2) translate({-w / 2} {-h / 2})")
        else:
            text = ('<text x="640" y="380" text-anchor="middle" font-family="DejaVu Sans" '
                    'font-weight="bold" font-size="150" letter-spacing="12" ')
            body += text + f'fill="{OUTLINE}" stroke="{OUTLINE}" stroke-width="14" stroke-linejoin="round">SKIVRA</text>'
            body += text + f'fill="{ORANGE}">SKIVRA</text>'
        body = "<style>.f1, .f2, .p1 { display: none; }</style>" + body
        write(writer, f"IntroFrame{frame + 1}", 1280, 720, body, d, edges="all")


def draw(writer):
    intro(writer)
    buttons(writer)
    panels(writer)
    icons(writer)
    level_states(writer)
    toggles(writer)
    bars(writer)
    hud(writer)
    touch(writer)
    logo(writer)
    menu_background(writer)
    map_background(writer)
