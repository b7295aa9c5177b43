"""Wrecks of the killable units of each era, and the player's plane broken in five pieces.

Wrecks/<Era>/Soldier, Gunner   what a fallen soldier leaves: helmet and weapon, on the ground
Wrecks/<Era>/Tank              burnt-out hull with the turret knocked askew (hull's canvas)
Wrecks/<Era>/Cannon            the gun mount with its barrel drooping (base's canvas)
Wrecks/<Era>/Plane             the enemy plane burning, without its propeller (body's canvas)
Wrecks/<Era>/Balloon           the envelope collapsing in flames
Wrecks/PlayerPlane/0..4        nose with engine, cockpit section, tail, a wing, the propeller
"""

import enemyplanes
import units
from damage import charred, flames, holes, scorch, smoke_wisp
from eras import ENEMY_RED, ERA, SKIN_TONE
from svg import (Ids, circle, clipped, ellipse, fmt, group, line_path, path, polygon_d, rect,
                 shade_hex, smooth_d)
from units import limb


def write(writer, rel, w, h, body, defs="", edges=""):
    writer.write(rel, w, h, body, defs, module="wrecks", edges=edges)


def soldier_wreck(era, p, heavy):
    """The fallen soldier lying on his back on the ground line, his weapon dropped beside him
    and his helmet knocked off."""
    w, h = 64, 24
    g = h - 3
    cloth, shade = p["cloth"], p["cloth_shade"]
    out = ellipse(32, g + 0.5, 29, 2.2, "#3a332c", outline=False, opacity=0.35)
    out += units.rifle(58, g - 1, 14, g - 2, p["wood"], heavy)
    # Legs to the right, one knee raised; boots at the ends.
    out += limb([(34, g - 5), (44, g - 9), (52, g - 4)], 5.5, shade)
    out += limb([(34, g - 4), (46, g - 3.5), (55, g - 3)], 6, cloth)
    out += ellipse(56.5, g - 4.5, 2.6, 3.2, p["boots"], width=1.2)
    out += ellipse(53, g - 6, 2.4, 3, shade_hex(p["boots"], -0.2), width=1.2)
    # Torso with the pack under it, the belt and the faction's red on the collar.
    out += rect(16, g - 10, 14, 6, p["pack"], rx=2, width=1.2)
    out += path(smooth_d([(14, g - 3), (16, g - 9), (26, g - 10.5), (35, g - 8), (35, g - 2),
                          (24, g - 1)], tension=0.5), cloth)
    out += rect(29, g - 9.5, 2.4, 8, p["leather"], rx=1, width=1.0)
    out += path(polygon_d([(15, g - 8), (19, g - 9.5), (19, g - 5.5)]), ENEMY_RED, width=0.9)
    # The arm flung out, the head to the left.
    out += limb([(22, g - 5), (18, g + 0.5), (10, g - 1)], 4.4, cloth)
    out += circle(9.5, g - 1.2, 2.2, SKIN_TONE, width=1.1)
    out += circle(10.5, g - 7, 5, SKIN_TONE)
    out += group(units.helmet(era, p, 0, 0), transform=f"translate(9 {g - 5}) rotate(-80) "
                                                       "scale(0.8)")
    return w, h, out


def tank_wreck(era, p):
    ids = Ids()
    defs, hull = units.TANKS[era](ids, 0, p)
    tw, th, tdefs, turret = units.turret(era, p, ids)
    ox, oy = units.TANK_TURRET[era]
    cx, cy = units.TANK_W / 2 + ox * 64, units.TANK_H / 2 - oy * 64
    knocked = group(turret, transform=f"translate({fmt(cx - tw / 2 + 6)} {fmt(cy - th / 2 + 2)}) "
                                      f"rotate(9 {fmt(tw / 2)} {fmt(th / 2)})")
    body = charred(knocked + hull, 0.55)
    body += scorch([(60, 40, 16), (120, 36, 14)], len(era))
    body += holes([(70, 38, 5), (118, 34, 4)])
    body += flames([(100, 30, 6), (60, 28, 4)])
    body += smoke_wisp(96, 34, 3)
    return units.TANK_W, units.TANK_H, defs + tdefs, body


def cannon_wreck(era, p):
    ids = Ids()
    w, h, defs, base = units.cannon_base(era, p, ids)
    bw, bh, barrel = units.cannon_barrel(era, p)
    ox, oy = units.CANNON_TRUNNION
    cx, cy = w / 2 + ox * 64, h / 2 - oy * 64
    drooped = group(barrel, transform=f"translate({fmt(cx - bw / 2)} {fmt(cy - bh / 2 + 6)}) "
                                      f"rotate(-24 {fmt(bw / 2)} {fmt(bh / 2)})")
    body = charred(drooped + base, 0.5)
    body += scorch([(w * 0.5, h * 0.7, 12)], 7)
    body += smoke_wisp(w * 0.55, h * 0.35, 5)
    return w, h, defs, body


def plane_wreck(era, p):
    ids = Ids()
    layers, _ = enemyplanes.KINDS[era](ids)
    defs = "".join(l[0] for l in layers)
    body = "".join(l[1] for l in layers)
    body = body.replace('class="f1"', 'display="none"').replace('class="f2"', 'display="none"')
    # The tail is shot off: keep what is ahead of a ragged break.
    cut = polygon_d([(-48, -60), (-40, -20), (-46, -6), (-38, 4), (-44, 20), (-40, 60), (100, 60),
                     (100, -60)])
    c, kept = clipped(ids, cut, [body])
    enemy = enemyplanes.paint(kept, p)
    out = charred(enemy, 0.4)
    out += flames([(-10, -6, 7), (14, -4, 5), (-30, 2, 4)])
    out += smoke_wisp(-20, -14, 9)
    flip = f"translate({enemyplanes.W // 2} {enemyplanes.H // 2}) scale(-1 1)"
    return enemyplanes.W, enemyplanes.H, enemyplanes.paint(defs, p) + c, group(out, transform=flip)


def balloon_wreck(era, p):
    w, h = 96, 144
    fill = p["balloon"]
    env = smooth_d([(20, 40), (34, 24), (52, 30), (66, 18), (80, 34), (74, 62), (82, 84), (60, 96),
                    (44, 88), (28, 98), (16, 76), (24, 60)], tension=0.8)
    out = path(env, charred(fill, 0.3))
    for x0, y0, x1, y1 in ((30, 40, 40, 90), (52, 32, 54, 92), (70, 36, 66, 88)):
        out += line_path(f"M{x0} {y0} Q{(x0 + x1) / 2 + 6} {(y0 + y1) / 2} {x1} {y1}", "#2b2b2b", 1.2,
                         0.5)
    out += flames([(36, 40, 9), (62, 32, 11), (50, 62, 7)])
    out += smoke_wisp(50, 30, 2)
    for x0, x1 in ((36, 44), (50, 50), (64, 56)):
        out += line_path(f"M{x0} 94 L{x1} 122", "#2b2b2b", 1.1, 0.7)
    out += group(rect(36, 118, 24, 16, charred("#9a7a4c", 0.4), rx=2.5),
                 transform="rotate(14 48 126)")
    return w, h, out


# The player's plane in five pieces, on canvases of their own (centre = piece's middle). The
# paint is a bare light grey: the game tints pieces 0-3 with the skin that was flown
# (AirplaneMockup "Painted"), so the wreck wears the plane's colour; the propeller keeps its own.
PIECE_METAL = "#9a9c98"
PIECE_PAINT = "#ecebe6"


def plane_pieces():
    ids = Ids()
    pieces = []
    # 0: the nose with the engine and a stump of propeller.
    w, h = 72, 48
    out = path(smooth_d([(6, 10), (40, 6), (58, 10), (65, 24), (58, 38), (40, 42), (6, 38),
                         (12, 30), (4, 22), (10, 16)], tension=0.5), PIECE_PAINT)
    out += path(smooth_d([(44, 8), (60, 12), (65, 24), (60, 36), (44, 40)], closed=False,
                         tension=0.6) + " Z", PIECE_METAL)
    out += ellipse(63, 24, 3, 10, "#2e2a27", width=1.2)
    out += limb([(65, 24), (68, 12)], 3, "#4a3a2c", 1.2)
    out += flames([(26, 16, 5)]) + scorch([(24, 26, 10)], 1)
    pieces.append((w, h, out))
    # 1: the cockpit section with a broken canopy.
    w, h = 72, 44
    out = path(polygon_d([(4, 14), (20, 8), (30, 12), (48, 6), (68, 12), (62, 24), (68, 34),
                          (40, 40), (8, 36), (14, 26)]), PIECE_PAINT)
    out += path(polygon_d([(28, 12), (36, 2), (50, 4), (46, 8)]), "#7fa9b8", opacity=0.9)
    out += holes([(24, 24, 4), (50, 26, 3)]) + scorch([(40, 22, 12)], 2)
    pieces.append((w, h, out))
    # 2: the tail with fin and tailplane.
    w, h = 64, 56
    out = path(polygon_d([(8, 20), (20, 6), (34, 4), (40, 24), (62, 26), (56, 36), (40, 38),
                          (10, 34), (16, 28)]), PIECE_PAINT)
    out += path(polygon_d([(18, 34), (44, 34), (38, 44), (20, 44)]), PIECE_METAL)
    out += circle(48, 31, 4, "#23478a", width=1) + circle(48, 31, 2, "#f39a1e", outline=False)
    out += scorch([(26, 20, 9)], 3)
    pieces.append((w, h, out))
    # 3: a piece of wing, torn at the root.
    w, h = 88, 32
    out = path(smooth_d([(4, 14), (10, 8), (24, 12), (30, 6), (72, 8), (84, 14), (80, 22), (40, 26),
                         (20, 24), (8, 22)], tension=0.4), PIECE_PAINT)
    out += line_path("M36 10 L34 24 M58 9 L57 23", "#2b2b2b", 1, 0.4)
    out += holes([(50, 16, 3)]) + scorch([(20, 16, 8)], 4)
    pieces.append((w, h, out))
    # 4: the propeller with its hub, one blade bent.
    w, h = 56, 56
    out = limb([(28, 28), (30, 4)], 4, "#4a3a2c", 1.3)
    out += limb([(28, 28), (36, 42), (50, 50)], 4, "#4a3a2c", 1.3)
    out += circle(28, 28, 6, PIECE_METAL, width=1.4) + circle(28, 28, 2.4, "#2e2a27", outline=False)
    pieces.append((w, h, out))
    del ids
    return pieces


def draw(writer):
    for era, p in ERA.items():
        for kind, heavy in (("Soldier", False), ("Gunner", True)):
            w, h, body = soldier_wreck(era, p, heavy)
            write(writer, f"Wrecks/{era}/{kind}", w, h, body, edges="bottom")
        w, h, d, body = tank_wreck(era, p)
        write(writer, f"Wrecks/{era}/Tank", w, h, body, d, "bottom")
        w, h, d, body = cannon_wreck(era, p)
        write(writer, f"Wrecks/{era}/Cannon", w, h, body, d, "bottom")
        w, h, d, body = plane_wreck(era, p)
        write(writer, f"Wrecks/{era}/Plane", w, h, body, d)
        w, h, body = balloon_wreck(era, p)
        write(writer, f"Wrecks/{era}/Balloon", w, h, body)
    for i, (w, h, body) in enumerate(plane_pieces()):
        write(writer, f"Wrecks/PlayerPlane/{i}", w, h, body)
