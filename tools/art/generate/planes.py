"""The eleven player planes, from the first war's biplanes to the last war's fighter-bombers.

Each plane is one drawing facing right on a 176 x 112 canvas (2.75 x 1.75 m at 64 px/m), its
pivot at the centre. Placeholder paints (#ff00ff, #00ffff, #ffff00) become each skin's colours
in the build; classes f0..f2 hold what wobbles between body frames, p0/p1 the propeller frames.
"""

from planeparts import (BLADE, BLADE_TIP, METAL, METAL_DARK, WOOD, canopy, exhaust_stubs,
                        fixed_gear, frame_groups, fuselage, gun_barrel, join, open_cockpit,
                        planform, propeller, puffs, radial_cowling, rocket, rotary_cowling,
                        roundel, roundel_flat, strut, surface, tail_skid, tail_wheel,
                        wing_profile, wire)
from svg import SKIN, SKIN_SHADE, Ids, group

WIDTH, HEIGHT = 176, 112
WOBBLE = (0.0, 0.8, 0.4)


def assemble(writer, name, layers, prop):
    """layers: list of (defs, body) already grouped by class; prop: function(frame) ->
    (defs, body)."""
    defs = "".join(l[0] for l in layers)
    body = "".join(l[1] for l in layers)
    for frame in (0, 1):
        d, b = prop(frame)
        defs += d
        body += group(b, cls=f"p{frame}")
    writer.write(f"PlaneSprites/{name}", WIDTH, HEIGHT,
                 group(body, transform=f"translate({WIDTH // 2} {HEIGHT // 2})"), defs,
                 module="planes")


def body(*parts):
    d, b = join(*parts)
    return d, group(b, cls="body")


def plane1(writer):
    """An early rotary-engined scout: two wings, open cockpit, one gun on the cowling."""
    ids = Ids()

    def upper(i, dy):
        return join(strut(2, -9, 4, -21 + dy), strut(15, -10, 17, -21 + dy),
                    wing_profile(ids, -15, 24, -24 + dy, 6))

    def lower(i, dy):
        return join(planform(ids, -13, 21, 7 + dy * 0.5, 13, tip_back=5, tip_chord=0.82),
                    roundel_flat(-0.5, 15.5 + dy * 0.5, 5.5, 3.2),
                    strut(-6, -20 + dy, -6, 16 + dy * 0.5, width=2.0),
                    strut(13, -20 + dy, 12, 16 + dy * 0.5, width=2.0),
                    wire(-6, -20 + dy, 12, 16 + dy * 0.5), wire(13, -20 + dy, -6, 16 + dy * 0.5))

    def smoke(i, dy):
        return puffs([[(40, 12, 2.2), (34, 14, 2.8)], [(38, 13, 2.6), (31, 15, 3.2)],
                      [(41, 12.5, 1.8), (36, 15.5, 2.4)]][i])

    layers = [
        frame_groups(upper, WOBBLE),
        body(surface(ids, [(-62, -2), (-61.5, -11), (-57, -17.5), (-50, -18), (-46, -11),
                           (-42, -3)], tension=0.7),
             wing_profile(ids, -64, -42, -0.5, 3.6),
             tail_skid(-52, 3),
             fixed_gear(22, 9, 25, 6.2),
             fuselage(ids, [(-60, -1.2, 1.2), (-50, -3, 3.5), (-30, -5.5, 6.2), (-5, -8.6, 9),
                            (20, -10.2, 10.6), (42, -10.6, 10.6)]),
             roundel(-31, 0.2, 4.6),
             gun_barrel(16, 37, -12, 2.0),
             open_cockpit(ids, 2, -9.2),
             rotary_cowling(39, 0, 11, 14)),
        frame_groups(smoke, WOBBLE),
        frame_groups(lower, WOBBLE),
    ]
    assemble(writer, "Plane1", layers, lambda f: propeller(55, 0, 54, 2, f, WOOD))


PLANES = [plane1]


def draw(writer):
    for make in PLANES:
        make(writer)
