"""Turning a drawing into its wreck: charred paint, a broken outline, rubble and scorch marks."""

import random
import re

from svg import circle, ellipse, fmt, path, polygon_d, shade_hex, smooth_d

SOOT = "#2e2926"


def _hex(c):
    return [int(c[i:i + 2], 16) for i in (1, 3, 5)]


def charred(text, amount=0.55, keep=("#2b2b2b",)):
    """Every colour pulled towards soot: burnt paint, still recognisable."""
    def swap(m):
        c = m.group(0).lower()
        if c in keep:
            return c
        r, g, b = _hex(c)
        sr, sg, sb = _hex(SOOT)
        grey = (r + g + b) / 3
        # Burnt paint loses colour as well as light.
        r, g, b = (x + (grey - x) * 0.45 for x in (r, g, b))
        return "#" + "".join(f"{int(round(x + (s - x) * amount)):02x}"
                             for x, s in zip((r, g, b), (sr, sg, sb)))
    return re.sub(r"#[0-9a-fA-F]{6}\b", swap, text)


def jagged_edge(x0, x1, y_low, y_high, seed, teeth=9):
    """The points of a broken, uneven edge between y_high and y_low, beyond both ends."""
    rnd = random.Random(seed)
    pts = [(x0 - 50, rnd.uniform(y_high, y_low))]
    for i in range(teeth + 1):
        x = x0 + (x1 - x0) * i / teeth
        pts.append((x + rnd.uniform(-4, 4), rnd.uniform(y_high, y_low)))
    pts.append((x1 + 50, rnd.uniform(y_high, y_low)))
    return pts


def jagged_top(x0, x1, y_low, y_high, seed, teeth=9, bottom=2000):
    """A clip outline keeping what is below a broken, uneven edge between y_high and y_low."""
    pts = jagged_edge(x0, x1, y_low, y_high, seed, teeth)
    return polygon_d([(pts[0][0], bottom)] + pts + [(pts[-1][0], bottom)])


def whitened(text):
    """The drawing with every paint white: a mask of its shape."""
    text = re.sub(r"#[0-9a-fA-F]{6}\b", "#ffffff", text)
    return re.sub(r'(fill|stroke)-opacity="[0-9.]+"', r'\1-opacity="1"', text)


def rubble(x0, x1, y, colours, seed, count=14, size=(4, 11)):
    """A heap of broken stones along the ground line."""
    rnd = random.Random(seed)
    out = ""
    for i in range(count):
        x = rnd.uniform(x0, x1)
        r = rnd.uniform(*size)
        c = rnd.choice(colours)
        pts = [(x - r, y), (x - r * 0.7, y - r * rnd.uniform(0.5, 0.9)),
               (x + r * 0.1, y - r * rnd.uniform(0.8, 1.1)), (x + r * 0.8, y - r * rnd.uniform(0.4, 0.8)),
               (x + r, y)]
        out += path(polygon_d(pts), c, width=1.3)
    return out


def scorch(points, seed, opacity=0.55):
    """Soot blotches at the given (x, y, r)."""
    rnd = random.Random(seed)
    out = ""
    for x, y, r in points:
        pts = []
        n = 9
        for i in range(n):
            import math
            a = 2 * math.pi * i / n
            rr = r * rnd.uniform(0.65, 1.1)
            pts.append((x + math.cos(a) * rr, y + math.sin(a) * rr * 0.8))
        out += path(smooth_d(pts, tension=0.8), SOOT, outline=False, opacity=opacity)
    return out


def holes(points):
    """Shell holes: dark with a pale torn rim."""
    out = ""
    for x, y, r in points:
        out += ellipse(x, y, r * 1.25, r, shade_hex("#8a8580", 0.1), outline=False, opacity=0.8)
        out += ellipse(x, y, r, r * 0.8, "#1f1c1a", width=1.2)
    return out


def beam(x0, y0, x1, y1, colour="#4a3a2c", width=3.0):
    from svg import line_path
    d = f"M{fmt(x0)} {fmt(y0)} L{fmt(x1)} {fmt(y1)}"
    return line_path(d, "#2b2b2b", width + 2.6, 0.8) + line_path(d, colour, width, 1)


def smoke_wisp(x, y, seed, ceiling=0):
    """Four puffs rising from (x, y), squeezed so the top one stays under `ceiling` + 2 px."""
    rnd = random.Random(seed)
    k = max(0.3, min(1.0, (y - ceiling - 2) / (3 * 8 + 4 + 3 * 2.2)))
    out = ""
    for i in range(4):
        out += circle(x + rnd.uniform(-3, 3) + i * 2, y - i * 8 * k, (4 + i * 2.2) * k,
                      "#6b6662", outline=False, opacity=0.45 - i * 0.09)
    return out


def flames(points):
    """Small licks of fire: (x, y, size)."""
    out = ""
    for x, y, s in points:
        out += path(f"M{fmt(x - s)} {fmt(y)} Q{fmt(x - s * 0.9)} {fmt(y - s * 1.4)} {fmt(x)} "
                    f"{fmt(y - s * 2.4)} Q{fmt(x + s * 0.9)} {fmt(y - s * 1.4)} {fmt(x + s)} {fmt(y)} Z",
                    "#f08a24", width=1.2)
        out += path(f"M{fmt(x - s * 0.5)} {fmt(y)} Q{fmt(x - s * 0.4)} {fmt(y - s * 0.9)} {fmt(x)} "
                    f"{fmt(y - s * 1.5)} Q{fmt(x + s * 0.4)} {fmt(y - s * 0.9)} {fmt(x + s * 0.5)} "
                    f"{fmt(y)} Z", "#ffd35a", outline=False)
    return out
