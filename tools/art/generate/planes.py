"""The eleven player planes, from the first war's biplanes to the last war's fighter-bombers.

Each plane is one drawing facing right on a 176 x 112 canvas (2.75 x 1.75 m at 64 px/m), its
pivot at the centre. Placeholder paints (#ff00ff, #00ffff, #ffff00) become each skin's colours
in the build; classes f0..f2 hold what wobbles between body frames, p0/p1 the propeller frames.
"""

from planeparts import (BLADE, BLADE_TIP, METAL, METAL_DARK, WOOD, barrel, canopy,
                        exhaust_stubs, fin, fixed_gear, flap_line, frame_groups, fuselage,
                        gun_barrel, join, lewis_gun, nacelle, nose_cone, only, open_cockpit,
                        planform, propeller, puffs, radial_cowling, radiator_face, rocket,
                        rotary_cowling,
                        roundel, roundel_flat, scoop, spat_wheel, stab_planform, strut, surface,
                        tail_skid, tail_wheel, upper_wing, wing_planform, wing_profile, wire)
from svg import SKIN_LIGHT, Ids, clipped, group, path, polygon_d, rect, smooth_d

WIDTH, HEIGHT = 176, 112
# How far the wings and exhaust move between body frames 0, 1, 2 (px): enough to see at
# game scale, not so much the plane seems to flap.
WOBBLE = (0.0, 2.0, 1.0)
# Each plane drawn a little larger than the tier below it: its length over the drawn length
# (biplanes, monoplane fighters and fighter-bombers each come out at their own sizes).
LENGTH = {"Plane1": (121, 121), "Plane2": (127, 127), "Plane3": (136, 136),
          "Plane4": (138, 135), "Plane5": (140, 127), "Plane6": (142, 135), "Plane7": (144, 137),
          "Plane8": (146, 134), "Plane9": (150, 146), "Plane10": (154, 143),
          "Plane11": (158, 157)}


def assemble(writer, name, layers, prop):
    """layers: list of (defs, body) already grouped by class; prop: function(frame) ->
    (defs, body)."""
    defs = "".join(l[0] for l in layers)
    body = "".join(l[1] for l in layers)
    for frame in (0, 1):
        d, b = prop(frame)
        defs += d
        body += group(b, cls=f"p{frame}")
    wanted, drawn = LENGTH[name]
    scale = f" scale({wanted / drawn:.4f})" if wanted != drawn else ""
    writer.write(f"PlaneSprites/{name}", WIDTH, HEIGHT,
                 group(body, transform=f"translate({WIDTH // 2} {HEIGHT // 2}){scale}"), defs,
                 module="planes")


def bands(ids, stations, x0, x1, colours):
    """Painted stripes round the body between x0 and x1, kept inside its outline."""
    top = [(x, t) for x, t, _ in reversed(stations)]
    bottom = [(x, b) for x, _, b in stations]
    d = smooth_d(top + bottom, closed=True, tension=0.9)
    width = (x1 - x0) / len(colours)
    stripes = "".join(rect(x0 + i * width, -40, width, 80, c, outline=False)
                      for i, c in enumerate(colours))
    defs, b = clipped(ids, d, [stripes])
    return defs, b + path(d, "none")


def body(*parts):
    d, b = join(*parts)
    return d, group(b, cls="body")


def plane1(writer):
    """An early rotary-engined scout: two wings, open cockpit, one gun on the cowling."""
    ids = Ids()

    def upper(i, dy):
        return join(strut(2, -9, 4, -21 + dy), strut(15, -10, 17, -21 + dy),
                    # Raked tips on the top wing, a narrow lower wing: a sesquiplane.
                    upper_wing(ids, -15, 24, -24 + dy, 6, 3.5, tip="raked", tip_back=1))

    def lower(i, dy):
        return join(planform(ids, -9, 19, 7 + dy * 0.5, 12, tip_back=4, tip_chord=0.6),
                    roundel_flat(-0.5, 15.5 + dy * 0.5, 5.5, 3.2),
                    strut(-6, -20 + dy, -6, 16 + dy * 0.5, width=2.0),
                    strut(13, -20 + dy, 12, 16 + dy * 0.5, width=2.0),
                    wire(-6, -20 + dy, 12, 16 + dy * 0.5), wire(13, -20 + dy, -6, 16 + dy * 0.5))

    def smoke(i, dy):
        return puffs([[(40, 12, 2.2), (34, 14, 2.8)], [(38, 13, 2.6), (31, 15, 3.2)],
                      [(41, 12.5, 1.8), (36, 15.5, 2.4)]][i])

    layers = [
        frame_groups(upper, WOBBLE),
        # A comma-shaped rudder with no fixed fin, the rotary scout's own.
        body(surface(ids, [(-61, -1), (-65, -9), (-62, -18.5), (-54, -20.5), (-49, -15),
                           (-50, -7), (-44, -2)], tension=0.95),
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


def plane2(writer):
    """A sturdy inline-engined scout with a flat radiator nose and twin guns."""
    ids = Ids()

    def upper(i, dy):
        return join(strut(4, -10, 6, -22 + dy), strut(17, -11, 19, -22 + dy),
                    upper_wing(ids, -17, 25, -25.5 + dy, 6.6, 3.5, tip="square", tip_back=1,
                               tip_chord=0.95))

    def lower(i, dy):
        y = 8 + dy * 0.5
        return join(planform(ids, -15, 22, y, 13, tip_back=1, tip_chord=0.95, tip="square"),
                    roundel_flat(0, y + 8.5, 5.6, 3.2),
                    strut(-8, -21 + dy, -8, y + 9, width=2.2),
                    strut(14, -21 + dy, 13, y + 9, width=2.2),
                    strut(3, -21 + dy, 3, y + 9, width=1.4),
                    wire(-8, -21 + dy, 13, y + 9), wire(14, -21 + dy, -8, y + 9))

    def smoke(i, dy):
        return puffs([[(33, -2, 2.2), (27, -3, 2.8)], [(31, -2.5, 2.6), (24, -4, 3.2)],
                      [(34, -1.5, 1.8), (29, -3.5, 2.4)]][i])

    layers = [
        frame_groups(upper, WOBBLE),
        # A triangular fixed fin before a square rudder: straight, raked edges.
        body(fin(ids, [(-63, -2), (-64, -21), (-58, -22), (-54, -17), (-46, -6), (-43, -3)],
                 tension=0.12),
             wing_profile(ids, -68, -46, -1.5, 4.4),
             tail_skid(-54, 3.5),
             fixed_gear(25, 10, 26, 6.4),
             fuselage(ids, [(-62, -1.4, 1.4), (-48, -3.5, 4), (-25, -7, 7.5), (0, -10, 10.5),
                            (25, -11, 11), (46, -11, 10.5), (52, -10.5, 10)]),
             roundel(-33, 0, 4.8),
             gun_barrel(18, 48, -12.6, 2.0), gun_barrel(20, 47, -14.4, 1.6),
             open_cockpit(ids, 1, -10.2),
             radiator_face(50, 0, 10.5, 8),
             exhaust_stubs(40, -2, 2)),
        frame_groups(smoke, WOBBLE),
        frame_groups(lower, WOBBLE),
    ]
    assemble(writer, "Plane2", layers, lambda f: propeller(59.5, 0, 56, 2, f, WOOD))


def plane3(writer):
    """A two-seat fighter: pilot in front, a gunner behind with a gun on a ring."""
    ids = Ids()

    def upper(i, dy):
        return join(strut(10, -11, 12, -24 + dy), strut(23, -11, 25, -24 + dy),
                    upper_wing(ids, -21, 28, -27.5 + dy, 7, 4.5, tip_back=7, tip_chord=0.6))

    def lower(i, dy):
        y = 8 + dy * 0.5
        return join(planform(ids, -19, 25, y, 14, tip_back=3, tip_chord=0.8, tip="raked"),
                    roundel_flat(1, y + 9, 6, 3.4),
                    strut(-11, -23 + dy, -11, y + 10, width=2.2),
                    strut(17, -23 + dy, 16, y + 10, width=2.2),
                    wire(-11, -23 + dy, 16, y + 10), wire(17, -23 + dy, -11, y + 10))

    def smoke(i, dy):
        return puffs([[(6, -3, 2.4), (-1, -4, 3)], [(4, -3.5, 2.8), (-4, -5, 3.4)],
                      [(7, -2.5, 2), (1, -4.5, 2.6)]][i])

    layers = [
        frame_groups(upper, WOBBLE),
        # A tall, flat-topped rudder over a broad tailplane: the two-seater's big tail.
        body(fin(ids, [(-67, -2), (-69, -25), (-57, -25.5), (-55, -19), (-48, -7), (-44, -3)],
                 tension=0.12),
             wing_profile(ids, -73, -45, -1.5, 5.2),
             tail_skid(-58, 3.5),
             fixed_gear(27, 10, 27, 6.6),
             fuselage(ids, [(-66, -1.4, 1.4), (-50, -4, 4.5), (-25, -8, 8), (0, -10.5, 10.5),
                            (28, -11, 11), (50, -9, 9.5), (56, -7.5, 7.5)]),
             roundel(-38, 0, 5),
             line_exhaust(46, 8),
             gun_barrel(26, 50, -11.4, 1.8),
             open_cockpit(ids, 15, -11),
             open_cockpit(ids, -12, -10.2, helmet="#5a4a36"),
             lewis_gun(-13, -15, -33, -21),
             nose_cone(ids, 54, 63, 0, 7.6)),
        frame_groups(smoke, WOBBLE),
        frame_groups(lower, WOBBLE),
    ]
    assemble(writer, "Plane3", layers, lambda f: propeller(63, 0, 60, 2, f, WOOD))


def line_exhaust(x_front, x_back):
    """A long exhaust pipe along the side, from the engine back past the cockpit."""
    return join(barrel(x_front, -3, x_back, -3.5, 2.4, "#4a4542"))


def plane4(writer):
    """The last biplane: radial engine, closed canopy, wheels in fairings, metal propeller."""
    ids = Ids()

    def upper(i, dy):
        return join(strut(22, -11, 23, -22 + dy), strut(31, -11, 32, -22 + dy),
                    upper_wing(ids, -12, 30, -25 + dy, 6.4, 3.5, tip="elliptic", tip_back=5,
                               tip_chord=0.7))

    def lower(i, dy):
        y = 8 + dy * 0.5
        return join(planform(ids, -11, 26, y, 13, tip_back=6, tip_chord=0.7, tip="elliptic"),
                    roundel_flat(4, y + 8.5, 5.4, 3.1),
                    strut(-1, -23 + dy, 1, y + 9, width=3.0),
                    strut(19, -23 + dy, 20, y + 9, width=3.0),
                    gun_barrel(16, 34, y + 3, 1.5))

    def smoke(i, dy):
        return puffs([[(40, 9, 2.2), (34, 11, 2.6)], [(38, 10, 2.5), (31, 12, 3)],
                      [(41, 9.5, 1.8), (36, 12, 2.3)]][i])

    layers = [
        frame_groups(upper, WOBBLE),
        # A broad rounded fin with a horn-balanced rudder reaching behind the tail.
        body(fin(ids, [(-67, -2), (-73, -10), (-71, -20), (-62, -24), (-55, -19), (-52, -9),
                       (-45, -3)], tension=0.95),
             wing_profile(ids, -70, -48, -3, 3.6),
             tail_wheel(-58, 4.5),
             spat_wheel(25, 22, 5.6),
             fuselage(ids, [(-67, -1.4, 1.4), (-52, -4, 4), (-25, -8, 8), (5, -10, 10),
                            (36, -11, 11), (48, -11, 11)]),
             roundel(-36, 0, 4.8),
             canopy(ids, -2, 18, -9.8, 9),
             exhaust_stubs(40, 7, 1),
             radial_cowling(45, 0, 12.5, 14, face="#34343a")),
        frame_groups(smoke, WOBBLE),
        frame_groups(lower, WOBBLE),
    ]
    assemble(writer, "Plane4", layers,
             lambda f: propeller(61.5, 0, 58, 3, f, METAL_DARK, spinner=METAL, spinner_len=5))


def rockets_under(x, y, drop, pairs=1, dy=0.0):
    """Rockets on rails under the near wing, each hung from a pylon: farther ones higher,
    nearer ones lower."""
    parts = []
    for i in range(pairs * 2):
        row, col = divmod(i, 2)
        rx = x - 7 * col - 3 * row
        ry = y + drop + 2.2 + 1.8 * col + 4.4 * row + dy
        top = y + drop * 0.7
        rail = ry - 1.9 - 1.4
        parts.append(only(path(polygon_d([(rx - 4, top), (rx + 2, top), (rx + 1, rail),
                                          (rx - 3.5, rail)]), METAL_DARK, width=1.0)))
        parts.append(rocket(rx, ry, 15 if pairs > 1 else 16))
    return join(*parts)


def plane5(writer):
    """The first monoplane fighter: a barrel-shaped body behind a big radial, rockets."""
    ids = Ids()

    def wing(i, dy):
        return join(wing_planform(ids, -24, 20, 5 + dy * 0.5, 10, tip_back=7),
                    roundel_flat(-4, 9.5 + dy * 0.5, 4.6, 2.6),
                    rockets_under(2, 5 + dy * 0.5, 9, dy=dy * 0.2))

    def smoke(i, dy):
        return puffs([[(22, -9, 2.2), (16, -10, 2.8)], [(20, -9.5, 2.6), (13, -11, 3.2)],
                      [(23, -8.5, 1.8), (18, -10.5, 2.4)]][i])

    layers = [
        # A tall rounded fin, the first monoplane's own.
        body(fin(ids, [(-67, -2), (-70, -15), (-66, -26), (-57, -26), (-51, -15), (-46, -4)],
                 tension=0.9),
             stab_planform(ids, -70, -50, 1, 5),
             # Still fixed wheels in spats: the first monoplane has not learned to retract.
             spat_wheel(8, 23, 5.6),
             fuselage(ids, [(-66, -2, 2), (-54, -5, 5), (-30, -9.5, 9.5), (-5, -12, 12),
                            (22, -13, 13), (40, -13, 13)]),
             roundel(-40, 0, 5),
             canopy(ids, -8, 6, -11.8, 7, pilot=True),
             exhaust_stubs(31, -8, 3, 3.5),
             radial_cowling(36, 0, 14.5, 16, face="#34343a", bumps=True)),
        frame_groups(smoke, WOBBLE),
        frame_groups(wing, WOBBLE),
    ]
    assemble(writer, "Plane5", layers,
             lambda f: propeller(54, 0, 58, 2, f, METAL_DARK, spinner=METAL, spinner_len=6))


P6 = [(-68, -1.5, 2), (-55, -4, 4.5), (-30, -9, 8.5), (-5, -13, 10), (20, -12, 10.5),
      (45, -9.5, 9), (58, -6, 6)]
P8 = [(-71, -1.5, 1.5), (-58, -4, 4), (-30, -8.5, 8), (-5, -11, 10.5), (20, -11.5, 11.5),
      (40, -12, 12)]
P9 = [(-75, -2, 2), (-60, -5, 5.5), (-30, -11, 12), (0, -14, 14.5), (28, -14.5, 15),
      (46, -14, 15)]
P11 = [(-81, -2, 2), (-64, -5, 5), (-30, -11, 11), (0, -14, 13), (30, -13, 13), (56, -10, 11),
       (68, -7, 8)]


def plane6(writer):
    """A humped inline-engined fighter with a belly radiator and three blades."""
    ids = Ids()

    def wing(i, dy):
        y = 4 + dy * 0.5
        return join(wing_planform(ids, -22, 22, y, 9, shape="square"),
                    flap_line(-19, y + 2, -14, y + 6.5),
                    roundel_flat(-2, y + 4.5, 4.6, 2.6),
                    rockets_under(4, y, 9, dy=dy * 0.2))

    def flame(i, dy):
        return puffs([[(30, -5, 2), (24, -6, 2.6)], [(28, -5.5, 2.4), (21, -7, 3)],
                      [(31, -4.5, 1.7), (26, -6.5, 2.2)]][i])

    layers = [
        # An angular fin with a straight, raked leading edge.
        body(fin(ids, [(-68, -2), (-71, -21), (-67, -24), (-61, -24), (-49, -6), (-45, -3)],
                 tension=0.1),
             stab_planform(ids, -72, -50, 1, 6, shape="square"),
             scoop(ids, -14, 4, 8, 7),
             fuselage(ids, P6),
             bands(ids, P6, -56, -50, ["#e8e2c8"]),
             roundel(-40, 0, 5),
             canopy(ids, -6, 14, -12.4, 8.5),
             exhaust_stubs(48, -4, 4, 4)),
        frame_groups(flame, WOBBLE),
        frame_groups(wing, WOBBLE),
    ]
    assemble(writer, "Plane6", layers,
             lambda f: propeller(60, 0, 62, 3, f, BLADE, tip=BLADE_TIP, spinner="#40444a",
                                 spinner_len=8))


def plane7(writer):
    """A slim fighter with elliptical wings and a long pointed nose."""
    ids = Ids()

    def wing(i, dy):
        y = 3 + dy * 0.5
        return join(wing_planform(ids, -20, 24, y, 9.5, shape="ellipse"),
                    roundel_flat(0, y + 4.8, 4.8, 2.7),
                    scoop(ids, -9, 5, y + 8, 5),
                    rockets_under(8, y, 11, dy=dy * 0.2))

    def flame(i, dy):
        return puffs([[(36, -4.5, 2), (30, -5.5, 2.5)], [(34, -5, 2.3), (27, -6.5, 2.9)],
                      [(37, -4, 1.6), (32, -6, 2.1)]][i])

    layers = [
        # A small elliptical fin to match the wing.
        body(fin(ids, [(-70, -2), (-72, -11), (-68, -19), (-61, -20), (-55, -10), (-49, -3)],
                 tension=1.0),
             stab_planform(ids, -72, -52, 0.5, 6, shape="round"),
             fuselage(ids, [(-69, -1.4, 1.4), (-56, -3.5, 4), (-30, -7.5, 7.5), (-5, -10, 9),
                            (20, -10, 9), (45, -8, 8), (60, -5, 5)]),
             roundel(-40, 0, 4.6),
             canopy(ids, -5, 15, -9.8, 8, bubble=True, frames=1),
             exhaust_stubs(50, -4, 5, 3.5)),
        frame_groups(flame, WOBBLE),
        frame_groups(wing, WOBBLE),
    ]
    assemble(writer, "Plane7", layers,
             lambda f: propeller(62, 0, 62, 3, f, BLADE, tip=BLADE_TIP, spinner="#2e3236",
                                 spinner_len=10))


def plane8(writer):
    """A compact radial-engined fighter with a long clear canopy."""
    ids = Ids()

    def wing(i, dy):
        y = 5 + dy * 0.5
        return join(wing_planform(ids, -18, 24, y, 9, tip_chord=0.4),
                    gun_barrel(20, 32, y + 2, 1.6),
                    roundel_flat(0, y + 4.5, 4.6, 2.6),
                    rockets_under(6, y, 9, dy=dy * 0.2))

    def flame(i, dy):
        return puffs([[(26, 6, 2), (20, 7, 2.6)], [(24, 6.5, 2.4), (17, 8, 3)],
                      [(27, 5.5, 1.7), (22, 7.5, 2.2)]][i])

    layers = [
        # A tall swept fin run forward into a long dorsal fillet.
        body(fin(ids, [(-71, -2), (-75, -22), (-70, -27), (-64, -26), (-52, -10), (-36, -8),
                       (-34, -3)], tension=0.45),
             stab_planform(ids, -72, -53, 1, 6, shape="swept"),
             fuselage(ids, P8),
             bands(ids, P8, -60, -54, ["#f0c93a"]),
             roundel(-42, 0, 4.8),
             # A long framed "greenhouse" over pilot and radio, and a gilled cowling.
             canopy(ids, -16, 12, -11, 8.5, frames=4),
             exhaust_stubs(30, 5, 3, 3.2),
             radial_cowling(34, 0, 13, 20, face="#2f2f35", gills=True)),
        frame_groups(flame, WOBBLE),
        frame_groups(wing, WOBBLE),
    ]
    assemble(writer, "Plane8", layers,
             lambda f: propeller(56, 0, 60, 3, f, BLADE, spinner="#2a2c30", spinner_len=8))


def plane9(writer):
    """A heavy fighter-bomber: a huge radial, a deep body, four blades, four rockets."""
    ids = Ids()

    def wing(i, dy):
        y = 7 + dy * 0.5
        return join(wing_planform(ids, -24, 26, y, 13, shape="gull"),
                    gun_barrel(14, 32, y + 3, 1.5), gun_barrel(12, 30, y + 6, 1.5),
                    roundel_flat(-2, y + 5.2, 5, 2.8),
                    rockets_under(6, y, 10.5, pairs=2, dy=dy * 0.2))

    def flame(i, dy):
        return puffs([[(24, 13, 2.2), (17, 15, 2.8)], [(22, 14, 2.6), (14, 16, 3.2)],
                      [(25, 13.5, 1.8), (20, 16, 2.4)]][i])

    layers = [
        # A broad square-topped fin and tailplane for the heavy fighter-bomber.
        body(fin(ids, [(-75, -2), (-77, -25), (-73, -29), (-61, -29), (-58, -22), (-52, -8),
                       (-48, -3)], tension=0.25),
             stab_planform(ids, -79, -55, 1, 7, shape="square"),
             fuselage(ids, P9, light=3, shade=5),
             bands(ids, P9, -34, -14, ["#f2f2ee", "#26272a", "#f2f2ee", "#26272a",
                                       "#f2f2ee"]),
             roundel(-44, 0, 5.4),
             # A framed canopy running back into a razorback spine.
             surface(ids, [(-4, -22.5), (-42, -11.5), (-42, -9), (-4, -13)], tension=0.3),
             canopy(ids, -8, 14, -13.6, 9.5, frames=3),
             exhaust_stubs(26, 12, 2, 4),
             radial_cowling(42, 1, 16.5, 20, face="#2d2d33")),
        frame_groups(flame, WOBBLE),
        frame_groups(wing, WOBBLE),
    ]
    assemble(writer, "Plane9", layers,
             lambda f: propeller(64, 1, 68, 4, f, BLADE, tip=BLADE_TIP, spinner="#3a3e44",
                                 spinner_len=6))


def plane10(writer):
    """A twin-engined heavy fighter: glazed cockpit far forward, the near engine under the
    wing with its own propeller, guns in the nose."""
    ids = Ids()

    def wing(i, dy):
        y = 3 + dy * 0.5
        return join(wing_planform(ids, -28, 28, y, 12, shape="straight"),
                    flap_line(4, y + 3, 0, y + 9.5),
                    roundel_flat(-14, y + 5, 4.8, 2.7),
                    rockets_under(-8, y + 6, 10, pairs=2, dy=dy * 0.2),
                    nacelle(ids, -18, 60, y + 7, 7.5),
                    exhaust_stubs(30, y + 1, 2, 4))

    def flame(i, dy):
        y = 3 + dy * 0.5
        return puffs([[(20, y, 2), (14, y - 1, 2.6)], [(18, y - 0.5, 2.4), (11, y - 1.5, 3)],
                      [(21, y + 0.5, 1.7), (16, y - 1, 2.2)]][i])

    layers = [
        # A tall pointed fin with a dorsal fillet over a broad delta tailplane.
        body(fin(ids, [(-77, -2), (-79, -30), (-74, -31), (-63, -12), (-50, -6), (-47, -3)],
                 tension=0.2),
             stab_planform(ids, -78, -56, 0.5, 7, shape="delta"),
             fuselage(ids, [(-77, -1.5, 1.5), (-62, -4, 4), (-30, -8, 7.5), (0, -10, 9),
                            (30, -11, 9), (48, -9, 7), (58, -4, 3)]),
             roundel(-48, 0, 5),
             canopy(ids, 22, 44, -10.2, 9),
             # The rear gunner's blister behind the wing.
             canopy(ids, -26, -10, -8.6, 6.5, bubble=True, frames=0, pilot=False),
             gun_barrel(52, 60, -1.5, 1.4), gun_barrel(50, 59, 1.5, 1.4)),
        frame_groups(wing, WOBBLE),
        frame_groups(flame, WOBBLE),
    ]
    assemble(writer, "Plane10", layers,
             lambda f: propeller(63, 10, 50, 3, f, BLADE, tip=BLADE_TIP, spinner="#363a40",
                                 spinner_len=7))


def plane11(writer):
    """The last fighter-bomber: a long nose over a deep chin radiator, bubble canopy,
    cannon in the wings, four blades and four rockets."""
    ids = Ids()

    def wing(i, dy):
        y = 6 + dy * 0.5
        return join(barrel(20, y + 3, 40, y + 3, 2.4), barrel(18, y + 7, 37, y + 7, 2.4),
                    wing_planform(ids, -24, 28, y, 12, shape="laminar"),
                    roundel_flat(-2, y + 5.2, 5, 2.8),
                    rockets_under(6, y, 10.5, pairs=2, dy=dy * 0.2))

    def flame(i, dy):
        return puffs([[(42, -6, 2.2), (35, -7, 2.8)], [(40, -6.5, 2.6), (32, -8, 3.2)],
                      [(43, -5.5, 1.8), (38, -7.5, 2.4)]][i])

    layers = [
        # A tall fin with a round top and a long fillet, over an elliptical tailplane.
        body(fin(ids, [(-81, -2), (-82, -20), (-80, -31), (-71, -32), (-65, -22), (-54, -10),
                       (-40, -7), (-38, -3)], tension=0.6),
             stab_planform(ids, -83, -60, 1, 7.5, shape="round"),
             scoop(ids, 34, 62, 8, 10, fill=SKIN_LIGHT),
             fuselage(ids, P11, light=3, shade=5),
             bands(ids, P11, -66, -58, ["#c9dccb"]),
             roundel(-48, 0, 5.4),
             # A frameless teardrop set well back.
             canopy(ids, -10, 20, -13.6, 12.5, bubble=True, frames=0),
             exhaust_stubs(54, -6, 5, 3.8)),
        frame_groups(flame, WOBBLE),
        frame_groups(wing, WOBBLE),
    ]
    assemble(writer, "Plane11", layers,
             lambda f: propeller(72, 0, 72, 4, f, BLADE, tip=BLADE_TIP, spinner="#2b2e33",
                                 spinner_len=10))


PLANES = [plane1, plane2, plane3, plane4, plane5, plane6, plane7, plane8, plane9, plane10,
          plane11]


def draw(writer):
    for make in PLANES:
        make(writer)
