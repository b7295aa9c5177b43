"""The four bosses, one per era, facing left, their guns apart so they can turn.

Bosses/ArmouredTrain/Locomotive, Wagon, Turret   era 1
Bosses/HeavyTank/Hull/0..1, Turret, HullGun      era 2
Bosses/FortressGun/Base, Barrel                  era 3
Bosses/Battleship/Hull, Turret, AAGun            era 4
Wrecks/Bosses/...                                each whole part burnt out
Where the turning parts go on their base is in Bosses/parts.json.
"""

from damage import charred, holes, scorch, smoke_wisp
from eras import ENEMY_RED, ERA
from svg import Ids, banded, circle, ellipse, group, line_path, path, polygon_d, rect, smooth_d
from units import limb, mark, road_wheel, rivets, track_band


def write(writer, rel, w, h, body, defs=""):
    writer.write(rel, w, h, body, defs, module="bosses")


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
    out += rect(260, 36, 50, 14, p["canvas"], rx=3)
    out += rivets([(x, 40) for x in range(70, 270, 14)], p)
    out += mark(230, 56, 10)
    return w, h, defs, out


def fortress_base(ids, p):
    w, h = 400, 224
    g = h - 2
    defs, out = "", ""
    body = polygon_d([(10, g), (40, 72), (360, 60), (392, g)])
    d, b = banded(ids, body, "#a3a7aa", "#7f8488", "#c0c4c7", shade_depth=14, light_depth=5)
    defs += d
    out += b
    for y in range(96, g, 26):
        out += line_path(f"M{30 - (y - 96) * 0.1 + 10} {y} L{370 + (y - 96) * 0.1} {y}", "#7f8488",
                         1.2, 0.6)
    # The embrasure the barrel comes out of, on the left.
    out += path(smooth_d([(120, 120), (150, 96), (200, 96), (212, 120), (180, 134), (132, 134)],
                         tension=0.6), "#1f1f22")
    out += path(smooth_d([(30, 70), (200, 48), (370, 58), (376, 66), (200, 58), (34, 80)],
                         tension=0.4), "#f4f7fa")
    out += path(smooth_d([(0, g), (60, g - 18), (120, g - 8), (220, g - 16), (320, g - 6),
                          (400, g - 14), (400, g + 2), (0, g + 2)], tension=0.5), "#eef3f7")
    out += rect(270, 110, 60, 40, "#5f6469", rx=4)
    out += rect(280, 118, 40, 8, "#1f1f22", rx=2)
    out += mark(300, 176, 12)
    return w, h, defs, out


def battleship_hull(ids, p):
    w, h = 800, 224
    wl = h - 40     # waterline
    defs, out = "", ""
    hull = smooth_d([(8, wl - 52), (40, wl - 40), (740, wl - 40), (792, wl - 60), (770, wl + 20),
                     (60, wl + 20)], tension=0.3)
    d, b = banded(ids, hull, "#6e7a80", "#555f65", "#8a969c", shade_depth=10, light_depth=4)
    defs += d
    out += b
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
    out += path(f"M0 {wl + 4} Q20 {wl - 8} 44 {wl + 2} Q24 {wl + 10} 0 {wl + 14} Z", "#eaf6f8",
                opacity=0.9, width=1.2)
    return w, h, defs, out


def draw(writer):
    parts = {}
    e1, e2, e3, e4 = (ERA[e] for e in ("E1", "E2", "E3", "E4"))
    wrecks = []

    ids = Ids()
    lw, lh, d, b = locomotive(ids, e1)
    write(writer, "Bosses/ArmouredTrain/Locomotive", lw, lh, b, d)
    wrecks.append(("ArmouredTrain/Locomotive", lw, lh, d, b))
    ids = Ids()
    ww, wh, d, b = wagon(ids, e1)
    write(writer, "Bosses/ArmouredTrain/Wagon", ww, wh, b, d)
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
        write(writer, f"Bosses/HeavyTank/Hull/{frame}", hw, hh, b, d)
        if frame == 0:
            hull0 = (d, b)
    ids = Ids()
    tw, th, td, tb = big_turret(ids, e2, 120, 128, 52)
    write(writer, "Bosses/HeavyTank/Turret", tw, th, tb, td)
    ids = Ids()
    gw, gh, gd, gb = big_turret(ids, e2, 36, 34, 20)
    write(writer, "Bosses/HeavyTank/HullGun", gw, gh, gb, gd)
    parts["Bosses/HeavyTank"] = {"base": "Bosses/HeavyTank/Hull/0", "parts": [
        {"sprite": "Bosses/HeavyTank/Turret", "offset": px_offset(hw, hh, 176, 30), "order": -1},
        {"sprite": "Bosses/HeavyTank/HullGun", "offset": px_offset(hw, hh, 60, 40), "order": -1}]}
    askew = group(tb, transform=f"translate({176 - tw / 2} {30 - th / 2 + 6}) "
                               f"rotate(-12 {tw / 2} {th / 2})")
    wrecks.append(("HeavyTank", hw, hh, hull0[0] + td, askew + hull0[1]))

    ids = Ids()
    fw, fh, d, b = fortress_base(ids, e3)
    write(writer, "Bosses/FortressGun/Base", fw, fh, b, d)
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
    write(writer, "Bosses/Battleship/Hull", bw, bh, b, d)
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
        ids = Ids()
        out = charred(b, 0.55)
        out += scorch([(w * 0.3, h * 0.6, h * 0.18), (w * 0.65, h * 0.5, h * 0.22)], len(name))
        out += holes([(w * 0.4, h * 0.62, 7), (w * 0.72, h * 0.55, 9), (w * 0.2, h * 0.7, 5)])
        out += smoke_wisp(w * 0.5, h * 0.4, len(name) + 3)
        if name == "Battleship":
            # Broken in the middle and settling by the bow.
            out = group(out, transform=f"rotate(4 {w / 2} {h})")
        write(writer, f"Wrecks/Bosses/{name}", w, h, out, d)
