"""Level backgrounds of the four themes: sky, sun, far and near hills, ground strip, clouds.

Backgrounds/<Theme>/Sky        128 x 720   vertical sky gradient; stretch it over the view
Backgrounds/<Theme>/Sun        192 x 192   sun with its glow
Backgrounds/<Theme>/HillsFar   2048 x 384  far parallax layer, tiles left to right
Backgrounds/<Theme>/HillsNear  2048 x 384  near parallax layer, tiles left to right
Backgrounds/<Theme>/Ground     512 x 192   ground strip, tiles left to right; the walking
                                            surface is 32 px below the top edge
Backgrounds/<Theme>/Cloud0..2  clouds of three sizes
Background art has softer outlines than the things one shoots, so they stand out from it.
"""

import math
import random

from svg import (Ids, circle, clipped, ellipse, fmt, group, line_path, linear_gradient, path,
                 polygon_d, radial_gradient, rect, shade_hex, smooth_d)
from themes import THEMES

HILL_W, HILL_H = 2048, 384
GROUND_W, GROUND_H = 512, 192
SURFACE_Y = 32


def periodic(width, terms, phase_seed):
    """A function of x, periodic over width: a sum of sines with whole numbers of waves."""
    rnd = random.Random(phase_seed)
    waves = [(k, a, rnd.uniform(0, 2 * math.pi)) for k, a in terms]

    def f(x):
        return sum(a * math.sin(2 * math.pi * k * x / width + p) for k, a, p in waves)
    return f


def skyline_d(width, height, f, base, step=16, bottom_pad=2):
    pts = [(x, base - f(x)) for x in range(0, width + 1, step)]
    d = f"M{fmt(-2)} {fmt(height + bottom_pad)} L{fmt(-2)} {fmt(pts[0][1])}"
    sm = smooth_d(pts, closed=False)
    d += " " + sm[sm.index("C"):] if "C" in sm else ""
    d += f" L{fmt(width + 2)} {fmt(pts[-1][1])} L{fmt(width + 2)} {fmt(height + bottom_pad)} Z"
    return d


def soft_stroke(colour, width=1.6):
    return (f'stroke="{colour}" stroke-width="{fmt(width)}" stroke-linejoin="round" '
            f'stroke-linecap="round"')


def wrapped(x, width, margin, draw):
    """Draws at x and, near an edge, again one period away, so the layer tiles."""
    out = draw(x)
    if x < margin:
        out += draw(x + width)
    if x > width - margin:
        out += draw(x - width)
    return out


def sky(writer, name, t):
    ids = Ids()
    top, mid, low = t["sky"]
    fill, d = linear_gradient(ids, [(0, top, None), (0.55, mid, None), (1, low, None)])
    writer.write(f"Backgrounds/{name}/Sky", 128, 720, rect(0, 0, 128, 720, fill, outline=False),
                 d, module="backgrounds")


def sun(writer, name, t):
    ids = Ids()
    glow, d = radial_gradient(ids, [(0, t["sun"], 0.75), (0.45, t["sun"], 0.3),
                                    (1, t["sun"], 0)])
    body = (circle(96, 96, 96, glow, outline=False)
            + circle(96, 96, 34, t["sun"], outline=False)
            + circle(96, 96, 28, shade_hex(t["sun"], 0.5), outline=False))
    writer.write(f"Backgrounds/{name}/Sun", 192, 192, body, d, module="backgrounds")


def hills_far(writer, name, t):
    ids = Ids()
    rim = soft_stroke(t["far_rim"], 2)
    if name == "Desert":
        # Table mountains: flat tops, steep sides.
        raw = periodic(HILL_W, [(2, 60), (5, 40), (9, 18)], 11)

        def f(x):
            v = raw(x)
            return 150 + (max(-40, min(60, v * 1.8)) if v > -10 else v * 0.4 - 30)
    elif name == "Winter":
        raw = periodic(HILL_W, [(3, 50), (7, 34), (13, 14)], 21)

        def f(x):
            # Sharpened crests for mountains.
            return 170 + raw(x) + 28 * abs(math.sin(math.pi * 11 * x / HILL_W))
    elif name == "Tropics":
        raw = periodic(HILL_W, [(2, 70), (4, 38), (11, 10)], 31)

        def f(x):
            # Islands rising from the sea: below the water line they flatten out.
            return max(60, 110 + raw(x) * 1.3)
    else:
        f = periodic(HILL_W, [(2, 40), (5, 26), (11, 9)], 41)
        base_f = f

        def f(x):
            return 150 + base_f(x)
    d = skyline_d(HILL_W, HILL_H, f, HILL_H, step=16)
    body = path(d, t["far"], outline=False, extra=rim)
    defs = ""
    if name == "Winter":
        # Snow on the upper slopes.
        cap = periodic(HILL_W, [(17, 8), (29, 5)], 22)
        snow_line = skyline_d(HILL_W, HILL_H, lambda x: 178 + cap(x), HILL_H, step=16)
        c, clipped_body = clipped(ids, d, [
            rect(-4, -4, HILL_W + 8, HILL_H + 8, t["far_light"], outline=False),
            path(snow_line, t["far"], outline=False)])
        defs += c
        body += clipped_body + path(d, "none", outline=False, extra=rim)
    elif name == "Tropics":
        sea_top = HILL_H - 58
        body = (path(d, t["far"], outline=False, extra=rim)
                + rect(-2, sea_top, HILL_W + 4, 62, "#3f9fb3", outline=False))
        for i in range(0, HILL_W, 64):
            body += line_path(f"M{i + 8} {sea_top + 14} L{i + 34} {sea_top + 14}",
                              colour="#7ccad2", width=2, opacity=0.7)
            body += line_path(f"M{i + 40} {sea_top + 34} L{i + 58} {sea_top + 34}",
                              colour="#7ccad2", width=2, opacity=0.5)
    else:
        lf = periodic(HILL_W, [(2, 40), (5, 26), (11, 9)], 41) if name == "Autumn" else None
        c, clipped_body = clipped(ids, d, [
            path(skyline_d(HILL_W, HILL_H, lambda x: f(x) - 10, HILL_H, step=16),
                 t["far_light"], outline=False),
            path(skyline_d(HILL_W, HILL_H, lambda x: f(x) - 16, HILL_H, step=16),
                 t["far"], outline=False)])
        defs += c
        body += clipped_body + path(d, "none", outline=False, extra=rim)
        del lf
    writer.write(f"Backgrounds/{name}/HillsFar", HILL_W, HILL_H, body, defs,
                 module="backgrounds")


def round_tree(x, base, h, colour, trunk, rim):
    r = h * 0.32
    out = rect(x - 2.5, base - h * 0.45, 5, h * 0.45 + 4, trunk, outline=False, extra=rim)
    out += circle(x, base - h * 0.62, r, colour, outline=False, extra=rim)
    out += circle(x - r * 0.5, base - h * 0.5, r * 0.7, colour, outline=False, extra=rim)
    out += circle(x + r * 0.55, base - h * 0.52, r * 0.66, colour, outline=False, extra=rim)
    out += circle(x - r * 0.25, base - h * 0.7, r * 0.45, shade_hex(colour, 0.22),
                  outline=False)
    return out


def pine(x, base, h, colour, snow, rim):
    w = h * 0.42
    out = rect(x - 2, base - h * 0.15, 4, h * 0.15 + 4, "#4d3a2e", outline=False, extra=rim)
    for i in range(3):
        y0 = base - h * (0.12 + 0.28 * i)
        ww = w * (1 - 0.25 * i)
        tri = [(x - ww / 2, y0), (x, y0 - h * 0.45), (x + ww / 2, y0)]
        out += path(polygon_d(tri), colour, outline=False, extra=rim)
        if snow:
            out += path(polygon_d([(x - ww * 0.22, y0 - h * 0.28), (x, y0 - h * 0.45),
                                   (x + ww * 0.22, y0 - h * 0.28)]), snow, outline=False)
    return out


def palm(x, base, h, lean, colour, trunk, rim):
    top = (x + lean, base - h)
    out = path(f"M{fmt(x - 3)} {fmt(base + 4)} Q{fmt(x + lean * 0.2)} {fmt(base - h * 0.5)} "
               f"{fmt(top[0] - 1.5)} {fmt(top[1])} L{fmt(top[0] + 1.5)} {fmt(top[1])} "
               f"Q{fmt(x + lean * 0.2 + 5)} {fmt(base - h * 0.5)} {fmt(x + 3)} {fmt(base + 4)} Z",
               trunk, outline=False, extra=rim)
    for ang in (-160, -120, -60, -20, 20, 160):
        a = math.radians(ang)
        ex, ey = top[0] + math.cos(a) * h * 0.42, top[1] + math.sin(a) * h * 0.3 + h * 0.12
        mx, my = top[0] + math.cos(a) * h * 0.2, top[1] - h * 0.1
        out += path(f"M{fmt(top[0])} {fmt(top[1])} Q{fmt(mx)} {fmt(my - 6)} {fmt(ex)} {fmt(ey)} "
                    f"Q{fmt(mx)} {fmt(my + 4)} {fmt(top[0])} {fmt(top[1] + 3)} Z", colour,
                    outline=False, extra=rim)
    return out


def hills_near(writer, name, t):
    ids = Ids()
    rim = soft_stroke(t["near_rim"], 2)
    if name == "Desert":
        g = periodic(HILL_W, [(3, 34), (6, 16), (13, 5)], 12)
    elif name == "Winter":
        g = periodic(HILL_W, [(3, 36), (5, 20), (12, 6)], 23)
    elif name == "Tropics":
        g = periodic(HILL_W, [(2, 44), (5, 24), (12, 7)], 33)
    else:
        g = periodic(HILL_W, [(3, 38), (7, 18), (14, 6)], 43)

    def f(x):
        return 160 + g(x)
    d = skyline_d(HILL_W, HILL_H, f, HILL_H, step=16)
    rnd = random.Random(sum(map(ord, name)) + 7)
    decorations = ""
    foliage = t["foliage"]
    if name in ("Autumn", "Winter", "Tropics"):
        x = 10.0
        while x < HILL_W:
            x += rnd.uniform(26, 90)
            if x >= HILL_W:
                break
            base = HILL_H - f(x) + 10
            h = rnd.uniform(48, 86)
            colour = rnd.choice(foliage)
            is_palm = rnd.random() < 0.5
            lean = rnd.uniform(-14, 14)

            def draw(px, base=base, h=h, colour=colour, is_palm=is_palm, lean=lean):
                if name == "Autumn":
                    return round_tree(px, base, h, colour, t["trunk"], rim)
                if name == "Winter":
                    return pine(px, base, h * 1.2, colour, "#f4f8fb", rim)
                if is_palm:
                    return palm(px, base, h * 1.3, lean, colour, t["trunk"], rim)
                return round_tree(px, base, h * 0.8, colour, t["trunk"], rim)
            decorations += wrapped(x, HILL_W, 60, draw)
    else:
        for i in range(9):
            x = 110 + i * 227 + rnd.uniform(-40, 40)
            base = HILL_H - f(x) + 12
            w, h = rnd.uniform(40, 80), rnd.uniform(26, 52)

            def rock(px, base=base, w=w, h=h):
                pts = [(px - w / 2, base), (px - w * 0.38, base - h * 0.7), (px - w * 0.1, base - h),
                       (px + w * 0.25, base - h * 0.9), (px + w / 2, base - h * 0.3), (px + w / 2, base)]
                return path(smooth_d(pts, tension=0.4), t["stone"], outline=False, extra=rim)
            decorations += wrapped(x, HILL_W, 60, rock)
    c, band = clipped(ids, d, [path(skyline_d(HILL_W, HILL_H, lambda x: f(x) - 12, HILL_H),
                                    t["near"], outline=False)])
    body = (decorations + path(d, t["near_light"], outline=False) + band
            + path(d, "none", outline=False, extra=rim))
    writer.write(f"Backgrounds/{name}/HillsNear", HILL_W, HILL_H, body, c, module="backgrounds")


def ground(writer, name, t):
    ids = Ids()
    rnd = random.Random(len(name) * 97 + 5)
    W, H, S = GROUND_W, GROUND_H, SURFACE_Y
    outline = soft_stroke(shade_hex(t["soil_dark"], -0.3), 1.6)
    body = ""
    # Grass (or snow, or sand) along the top, with a lip and tufts.
    top = periodic(W, [(4, 2.0), (9, 1.2)], 3)
    lip = periodic(W, [(6, 4.0), (13, 2.5)], 4)
    surface = skyline_d(W, H, lambda x: H - S - top(x), H)
    under = skyline_d(W, H, lambda x: H - S - 16 - lip(x), H)
    grass_band = (path(surface, t["grass"], outline=False)
                  + path(under, t["soil"], outline=False))
    body += grass_band
    # Layers in the soil, periodic so the strip tiles.
    for depth, colour in ((70, t["soil_light"]), (118, t["soil_dark"]), (160, t["soil_dark"])):
        f = periodic(W, [(2, 6), (5, 3)], depth)
        d = skyline_d(W, H, lambda x, f=f, depth=depth: -depth - f(x) + H, H, step=16)
        body += path(d, colour, outline=False, opacity=0.55 if colour == t["soil_light"] else 0.7)
    # Specks of grit all through the soil, kept off the tile edges.
    for _ in range(70):
        x = rnd.uniform(4, W - 4)
        y = rnd.uniform(S + 20, H - 4)
        r = rnd.uniform(1.2, 2.6)
        colour = t["soil_dark"] if rnd.random() < 0.6 else t["soil_light"]
        body += ellipse(x, y, r * 1.4, r, colour, outline=False, opacity=0.8)
    # Roots under the turf.
    if name in ("Autumn", "Tropics"):
        for i in range(7):
            x = 30 + i * 70 + rnd.uniform(-10, 10)
            body += line_path(f"M{fmt(x)} {S + 14} q{fmt(rnd.uniform(-8, 8))} 10 {fmt(rnd.uniform(-14, 14))} "
                              f"{fmt(rnd.uniform(16, 26))}", t["soil_dark"], 1.6, 0.8)
    # Stones, kept off the tile edges.
    for _ in range(18):
        r = rnd.uniform(3, 9)
        x = rnd.uniform(r + 3, W - r - 3)
        y = rnd.uniform(S + 26, H - r - 2)
        body += ellipse(x, y, r * 1.3, r * 0.85, t["stone"], outline=False, extra=outline)
        body += ellipse(x - r * 0.35, y - r * 0.3, r * 0.5, r * 0.3,
                        shade_hex(t["stone"], 0.3), outline=False)
    body += path(skyline_d(W, H, lambda x: H - S - 16 - lip(x), H), "none", outline=False,
                 extra=soft_stroke(t["grass_dark"], 2.2))
    body += path(skyline_d(W, H, lambda x: H - S - top(x) - 0.0, H), "none", outline=False,
                 extra=soft_stroke(shade_hex(t["grass_dark"], -0.25), 2.0))
    body += path(skyline_d(W, H, lambda x: H - S - top(x) - 4, H), "none", outline=False,
                 extra=soft_stroke(t["grass_light"], 2.4))
    if name != "Winter":
        tufts = ""
        for i in range(24):
            x = 8 + i * (W - 16) / 24 + rnd.uniform(-4, 4)
            y = S + top(x)
            h = rnd.uniform(5, 10)
            colour = t["grass_dark"] if i % 2 else t["grass_light"]
            tufts += path(polygon_d([(x - 4, y + 1), (x - 2, y - h), (x, y), (x + 1.5, y - h * 0.8),
                                     (x + 4, y + 1)]), colour, outline=False)
        body += tufts
    else:
        for i in range(10):
            x = 25 + i * 48 + rnd.uniform(-6, 6)
            body += ellipse(x, S + top(x) + 8, 9, 2.2, "#dfe8f0", outline=False)
    writer.write(f"Backgrounds/{name}/Ground", W, H, body, "", module="backgrounds")
    del ids


CLOUDS = [
    # (width, height, circles as (x, y, r) on the canvas)
    (256, 128, [(62, 84, 30), (100, 62, 40), (146, 56, 44), (190, 78, 32), (128, 90, 30),
                (88, 94, 24), (170, 96, 22)]),
    (384, 160, [(70, 112, 34), (118, 82, 48), (176, 62, 56), (236, 74, 50), (292, 100, 38),
                (150, 118, 30), (220, 120, 30), (322, 120, 22)]),
    (160, 80, [(42, 52, 20), (70, 36, 26), (102, 38, 24), (126, 54, 18), (80, 58, 18)]),
]


def cloud(writer, name, t, index):
    ids = Ids()
    w, h, circles = CLOUDS[index]
    union = "".join(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}"/>'
                    for x, y, r in circles)
    cid = ids.next("clip")
    defs = f'<clipPath id="{cid}">{union}</clipPath>'
    rim = "".join(circle(x, y, r + 1.6, t["cloud_rim"], outline=False)
                  for x, y, r in circles)
    shade = "".join(circle(x, y, r, t["cloud_shade"], outline=False)
                    for x, y, r in circles)
    light = "".join(circle(x - r * 0.08, y - r * 0.18, r * 0.9, t["cloud"],
                           outline=False) for x, y, r in circles)
    body = rim + shade + group(light, clip=cid)
    writer.write(f"Backgrounds/{name}/Cloud{index}", w, h, body, defs, module="backgrounds")


def draw(writer):
    for name, t in THEMES.items():
        sky(writer, name, t)
        sun(writer, name, t)
        hills_far(writer, name, t)
        hills_near(writer, name, t)
        ground(writer, name, t)
        for i in range(len(CLOUDS)):
            cloud(writer, name, t, i)
