"""Enemy planes of the four eras, drawn facing left in the enemy's livery: charcoal, a red nose
and tail band, and the red diamond on body and wing (the player's planes carry a round mark).

Units/<Era>/Plane/Body           176 x 112, pivot at the centre
Units/<Era>/Plane/Propeller/0..1 the same canvas, so the propeller sits at the body's origin

They are built from the same parts as the player's planes, drawn facing right and mirrored.
"""

import re

from eras import ENEMY_RED, ERA
from planeparts import (BLADE, METAL_DARK, WOOD, canopy, exhaust_stubs, fin, fixed_gear,
                        frame_groups, fuselage, gun_barrel, join, only, open_cockpit, planform,
                        propeller, radial_cowling, rotary_cowling, stab_planform, strut,
                        tail_skid, wing_planform, wing_profile, wire)
from svg import SKIN, SKIN_LIGHT, SKIN_SHADE, Ids, group
from units import mark

W, H = 176, 112
STILL = (0.0, 0.0, 0.0)


def roundel(cx, cy, r):
    """The enemy's diamond, larger than the player's roundel so it reads at game scale."""
    return only(mark(cx, cy, r * 1.5))


def roundel_flat(cx, cy, rx, ry):
    return only(mark(cx, cy, rx * 1.3, ry * 1.3))


def livery(ids, stations, nose, tail):
    """The red nose and tail band every enemy plane wears."""
    from planes import bands
    return join(bands(ids, stations, nose[0], nose[1], [ENEMY_RED]),
                bands(ids, stations, tail[0], tail[1], [ENEMY_RED]))


E1_BODY = [(-52, -1.2, 1.2), (-40, -3, 3.5), (-20, -6, 6.5), (5, -9, 9.5), (30, -10, 10),
           (40, -10, 10)]
E2_BODY = [(-60, -1.4, 1.4), (-46, -3.5, 4), (-20, -7.5, 8), (8, -10, 10.5), (34, -11, 11),
           (44, -11, 11)]
E4_BODY = [(-67, -1.4, 1.4), (-55, -4, 4), (-30, -8, 8), (-5, -10.5, 10), (20, -11, 11),
           (38, -11.5, 11.5)]


def triplane(ids):
    """First war: a short three-winged scout."""
    def wings(i, dy):
        return join(strut(4, -9, 6, -28), strut(14, -10, 16, -28),
                    wing_profile(ids, -12, 22, -31, 5.6),
                    wing_profile(ids, -10, 22, -17, 5),
                    strut(-4, -29, -4, 14, width=2.0), strut(14, -29, 13, 14, width=2.0),
                    wire(-4, -29, 13, 14))

    def lower(i, dy):
        return join(planform(ids, -11, 20, 7, 11, tip_back=4, tip_chord=0.85),
                    roundel_flat(1, 14, 5, 3))
    layers = [
        frame_groups(wings, STILL),
        body_layer(fin(ids, [(-54, -2), (-55, -12), (-51, -19), (-44, -18), (-41, -10), (-38, -3)]),
                   wing_profile(ids, -58, -38, -0.5, 3.6), tail_skid(-46, 3),
                   fixed_gear(20, 9, 24, 6),
                   fuselage(ids, E1_BODY), livery(ids, E1_BODY, (24, 34), (-40, -34)),
                   roundel(-30, 0, 4.4), gun_barrel(14, 36, -11, 2.0),
                   open_cockpit(ids, 0, -9), rotary_cowling(37, 0, 10.5, 13)),
        frame_groups(lower, STILL),
    ]
    return layers, lambda f: propeller(52, 0, 52, 2, f, WOOD)


def parasol(ids):
    """Desert: a parasol monoplane, its wing on struts above the body, a radial engine."""
    def wing(i, dy):
        return join(strut(2, -10, 0, -24), strut(16, -11, 16, -24),
                    strut(-8, -24, 2, 8, width=1.8), strut(22, -24, 18, 8, width=1.8),
                    wing_profile(ids, -18, 30, -27, 7))
    layers = [
        body_layer(fin(ids, [(-60, -2), (-61, -13), (-56, -20), (-48, -20), (-44, -10), (-40, -3)]),
                   stab_planform(ids, -63, -44, 0.5, 4.5), tail_skid(-52, 3),
                   fixed_gear(24, 10, 26, 6),
                   fuselage(ids, E2_BODY), livery(ids, E2_BODY, (26, 36), (-46, -40)),
                   roundel(-34, 0, 4.8), open_cockpit(ids, -2, -10),
                   exhaust_stubs(36, 8, 1), radial_cowling(42, 0, 12, 14)),
        frame_groups(wing, STILL),
    ]
    return layers, lambda f: propeller(58, 0, 56, 2, f, METAL_DARK, spinner="#6d6f72")


def inline_fighter(ids):
    """Winter: a slim inline-engined fighter with a yellow nose and a framed canopy."""
    def wing(i, dy):
        return join(wing_planform(ids, -20, 22, 4, 9), roundel_flat(0, 8.5, 4.6, 2.6))
    stations = [(-66, -1.4, 1.4), (-54, -3.5, 4), (-30, -7.5, 7.5), (-5, -9.5, 9),
                (20, -10, 9), (44, -8, 8), (58, -5, 5)]
    layers = [
        body_layer(fin(ids, [(-67, -2), (-68, -12), (-64, -20), (-57, -20), (-53, -9), (-49, -3)],
                       tension=0.4),
                   stab_planform(ids, -70, -50, 0.5, 5),
                   fuselage(ids, stations),
                   roundel(-40, 0, 4.6),
                   canopy(ids, -4, 16, -9.4, 8),
                   exhaust_stubs(46, -4, 5, 3.5),
                   livery(ids, stations, (46, 62), (-54, -48))),
        frame_groups(wing, STILL),
    ]
    return layers, lambda f: propeller(60, 0, 60, 3, f, BLADE, spinner=ENEMY_RED,
                                       spinner_len=9)


def radial_fighter(ids):
    """Tropics: a light radial-engined fighter with a long canopy."""
    def wing(i, dy):
        return join(wing_planform(ids, -22, 24, 5, 9, shape="ellipse"),
                    gun_barrel(20, 32, 7, 1.5), roundel_flat(-2, 9.5, 4.8, 2.7))
    layers = [
        body_layer(fin(ids, [(-67, -2), (-68, -13), (-62, -21), (-55, -21), (-51, -10), (-47, -3)]),
                   stab_planform(ids, -70, -50, 0.5, 5),
                   fuselage(ids, E4_BODY), livery(ids, E4_BODY, (22, 32), (-54, -48)),
                   roundel(-40, 0, 5),
                   canopy(ids, -16, 14, -10.4, 8, bubble=True),
                   exhaust_stubs(30, 6, 2, 3.5),
                   radial_cowling(34, 0, 12.5, 16, face="#2d2d33")),
        frame_groups(wing, STILL),
    ]
    return layers, lambda f: propeller(52, 0, 58, 3, f, BLADE, spinner="#5b5e62", spinner_len=7)


def body_layer(*parts):
    d, b = join(*parts)
    return d, group(b, cls="body")


KINDS = {"E1": triplane, "E2": parasol, "E3": inline_fighter, "E4": radial_fighter}


def paint(text, p):
    """The placeholders in the enemy's livery."""
    colours = {SKIN: p["plane"], SKIN_SHADE: p["plane_shade"], SKIN_LIGHT: p["plane_light"]}

    def swap(m):
        return colours.get(m.group(0).lower(), m.group(0))
    return re.sub(r"#[0-9a-fA-F]{6}\b", swap, text)


def draw(writer):
    for era, p in ERA.items():
        ids = Ids()
        layers, prop = KINDS[era](ids)
        defs = "".join(l[0] for l in layers)
        body = "".join(l[1] for l in layers)
        flip = f"translate({W // 2} {H // 2}) scale(-1 1)"
        # Only the first body frame is kept: enemy planes do not wobble.
        body_svg = group(body.replace('class="f1"', 'display="none"').replace(
            'class="f2"', 'display="none"'), transform=flip)
        writer.write(f"Units/{era}/Plane/Body", W, H, paint(body_svg, p), paint(defs, p),
                     module="enemyplanes")
        for frame in (0, 1):
            d, b = prop(frame)
            writer.write(f"Units/{era}/Plane/Propeller/{frame}", W, H,
                         group(b, transform=flip), d, module="enemyplanes")
