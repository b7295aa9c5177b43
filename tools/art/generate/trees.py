"""Trees of the five themes, upright and bent, and the small props of each theme.

Trees/<Theme>/<Kind>       the upright tree; trunk foot at the middle of the bottom edge
Trees/<Theme>/<Kind>Bent   the same tree bent over by a blast, on the same canvas
Props/<Theme>/<Name>       scenery on the ground line (bottom edge)
Props/Bird/0..1            a bird's two wing beats
"""

import math
import random

from svg import (OUTLINE_COLOUR, Ids, circle, ellipse, fmt, group, line_path, path,
                 polygon_d, rect, shade_hex, smooth_d)
from units import limb

RIM = OUTLINE_COLOUR


def write(writer, rel, w, h, body, defs="", edges=""):
    writer.write(rel, w, h, body, defs, module="trees", edges=edges)


def blobs(ids, circles, colour, light):
    """A crown of overlapping leaf balls with one outline round the whole and a highlight."""
    rim = "".join(circle(x, y, r + 1.7, RIM, outline=False, opacity=0.8) for x, y, r in circles)
    fill = "".join(circle(x, y, r, colour, outline=False) for x, y, r in circles)
    union = "".join(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}"/>' for x, y, r in circles)
    cid = ids.next("clip")
    defs = f'<clipPath id="{cid}">{union}</clipPath>'
    hi = "".join(circle(x - r * 0.25, y - r * 0.3, r * 0.55, light, outline=False, opacity=0.8)
                 for x, y, r in circles)
    shade = "".join(circle(x + r * 0.2, y + r * 0.45, r * 0.8, shade_hex(colour, -0.22),
                           outline=False, opacity=0.7) for x, y, r in circles)
    return defs, rim + fill + group(shade + hi, clip=cid)


def bend(x, y, base, top_y, lean):
    """Where a point of a tree ends up when the trunk is bent over by `lean` (0 upright)."""
    bx, by = base
    t = max(0.0, min(1.0, (by - y) / (by - top_y)))
    angle = lean * t * t * 1.1
    dx, dy = x - bx, y - by
    ca, sa = math.cos(angle), math.sin(angle)
    return (bx + dx * ca - dy * sa, by + dx * sa + dy * ca)


def bent_points(points, base, top_y, lean):
    return [bend(x, y, base, top_y, lean) for x, y in points]


def trunk(points_left, points_right, base, top_y, lean, colour):
    pl = bent_points(points_left, base, top_y, lean)
    pr = bent_points(points_right, base, top_y, lean)
    return path(smooth_d(pl + list(reversed(pr)), tension=0.5), colour)


def crown(ids, circles, base, top_y, lean, colour, light, drop=0):
    moved = []
    for i, (x, y, r) in enumerate(circles):
        if drop and i % drop == drop - 1:
            continue
        nx, ny = bend(x, y, base, top_y, lean)
        moved.append((nx, ny, r))
    return blobs(ids, moved, colour, light)


def oak(ids, lean, w, h, colours):
    base = (w / 2, h - 2)
    top = 20
    rnd = random.Random(5)
    out, defs = "", ""
    out += trunk([(w / 2 - 9, h - 2), (w / 2 - 6, h - 60), (w / 2 - 4, h - 110)],
                 [(w / 2 + 9, h - 2), (w / 2 + 6, h - 60), (w / 2 + 4, h - 110)], base, top, lean,
                 "#6a4a30")
    for a, b in (((w / 2, h - 90), (w / 2 - 28, h - 126)), ((w / 2, h - 100), (w / 2 + 26, h - 134))):
        out += limb(bent_points([a, b], base, top, lean), 5, "#6a4a30")
    circles = [(w / 2 + rnd.uniform(-40, 40), rnd.uniform(top + 24, h - 100), rnd.uniform(20, 30))
               for _ in range(10)] + [(w / 2, top + 28, 28)]
    for i, colour in enumerate(colours):
        part = circles[i::len(colours)]
        d, b = crown(ids, part, base, top, lean, colour, shade_hex(colour, 0.3),
                     drop=3 if lean else 0)
        defs += d
        out += b
    return defs, out


def birch(ids, lean, w, h, colours):
    base = (w / 2, h - 2)
    top = 14
    rnd = random.Random(9)
    out, defs = "", ""
    out += trunk([(w / 2 - 5, h - 2), (w / 2 - 3.5, h - 120), (w / 2 - 2, top + 40)],
                 [(w / 2 + 5, h - 2), (w / 2 + 3.5, h - 120), (w / 2 + 2, top + 40)], base, top,
                 lean, "#eeeae0")
    for y in range(int(h - 20), top + 60, -18):
        p0, p1 = bent_points([(w / 2 - 4, y), (w / 2 + 1, y + 2)], base, top, lean)
        out += line_path(f"M{fmt(p0[0])} {fmt(p0[1])} L{fmt(p1[0])} {fmt(p1[1])}", "#2b2b2b", 2.2, 0.85)
    circles = [(w / 2 + rnd.uniform(-16, 16), rnd.uniform(top + 12, h - 100), rnd.uniform(10, 14))
               for _ in range(18)]
    d, b = crown(ids, circles, base, top, lean, colours[0], shade_hex(colours[0], 0.3),
                 drop=3 if lean else 0)
    return defs + d, out + b


def fronds(cx, cy, length, count, colour, lean_angle=0.0, droop=0.45, seed=1):
    rnd = random.Random(seed)
    out = ""
    for i in range(count):
        a = math.radians(-180 + 180 * i / (count - 1) + rnd.uniform(-8, 8)) + lean_angle
        l = length * rnd.uniform(0.85, 1.1)
        ex = cx + math.cos(a) * l
        ey = cy + math.sin(a) * l * 0.55 + l * droop
        mx = cx + math.cos(a) * l * 0.5
        my = cy + math.sin(a) * l * 0.5 - l * 0.12
        # A leaf with a notched edge: two curves meeting at the tip.
        out += path(f"M{fmt(cx)} {fmt(cy - 2)} Q{fmt(mx)} {fmt(my - 6)} {fmt(ex)} {fmt(ey)} "
                    f"Q{fmt(mx + 2)} {fmt(my + 6)} {fmt(cx)} {fmt(cy + 3)} Z", colour, width=1.5)
        out += line_path(f"M{fmt(cx)} {fmt(cy)} Q{fmt(mx)} {fmt(my)} {fmt(ex)} {fmt(ey)}",
                         shade_hex(colour, -0.3), 1.2, 0.8)
    return out


def palm(ids, lean, w, h, colours, curve=0.0, coconuts=False):
    base = (w / 2, h - 2)
    top = 30
    out = ""
    left = [(w / 2 - 7, h - 2), (w / 2 - 6 + curve * 0.5, h * 0.55), (w / 2 - 4 + curve, top + 12)]
    right = [(w / 2 + 7, h - 2), (w / 2 + 6 + curve * 0.5, h * 0.55), (w / 2 + 4 + curve, top + 12)]
    out += trunk(left, right, base, top, lean, "#8a6a44")
    for i in range(12):
        y = h - 10 - i * (h - top - 20) / 12
        x = w / 2 + curve * ((h - y) / (h - top)) ** 1.5
        p0, p1 = bent_points([(x - 6, y), (x + 6, y - 3)], base, top, lean)
        out += line_path(f"M{fmt(p0[0])} {fmt(p0[1])} L{fmt(p1[0])} {fmt(p1[1])}", "#5e4630", 1.4, 0.7)
    cx, cy = bend(w / 2 + curve, top + 10, base, top, lean)
    count = 7 if not lean else 5
    out += fronds(cx, cy, 76, count, colours[0], lean * 0.8, seed=int(w))
    out += fronds(cx, cy, 62, count - 2, colours[1], lean * 0.8, droop=0.3, seed=int(h))
    if coconuts:
        for dx in (-5, 1, 6):
            out += circle(cx + dx, cy + 6, 4.2, "#6a4a26", width=1.2)
    else:
        for dx in (-8, 7):
            out += ellipse(cx + dx, cy + 9, 3.5, 6, "#b5522c", width=1.1)
    return "", out


def acacia(ids, lean, w, h, colours):
    base = (w / 2, h - 2)
    top = 26
    out = ""
    out += trunk([(w / 2 - 6, h - 2), (w / 2 - 5, h - 50)], [(w / 2 + 6, h - 2), (w / 2 + 5, h - 50)],
                 base, top, lean, "#7a5a3a")
    for a, b in (((w / 2, h - 48), (w / 2 - 36, top + 22)), ((w / 2, h - 48), (w / 2 + 30, top + 20)),
                 ((w / 2, h - 60), (w / 2 + 4, top + 20))):
        out += limb(bent_points([a, b], base, top, lean), 4, "#7a5a3a")
    circles = [(w / 2 + x, top + 14 + abs(x) * 0.05, r) for x, r in
               ((-44, 13), (-26, 16), (-6, 17), (14, 16), (34, 14), (50, 11))]
    d, b = crown(ids, circles, base, top, lean, colours[0], shade_hex(colours[0], 0.3),
                 drop=3 if lean else 0)
    return d, out + b


def fir(ids, lean, w, h, colours, snow=True):
    base = (w / 2, h - 2)
    top = 8
    out = ""
    out += trunk([(w / 2 - 5, h - 2), (w / 2 - 4, h - 30)], [(w / 2 + 5, h - 2), (w / 2 + 4, h - 30)],
                 base, top, lean, "#4d3a2e")
    tiers = 5 if not lean else 4
    for i in range(tiers):
        y0 = h - 24 - i * (h - 40) / 5.4
        half = 56 * (1 - i * 0.16)
        tip = y0 - (h - 40) / 3.2
        pts = bent_points([(w / 2 - half, y0), (w / 2 - half * 0.3, y0 - 6), (w / 2, tip),
                           (w / 2 + half * 0.3, y0 - 6), (w / 2 + half, y0)], base, top, lean)
        out += path(smooth_d(pts, closed=True, tension=0.25), colours[i % 2])
        if snow:
            th = y0 - tip
            sp = bent_points([(w / 2 - half * 0.42, y0 - th * 0.42), (w / 2, tip + 1),
                              (w / 2 + half * 0.42, y0 - th * 0.42),
                              (w / 2 + half * 0.18, y0 - th * 0.5), (w / 2, y0 - th * 0.45),
                              (w / 2 - half * 0.2, y0 - th * 0.52)], base, top, lean)
            out += path(smooth_d(sp, closed=True, tension=0.3), "#f4f8fb", width=1.2)
            edge = bent_points([(w / 2 - half * 0.95, y0 - 1), (w / 2 - half * 0.5, y0 - 4),
                                (w / 2 - half * 0.1, y0 - 2.5), (w / 2 + half * 0.4, y0 - 4),
                                (w / 2 + half * 0.95, y0 - 1)], base, top, lean)
            out += line_path("M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in edge), "#f4f8fb",
                             2.6, 1)
    return "", out


def bare_tree(ids, lean, w, h, colours):
    base = (w / 2, h - 2)
    top = 16
    rnd = random.Random(3)
    out = ""
    out += trunk([(w / 2 - 7, h - 2), (w / 2 - 4, h - 90), (w / 2 - 2, top + 30)],
                 [(w / 2 + 7, h - 2), (w / 2 + 4, h - 90), (w / 2 + 2, top + 30)], base, top, lean,
                 "#5a4a40")
    branches = []
    for i in range(7):
        y = h - 70 - i * (h - 110) / 7
        side = -1 if i % 2 else 1
        end = (w / 2 + side * rnd.uniform(22, 40), y - rnd.uniform(18, 34))
        branches.append([(w / 2, y), ((w / 2 + end[0]) / 2, y - 8), end])
    for b in branches:
        pts = bent_points(b, base, top, lean)
        out += limb(pts, 2.6, "#5a4a40", 1.3)
        out += line_path("M" + " L".join(f"{fmt(x)} {fmt(y - 1.8)}" for x, y in pts), "#f4f8fb",
                         1.8, 1)
    return "", out


def banana(ids, lean, w, h, colours):
    base = (w / 2, h - 2)
    top = 24
    rnd = random.Random(11)
    out = ""
    out += trunk([(w / 2 - 8, h - 2), (w / 2 - 6, h - 70)], [(w / 2 + 8, h - 2), (w / 2 + 6, h - 70)],
                 base, top, lean, "#7e9a4a")
    for i in range(6 if not lean else 4):
        a = math.radians(-160 + i * 28 + rnd.uniform(-6, 6))
        l = rnd.uniform(58, 74)
        sx, sy = bend(w / 2, h - 72, base, top, lean)
        ex, ey = sx + math.cos(a + lean) * l, sy + math.sin(a + lean) * l * 0.8 + 10
        nx, ny = -math.sin(a), math.cos(a)
        wd = 13
        mx, my = (sx + ex) / 2, (sy + ey) / 2 - 8
        d = (f"M{fmt(sx)} {fmt(sy)} Q{fmt(mx + nx * wd)} {fmt(my + ny * wd)} {fmt(ex)} {fmt(ey)} "
             f"Q{fmt(mx - nx * wd)} {fmt(my - ny * wd)} {fmt(sx)} {fmt(sy)} Z")
        out += path(d, colours[i % 2], width=1.5)
        out += line_path(f"M{fmt(sx)} {fmt(sy)} Q{fmt(mx)} {fmt(my)} {fmt(ex)} {fmt(ey)}",
                         shade_hex(colours[i % 2], -0.3), 1.3, 0.8)
    return "", out


# Canvases are wide enough for the bent tree's crown, which leans far past the upright one.
TREES = {
    # The first levels' trees: the autumn kinds in summer leaves.
    "Plants": [("Oak", oak, 208, 208, ["#4f8f35", "#67a63e", "#3d7a2c", "#86b84a"]),
               ("Birch", birch, 192, 232, ["#7fb54a"])],
    "Autumn": [("Oak", oak, 208, 208, ["#c8742a", "#dba440", "#9a4d24", "#7d9236"]),
               ("Birch", birch, 192, 232, ["#e2b23a"])],
    "Desert": [("Palm", palm, 296, 240, ["#6f8d3a", "#8aa44a"]),
               ("Acacia", acacia, 208, 176, ["#8a9a4a"])],
    "Winter": [("Fir", fir, 160, 248, ["#2f4d47", "#3a5c52"]),
               ("Bare", bare_tree, 192, 208, [])],
    "Tropics": [("CoconutPalm", lambda ids, lean, w, h, c: palm(ids, lean, w, h, c, curve=26,
                                                                coconuts=True),
                 264, 264, ["#3f8a3a", "#5aa84a"]),
                ("Banana", banana, 192, 176, ["#4f9a3a", "#6cb54e"])],
}


# --- props ---------------------------------------------------------------------------------

def sandbags(w, colour, snow=False):
    out = ""
    for row, y in enumerate((w * 0 + 40, 30, 20)):
        n = 4 - row
        for i in range(n):
            x = 12 + row * 10 + i * 20
            out += ellipse(x + 8, y, 11, 6, shade_hex(colour, -0.08 * (i % 2)), width=1.4)
    if snow:
        out += path("M28 16 Q44 8 62 14 Q56 18 44 17 Q34 18 28 16 Z", "#f4f8fb", width=1.2)
    return out


def rock(w, h, colour, snow=False, seed=1):
    rnd = random.Random(seed)
    pts = [(7, h - 2), (10, h * 0.45), (w * 0.3, h * 0.15), (w * 0.6, h * 0.08), (w * 0.84, h * 0.35),
           (w - 7, h - 2)]
    pts = [(x + rnd.uniform(-2, 2), y + rnd.uniform(-2, 2)) for x, y in pts]
    out = path(smooth_d(pts, tension=0.45), colour)
    out += path(smooth_d([(w * 0.3, h * 0.25), (w * 0.58, h * 0.16), (w * 0.7, h * 0.4),
                          (w * 0.45, h * 0.5)], tension=0.6), shade_hex(colour, 0.22), outline=False)
    out += path(smooth_d([(6, h - 3), (w * 0.4, h * 0.75), (w - 6, h - 3)], tension=0.4),
                shade_hex(colour, -0.2), outline=False)
    if snow:
        out += path(smooth_d([(w * 0.2, h * 0.3), (w * 0.6, h * 0.06), (w * 0.88, h * 0.36),
                              (w * 0.6, h * 0.28), (w * 0.35, h * 0.36)], tension=0.5), "#f4f8fb",
                    width=1.2)
    return out


def bush(w, h, colours, ids):
    circles = [(w * 0.28, h * 0.64, h * 0.31), (w * 0.5, h * 0.52, h * 0.4),
               (w * 0.72, h * 0.62, h * 0.33), (w * 0.5, h * 0.7, h * 0.3)]
    return blobs(ids, circles, colours[0], shade_hex(colours[0], 0.3))


def fence(w, h, wood, snow=False):
    out = ""
    for x in range(10, w, 30):
        out += rect(x, 8, 7, h - 10, wood, rx=1.5)
    for y in (18, 36):
        out += rect(2, y, w - 4, 6, shade_hex(wood, 0.1), rx=1.5)
    if snow:
        for x in range(10, w, 30):
            out += ellipse(x + 3.5, 8, 5, 2.5, "#f4f8fb", width=1)
        out += rect(2, 16, w - 4, 3, "#f4f8fb", rx=1.5, width=1)
    return out


def barbed_wire(w, h):
    out = ""
    for x in (14, w / 2, w - 14):
        out += limb([(x - 8, h - 2), (x + 6, 8)], 2.4, "#6a4a30", 1.2)
        out += limb([(x + 8, h - 2), (x - 6, 8)], 2.4, "#6a4a30", 1.2)
    for y in (14, 26):
        d = f"M4 {y}" + "".join(f" Q{x + 6} {y - 6} {x + 12} {y}" for x in range(4, w - 8, 12))
        out += line_path(d, "#4a4a4a", 1.2, 0.9)
    return out


def hay_bale(w, h):
    out = path(smooth_d([(6, h - 2), (4, 14), (w * 0.5, 4), (w - 4, 14), (w - 6, h - 2)],
                        tension=0.5), "#d9b050")
    for x in range(12, w - 8, 9):
        out += line_path(f"M{x} 12 Q{x + 2} {h / 2} {x} {h - 6}", "#a9832f", 1.2, 0.7)
    out += line_path(f"M6 {h * 0.45} L{w - 6} {h * 0.45}", "#7a5a2a", 2, 0.8)
    return out


def signpost(w, h):
    out = rect(w / 2 - 3, 12, 6, h - 12, "#7a5a3a")
    out += path(polygon_d([(6, 14), (w - 16, 14), (w - 6, 22), (w - 16, 30), (6, 30)]), "#b08a5a")
    out += path(polygon_d([(w - 6, 36), (16, 36), (6, 44), (16, 52), (w - 6, 52)]), "#a07a4a")
    return out


def cactus(w, h):
    out = rect(w / 2 - 7, 8, 14, h - 8, "#6f9a4a", rx=7)
    out += path(f"M{w / 2 - 7} {h * 0.55} L{w / 2 - 18} {h * 0.55} Q{w / 2 - 24} {h * 0.55} "
                f"{w / 2 - 24} {h * 0.45} L{w / 2 - 24} {h * 0.28} Q{w / 2 - 24} {h * 0.22} "
                f"{w / 2 - 19} {h * 0.22} Q{w / 2 - 14} {h * 0.22} {w / 2 - 14} {h * 0.28} "
                f"L{w / 2 - 14} {h * 0.45} L{w / 2 - 7} {h * 0.45} Z", "#6f9a4a")
    out += path(f"M{w / 2 + 7} {h * 0.45} L{w / 2 + 16} {h * 0.45} Q{w / 2 + 22} {h * 0.45} "
                f"{w / 2 + 22} {h * 0.36} L{w / 2 + 22} {h * 0.18} Q{w / 2 + 22} {h * 0.12} "
                f"{w / 2 + 17} {h * 0.12} Q{w / 2 + 12} {h * 0.12} {w / 2 + 12} {h * 0.18} "
                f"L{w / 2 + 12} {h * 0.36} L{w / 2 + 7} {h * 0.36} Z", "#6f9a4a")
    for y in range(14, h - 6, 10):
        out += line_path(f"M{w / 2 - 2} {y} L{w / 2 - 2} {y + 5}", "#4f7a32", 1.4, 0.8)
    out += circle(w / 2, 8, 3.5, "#e0607a", width=1.1)
    return out


def barrels(w, h):
    out = ""
    for x, y, c in ((6, h - 40, "#7a4a2a"), (34, h - 40, "#4a5a6a"), (20, h - 74, "#7a4a2a")):
        out += rect(x, y, 26, 36, c, rx=4)
        for yy in (y + 8, y + 26):
            out += line_path(f"M{x + 1} {yy} L{x + 25} {yy}", shade_hex(c, -0.35), 2.2, 1)
    return out


def tank_trap(w, h):
    out = ""
    for a, b in (((8, h - 2), (w - 10, 10)), ((w - 8, h - 2), (10, 10)), ((w / 2, h - 2), (w / 2, 7))):
        out += limb([a, b], 6, "#5f6468")
        out += line_path(f"M{a[0]} {a[1]} L{b[0]} {b[1]}", "#7f8488", 2, 0.8)
    out += ellipse(w / 2, 10, 14, 4, "#f4f8fb", width=1.1)
    return out


def snowdrift(w, h):
    return (path(smooth_d([(4, h - 1), (w * 0.2, h * 0.5), (w * 0.5, h * 0.15), (w * 0.8, h * 0.45),
                           (w - 4, h - 1)], tension=0.6), "#eef3f7")
            + path(smooth_d([(w * 0.3, h * 0.5), (w * 0.5, h * 0.28), (w * 0.7, h * 0.5),
                             (w * 0.5, h * 0.55)], tension=0.6), "#ffffff", outline=False))


def stump(w, h):
    out = path(polygon_d([(8, h - 2), (12, 16), (w - 12, 12), (w - 8, h - 2)]), "#5a4636")
    out += ellipse(w / 2, 14, w / 2 - 12, 5, "#a88a62", width=1.4)
    out += ellipse(w / 2, 14, w / 4 - 4, 2.5, "none", outline=False, extra='stroke="#7a5a3a" stroke-width="1"')
    out += ellipse(w / 2, 9, w / 2 - 10, 4, "#f4f8fb", width=1.1)
    return out


def fern(w, h, colour):
    out = ""
    for a in (-150, -120, -90, -60, -30):
        r = math.radians(a)
        ex, ey = w / 2 + math.cos(r) * w * 0.45, h - 4 + math.sin(r) * h * 0.9
        out += path(f"M{w / 2} {h - 2} Q{(w / 2 + ex) / 2 - 6} {(h + ey) / 2 - 10} {fmt(ex)} {fmt(ey)} "
                    f"Q{(w / 2 + ex) / 2 + 6} {(h + ey) / 2} {w / 2 + 3} {h - 2} Z", colour, width=1.4)
    return out


def crates(w, h):
    out = ""
    for x, y, s in ((4, h - 34, 32), (38, h - 28, 26), (14, h - 60, 26)):
        out += rect(x, y, s, s, "#a07a48", rx=2)
        out += line_path(f"M{x + 3} {y + 3} L{x + s - 3} {y + s - 3}", "#7a5a32", 2.4, 1)
        out += rect(x + 2, y + 2, s - 4, s - 4, "none", outline=False,
                    extra='stroke="#7a5a32" stroke-width="2"')
    return out


def bamboo_fence(w, h):
    out = ""
    for x in range(6, w - 4, 11):
        hh = h - 6 - (x * 7 % 13)
        out += rect(x, h - hh, 8, hh - 2, "#b8a060", rx=3)
        for y in range(int(h - hh + 10), h - 4, 14):
            out += line_path(f"M{x} {y} L{x + 8} {y}", "#8a7440", 1.4, 0.9)
    out += line_path(f"M2 {h * 0.45} L{w - 2} {h * 0.45}", "#6a5a30", 2.4, 1)
    return out


def bird(frame):
    w, h = 40, 24
    wing_y = 2 if frame == 0 else 20
    body = ellipse(20, 13, 8, 3.4, "#3a3532", width=1.2)
    wings = path(f"M6 {wing_y} Q12 12 20 12 Q28 12 34 {wing_y} Q26 14 20 15 Q14 14 6 {wing_y} Z",
                 "#4a4440", width=1.2)
    beak = path("M11.5 12 L8 13 L11.5 14 Z", "#d8a030", width=0.8)
    return w, h, wings + body + beak


PROPS = {
    "Autumn": [("Sandbags", 96, 48, lambda ids: sandbags(96, "#a99a72")),
               ("BarbedWire", 128, 40, lambda ids: barbed_wire(128, 40)),
               ("HayBale", 64, 44, lambda ids: hay_bale(64, 44)),
               ("Fence", 128, 56, lambda ids: fence(128, 56, "#8a6a44")),
               ("Rock", 80, 48, lambda ids: rock(80, 48, "#9a958a", seed=2)),
               ("Bush", 96, 56, lambda ids: bush(96, 56, ["#8a8a34"], ids)),
               ("Signpost", 64, 88, lambda ids: signpost(64, 88))],
    "Desert": [("Sandbags", 96, 48, lambda ids: sandbags(96, "#cdb27a")),
               ("Rock", 96, 56, lambda ids: rock(96, 56, "#b2744c", seed=3)),
               ("Cactus", 64, 96, lambda ids: cactus(64, 96)),
               ("Barrels", 72, 112, lambda ids: barrels(72, 112)),
               ("DryBush", 80, 44, lambda ids: bush(80, 44, ["#a9a058"], ids)),
               ("BarbedWire", 128, 40, lambda ids: barbed_wire(128, 40))],
    "Winter": [("Sandbags", 96, 48, lambda ids: sandbags(96, "#a4a08e", snow=True)),
               ("Rock", 88, 52, lambda ids: rock(88, 52, "#7f8896", snow=True, seed=4)),
               ("TankTrap", 64, 56, lambda ids: tank_trap(64, 56)),
               ("Fence", 128, 56, lambda ids: fence(128, 56, "#6a5443", snow=True)),
               ("Snowdrift", 128, 40, lambda ids: snowdrift(128, 40)),
               ("Stump", 56, 40, lambda ids: stump(56, 40))],
    "Tropics": [("Sandbags", 96, 48, lambda ids: sandbags(96, "#b9a57a")),
                ("Rock", 88, 52, lambda ids: rock(88, 52, "#8f8478", seed=5)),
                ("Fern", 80, 56, lambda ids: fern(80, 56, "#3f8a3a")),
                ("Crates", 72, 92, lambda ids: crates(72, 92)),
                ("BambooFence", 128, 64, lambda ids: bamboo_fence(128, 64)),
                ("Barrels", 72, 112, lambda ids: barrels(72, 112))],
}


def draw(writer):
    for theme, kinds in TREES.items():
        for name, make, w, h, colours in kinds:
            for suffix, lean in (("", 0.0), ("Bent", -0.36)):
                ids = Ids()
                defs, body = make(ids, lean, w, h, colours)
                write(writer, f"Trees/{theme}/{name}{suffix}", w, h, body, defs, "bottom")
    for theme, props in PROPS.items():
        for name, w, h, make in props:
            ids = Ids()
            result = make(ids)
            defs, body = result if isinstance(result, tuple) else ("", result)
            write(writer, f"Props/{theme}/{name}", w, h, body, defs, "bottom")
    for frame in (0, 1):
        w, h, body = bird(frame)
        write(writer, f"Props/Bird/{frame}", w, h, body)
