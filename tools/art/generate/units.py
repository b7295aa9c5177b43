"""Enemy ground units of the four eras, drawn facing left, turning parts apart.

Units/<Era>/Soldier/Body/0..3   walk frames, 48 x 64 (0.75 x 1 m); feet on the bottom edge
Units/<Era>/Soldier/Arm         the aiming arm with its rifle, 64 x 32, shoulder at the centre;
                                on the body it goes at (+0.02, +0.17) m from the body's centre
Units/<Era>/Gunner/Body/0..3, Units/<Era>/Gunner/Arm   the same with a machine gun
Units/<Era>/Tank/Hull/0..1      176 x 80, two frames of turning wheels; bottom of the tracks on
                                the bottom edge
Units/<Era>/Tank/Turret         turret and gun, ring centre at the canvas centre; on the hull it
                                goes at the offset given in TANK_TURRET below
Units/<Era>/Cannon/Base         112 x 72, anti-aircraft gun mount
Units/<Era>/Cannon/Barrel       128 x 32, trunnion at the centre; on the base at CANNON_TRUNNION
Units/<Era>/Balloon             96 x 144
"""

import math

from eras import ENEMY_RED, ERA, SKIN_TONE, SKIN_TONE_SHADE
from damage import whitened
from svg import (OUTLINE_COLOUR, OUTLINE_OPACITY, Ids, banded, circle, clipped, ellipse, fmt,
                 line_path, path, polygon_d, rect, shade_hex, smooth_d)

# Offsets in metres (x right, y up) from the parent's centre, for the templates.
SOLDIER_SHOULDER = (0.02, 0.17)
TANK_TURRET = {"E1": (-0.06, 0.30), "E2": (-0.06, 0.16), "E3": (-0.03, 0.19), "E4": (-0.12, 0.22)}
CANNON_TRUNNION = (0.06, 0.06)

BODY_W, BODY_H = 48, 64
ARM_W, ARM_H = 64, 32
OUT = OUTLINE_COLOUR


def limb(points, width, colour, outline=1.7):
    d = "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in points)
    return (line_path(d, OUT, width + outline * 2, OUTLINE_OPACITY)
            + line_path(d, colour, width, 1))


def write(writer, rel, w, h, body, defs="", edges=""):
    writer.write(rel, w, h, body, defs, module="units", edges=edges)


RIM_LIGHT = "#fff6dc"


def top_rim(ids, body, depth=2.4, inset=1.3, opacity=0.45):
    """A lighter rim along the top edges of a drawing's outline, just under its outline: the
    sky lighting it from above, so a unit stands out from the ground behind it. Returns
    (defs, overlay to draw over the body)."""
    shape = whitened(body)
    mask = ids.next("rim")
    defs = (f'<mask id="{mask}"><g transform="translate(0 {fmt(inset)})">{shape}</g>'
            f'<g transform="translate(0 {fmt(inset + depth)})">'
            f'{shape.replace("#ffffff", "#000000")}</g></mask>')
    overlay = (f'<g mask="url(#{mask})">'
               + rect(-50, -50, 2000, 2000, RIM_LIGHT, outline=False, opacity=opacity) + "</g>")
    return defs, overlay


def with_rim(ids, defs, body):
    d, rim = top_rim(ids, body)
    return defs + d, body + rim


def accent(ids, d, y0, y1):
    """The faction's red painted as a band across a surface between y0 and y1, kept inside d.
    Returns (defs, body)."""
    return clipped(ids, d, [rect(-50, y0, 2000, y1 - y0, ENEMY_RED, outline=False)])


# --- soldiers --------------------------------------------------------------------------------

# Walk poses: (near foot x, far foot x, near knee dx, far knee dx, body bob)
WALK = [(16, 33, -3, 2, 0), (24, 27, -1, -4, -1), (33, 17, 2, -3, 0), (26, 24, -4, -1, -1)]


def helmet(era, p, x, y):
    """Head gear by era, over a head centred at (x, y)."""
    h, hl = p["helmet"], p["helmet_light"]
    if era == "E1":
        # Steel helmet with a flared neck guard.
        d = (f"M{fmt(x - 7)} {fmt(y - 1)} Q{fmt(x - 7)} {fmt(y - 9)} {fmt(x)} {fmt(y - 9)} "
             f"Q{fmt(x + 7)} {fmt(y - 9)} {fmt(x + 7)} {fmt(y - 2)} L{fmt(x + 9)} {fmt(y + 1.5)} "
             f"L{fmt(x + 5)} {fmt(y + 1)} L{fmt(x - 7)} {fmt(y)} Z")
        return path(d, h) + path(f"M{fmt(x - 4)} {fmt(y - 6)} Q{fmt(x)} {fmt(y - 8.5)} "
                                 f"{fmt(x + 4)} {fmt(y - 6.5)}", "none", outline=False,
                                 extra=f'stroke="{hl}" stroke-width="1.5" stroke-linecap="round"')
    if era == "E2":
        # Sun helmet: a dome with a brim all round.
        d = (f"M{fmt(x - 9)} {fmt(y - 1)} L{fmt(x - 6)} {fmt(y - 3)} Q{fmt(x - 5)} {fmt(y - 9)} "
             f"{fmt(x + 1)} {fmt(y - 9)} Q{fmt(x + 7)} {fmt(y - 9)} {fmt(x + 7)} {fmt(y - 3)} "
             f"L{fmt(x + 9)} {fmt(y - 0.5)} Z")
        return path(d, h) + line_path(f"M{fmt(x - 6)} {fmt(y - 3.5)} L{fmt(x + 7)} {fmt(y - 3.5)}",
                                      ENEMY_RED, 1.6, 1)
    if era == "E3":
        # Fur hat with ear flaps.
        d = (f"M{fmt(x - 7)} {fmt(y + 2)} L{fmt(x - 7.5)} {fmt(y - 6)} Q{fmt(x)} {fmt(y - 12)} "
             f"{fmt(x + 7.5)} {fmt(y - 6)} L{fmt(x + 7)} {fmt(y + 3)} L{fmt(x + 4)} {fmt(y + 3)} "
             f"L{fmt(x + 4)} {fmt(y - 2)} L{fmt(x - 4)} {fmt(y - 2)} L{fmt(x - 4)} {fmt(y + 2)} Z")
        return path(d, "#8d7a66") + rect(x - 3, y - 8, 6, 3, ENEMY_RED, rx=1, width=1)
    # E4: a cloth-covered helmet with a sprig of leaves.
    d = (f"M{fmt(x - 7.5)} {fmt(y - 0.5)} Q{fmt(x - 7.5)} {fmt(y - 9)} {fmt(x)} {fmt(y - 9)} "
         f"Q{fmt(x + 7.5)} {fmt(y - 9)} {fmt(x + 7.5)} {fmt(y - 0.5)} Z")
    # The sprig lies back along the helmet, under the top of the canvas.
    leaves = (path(f"M{fmt(x + 2)} {fmt(y - 7.5)} q4 -3 9 -1 q-4 2 -9 1 Z", "#4c6b2e", width=1)
              + path(f"M{fmt(x - 1)} {fmt(y - 7.5)} q2 -2.5 6 -2 q-2 1.5 -6 2 Z", "#5e8038",
                     width=1))
    return path(d, h) + leaves + rect(x - 7.5, y - 2.5, 15, 2, ENEMY_RED, outline=False)


def soldier_body(era, p, pose, heavy=False):
    near_foot, far_foot, near_knee, far_knee, bob = WALK[pose]
    hip = (26, 40 + bob)
    y_foot = 60
    parts = []
    cloth, shade = p["cloth"], p["cloth_shade"]
    if heavy:
        # Gunners carry the gun's ammunition on a tall frame that rises over the head, so a
        # squad shows by its outline who carries the gun.
        shade = shade_hex(shade, -0.1)
    # Far leg first, in shade.
    fk = ((hip[0] + far_foot) / 2 + far_knee, (hip[1] + y_foot) / 2 + 1)
    parts.append(limb([hip, fk, (far_foot, y_foot - 3)], 6, shade))
    parts.append(path(smooth_d([(far_foot - 5, y_foot), (far_foot - 4.5, y_foot - 4),
                                (far_foot + 2, y_foot - 4.5), (far_foot + 2.5, y_foot)],
                               tension=0.5), shade_hex(p["boots"], -0.2), width=1.4))
    # Backpack on the back (facing left, so on the right).
    pack_w = 9 if heavy else 7
    if heavy:
        parts.append(limb([(33, 36 + bob), (36, 6 + bob)], 1.6, "#4a4a44"))
        parts.append(rect(31, 6.5 + bob, 10, 8, shade_hex(p["pack"], -0.15), rx=1.2, width=1.3))
    parts.append(rect(30.5, 20 + bob, pack_w, 15, p["pack"], rx=2.5))
    parts.append(line_path(f"M{fmt(31)} {fmt(26 + bob)} L{fmt(30 + pack_w)} {fmt(26 + bob)}",
                           OUT, 1, 0.5))
    if heavy:
        # A spare ammunition box hangs from the pack.
        parts.append(rect(33, 34 + bob, 7, 6, shade_hex(p["pack"], -0.15), rx=1.2, width=1.3))
    # Torso: a coat that flares a little at the hem.
    t = bob
    coat = [(19, 22 + t), (24, 18 + t), (31, 19 + t), (32.5, 30 + t), (33.5, 43 + t),
            (25, 45 + t), (18, 43 + t), (18.5, 31 + t)]
    parts.append(path(smooth_d(coat, tension=0.5), cloth))
    parts.append(path(smooth_d([(19, 35 + t), (32.6, 35 + t), (33.5, 43 + t), (25, 45 + t),
                                (18, 43 + t)], tension=0.4), shade, outline=False))
    parts.append(path(smooth_d(coat, tension=0.5), "none"))
    parts.append(rect(18.4, 35.5 + t, 14.6, 2.6, p["leather"], rx=1, width=1.1))
    # The faction's red on the collar, where the eye looks first.
    parts.append(path(polygon_d([(19.5, 20.5 + t), (24, 18.6 + t), (25.5, 22 + t),
                                 (20.5, 23.5 + t)]), ENEMY_RED, width=1.0))
    if heavy:
        # Cartridge belt across the chest.
        parts.append(line_path(f"M{fmt(21)} {fmt(22 + t)} L{fmt(31)} {fmt(35 + t)}",
                               "#b08d3c", 2.6, 1))
    # Near leg.
    nk = ((hip[0] + near_foot) / 2 + near_knee, (hip[1] + y_foot) / 2 + 1)
    parts.append(limb([hip, nk, (near_foot, y_foot - 3)], 6.5, cloth))
    parts.append(path(smooth_d([(near_foot - 5.5, y_foot), (near_foot - 5, y_foot - 4.5),
                                (near_foot + 2.5, y_foot - 5), (near_foot + 3, y_foot)],
                               tension=0.5), p["boots"], width=1.4))
    # Head.
    hx, hy = 23.5, 12.5 + t
    parts.append(rect(21, 16 + t, 5, 4, SKIN_TONE_SHADE, rx=1.5, outline=False))
    parts.append(circle(hx, hy, 6, SKIN_TONE))
    parts.append(circle(hx - 3.6, hy + 0.3, 0.9, "#2b2b2b", outline=False))
    if era == "E3":
        parts.append(path(f"M{fmt(hx - 5)} {fmt(hy + 3)} Q{fmt(hx)} {fmt(hy + 7)} "
                          f"{fmt(hx + 5)} {fmt(hy + 3)} L{fmt(hx + 5)} {fmt(hy + 6)} "
                          f"L{fmt(hx - 5)} {fmt(hy + 6)} Z", "#9aa3ab", width=1.2))
    parts.append(helmet(era, p, hx, hy))
    return "".join(parts)


def rifle(x_butt, y_butt, x_muzzle, y_muzzle, wood, heavy=False):
    """A rifle or machine gun lying along a line from butt to muzzle (muzzle on the left)."""
    length = x_butt - x_muzzle
    out = ""
    if heavy:
        # Machine gun: thick receiver, drum on top, bipod under the barrel.
        out += limb([(x_muzzle + length * 0.18, y_muzzle + 1), (x_muzzle + length * 0.1,
                                                                y_muzzle + 8)], 1.2, "#3a3a3a", 1)
        out += limb([(x_muzzle + length * 0.18, y_muzzle + 1), (x_muzzle + length * 0.26,
                                                                y_muzzle + 8)], 1.2, "#3a3a3a", 1)
        out += limb([(x_muzzle, y_muzzle), (x_muzzle + length * 0.5, y_muzzle + 0.4)], 2.4,
                    "#35373a")
        out += rect(x_muzzle + length * 0.4, y_muzzle - 2.5, length * 0.35, 6, "#4a4c4f", rx=1.5,
                    width=1.4)
        out += ellipse(x_muzzle + length * 0.56, y_muzzle - 4, 5, 2.4, "#3a3c3f", width=1.2)
        out += path(polygon_d([(x_muzzle + length * 0.74, y_muzzle - 1.5),
                               (x_butt, y_butt - 2), (x_butt + 1, y_butt + 3),
                               (x_muzzle + length * 0.74, y_muzzle + 3.2)]), wood, width=1.4)
        out += rect(x_muzzle - 2, y_muzzle - 1.5, 3, 3, "#2a2a2a", outline=False)
        return out
    out += limb([(x_muzzle, y_muzzle), (x_muzzle + length * 0.55, y_muzzle + 0.6)], 1.8,
                "#38393c")
    out += path(polygon_d([(x_muzzle + length * 0.3, y_muzzle - 0.6),
                           (x_muzzle + length * 0.72, y_muzzle - 1),
                           (x_butt, y_butt - 1.5), (x_butt + 0.5, y_butt + 2.8),
                           (x_muzzle + length * 0.7, y_muzzle + 2.6),
                           (x_muzzle + length * 0.3, y_muzzle + 1.6)]), wood, width=1.4)
    out += limb([(x_muzzle + length * 0.58, y_muzzle + 0.2), (x_muzzle + length * 0.66,
                                                              y_muzzle + 0.2)], 1.6, "#38393c", 1)
    return out


def soldier_arm(era, p, heavy=False):
    cx, cy = ARM_W / 2, ARM_H / 2
    parts = [rifle(cx + 5, cy + 2, 4 if not heavy else 5, cy - 1, p["wood"], heavy)]
    elbow = (cx - 5, cy + 6)
    hand = (cx - 15, cy + 1.5)
    sleeve = p["cloth"]
    parts.append(limb([(cx, cy), elbow, hand], 5.2, sleeve))
    parts.append(limb([(cx - 2.3, cy + 2.4), (cx - 3.2, cy + 3.6)], 5.6, ENEMY_RED, 0))
    parts.append(circle(hand[0], hand[1], 2.6, SKIN_TONE, width=1.3))
    parts.append(circle(cx, cy, 3.3, sleeve, width=1.3))
    return "".join(parts)


def soldiers(writer, era, p):
    for kind, heavy in (("Soldier", False), ("Gunner", True)):
        for pose in range(len(WALK)):
            defs, body = with_rim(Ids(), "", soldier_body(era, p, pose, heavy))
            write(writer, f"Units/{era}/{kind}/Body/{pose}", BODY_W, BODY_H, body, defs)
        write(writer, f"Units/{era}/{kind}/Arm", ARM_W, ARM_H, soldier_arm(era, p, heavy))


# --- tanks -----------------------------------------------------------------------------------

TANK_W, TANK_H = 176, 80


def road_wheel(x, y, r, frame, p, spokes=5):
    out = circle(x, y, r, p["steel_shade"], width=1.5)
    out += circle(x, y, r * 0.72, p["steel"], width=1.0)
    for i in range(spokes):
        a = math.radians(frame * 36 / spokes * 2 + i * 360 / spokes)
        out += line_path(f"M{fmt(x)} {fmt(y)} L{fmt(x + math.cos(a) * r * 0.62)} "
                         f"{fmt(y + math.sin(a) * r * 0.62)}", OUT, 1.1, 0.55)
    out += circle(x, y, r * 0.25, p["steel_light"], width=1.0)
    return out


def track_band(ids, d, frame, p, link=6.0):
    """A track outline with links that move one half link between frames."""
    defs, body = banded(ids, d, p["tracks"], None, shade_hex(p["tracks"], 0.2), light_depth=2)
    dash = f'stroke-dasharray="2.2 {fmt(link - 2.2)}" stroke-dashoffset="{fmt(frame * link / 2)}"'
    body += path(d, "none", outline=False,
                 extra=f'stroke="{shade_hex(p["tracks"], 0.35)}" stroke-width="2.4" {dash}')
    return defs, body


def mark(x, y, r, ry=None):
    """The enemy's red diamond with a white rim (ry flattens it, as on a wing seen edge on)."""
    ry = r if ry is None else ry
    return (path(polygon_d([(x, y - ry), (x + r, y), (x, y + ry), (x - r, y)]), "#f1ede2",
                 width=1.2)
            + path(polygon_d([(x, y - ry * 0.62), (x + r * 0.62, y), (x, y + ry * 0.62),
                              (x - r * 0.62, y)]), ENEMY_RED, outline=False))


def rivets(points, p):
    return "".join(circle(x, y, 0.9, p["steel_shade"], outline=False) for x, y in points)


def tank_e1(ids, frame, p):
    """A first-war tank: a tall riveted box whose tracks climb to a high front idler, and a tail
    skid for crossing trenches."""
    defs = ""
    out = ""
    out += limb([(150, 62), (168, 72)], 3.5, p["steel_shade"])
    out += limb([(158, 66), (168, 64)], 2.5, p["steel_shade"])
    track = smooth_d([(4, 56), (10, 32), (30, 24), (140, 36), (156, 54), (146, 76), (24, 76)],
                     tension=0.55)
    d, b = track_band(ids, track, frame, p)
    defs += d
    out += b
    for x in range(42, 141, 16):
        out += road_wheel(x, 66, 6.5, frame, p, 4)
    out += road_wheel(24, 40, 13, frame, p, 6)
    out += road_wheel(142, 58, 8, frame, p, 5)
    hull = [(22, 50), (30, 28), (58, 20), (126, 20), (148, 32), (150, 50)]
    d, b = banded(ids, polygon_d(hull), p["steel"], p["steel_shade"], p["steel_light"],
                  shade_depth=6, light_depth=3)
    defs += d
    out += b
    for x in (60, 92, 124):
        out += line_path(f"M{x} 21 L{x} 50", OUT, 1.1, 0.5)
    out += rect(36, 30, 14, 7, "#1f1d1b", rx=1.5, width=1.1)
    out += rivets([(x, 24) for x in range(62, 126, 7)] + [(x, 46) for x in range(30, 148, 7)], p)
    out += mark(108, 35, 9)
    return defs, out


def tank_e2(ids, frame, p):
    """A desert cruiser: low hull over four big road wheels."""
    defs = ""
    out = ""
    track = smooth_d([(10, 54), (22, 44), (150, 44), (166, 54), (156, 74), (20, 74)], tension=0.6)
    d, b = track_band(ids, track, frame, p)
    defs += d
    out += b
    for x in (36, 66, 96, 126):
        out += road_wheel(x, 62, 11, frame, p, 6)
    out += road_wheel(18, 56, 6, frame, p, 4) + road_wheel(156, 58, 7, frame, p, 4)
    hull = [(8, 46), (28, 30), (150, 28), (170, 38), (168, 48), (12, 50)]
    d, b = banded(ids, polygon_d(hull), p["steel"], p["steel_shade"], p["steel_light"],
                  shade_depth=5, light_depth=3)
    defs += d
    out += b
    # Mudguards, a stowage box and exhaust.
    out += rect(10, 45, 158, 4, p["steel_shade"], rx=1.5, width=1.3)
    out += rect(134, 20, 24, 9, p["canvas"], rx=2)
    out += rect(160, 34, 8, 4, "#3d3a35", rx=1, width=1.1)
    out += mark(52, 38, 7)
    return defs, out


def tank_e3(ids, frame, p):
    """A sloped-armour winter tank with five large road wheels, whitewashed."""
    defs = ""
    out = ""
    track = smooth_d([(8, 56), (20, 44), (156, 44), (170, 56), (160, 74), (18, 74)], tension=0.6)
    d, b = track_band(ids, track, frame, p)
    defs += d
    out += b
    for x in (30, 57, 84, 111, 138):
        out += road_wheel(x, 62, 11, frame, p, 5)
    hull = [(4, 47), (40, 26), (138, 26), (172, 40), (170, 50), (8, 51)]
    d, b = banded(ids, polygon_d(hull), p["steel"], p["steel_shade"], p["steel_light"],
                  shade_depth=5, light_depth=3)
    defs += d
    out += b
    # Patches of whitewash over the grey.
    for x, y, rx, ry in ((60, 40, 12, 4), (118, 33, 9, 3.5), (150, 44, 8, 3)):
        out += ellipse(x, y, rx, ry, "#eef2f5", outline=False, opacity=0.8)
    out += rect(6, 46, 164, 4, p["steel_shade"], rx=1.5, width=1.2)
    out += rect(148, 30, 12, 6, "#3d3a35", rx=2, width=1.1)
    out += mark(96, 37, 8.5)
    return defs, out


def tank_e4(ids, frame, p):
    """A tall jungle tank on bogies, a hatch and a tow cable on the hull."""
    defs = ""
    out = ""
    track = smooth_d([(10, 56), (24, 46), (152, 46), (166, 56), (154, 75), (22, 75)], tension=0.6)
    d, b = track_band(ids, track, frame, p)
    defs += d
    out += b
    for x in (38, 60, 94, 116):
        out += road_wheel(x, 66, 8, frame, p, 5)
    for x in (49, 105):
        out += rect(x - 14, 54, 28, 8, p["steel_shade"], rx=3, width=1.3)
    out += road_wheel(20, 58, 7, frame, p, 4) + road_wheel(154, 58, 7, frame, p, 4)
    hull = [(8, 50), (26, 24), (144, 22), (168, 34), (166, 52), (12, 54)]
    d, b = banded(ids, smooth_d(hull, tension=0.25), p["steel"], p["steel_shade"],
                  p["steel_light"], shade_depth=6, light_depth=3)
    defs += d
    out += b
    out += path("M40 40 Q80 46 120 40", "none", outline=False,
                extra=f'stroke="#3a3328" stroke-width="2.4" stroke-linecap="round"')
    out += circle(34, 33, 4, p["steel_shade"], width=1.2)
    out += mark(132, 38, 9)
    return defs, out


TANKS = {"E1": tank_e1, "E2": tank_e2, "E3": tank_e3, "E4": tank_e4}


def turret(era, p, ids):
    """Turret with its gun pointing left; the ring centre is the canvas centre."""
    s, ss, sl = p["steel"], p["steel_shade"], p["steel_light"]
    if era == "E1":
        w, h = 112, 48
        cx, cy = w / 2, h / 2
        gun = [(cx - 48, cy - 2.5), (cx - 10, cy - 3), (cx - 10, cy + 3), (cx - 48, cy + 2.5)]
        body = smooth_d([(cx - 14, cy + 8), (cx - 15, cy - 4), (cx - 6, cy - 14), (cx + 10, cy - 14),
                         (cx + 17, cy - 4), (cx + 16, cy + 8)], tension=0.5)
        extra = circle(cx + 2, cy - 15, 4, ss, width=1.2)
    elif era == "E2":
        w, h = 152, 48
        cx, cy = w / 2, h / 2
        gun = [(cx - 66, cy - 2.5), (cx - 16, cy - 3), (cx - 16, cy + 3), (cx - 66, cy + 2.5)]
        body = polygon_d([(cx - 24, cy + 8), (cx - 22, cy - 9), (cx - 12, cy - 14), (cx + 24, cy - 14),
                          (cx + 30, cy - 6), (cx + 28, cy + 8)])
        extra = rect(cx - 28, cy - 6, 8, 11, ss, rx=2, width=1.3)
    elif era == "E3":
        w, h = 192, 48
        cx, cy = w / 2, h / 2
        gun = [(cx - 88, cy - 2.6), (cx - 16, cy - 3.2), (cx - 16, cy + 3.2), (cx - 88, cy + 2.6)]
        body = smooth_d([(cx - 24, cy + 8), (cx - 24, cy - 4), (cx - 12, cy - 13), (cx + 20, cy - 13),
                         (cx + 30, cy - 2), (cx + 28, cy + 8)], tension=0.45)
        extra = (rect(cx - 88, cy - 3.6, 9, 7.2, ss, rx=1.5, width=1.2)
                 + rect(cx - 30, cy - 7, 9, 13, ss, rx=3, width=1.3))
    else:
        w, h = 160, 52
        cx, cy = w / 2, h / 2
        gun = [(cx - 70, cy - 2.6), (cx - 18, cy - 3.2), (cx - 18, cy + 3.2), (cx - 70, cy + 2.6)]
        body = smooth_d([(cx - 26, cy + 9), (cx - 25, cy - 5), (cx - 12, cy - 16), (cx + 16, cy - 16),
                         (cx + 30, cy - 5), (cx + 28, cy + 9)], tension=0.6)
        extra = (rect(cx - 30, cy - 8, 10, 14, ss, rx=4, width=1.3)
                 + circle(cx + 6, cy - 17, 4.5, ss, width=1.2))
    defs, b = banded(ids, body, s, ss, sl, shade_depth=4, light_depth=2.5)
    band_defs, band = accent(ids, body, cy + 3.5, cy + 6.5)
    defs += band_defs
    muzzle = gun[0][0]
    ring = rect(muzzle + 5, cy - 3.4, 3.5, 6.8, ENEMY_RED, width=1.0)
    out = path(polygon_d(gun), "#505449") + ring + extra + b + band
    out += mark(cx + 6, cy - 2, 6.5) if era != "E1" else rivets(
        [(cx - 8 + i * 5, cy + 4) for i in range(6)], p)
    return w, h, defs, out


def tanks(writer, era, p):
    for frame in (0, 1):
        ids = Ids()
        defs, body = with_rim(ids, *TANKS[era](ids, frame, p))
        write(writer, f"Units/{era}/Tank/Hull/{frame}", TANK_W, TANK_H, body, defs, "bottom")
    ids = Ids()
    w, h, defs, body = turret(era, p, ids)
    defs, body = with_rim(ids, defs, body)
    write(writer, f"Units/{era}/Tank/Turret", w, h, body, defs)


# --- anti-aircraft cannons -------------------------------------------------------------------

def cannon_base(era, p, ids):
    w, h = 112, 72
    s, ss, sl = p["steel"], p["steel_shade"], p["steel_light"]
    out = ""
    defs = ""
    cx, cy = w / 2 + 4, h / 2 - 4   # the trunnion
    if era == "E1":
        # A field carriage with two spoked wheels and a trail.
        out += limb([(cx, cy + 6), (w - 9, h - 5)], 5, p["wood"])
        out += limb([(cx - 6, cy + 4), (cx + 10, cy + 4)], 6, ss)
        out += road_wheel(cx - 4, h - 16, 14, 0, {**p, "steel": p["wood"],
                                                  "steel_shade": shade_hex(p["wood"], -0.3),
                                                  "steel_light": p["steel_light"]}, 8)
    elif era == "E2":
        # A cross-shaped platform on the sand with a low shield.
        out += rect(8, h - 10, w - 16, 6, ss, rx=2)
        out += limb([(14, h - 3), (20, h - 9)], 3, ss) + limb([(w - 14, h - 3), (w - 20, h - 9)],
                                                             3, ss)
        out += path(polygon_d([(cx - 16, h - 10), (cx - 8, cy + 2), (cx + 10, cy + 2),
                               (cx + 18, h - 10)]), s)
        out += path(polygon_d([(cx - 22, cy + 4), (cx - 20, cy - 14), (cx - 12, cy - 14),
                               (cx - 12, cy + 8)]), sl)
    elif era == "E3":
        # A heavy gun on a cruciform mount, outriggers in the snow.
        out += rect(4, h - 12, w - 8, 7, ss, rx=2)
        for x in (10, w - 10):
            out += rect(x - 5, h - 7, 10, 4, "#3d3a35", rx=1, width=1.1)
        out += path(smooth_d([(cx - 20, h - 12), (cx - 14, cy), (cx + 14, cy), (cx + 22, h - 12)],
                             tension=0.3), s)
        out += rect(cx - 8, cy - 4, 18, 10, sl, rx=2)
    else:
        # Twin guns in a ring of sandbags.
        for i, x in enumerate(range(8, w - 8, 16)):
            out += ellipse(x + 8, h - 12, 9, 6, "#b9a57a", width=1.4)
        for i, x in enumerate(range(16, w - 16, 16)):
            out += ellipse(x + 8, h - 21, 9, 6, "#c7b489", width=1.4)
        out += path(polygon_d([(cx - 10, h - 24), (cx - 6, cy + 2), (cx + 8, cy + 2),
                               (cx + 12, h - 24)]), s)
    out += circle(cx, cy, 5, ss, width=1.4) + circle(cx, cy, 2, sl, outline=False)
    out += mark(cx + 16 if era != "E4" else cx + 26, h - 24 if era != "E4" else h - 14, 7)
    return w, h, defs, out


def cannon_barrel(era, p):
    w, h = 128, 32
    cx, cy = w / 2, h / 2
    ss = p["steel_shade"]
    out = ""
    if era == "E4":
        for dy in (-4, 4):
            out += limb([(cx - 58, cy + dy), (cx, cy + dy)], 3, "#4a4d49")
            out += rect(cx - 60, cy + dy - 2.5, 6, 5, "#3a3c39", rx=1, width=1.1)
        out += rect(cx - 6, cy - 9, 22, 18, p["steel"], rx=3)
        out += rect(cx + 10, cy - 5, 10, 10, ss, rx=2)
        return w, h, out
    length = {"E1": 50, "E2": 56, "E3": 56}[era]
    thick = {"E1": 3.6, "E2": 3.4, "E3": 4.6}[era]
    out += limb([(cx - length, cy), (cx + 4, cy)], thick, "#4d504b")
    if era == "E2":
        out += rect(cx - length - 4, cy - 3.2, 8, 6.4, "#3a3c39", rx=2, width=1.1)
        out += rect(cx - 40, cy - 7, 6, 4, ss, width=1.1)   # clip-fed magazine on top
    if era == "E3":
        out += rect(cx - length - 6, cy - 4, 8, 8, "#3a3c39", rx=1.5, width=1.2)
        out += rect(cx - 28, cy - 5, 18, 10, p["steel"], rx=2)
    out += rect(cx - length + 6, cy - thick / 2 - 1.2, 4, thick + 2.4, ENEMY_RED, width=1.0)
    out += rect(cx - 10, cy - 7, 24, 14, p["steel"], rx=3)
    out += rect(cx + 8, cy - 4, 12, 8, ss, rx=2)
    return w, h, out


def cannons(writer, era, p):
    ids = Ids()
    w, h, defs, body = cannon_base(era, p, ids)
    defs, body = with_rim(ids, defs, body)
    write(writer, f"Units/{era}/Cannon/Base", w, h, body, defs, "bottom")
    w, h, body = cannon_barrel(era, p)
    write(writer, f"Units/{era}/Cannon/Barrel", w, h, body)


# --- balloons --------------------------------------------------------------------------------

def balloon(writer, era, p):
    ids = Ids()
    w, h = 96, 144
    out = ""
    defs = ""
    fill, shade = p["balloon"], p["balloon_shade"]
    basket_y = h - 22
    if era in ("E1", "E3"):
        # An observation balloon: a round envelope in a net, a basket with an observer.
        env = smooth_d([(48, 6), (80, 24), (86, 58), (72, 88), (56, 98), (40, 98), (24, 88),
                        (10, 58), (16, 24)], tension=0.9)
        d, b = banded(ids, env, fill, shade, shade_hex(fill, 0.35), shade_depth=12,
                      light_depth=6)
        defs += d
        out += b
        for x0 in (26, 48, 70):
            out += line_path(f"M48 8 Q{fmt(x0 + (x0 - 48) * 0.8)} 50 {fmt(x0 * 0.4 + 28.8)} 96",
                             OUT, 1, 0.35)
        out += path("M16 56 Q48 66 80 56", "none", outline=False,
                    extra=f'stroke="{ENEMY_RED}" stroke-width="5"')
        out += line_path("M16 56 Q48 66 80 56", OUT, 1, 0.4)
    else:
        # A barrage balloon: a fat sausage with three fins at the back.
        env = smooth_d([(10, 56), (20, 30), (48, 20), (74, 26), (86, 46), (84, 72), (66, 90),
                        (40, 92), (18, 80)], tension=0.9)
        out += path(polygon_d([(72, 36), (92, 22), (94, 44), (84, 52)]), shade)
        out += path(polygon_d([(72, 76), (92, 94), (94, 74), (84, 66)]), shade)
        d, b = banded(ids, env, fill, shade, shade_hex(fill, 0.35), shade_depth=12,
                      light_depth=6)
        defs += d
        out += b
        out += circle(38, 54, 9, "#f1ede2", width=1.3) + circle(38, 54, 6, ENEMY_RED,
                                                                 outline=False)
    # Rigging and basket.
    for x0, x1 in ((30, 40), (48, 48), (66, 56)):
        out += line_path(f"M{x0} 96 L{x1} {basket_y}", OUT, 1.1, 0.7)
    out += rect(36, basket_y, 24, 16, "#9a7a4c", rx=2.5)
    for x in (42, 48, 54):
        out += line_path(f"M{x} {basket_y + 1} L{x} {basket_y + 15}", OUT, 0.8, 0.4)
    if era in ("E1", "E3"):
        out += circle(44, basket_y - 3, 4.2, SKIN_TONE, width=1.2)
        out += path(f"M39.8 {basket_y - 4} Q44 {basket_y - 10} 48.2 {basket_y - 4} Z",
                    p["helmet"], width=1.1)
    write(writer, f"Units/{era}/Balloon", w, h, out, defs)


def parts_of(era):
    u = f"Units/{era}"
    return {
        f"{u}/Soldier": {"base": f"{u}/Soldier/Body/0", "parts": [
            {"sprite": f"{u}/Soldier/Arm", "offset": list(SOLDIER_SHOULDER), "order": 1}]},
        f"{u}/Gunner": {"base": f"{u}/Gunner/Body/0", "parts": [
            {"sprite": f"{u}/Gunner/Arm", "offset": list(SOLDIER_SHOULDER), "order": 1}]},
        f"{u}/Tank": {"base": f"{u}/Tank/Hull/0", "parts": [
            {"sprite": f"{u}/Tank/Turret", "offset": list(TANK_TURRET[era]), "order": -1}]},
        f"{u}/Plane": {"base": f"{u}/Plane/Body", "parts": [
            {"sprite": f"{u}/Plane/Propeller/0", "offset": [0, 0], "order": 1,
             "preview_angle": 0}]},
        f"{u}/Cannon": {"base": f"{u}/Cannon/Base", "parts": [
            {"sprite": f"{u}/Cannon/Barrel", "offset": list(CANNON_TRUNNION), "order": -1}]},
    }


def draw(writer):
    parts = {}
    for era, p in ERA.items():
        soldiers(writer, era, p)
        tanks(writer, era, p)
        cannons(writer, era, p)
        balloon(writer, era, p)
        parts.update(parts_of(era))
    writer.write_parts("Units/parts.json", parts)
