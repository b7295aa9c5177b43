"""Level backgrounds of the four themes: sky, sun, far and near hills, ground strip, clouds.

Backgrounds/<Theme>/Sky        128 x 720   vertical sky gradient; stretch it over the view
Backgrounds/<Theme>/Sun        192 x 192   sun with its glow
Backgrounds/<Theme>/HillsFar   2048 x 384  far parallax layer, tiles left to right
Backgrounds/<Theme>/HillsNear  2048 x 384  near parallax layer, tiles left to right
Backgrounds/<Theme>/Ground     512 x 192   ground strip, tiles left to right; the walking
                                            surface is 32 px below the top edge
Backgrounds/<Theme>/Cloud0..2  clouds of three sizes
Backgrounds/<Theme>/Soil       512 x 192   the earth under the ground strip; tiles both ways
Backgrounds/<Theme>/HillsFarFill, HillsNearFill
                               256 x 256   the land under each hills layer, seen when the
                                            camera is high; tiles both ways
Backgrounds/FinishFlag         96 x 192    the finish line's flag, foot on the bottom edge
Background art has softer outlines than the things one shoots, so they stand out from it.
"""

import math
import random

from svg import (Ids, circle, clipped, ellipse, fmt, group, line_path, linear_gradient, mix_hex,
                 path, polygon_d, radial_gradient, rect, shade_hex, smooth_d)
from themes import THEMES

HILL_W, HILL_H = 2048, 384
# The bottom rows of a hills layer are its land's one colour (land_fill goes on from there):
# fields and patches stop this far above the bottom edge.
FOOT = 28
TROPICS_SEA = "#3f9fb3"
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
    stops = t.get("sky_stops", [(0, top), (0.55, mid), (1, low)])
    fill, d = linear_gradient(ids, [(o, c, None) for o, c in stops])
    writer.write(f"Backgrounds/{name}/Sky", 128, 720, rect(0, 0, 128, 720, fill, outline=False),
                 d, module="backgrounds", edges="all")


def sun(writer, name, t):
    ids = Ids()
    glow, d = radial_gradient(ids, [(0, t["sun"], t.get("sun_glow", 0.75)),
                                    (0.45, t["sun"], t.get("sun_halo", 0.3)), (1, t["sun"], 0)])
    core = t.get("sun_core", shade_hex(t["sun"], 0.5))
    body = (circle(96, 96, 96, glow, outline=False)
            + circle(96, 96, 34, t["sun"], outline=False)
            + circle(96, 96, 28, core, outline=False))
    # Behind an overcast sky the sun is a pale disc.
    body = group(body, opacity=t.get("sun_opacity"))
    writer.write(f"Backgrounds/{name}/Sun", 192, 192, body, d, module="backgrounds")


def haze(ids, t, d, top):
    """The air between the player and the far hills: a veil of the era's haze over them,
    thickest at their foot. Returns (defs, body)."""
    if "haze" not in t:
        return "", ""
    colour, strength = t["haze"]
    fill, g = linear_gradient(ids, [(0, colour, 0), (1, colour, strength)], 0, top, 0, HILL_H,
                              units="userSpaceOnUse")
    c, veil = clipped(ids, d, [rect(-4, top, HILL_W + 8, HILL_H - top + 4, fill, outline=False)])
    return g + c, veil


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
    elif name == "Plants":
        raw = periodic(HILL_W, [(2, 30), (4, 22), (9, 7)], 51)

        def f(x):
            # Low, rounded downs.
            return 140 + raw(x)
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
                + rect(-2, sea_top, HILL_W + 4, 62, TROPICS_SEA, outline=False))
        for i in range(0, HILL_W, 64):
            body += line_path(f"M{i + 8} {sea_top + 14} L{i + 34} {sea_top + 14}",
                              colour="#7ccad2", width=2, opacity=0.7)
            body += line_path(f"M{i + 40} {sea_top + 34} L{i + 58} {sea_top + 34}",
                              colour="#7ccad2", width=2, opacity=0.5)
    elif name == "Plants":
        # A patchwork of fields over the downs, paler with the distance.
        rnd = random.Random(52)
        patches = []
        x = 0.0
        while x < HILL_W:
            w = rnd.uniform(70, 160)
            top = HILL_H - f(x + w / 2) + rnd.uniform(6, 30)
            h = rnd.uniform(26, 60)
            colour = rnd.choice([t["far_light"], shade_hex(t["far"], 0.12), t["far"]])
            skew = rnd.uniform(-14, 14)
            h = min(h, HILL_H - FOOT - top - abs(skew))
            patches.append(path(smooth_d([(x, top + skew), (x + w, top - skew),
                                          (x + w, top - skew + h), (x, top + skew + h)],
                                         tension=0.3),
                                colour, outline=False, opacity=0.45))
            x += w
        c, clipped_body = clipped(ids, d, patches)
        defs += c
        body += clipped_body + path(d, "none", outline=False, extra=rim)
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
    hd, hb = haze(ids, t, d, HILL_H - 260)
    defs += hd
    body += hb
    writer.write(f"Backgrounds/{name}/HillsFar", HILL_W, HILL_H, body, defs,
                 module="backgrounds", edges="all")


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
    elif name == "Plants":
        g = periodic(HILL_W, [(2, 30), (4, 16), (11, 5)], 53)
    else:
        g = periodic(HILL_W, [(3, 38), (7, 18), (14, 6)], 43)

    def f(x):
        return 160 + g(x)
    d = skyline_d(HILL_W, HILL_H, f, HILL_H, step=16)
    rnd = random.Random(sum(map(ord, name)) + 7)
    decorations = ""
    foliage = t["foliage"]
    if name == "Plants":
        decorations = plants_near_decorations(t, f, rim, rnd)
    elif name in ("Autumn", "Winter", "Tropics"):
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
    inside = [path(skyline_d(HILL_W, HILL_H, lambda x: f(x) - 12, HILL_H), t["near"],
                   outline=False)]
    if name == "Plants":
        inside += crop_fields(t, f)
    c, band = clipped(ids, d, inside)
    body = (decorations + path(d, t["near_light"], outline=False) + band
            + path(d, "none", outline=False, extra=rim))
    writer.write(f"Backgrounds/{name}/HillsNear", HILL_W, HILL_H, body, c, module="backgrounds",
                 edges="all")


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
    if name == "Plants":
        for i in range(40):
            x = 6 + i * (W - 12) / 40 + rnd.uniform(-3, 3)
            y = S + top(x) + rnd.uniform(3, 12)
            body += circle(x, y, rnd.uniform(1.4, 2.4), rnd.choice(t["flowers"]), outline=False)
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
    writer.write(f"Backgrounds/{name}/Ground", W, H, body, "", module="backgrounds",
                 edges="all")
    del ids


def plants_near_decorations(t, f, rim, rnd):
    """Poplars and hedgerow bushes standing on the crest of the near downs."""
    out = ""
    x = 10.0
    while x < HILL_W:
        x += rnd.uniform(40, 130)
        if x >= HILL_W:
            break
        base = HILL_H - f(x) + 10
        colour = rnd.choice(t["foliage"])
        if rnd.random() < 0.45:
            h = rnd.uniform(70, 110)

            def draw(px, base=base, h=h, colour=colour):
                # A poplar: a tall narrow crown on a short trunk.
                trunk = rect(px - 2, base - h * 0.2, 4, h * 0.2 + 4, t["trunk"], outline=False,
                             extra=rim)
                crown = ellipse(px, base - h * 0.58, h * 0.13, h * 0.42, colour, outline=False,
                                extra=rim)
                light = ellipse(px - h * 0.04, base - h * 0.66, h * 0.06, h * 0.26,
                                shade_hex(colour, 0.2), outline=False)
                return trunk + crown + light
        else:
            h = rnd.uniform(40, 64)

            def draw(px, base=base, h=h, colour=colour):
                return round_tree(px, base, h, colour, t["trunk"], rim)
        out += wrapped(x, HILL_W, 60, draw)
    return out


def crop_fields(t, f):
    """Fields of crops in rows over the near downs, each its own colour, and a sunflower patch."""
    rnd = random.Random(54)
    out = []
    x = 0.0
    while x < HILL_W:
        w = rnd.uniform(150, 320)
        colour = rnd.choice(t["crops"] + [t["near"], t["near_light"]])
        top = HILL_H - f(x + w / 2) + rnd.uniform(20, 34)
        foot = HILL_H - FOOT
        pts = [(x, HILL_H - f(x) + 22), (x + w, HILL_H - f(x + w) + 22), (x + w, foot),
               (x, foot)]
        out.append(path(polygon_d(pts), colour, outline=False, opacity=0.9))
        # The rows: darker lines along the slope.
        for k in range(1, 9):
            y0 = HILL_H - f(x) + 22 + k * 18
            y1 = HILL_H - f(x + w) + 22 + k * 18
            if max(y0, y1) > foot - 4:
                break
            out.append(line_path(f"M{fmt(x)} {fmt(y0)} L{fmt(x + w)} {fmt(y1)}",
                                 shade_hex(colour, -0.18), 2.2, 0.7))
        if colour == t["crops"][0] and w > 200:
            for k in range(24):
                fx = x + 20 + (k % 12) * (w - 40) / 12
                fy = top + 8 + (k // 12) * 14 + rnd.uniform(-2, 2)
                out.append(circle(fx, fy, 4, "#f4c430", outline=False)
                           + circle(fx, fy, 1.8, "#6b4423", outline=False))
        # A hedge between two fields.
        out.append(line_path(f"M{fmt(x + w)} {fmt(HILL_H - f(x + w) + 18)} L{fmt(x + w)} {foot}",
                             t["near_rim"], 5, 0.9))
        x += w
    return out


def tile_wrapped(x, y, w, h, margin, draw):
    """Draws at (x, y) and again a period away near each edge, so a tile repeats both ways."""
    xs = [x] + ([x + w] if x < margin else []) + ([x - w] if x > w - margin else [])
    ys = [y] + ([y + h] if y < margin else []) + ([y - h] if y > h - margin else [])
    return "".join(draw(px, py) for px in xs for py in ys)


def soil(writer, name, t):
    """The earth under the ground strip: layers and grit that repeat in both directions."""
    W, H = GROUND_W, GROUND_H
    rnd = random.Random(len(name) * 31 + 9)
    body = rect(-2, -2, W + 4, H + 4, t["soil"], outline=False)
    for depth, colour, opacity in ((40, t["soil_light"], 0.5), (96, t["soil_dark"], 0.6),
                                   (150, t["soil_dark"], 0.45)):
        f = periodic(W, [(2, 6), (5, 3)], depth)
        band = periodic(W, [(3, 4), (7, 2)], depth + 1)
        pts_top = [(x, depth + f(x)) for x in range(0, W + 1, 16)]
        pts_bottom = [(x, depth + 22 + band(x)) for x in range(W, -1, -16)]
        d = polygon_d([(-2, pts_top[0][1])] + pts_top + [(W + 2, pts_top[-1][1]),
                                                          (W + 2, pts_bottom[0][1])]
                      + pts_bottom + [(-2, pts_bottom[-1][1])])
        body += path(d, colour, outline=False, opacity=opacity)
    outline = soft_stroke(shade_hex(t["soil_dark"], -0.3), 1.6)
    for _ in range(80):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        r = rnd.uniform(1.2, 2.6)
        colour = t["soil_dark"] if rnd.random() < 0.6 else t["soil_light"]
        body += tile_wrapped(x, y, W, H, 4, lambda px, py, r=r, colour=colour:
                             ellipse(px, py, r * 1.4, r, colour, outline=False, opacity=0.8))
    for _ in range(14):
        r = rnd.uniform(3, 8)
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)

        def stone(px, py, r=r):
            return (ellipse(px, py, r * 1.3, r * 0.85, t["stone"], outline=False, extra=outline)
                    + ellipse(px - r * 0.35, py - r * 0.3, r * 0.5, r * 0.3,
                              shade_hex(t["stone"], 0.3), outline=False))
        body += tile_wrapped(x, y, W, H, 14, stone)
    writer.write(f"Backgrounds/{name}/Soil", W, H, body, "", module="backgrounds",
                 edges="all")


FILL = 256


def foot_colour(name, t, layer):
    """The colour a hills layer ends in along its bottom edge: its land (the sea under the
    tropical islands) under the era's haze, which is at its thickest there."""
    if layer == "Near":
        return t["near"]
    base = TROPICS_SEA if name == "Tropics" else t["far"]
    if "haze" not in t:
        return base
    colour, strength = t["haze"]
    return mix_hex(base, colour, strength)


def land_fill(writer, name, t, layer):
    """The land under a hills layer, seen below its bottom edge when the camera is high: the
    colour the hills end in, so they run on into it without a line; on the tropical sea, faint
    waves as on the sea under the islands."""
    base = foot_colour(name, t, layer)
    body = rect(-2, -2, FILL + 4, FILL + 4, base, outline=False)
    if name == "Tropics" and layer == "Far":
        wave = mix_hex("#7ccad2", t["haze"][0], t["haze"][1])
        for i in range(0, FILL, 64):
            for j in range(0, FILL, 32):
                body += line_path(f"M{i + 8 + (j % 64) // 2} {j + 14} l22 0", wave, 2, 0.6)
    writer.write(f"Backgrounds/{name}/Hills{layer}Fill", FILL, FILL, body, "", module="backgrounds",
                 edges="all")


def finish_flag(writer):
    """The finish line: a pole with a chequered flag."""
    w, h = 96, 192
    body = rect(13, 8, 6, h - 8, "#6b5a48", width=1.5)
    cols, rows, size = 5, 4, 14
    flag = ""
    for r in range(rows):
        for c in range(cols):
            colour = "#f4f4f0" if (r + c) % 2 == 0 else "#2b2b2b"
            flag += rect(19 + c * size, 12 + r * size, size, size, colour, outline=False)
    body += flag + rect(19, 12, cols * size, rows * size, "none", width=1.5)
    body += circle(16, 8, 5, "#d8a030", width=1.2)
    body += ellipse(16, h - 5, 12, 4, "#5a4a3a", width=1.2)
    writer.write("Backgrounds/FinishFlag", w, h, body, "", module="backgrounds",
                 edges="bottom")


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
    finish_flag(writer)
    for name, t in THEMES.items():
        sky(writer, name, t)
        sun(writer, name, t)
        hills_far(writer, name, t)
        hills_near(writer, name, t)
        ground(writer, name, t)
        soil(writer, name, t)
        land_fill(writer, name, t, "Far")
        land_fill(writer, name, t, "Near")
        for i in range(len(CLOUDS)):
            cloud(writer, name, t, i)
