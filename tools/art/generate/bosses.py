"""The four bosses, one per era, facing left, their guns apart so they can turn.

Bosses/ArmouredTrain/Locomotive, Wagon, Turret   era 1
Bosses/HeavyTank/Hull/0..1, Turret, HullGun      era 2
Bosses/FortressGun/Base, Barrel                  era 3
Bosses/Battleship/Hull, Turret, AAGun            era 4
Wrecks/Bosses/...                                each whole part burnt out
Where the turning parts go on their base is in Bosses/parts.json.
"""

from damage import (beam, charred, flames, holes, jagged_edge, jagged_top, rubble, scorch,
                    smoke_wisp, whitened)
from eras import ENEMY_RED, ERA
from svg import (Ids, banded, circle, clipped, ellipse, fmt, group, line_path, mixed_d, path,
                 polygon_d, rect, smooth_d)
from units import limb, mark, road_wheel, rivets, track_band


def write(writer, rel, w, h, body, defs="", edges=""):
    writer.write(rel, w, h, body, defs, module="bosses", edges=edges)


def px_offset(bw, bh, x, y):
    """A point on a base canvas as a metre offset from its centre (y up)."""
    return [round((x - bw / 2) / 64, 3), round((bh / 2 - y) / 64, 3)]


def train_wheels(xs, y, p, r=11):
    out = ""
    for x in xs:
        out += circle(x, y, r, "#3b3734", width=1.6)
        out += circle(x, y, r * 0.7, p["steel_shade"], width=1)
        out += circle(x, y, r * 0.22, "#c9c2b4", width=1)
    return out


def locomotive(ids, p):
    w, h = 400, 176
    g = h - 4
    defs, out = "", ""
    out += train_wheels([70, 120, 170, 250, 300, 350], g - 12, p)
    out += limb([(70, g - 12), (170, g - 12)], 3, "#6b6660")
    # Cow-catcher, boiler casing, armoured cab.
    out += path(polygon_d([(6, g - 6), (34, g - 30), (40, g - 6)]), p["steel_shade"])
    body = polygon_d([(24, g - 22), (30, 66), (250, 60), (262, 40), (376, 40), (392, 60),
                      (392, g - 22)])
    d, b = banded(ids, body, p["steel"], p["steel_shade"], p["steel_light"], shade_depth=10,
                  light_depth=4)
    defs += d
    out += b
    out += rect(60, 34, 26, 30, p["steel_shade"], rx=3)     # smoke stack, armoured
    out += rect(56, 30, 34, 8, "#3b3734", rx=2)
    out += rect(20, g - 26, 376, 8, "#3b3734", rx=2)
    out += rivets([(x, 72) for x in range(40, 250, 12)] + [(x, g - 30) for x in range(36, 390, 12)],
                  p)
    for x in (280, 330):
        out += rect(x, 62, 30, 12, "#1f1d1b", rx=2)           # vision slits
    out += mark(170, 100, 14)
    return w, h, defs, out


def wagon(ids, p):
    w, h = 384, 160
    g = h - 4
    defs, out = "", ""
    out += train_wheels([60, 110, 274, 324], g - 12, p)
    body = polygon_d([(12, g - 22), (20, 60), (364, 60), (372, g - 22)])
    d, b = banded(ids, body, p["steel"], p["steel_shade"], p["steel_light"], shade_depth=10,
                  light_depth=4)
    defs += d
    out += b
    out += rect(8, g - 26, 368, 8, "#3b3734", rx=2)
    for x in (40, 90, 280, 330):
        out += rect(x, 84, 16, 8, "#1f1d1b", rx=2)           # loopholes
    out += rivets([(x, 66) for x in range(28, 360, 12)], p)
    out += mark(192, 104, 12)
    # The turret ring in the middle of the roof.
    out += ellipse(192, 60, 46, 8, p["steel_shade"], width=1.6)
    return w, h, defs, out


def big_turret(ids, p, gun_len, body_w, body_h, twin=False):
    w = int(2 * (gun_len + 8))
    h = int(body_h * 2 + 8)
    cx, cy = w / 2, h / 2
    out = ""
    ys = (cy - 4, cy + 4) if twin else (cy,)
    for y in ys:
        out += limb([(cx - gun_len, y), (cx, y)], 5 if not twin else 4, "#4a4d49")
        out += rect(cx - gun_len - 5, y - 3.6, 8, 7.2, "#34362f", rx=1.5, width=1.2)
    shape = smooth_d([(cx - body_w * 0.5, cy + body_h * 0.45), (cx - body_w * 0.5, cy - body_h * 0.1),
                      (cx - body_w * 0.3, cy - body_h * 0.5), (cx + body_w * 0.45, cy - body_h * 0.5),
                      (cx + body_w * 0.55, cy), (cx + body_w * 0.52, cy + body_h * 0.45)],
                     tension=0.35)
    d, b = banded(ids, shape, p["steel"], p["steel_shade"], p["steel_light"], shade_depth=5,
                  light_depth=3)
    out += b
    out += mark(cx + body_w * 0.1, cy, min(8, body_h * 0.25))
    return w, h, d, out


def heavy_tank(ids, frame, p):
    w, h = 336, 136
    g = h - 2
    defs, out = "", ""
    track = smooth_d([(12, 80), (30, 62), (300, 62), (326, 82), (310, g - 2), (30, g - 2)],
                     tension=0.55)
    d, b = track_band(ids, track, frame, p, link=8)
    defs += d
    out += b
    for x in range(54, 300, 34):
        out += road_wheel(x, g - 22, 14, frame, p, 6)
    out += road_wheel(28, 84, 10, frame, p, 5) + road_wheel(310, 86, 10, frame, p, 5)
    hull = polygon_d([(6, 74), (54, 30), (282, 28), (330, 52), (328, 78), (10, 80)])
    d, b = banded(ids, hull, p["steel"], p["steel_shade"], p["steel_light"], shade_depth=8,
                  light_depth=4)
    defs += d
    out += b
    out += rect(8, 72, 322, 8, p["steel_shade"], rx=2)
    # Skirt plates over the upper run of the track, each bolted on: a land cruiser, not a tank
    # grown large.
    for i, x in enumerate(range(36, 300, 44)):
        plate = polygon_d([(x, 80), (x + 42, 80), (x + 40, 100), (x + 2, 100)])
        out += path(plate, p["steel"] if i % 2 else p["steel_light"], width=1.5)
        out += rivets([(x + 6, 84), (x + 36, 84), (x + 6, 96), (x + 36, 96)], p)
    # Raised engine deck with grilles and twin exhausts at the rear (right).
    out += path(polygon_d([(250, 30), (300, 32), (320, 50), (250, 50)]), p["steel_shade"])
    for x in range(258, 304, 8):
        out += line_path(f"M{x} 36 L{x + 4} 48", "#2a2a28", 1.6, 0.8)
    for x in (292, 310):
        out += rect(x, 18, 8, 16, "#3b3734", rx=2, width=1.3)
        out += rect(x - 1, 16, 10, 4, "#2a2826", rx=1, width=1.1)
    out += rect(90, 38, 50, 12, p["canvas"], rx=3)            # stowed tarpaulin
    out += line_path("M100 38 L100 50 M128 38 L128 50", "#2b2b2b", 1.1, 0.5)
    out += rivets([(x, 40) for x in range(150, 240, 14)], p)
    out += limb([(4, 72), (10, 64)], 3, "#3b3734")            # tow hook
    out += mark(210, 60, 11)
    return w, h, defs, out


def fortress_base(ids, p):
    w, h = 400, 224
    g = h - 2
    defs, out = "", ""
    # A stepped concrete casemate: a wide battered foundation, an upper block set back, and
    # buttresses between, with an armoured cupola for the rangefinder on top.
    found = polygon_d([(12, g), (26, 150), (374, 146), (388, g)])
    d, b = banded(ids, found, "#9a9ea1", "#7a7f83", "#b6babd", shade_depth=12, light_depth=4)
    defs += d
    out += b
    for x in range(40, 372, 22):
        out += line_path(f"M{x} 152 L{x - 3} {g}", "#7a7f83", 1.1, 0.55)
    upper = polygon_d([(34, 152), (48, 78), (80, 66), (340, 60), (362, 74), (370, 150)])
    d, b = banded(ids, upper, "#a3a7aa", "#7f8488", "#c0c4c7", shade_depth=14, light_depth=5)
    defs += d
    out += b
    for y in range(94, 150, 22):
        out += line_path(f"M{48 - (y - 94) * 0.2} {y} L{362 + (y - 94) * 0.1} {y}", "#7f8488",
                         1.2, 0.6)
    for x in (110, 236, 318):
        out += path(polygon_d([(x - 9, g), (x - 6, 96), (x + 6, 94), (x + 11, g)]), "#8f9396",
                    width=1.4)
    out += path(smooth_d([(250, 62), (262, 36), (300, 32), (316, 60)], closed=False,
                         tension=0.5) + " Z", "#6d7276")
    out += rect(266, 44, 34, 6, "#1f1f22", rx=2)
    # The embrasure the barrel comes out of, on the left.
    out += path(smooth_d([(120, 120), (150, 96), (200, 96), (212, 120), (180, 134), (132, 134)],
                         tension=0.6), "#1f1f22")
    out += path(smooth_d([(30, 70), (200, 48), (370, 58), (376, 66), (200, 58), (34, 80)],
                         tension=0.4), "#f4f7fa")
    out += path(mixed_d([("S", [(8, g), (60, g - 18), (120, g - 8), (220, g - 16), (320, g - 6),
                                (392, g - 8)]), ("L", [(392, g + 2), (8, g + 2)])]), "#eef3f7")
    out += rect(270, 104, 40, 34, "#5f6469", rx=4)        # armoured door
    out += rect(278, 112, 24, 6, "#1f1f22", rx=2)
    out += mark(330, 176, 12)
    return w, h, defs, out


def battleship_hull(ids, p):
    w, h = 800, 224
    wl = h - 40     # waterline
    defs, out = "", ""
    # The deck rises to a flared bow (left) and drops to a low stern; the side carries a
    # belt of armour and the plates' seams.
    hull = smooth_d([(14, wl - 62), (60, wl - 46), (200, wl - 40), (600, wl - 40),
                     (740, wl - 42), (786, wl - 50), (772, wl + 20), (70, wl + 20), (30, wl - 10)],
                    tension=0.35)
    d, b = banded(ids, hull, "#6e7a80", "#555f65", "#8a969c", shade_depth=10, light_depth=4)
    defs += d
    out += b
    out += path(f"M60 {wl - 12} L760 {wl - 12} L756 {wl - 2} L64 {wl - 2} Z", "#5d686e",
                width=1.2)                                  # armour belt
    for x in range(120, 740, 60):
        out += line_path(f"M{x} {wl - 38} L{x} {wl - 12}", "#4e585d", 1.1, 0.5)
    out += line_path(f"M40 {wl - 50} Q300 {wl - 36} 780 {wl - 46}", "#9aa6ab", 1.4, 0.7)
    out += circle(58, wl - 30, 6, "#3b4246", width=1.2)    # hawse pipe and anchor
    out += limb([(58, wl - 26), (58, wl - 14)], 2, "#2f3336", 1)
    out += path(f"M50 {wl} L775 {wl} L770 {wl + 20} L60 {wl + 20} Z", ENEMY_RED, width=1.4)
    # Superstructure: bridge tower, funnel, masts.
    sup = polygon_d([(300, wl - 40), (316, wl - 84), (360, wl - 90), (370, wl - 130),
                     (400, wl - 136), (412, wl - 96), (470, wl - 92), (490, wl - 40)])
    d, b = banded(ids, sup, "#7b878d", "#606b71", "#98a4aa", shade_depth=6, light_depth=3)
    defs += d
    out += b
    out += rect(500, wl - 110, 44, 72, "#5d666b", rx=6)
    out += rect(496, wl - 116, 52, 10, "#2f3336", rx=3)
    out += line_path(f"M388 {wl - 136} L388 {wl - 180}", "#2b2b2b", 3, 0.9)
    out += line_path(f"M372 {wl - 166} L404 {wl - 166}", "#2b2b2b", 2, 0.9)
    out += line_path(f"M640 {wl - 40} L640 {wl - 120}", "#2b2b2b", 2.4, 0.9)
    for x in range(330, 470, 22):
        out += rect(x, wl - 80, 12, 6, "#2a3034", rx=1, outline=False)
    for x in range(70, 740, 26):
        out += circle(x, wl - 24, 2.4, "#2a3034", outline=False)
    # Turret barbettes where the turrets sit.
    for x in (170, 250, 600):
        out += ellipse(x, wl - 42, 34, 8, "#555f65", width=1.4)
    out += mark(700, wl - 22, 10)
    # Bow wave.
    out += path(f"M6 {wl + 4} Q24 {wl - 8} 48 {wl + 2} Q28 {wl + 10} 6 {wl + 14} Z", "#eaf6f8",
                opacity=0.9, width=1.2)
    return w, h, defs, out


def draw(writer):
    parts = {}
    e1, e2, e3, e4 = (ERA[e] for e in ("E1", "E2", "E3", "E4"))
    wrecks = []

    ids = Ids()
    lw, lh, d, b = locomotive(ids, e1)
    write(writer, "Bosses/ArmouredTrain/Locomotive", lw, lh, b, d, "bottom")
    wrecks.append(("ArmouredTrain/Locomotive", lw, lh, d, b))
    ids = Ids()
    ww, wh, d, b = wagon(ids, e1)
    write(writer, "Bosses/ArmouredTrain/Wagon", ww, wh, b, d, "bottom")
    wrecks.append(("ArmouredTrain/Wagon", ww, wh, d, b))
    ids = Ids()
    tw, th, d, b = big_turret(ids, e1, 64, 80, 40)
    write(writer, "Bosses/ArmouredTrain/Turret", tw, th, b, d)
    parts["Bosses/ArmouredTrain/Wagon"] = {"base": "Bosses/ArmouredTrain/Wagon", "parts": [
        {"sprite": "Bosses/ArmouredTrain/Turret", "offset": px_offset(ww, wh, 192, 50),
         "order": -1}]}

    for frame in (0, 1):
        ids = Ids()
        hw, hh, d, b = heavy_tank(ids, frame, e2)
        write(writer, f"Bosses/HeavyTank/Hull/{frame}", hw, hh, b, d, "bottom")
        if frame == 0:
            hull0 = (d, b)
    ids = Ids(start=500)  # its ids stay clear of the hull's: the wreck draws both together
    tw, th, td, tb = big_turret(ids, e2, 120, 128, 52)
    write(writer, "Bosses/HeavyTank/Turret", tw, th, tb, td)
    ids = Ids()
    gw, gh, gd, gb = big_turret(ids, e2, 36, 34, 20)
    write(writer, "Bosses/HeavyTank/HullGun", gw, gh, gb, gd)
    parts["Bosses/HeavyTank"] = {"base": "Bosses/HeavyTank/Hull/0", "parts": [
        {"sprite": "Bosses/HeavyTank/Turret", "offset": px_offset(hw, hh, 176, 30), "order": -1},
        {"sprite": "Bosses/HeavyTank/HullGun", "offset": px_offset(hw, hh, 60, 40), "order": -1}]}
    askew = group(tb, transform=f"translate({176 - tw / 2 - 12} {30 - th / 2 + 8}) "
                               f"rotate(-8 {tw / 2} {th / 2})")
    wrecks.append(("HeavyTank", hw, hh, hull0[0] + td, askew + hull0[1]))

    ids = Ids()
    fw, fh, d, b = fortress_base(ids, e3)
    write(writer, "Bosses/FortressGun/Base", fw, fh, b, d, "bottom")
    wrecks.append(("FortressGun", fw, fh, d, b))
    barrel_w, barrel_h = 448, 56
    cx, cy = barrel_w / 2, barrel_h / 2
    bb = limb([(cx - 200, cy), (cx + 20, cy)], 14, "#5a5f5a")
    bb += limb([(cx - 200, cy), (cx - 110, cy)], 11, "#646a64")
    bb += rect(cx - 214, cy - 10, 20, 20, "#3f433f", rx=3)
    for x in (cx - 150, cx - 90):
        out_ring = rect(x, cy - 9, 8, 18, "#4a4f4a", rx=2, width=1.2)
        bb += out_ring
    bb += rect(cx - 30, cy - 16, 80, 32, e3["steel"], rx=6)
    bb += mark(cx + 10, cy, 8)
    write(writer, "Bosses/FortressGun/Barrel", barrel_w, barrel_h, bb)
    parts["Bosses/FortressGun"] = {"base": "Bosses/FortressGun/Base", "parts": [
        {"sprite": "Bosses/FortressGun/Barrel", "offset": px_offset(fw, fh, 170, 116),
         "order": 1, "preview_angle": 25}]}

    ids = Ids()
    bw, bh, d, b = battleship_hull(ids, e4)
    write(writer, "Bosses/Battleship/Hull", bw, bh, b, d, "bottom")
    wrecks.append(("Battleship", bw, bh, d, b))
    grey = {**e4, "steel": "#7b878d", "steel_shade": "#606b71", "steel_light": "#98a4aa"}
    ids = Ids()
    tw, th, td, tb = big_turret(ids, grey, 110, 86, 36, twin=True)
    write(writer, "Bosses/Battleship/Turret", tw, th, tb, td)
    ids = Ids()
    aw, ah, ad, ab = big_turret(ids, grey, 34, 22, 16, twin=True)
    write(writer, "Bosses/Battleship/AAGun", aw, ah, ab, ad)
    wl = bh - 40
    parts["Bosses/Battleship"] = {"base": "Bosses/Battleship/Hull", "parts": [
        {"sprite": "Bosses/Battleship/Turret", "offset": px_offset(bw, bh, 170, wl - 52),
         "order": -1, "preview_angle": 0},
        {"sprite": "Bosses/Battleship/Turret", "offset": px_offset(bw, bh, 250, wl - 58),
         "order": -1, "preview_angle": 10},
        {"sprite": "Bosses/Battleship/Turret", "offset": px_offset(bw, bh, 600, wl - 52),
         "order": -1, "preview_angle": 170},
        {"sprite": "Bosses/Battleship/AAGun", "offset": px_offset(bw, bh, 430, wl - 100),
         "order": 1, "preview_angle": 30}]}
    writer.write_parts("Bosses/parts.json", parts)

    for name, w, h, d, b in wrecks:
        ids = Ids(start=1000)  # clear of the ids the boss's own drawing uses in `d`
        c, out = boss_wreck(ids, name, w, h, b)
        write(writer, f"Wrecks/Bosses/{name}", w, h, out, d + c, "bottom")


WRECK_DEBRIS = ["#4a4d49", "#5c5f5a", "#3b3734", "#6b6f6a"]


def boss_wreck(ids, name, w, h, body):
    """A boss burnt out and broken: the top torn off along a ragged edge (outlined where there
    is armour), plates peeled back, fires in the breach, scrap at its foot and smoke. The
    battleship instead breaks in two and settles by the bow. Returns (defs, body)."""
    seed = len(name) * 7
    if name == "Battleship":
        c, bow = clipped(ids, polygon_d([(-10, -10), (388, -10), (372, h + 10), (-10, h + 10)]),
                         [charred(body, 0.5)])
        c2, stern = clipped(ids, polygon_d([(396, -10), (w + 10, -10), (w + 10, h + 10),
                                            (380, h + 10)]), [charred(body, 0.6)])
        out = group(bow, transform=f"rotate(-5 380 {h - 30}) translate(0 10)")
        out += group(stern, transform=f"rotate(3 390 {h - 30}) translate(2 14)")
        out += flames([(370, h - 80, 14), (404, h - 74, 10), (300, h - 96, 8)])
        out += smoke_wisp(380, h - 90, seed, ceiling=4) + smoke_wisp(520, h - 110, seed + 1,
                                                                     ceiling=4)
        out += scorch([(w * 0.3, h * 0.6, 30), (w * 0.65, h * 0.55, 40)], seed)
        return c + c2, out
    top = {"HeavyTank": (0.5, 0.3), "FortressGun": (0.5, 0.32)}.get(name, (0.55, 0.35))
    keep = jagged_top(0, w, h * top[0], h * top[1], seed, teeth=12)
    c, standing = clipped(ids, keep, [charred(body, 0.5)])
    mask = ids.next("mask")
    c += f'<mask id="{mask}">{whitened(body)}</mask>'
    edge = jagged_edge(0, w, h * top[0], h * top[1], seed, teeth=12)
    out = standing
    # The break's outline, kept off the canvas edges where the mask's soft rim would show it.
    inside, line = clipped(ids, polygon_d([(4, 0), (w - 4, 0), (w - 4, h), (4, h)]), [
        line_path("M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in edge), "#2b2b2b", 2.4, 0.85)])
    c += inside
    out += f'<g mask="url(#{mask})">{line}</g>'
    out += scorch([(w * 0.3, h * 0.62, h * 0.16), (w * 0.65, h * 0.55, h * 0.2)], seed)
    out += holes([(w * 0.4, h * 0.66, 7), (w * 0.72, h * 0.6, 9), (w * 0.2, h * 0.72, 5)])
    # Plates peeled back from the breach.
    for x, lean in ((w * 0.28, -20), (w * 0.56, 14), (w * 0.8, -10)):
        y = h * (top[0] + top[1]) / 2
        out += path(polygon_d([(x - 12, y + 6), (x - 8 + lean, y - 14), (x + 6 + lean, y - 12),
                               (x + 12, y + 6)]), "#3e403d", width=1.4)
    out += flames([(w * 0.35, h * top[0] + 4, 10), (w * 0.6, h * top[0], 13), (w * 0.75,
                                                                             h * top[0] + 6, 8)])
    out += beam(w * 0.15, h * 0.5, w * 0.3, h - 6, "#3b3734", 3)
    out += rubble(w * 0.04, w * 0.96, h - 1, WRECK_DEBRIS, seed + 1, count=int(w / 16),
                  size=(4, 10))
    out += smoke_wisp(w * 0.5, h * top[1], seed + 3, ceiling=4)
    out += smoke_wisp(w * 0.7, h * top[1] + 10, seed + 4, ceiling=4)
    return c, out
