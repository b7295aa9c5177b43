"""Buildings and barracks of the four eras, and their ruins.

Buildings/<Era>/<Kind>   the building; its foot on the bottom edge of the canvas
Wrecks/<Era>/<Kind>      its ruin on the same canvas, so it replaces the building in place
Barracks fly the enemy's flag, so they read as targets that send out soldiers.
"""

from damage import beam, charred, holes, jagged_edge, jagged_top, rubble, scorch, smoke_wisp, whitened
from eras import ENEMY_RED
from svg import (Ids, banded, circle, clipped, ellipse, fmt, line_path, path, polygon_d,
                 rect, shade_hex, smooth_d)


def write(writer, rel, w, h, body, defs="", edges=""):
    writer.write(rel, w, h, body, defs, module="buildings", edges=edges)


def window(x, y, w, h, frame="#e9e2cf", glass="#3d4a55", shutters=None):
    out = ""
    if shutters:
        out += rect(x - w * 0.45, y, w * 0.45, h, shutters, width=1.3)
        out += rect(x + w, y, w * 0.45, h, shutters, width=1.3)
    out += rect(x, y, w, h, glass, width=1.5)
    out += line_path(f"M{fmt(x + w / 2)} {fmt(y)} L{fmt(x + w / 2)} {fmt(y + h)}", frame, 1.6, 1)
    out += line_path(f"M{fmt(x)} {fmt(y + h / 2)} L{fmt(x + w)} {fmt(y + h / 2)}", frame, 1.6, 1)
    out += path(polygon_d([(x + 2, y + h / 2 - 2), (x + w / 2 - 2, y + 2), (x + w / 2 - 2, y + 6),
                           (x + 6, y + h / 2 - 2)]), "#8fb2c4", outline=False, opacity=0.6)
    return out


def flag(x, y_ground, height, colour=ENEMY_RED, side=1):
    """The enemy's flag on a pole, flying to the right (side 1) or the left (side -1)."""
    top = y_ground - height
    out = line_path(f"M{fmt(x)} {fmt(y_ground)} L{fmt(x)} {fmt(top)}", "#2b2b2b", 4.2, 0.8)
    out += line_path(f"M{fmt(x)} {fmt(y_ground)} L{fmt(x)} {fmt(top)}", "#8a7a60", 2.4, 1)
    def at(dx):
        return fmt(x + side * dx)
    cloth = f"M{at(1)} {fmt(top + 2)} Q{at(14)} {fmt(top - 2)} {at(30)} {fmt(top + 3)} " \
            f"L{at(30)} {fmt(top + 21)} Q{at(14)} {fmt(top + 16)} {at(1)} {fmt(top + 20)} Z"
    out += path(cloth, colour)
    cx, cy = x + side * 15.5, top + 11
    out += path(polygon_d([(cx, cy - 6), (cx + 6, cy), (cx, cy + 6), (cx - 6, cy)]), "#f1ede2",
                width=1.2)
    out += circle(x, top - 1, 2.2, "#d8b64a", width=1)
    return out


def walls(ids, x, y, w, h, fill, shade, light):
    return banded(ids, polygon_d([(x, y), (x + w, y), (x + w, y + h), (x, y + h)]), fill, shade,
                  light, shade_depth=6, light_depth=3)


# --- the buildings; each returns (width, height, defs, body) -------------------------------

def farmhouse(ids):
    w, h = 232, 200
    g = h - 2
    defs, out = "", ""
    out += rect(160, 40, 18, 44, "#9a5a44")          # chimney
    out += rect(157, 36, 24, 7, "#7d4634", rx=1)
    d, b = walls(ids, 20, 96, 192, g - 96, "#e6dcc2", "#c7b994", "#f4eddb")
    defs += d
    out += b
    # Timber frame.
    for x in (20, 84, 148, 212):
        out += rect(x - 3, 96, 6, g - 96, "#6a4a30", width=1.2)
    out += rect(17, 96, 198, 6, "#6a4a30", width=1.2)
    out += line_path(f"M23 {g - 4} L81 100", "#6a4a30", 4.6, 1)
    out += line_path(f"M151 100 L209 {g - 4}", "#6a4a30", 4.6, 1)
    roof = polygon_d([(6, 100), (116, 28), (226, 100)])
    d, b = banded(ids, roof, "#b9553d", "#923f2d", "#d36f52", shade_depth=8, light_depth=4)
    defs += d
    out += b
    for i in range(1, 5):
        y = 28 + i * 14.4
        half = (y - 28) / 72 * 110
        out += line_path(f"M{fmt(116 - half)} {fmt(y)} L{fmt(116 + half)} {fmt(y)}", "#7e3626", 1.2,
                         0.6)
    out += window(38, 122, 26, 28, shutters="#5d7a4a")
    out += window(168, 122, 26, 28, shutters="#5d7a4a")
    out += rect(100, 130, 32, g - 130, "#7b5232")
    out += circle(125, 166, 2, "#d8b64a", width=1)
    out += rect(96, g - 4, 40, 4, "#9a948a", width=1.2)
    out += window(106, 56, 20, 20)
    return w, h, defs, out


def barn(ids):
    w, h = 296, 176
    g = h - 2
    defs, out = "", ""
    d, b = walls(ids, 14, 70, 268, g - 70, "#9c3e30", "#7b2f24", "#b85140")
    defs += d
    out += b
    for x in range(28, 282, 16):
        out += line_path(f"M{x} 74 L{x} {g - 2}", "#6e291f", 1.2, 0.6)
    roof = polygon_d([(4, 74), (58, 22), (238, 22), (292, 74)])
    d, b = banded(ids, roof, "#55524c", "#3f3d39", "#6d6a63", shade_depth=6, light_depth=3)
    defs += d
    out += b
    # Big doors with the white cross bracing.
    for x0 in (110, 150):
        out += rect(x0, 92, 40, g - 92, "#8a3428")
        out += line_path(f"M{x0 + 3} 95 L{x0 + 37} {g - 3}", "#efe8d8", 3, 1)
        out += line_path(f"M{x0 + 37} 95 L{x0 + 3} {g - 3}", "#efe8d8", 3, 1)
        out += rect(x0 + 1.5, 93.5, 37, g - 95, "none", outline=False,
                    extra='stroke-width="3" stroke="#efe8d8"')
    out += window(40, 98, 26, 24, frame="#efe8d8")
    out += window(230, 98, 26, 24, frame="#efe8d8")
    out += path(polygon_d([(134, 36), (150, 30), (166, 36), (166, 56), (134, 56)]), "#6e291f")
    return w, h, defs, out


def hut_barracks(ids, era_palette):
    """A long military hut with a tarred roof and the flag."""
    wall, wall_shade, roof_c, snow = era_palette
    w, h = 320, 176
    g = h - 2
    defs, out = "", ""
    out += flag(300, g, 150, side=-1)
    d, b = walls(ids, 10, 78, 270, g - 78, wall, wall_shade, shade_hex(wall, 0.2))
    defs += d
    out += b
    for y in range(86, g, 10):
        out += line_path(f"M12 {y} L278 {y}", shade_hex(wall, -0.3), 1, 0.5)
    roof = polygon_d([(3, 82), (40, 46), (250, 46), (290, 82)])
    d, b = banded(ids, roof, roof_c, shade_hex(roof_c, -0.25), shade_hex(roof_c, 0.2),
                  shade_depth=6, light_depth=3)
    defs += d
    out += b
    if snow:
        out += path(smooth_d([(3, 84), (38, 44), (252, 44), (292, 84), (280, 80), (250, 54),
                              (40, 54), (12, 82)], tension=0.3), "#f4f7fa")
    for x in (30, 80, 190, 240):
        out += window(x, 100, 24, 22, frame="#d9d2bd")
    out += rect(128, 96, 34, g - 96, shade_hex(wall, -0.35))
    out += rect(128, 88, 34, 6, ENEMY_RED, width=1.2)
    out += rect(120, g - 6, 50, 6, "#8c857a", width=1.2)
    return w, h, defs, out


def adobe_house(ids):
    w, h = 200, 176
    g = h - 2
    defs, out = "", ""
    d, b = banded(ids, polygon_d([(20, 50), (180, 50), (184, g), (16, g)]), "#d9b58a", "#bd966a",
                  "#e9cba4", shade_depth=8, light_depth=4)
    defs += d
    out += b
    out += rect(14, 42, 172, 10, "#cfa97c", rx=2)
    for x in (34, 70, 106, 142, 170):
        out += rect(x, 56, 12, 5, "#7a5534", rx=1, width=1.1)
    out += rect(40, 88, 24, 26, "#3a2f2a", rx=8)
    out += rect(132, 88, 24, 26, "#3a2f2a", rx=8)
    out += rect(84, 108, 32, g - 108, "#3f6f8c", rx=3)
    out += rect(80, 104, 40, 6, "#bd966a", width=1.2)
    out += line_path(f"M100 110 L100 {g - 1}", "#2f556c", 1.4, 0.8)
    return w, h, defs, out


def domed_house(ids):
    w, h = 256, 232
    g = h - 2
    defs, out = "", ""
    d, b = banded(ids, polygon_d([(24, 110), (232, 110), (232, g), (24, g)]), "#efe6d4", "#d2c6ae",
                  "#faf5ea", shade_depth=8, light_depth=4)
    defs += d
    out += b
    dome = smooth_d([(60, 112), (66, 68), (128, 32), (190, 68), (196, 112)], tension=0.9)
    d, b = banded(ids, dome, "#3f8f8a", "#2f6f6b", "#5fb0a8", shade_depth=8, light_depth=5)
    defs += d
    out += b
    out += line_path("M128 32 L128 16", "#2b2b2b", 4, 0.8) + circle(128, 14, 4, "#d8b64a")
    out += rect(18, 104, 220, 10, "#d2c6ae", rx=2)
    for x in (44, 96, 148, 200):
        out += path(f"M{x} {g - 40} L{x} {148} Q{x + 10} 132 {x + 20} 148 L{x + 20} {g - 40} Z",
                    "#36302c")
    out += path(f"M112 {g} L112 168 Q128 146 144 168 L144 {g} Z", "#6a4a32")
    return w, h, defs, out


def desert_fort(ids):
    w, h = 320, 184
    g = h - 2
    defs, out = "", ""
    out += flag(262, 40, 34)
    # A watch tower at the right.
    d, b = banded(ids, polygon_d([(240, 44), (286, 44), (290, g), (236, g)]), "#d2a878", "#b48a5c",
                  "#e2bd92", shade_depth=6, light_depth=3)
    defs += d
    out += b
    for x in range(238, 290, 12):
        out += rect(x, 34, 8, 10, "#d2a878", width=1.3)
    out += rect(254, 64, 16, 20, "#3a2f2a", rx=6)
    d, b = banded(ids, polygon_d([(8, 86), (244, 86), (244, g), (8, g)]), "#dcb485", "#bf9566",
                  "#ebc89e", shade_depth=7, light_depth=3)
    defs += d
    out += b
    for x in range(8, 240, 16):
        out += rect(x, 74, 10, 12, "#dcb485", width=1.3)
    out += path(f"M100 {g} L100 124 Q126 100 152 124 L152 {g} Z", "#5c3e28")
    out += line_path(f"M126 110 L126 {g}", "#3e2a1b", 1.4, 0.8)
    for x in (34, 60, 190, 216):
        out += rect(x, 110, 8, 18, "#3a2f2a", rx=2)
    return w, h, defs, out


def log_cabin(ids):
    w, h = 232, 184
    g = h - 2
    defs, out = "", ""
    out += rect(150, 40, 18, 44, "#7a6a5e")
    out += path("M148 38 Q159 30 170 38 L170 44 L148 44 Z", "#f4f7fa")
    d, b = walls(ids, 22, 90, 188, g - 90, "#82613f", "#654a2f", "#9c7a54")
    defs += d
    out += b
    for y in range(98, g, 11):
        out += line_path(f"M20 {y} L212 {y}", "#4d3823", 1.6, 0.7)
        out += circle(22, y - 5, 4.6, "#b08a60", width=1.1) + circle(210, y - 5, 4.6, "#b08a60",
                                                                     width=1.1)
    roof = polygon_d([(6, 96), (116, 34), (226, 96)])
    d, b = banded(ids, roof, "#5a4a3e", "#463a30", "#6c5a4c", shade_depth=6, light_depth=3)
    defs += d
    out += b
    out += path(smooth_d([(2, 98), (116, 28), (230, 98), (214, 94), (116, 42), (18, 94)],
                         tension=0.2), "#f4f7fa")
    out += path("M116 30 L226 96 L214 92 Z", "#c9d6e3", outline=False)
    for x in range(30, 210, 14):
        out += path(polygon_d([(x, 97), (x + 3, 97), (x + 1.5, 104)]), "#dfeaf3", width=0.9)
    out += window(44, 118, 28, 26, frame="#e7dcc6")
    out += window(160, 118, 28, 26, frame="#e7dcc6")
    out += rect(100, 124, 32, g - 124, "#5a3e26")
    out += ellipse(116, g, 70, 5, "#eef3f7", width=1.2)
    return w, h, defs, out


def depot(ids):
    w, h = 296, 184
    g = h - 2
    defs, out = "", ""
    d, b = walls(ids, 12, 64, 272, g - 64, "#8b8f93", "#6d7175", "#a4a8ac")
    defs += d
    out += b
    for x in range(12, 284, 24):
        for y in range(68, g, 12):
            left = x + (12 if (y // 12) % 2 else 0)
            out += rect(left, y, min(24, 284 - left), 12, "none", outline=False,
                        extra='stroke="#6a6e72" stroke-width="1" stroke-opacity="0.5"')
    roof = polygon_d([(5, 68), (22, 44), (274, 44), (291, 68)])
    d, b = banded(ids, roof, "#6f7a84", "#58626b", "#87929c", shade_depth=5, light_depth=3)
    defs += d
    out += b
    out += path(smooth_d([(4, 70), (20, 40), (276, 40), (292, 70), (280, 64), (270, 50), (24, 50),
                          (16, 66)], tension=0.25), "#f4f7fa")
    out += rect(100, 98, 96, g - 98, "#5d646b")
    for y in range(102, g, 7):
        out += line_path(f"M102 {y} L194 {y}", "#474d53", 1.2, 0.7)
    out += window(36, 96, 34, 26, frame="#c9ced3")
    out += window(226, 96, 34, 26, frame="#c9ced3")
    out += rect(118, 74, 60, 14, "#f1ede2", width=1.2)
    out += path(polygon_d([(148, 75), (155, 81), (148, 87), (141, 81)]), ENEMY_RED, width=1)
    out += ellipse(148, g, 144, 5, "#eef3f7", width=1.2)
    return w, h, defs, out


def stilt_hut(ids):
    w, h = 216, 216
    g = h - 2
    defs, out = "", ""
    for x in (40, 80, 136, 176):
        out += rect(x - 4, 140, 8, g - 140, "#8a6a44", width=1.3)
    out += line_path(f"M40 {g - 20} L80 150 M136 150 L176 {g - 20}", "#7a5a38", 3, 1)
    d, b = walls(ids, 28, 96, 160, 50, "#c9a86a", "#a98a52", "#dcc089")
    defs += d
    out += b
    for x in range(34, 188, 8):
        out += line_path(f"M{x} 98 L{x} 144", "#9a7c48", 1.2, 0.7)
    out += rect(20, 142, 176, 8, "#8a6a44", width=1.3)
    roof = polygon_d([(4, 104), (56, 40), (160, 40), (212, 104)])
    d, b = banded(ids, roof, "#c8a055", "#a8843f", "#dcba73", shade_depth=7, light_depth=4)
    defs += d
    out += b
    for x in range(8, 210, 9):
        out += line_path(f"M{x} 104 L{x + 2} 110", "#a8843f", 1.6, 1)
    out += rect(96, 104, 26, 40, "#3c2e22")
    out += line_path(f"M130 150 L150 {g}", "#7a5a38", 3, 1)
    for y in range(160, g, 12):
        out += line_path(f"M{130 + (y - 150) * 0.5 - 4} {y} L{130 + (y - 150) * 0.5 + 8} {y}",
                         "#7a5a38", 2.2, 1)
    return w, h, defs, out


def pillbox(ids):
    w, h = 256, 144
    g = h - 2
    defs, out = "", ""
    for x in range(18, 239, 20):
        out += ellipse(x, g - 7, 11, 7, "#b4a27a", width=1.4)
    body = smooth_d([(28, g - 10), (34, 52), (70, 32), (186, 32), (222, 52), (228, g - 10)],
                    tension=0.35)
    d, b = banded(ids, body, "#9a9a92", "#7b7b74", "#b2b2aa", shade_depth=10, light_depth=4)
    defs += d
    out += b
    out += rect(76, 66, 104, 12, "#242424", rx=4)
    out += rect(96, 70, 16, 4, "#4a4a4a", outline=False)
    for x, lean in ((64, -18), (120, 6), (190, 16)):
        for a in (-24, -8, 8, 24):
            out += path(f"M{x} 34 q{lean + a} -14 {lean + a * 1.4} -4 q{-a * 0.5} 2 {-lean - a * 0.9} 6 Z",
                        "#4f7f3a", width=1.1)
    out += path(polygon_d([(200, 86), (207, 93), (200, 100), (193, 93)]), ENEMY_RED, width=1.1)
    return w, h, defs, out


def quonset(ids):
    w, h = 320, 168
    g = h - 2
    defs, out = "", ""
    out += flag(300, g, 148, side=-1)
    body = f"M10 {g} L10 110 Q10 44 140 44 Q270 44 270 110 L270 {g} Z"
    d, b = banded(ids, body, "#8f9a8a", "#707a6c", "#aab4a4", shade_depth=8, light_depth=4)
    defs += d
    out += b
    for x in range(26, 262, 16):
        out += line_path(f"M{x} {g - 1} L{x} {70 if 40 < x < 240 else 100}", "#6a7466", 1.2, 0.55)
    out += rect(118, 100, 44, g - 100, "#4d5548")
    out += rect(112, 94, 56, 8, "#707a6c", width=1.3)
    out += window(46, 110, 26, 22, frame="#c9ced3")
    out += window(208, 110, 26, 22, frame="#c9ced3")
    out += circle(140, 74, 9, "#f1ede2", width=1.2) + circle(140, 74, 6, ENEMY_RED, outline=False)
    return w, h, defs, out


BUILDINGS = {
    "E1": {"House": farmhouse, "Barn": barn,
           "Barracks": lambda ids: hut_barracks(ids, ("#7d8268", "#5f6452", "#3e3c38", False))},
    "E2": {"House": adobe_house, "DomedHouse": domed_house, "Barracks": desert_fort},
    "E3": {"House": log_cabin, "Depot": depot,
           "Barracks": lambda ids: hut_barracks(ids, ("#8d9298", "#6f747a", "#4a4e54", True))},
    "E4": {"House": stilt_hut, "Bunker": pillbox, "Barracks": quonset},
}

RUBBLE = {
    "E1": ["#b7ad96", "#9a5a44", "#7d7568", "#6a4a30"],
    "E2": ["#d9b58a", "#bd966a", "#a58360", "#efe6d4"],
    "E3": ["#8b8f93", "#82613f", "#6d7175", "#e9eef2"],
    "E4": ["#9a9a92", "#c9a86a", "#8a6a44", "#7b7b74"],
}


def ruin(ids, w, h, defs, body, seed, era):
    """The building knocked down to a broken shell: what is left below a ragged edge, charred,
    holed, with rubble at its foot and smoke from the ashes."""
    g = h - 2
    keep = jagged_top(0, w, h * 0.78, h * 0.5, seed, teeth=11)
    c, standing = clipped(ids, keep, [charred(body, 0.45)])
    out = standing
    # The broken edge gets the outline everything else has, only where there is wall.
    mask = ids.next("mask")
    c += f'<mask id="{mask}">{whitened(body)}</mask>'
    edge = jagged_edge(0, w, h * 0.78, h * 0.5, seed, teeth=11)
    out += (f'<g mask="url(#{mask})">'
            + line_path("M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in edge), "#2b2b2b", 2.2, 0.85)
            + "</g>")
    out += scorch([(w * 0.3, h * 0.72, 22), (w * 0.62, h * 0.66, 28), (w * 0.82, h * 0.8, 16)],
                  seed)
    out += holes([(w * 0.45, h * 0.74, 6), (w * 0.2, h * 0.84, 4)])
    out += beam(w * 0.18, h * 0.58, w * 0.42, g - 6)
    out += beam(w * 0.7, h * 0.55, w * 0.58, g - 4, width=2.6)
    out += rubble(w * 0.06, w * 0.94, g + 1, RUBBLE[era], seed + 1, count=int(w / 12))
    out += rubble(w * 0.15, w * 0.85, g - 6, RUBBLE[era], seed + 2, count=int(w / 22),
                  size=(3, 7))
    out += smoke_wisp(w * 0.55, h * 0.5, seed)
    return defs + c, out


def draw(writer):
    for era, kinds in BUILDINGS.items():
        for number, (kind, make) in enumerate(kinds.items()):
            ids = Ids()
            w, h, defs, body = make(ids)
            write(writer, f"Buildings/{era}/{kind}", w, h, body, defs, "bottom")
            rdefs, rbody = ruin(ids, w, h, defs, body, 31 * number + len(era) + ord(era[1]), era)
            write(writer, f"Wrecks/{era}/{kind}", w, h, rbody, rdefs, "bottom")
