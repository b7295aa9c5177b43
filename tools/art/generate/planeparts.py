"""Parts the plane drawings are built from: fuselages, wings, noses, canopies, propellers.

Coordinates are pixels around the plane's centre (its pivot), y down, nose to the right.
Each function returns (defs, body) so clip paths can travel with the shapes that use them.
"""

from svg import (SKIN, SKIN_LIGHT, SKIN_SHADE, banded, circle, clipped, ellipse, fmt, group,
                 line_path, path, polygon_d, rect, shade_hex, smooth_d)

METAL = "#8d949a"
METAL_DARK = "#5d646b"
METAL_LIGHT = "#c3c9cd"
TYRE = "#34312f"
HUB = "#b9b2a2"
GLASS = "#9fd3e6"
GLASS_LIGHT = "#e4f6fb"
GLASS_FRAME = "#4a5560"
LEATHER = "#7a4a2a"
SKIN_TONE = "#e8b890"
WOOD = "#7b5433"
WOOD_LIGHT = "#a87a4c"
BLADE = "#2f2f33"
BLADE_TIP = "#f2c230"
ROUNDEL = ("#23478a", "#f4f1e6", "#f39a1e")
EXHAUST = "#3a3634"
SMOKE = "#8a8884"


def join(*parts):
    """Concatenates (defs, body) pairs."""
    defs = "".join(p[0] for p in parts)
    body = "".join(p[1] for p in parts)
    return defs, body


def only(body):
    return "", body


def fuselage(ids, stations, light=2.5, shade=4.0, fill=SKIN):
    """A body through stations (x, top, bottom) listed from tail to nose."""
    top = [(x, t) for x, t, _ in reversed(stations)]
    bottom = [(x, b) for x, _, b in stations]
    # Close the ends with the first and last stations.
    pts = top + bottom
    d = smooth_d(pts, closed=True, tension=0.9)
    return banded(ids, d, fill, SKIN_SHADE, SKIN_LIGHT, shade_depth=shade, light_depth=light)


def surface(ids, points, fill=SKIN, light=1.6, shade=2.2, smooth=True, tension=1.0):
    d = smooth_d(points, closed=True, tension=tension) if smooth else polygon_d(points)
    return banded(ids, d, fill, SKIN_SHADE, SKIN_LIGHT, shade_depth=shade, light_depth=light)


def wing_profile(ids, x_tail, x_nose, y, thickness, fill=SKIN, droop=0.0):
    """An airfoil seen edge on: rounded leading edge at x_nose, thin trailing edge at x_tail."""
    c = x_nose - x_tail
    t = thickness
    pts = [(x_nose, y + t * 0.15), (x_nose - c * 0.12, y - t * 0.55), (x_nose - c * 0.45, y - t * 0.6),
           (x_tail + c * 0.05, y - t * 0.15 + droop), (x_tail, y + t * 0.05 + droop),
           (x_tail + c * 0.15, y + t * 0.3 + droop * 0.7), (x_nose - c * 0.35, y + t * 0.45),
           (x_nose - c * 0.06, y + t * 0.4)]
    return surface(ids, pts, fill, light=min(1.6, t * 0.3), shade=min(2.0, t * 0.35))


def planform(ids, x_tail, x_nose, y, drop, tip_back=4.0, tip_chord=0.8, fill=SKIN_SHADE,
             light=None, tip="round"):
    """The near wing seen from slightly below: it reaches towards the viewer and down. The tip:
    "round" (rounded corners), "square" (cut straight across, sharp corners), "raked" (cut
    at a slant, its trailing corner drawn out behind), "elliptic" (one curve from leading to
    trailing edge)."""
    c = x_nose - x_tail
    tc = c * tip_chord
    tip_le = x_nose - tip_back
    tip_te = tip_le - tc
    r = min(4.0, drop * 0.4)
    if tip == "square":
        pts = [(x_tail, y), (x_nose, y), (x_nose - 0.3, y + drop * 0.3), (tip_le, y + drop),
               (tip_te, y + drop), (x_tail - 0.6, y + drop * 0.35)]
        tension = 0.08
    elif tip == "raked":
        pts = [(x_tail, y), (x_nose, y), (x_nose - 0.3, y + drop * 0.3),
               (tip_le + 0.5, y + drop * 0.7), (tip_le - tc * 0.45, y + drop),
               (tip_te - tc * 0.2, y + drop * 1.08), (x_tail - 0.6, y + drop * 0.4)]
        tension = 0.3
    elif tip == "elliptic":
        pts = [(x_tail, y), (x_nose, y), (x_nose - 0.6, y + drop * 0.45),
               (tip_le - tc * 0.3, y + drop), (tip_te + tc * 0.05, y + drop * 0.8),
               (x_tail - 0.6, y + drop * 0.3)]
        tension = 0.9
    else:
        pts = [(x_tail, y), (x_nose, y), (x_nose - 0.3, y + drop * 0.3),
               (tip_le + 0.5, y + drop - r), (tip_le - r * 0.6, y + drop),
               (tip_te + r * 0.6, y + drop), (tip_te - 0.4, y + drop - r * 0.7),
               (x_tail - 0.6, y + drop * 0.35)]
        tension = 0.55
    d = smooth_d(pts, closed=True, tension=tension)
    return banded(ids, d, fill, shade_hex_safe(fill), light or SKIN, shade_depth=0,
                  light_depth=1.8)


def upper_wing(ids, x_tail, x_nose, y, thickness, drop, tip="round", tip_back=3.0,
               tip_chord=0.8):
    """A biplane's top wing: the airfoil edge on, and under it the strip of its underside
    that shows from a little below, ending in the plane's own tip."""
    under = planform(ids, x_tail + 1, x_nose - 1, y + thickness * 0.2, drop, tip_back=tip_back,
                     tip_chord=tip_chord, tip=tip)
    return join(under, wing_profile(ids, x_tail, x_nose, y, thickness))


def shade_hex_safe(colour):
    return colour if not colour.startswith("#") or len(colour) != 7 else shade_hex(colour, -0.2)


def roundel(cx, cy, r):
    outer, mid, inner = ROUNDEL
    return only(circle(cx, cy, r, outer, width=1.2)
                + circle(cx, cy, r * 0.66, mid, outline=False)
                + circle(cx, cy, r * 0.36, inner, outline=False))


def roundel_flat(cx, cy, rx, ry):
    outer, mid, inner = ROUNDEL
    return only(ellipse(cx, cy, rx, ry, outer, width=1.2)
                + ellipse(cx, cy, rx * 0.66, ry * 0.66, mid, outline=False)
                + ellipse(cx, cy, rx * 0.36, ry * 0.36, inner, outline=False))


def strut(x0, y0, x1, y1, width=2.2, colour="#5b4632"):
    return only(line_path(f"M{fmt(x0)} {fmt(y0)} L{fmt(x1)} {fmt(y1)}", width=width + 1.6)
                + line_path(f"M{fmt(x0)} {fmt(y0)} L{fmt(x1)} {fmt(y1)}", colour=colour,
                            width=width, opacity=1))


def wire(x0, y0, x1, y1):
    return only(line_path(f"M{fmt(x0)} {fmt(y0)} L{fmt(x1)} {fmt(y1)}", width=0.8, opacity=0.6))


def wheel(x, y, r):
    return only(circle(x, y, r, TYRE)
                + circle(x, y, r * 0.45, HUB, width=1.0)
                + circle(x - r * 0.25, y - r * 0.3, r * 0.16, "#6b6763", outline=False))


def fixed_gear(x, y_top, y_axle, r, spread=7):
    """A V strut under the fuselage with a wheel."""
    s1 = strut(x - spread, y_top, x, y_axle, width=2.0, colour=METAL_DARK)
    s2 = strut(x + spread, y_top, x, y_axle, width=2.0, colour=METAL_DARK)
    return join(s1, s2, wheel(x, y_axle, r))


def tail_skid(x, y, length=7):
    return strut(x, y, x - length * 0.6, y + length * 0.8, width=1.6, colour=METAL_DARK)


def tail_wheel(x, y, r=2.6):
    return join(strut(x, y - 3, x - 1, y, width=1.6, colour=METAL_DARK), wheel(x - 1, y, r))


def open_cockpit(ids, x, y_top, width=12, helmet=LEATHER):
    """A cockpit opening with the pilot's head and a small windscreen."""
    head = (circle(x + 0.5, y_top - 3.4, 3.9, helmet)
            + path(f"M{fmt(x - 3.5)} {fmt(y_top - 3.6)} Q{fmt(x + 0.5)} {fmt(y_top - 9.5)} "
                   f"{fmt(x + 4.4)} {fmt(y_top - 3.6)} Z", shade_hex(helmet, -0.25), outline=False)
            + rect(x + 1.3, y_top - 5.2, 3.6, 2.3, "#cfd8d6", rx=1, width=1.0)
            + path(f"M{fmt(x - 4.2)} {fmt(y_top - 1.5)} Q{fmt(x - 8)} {fmt(y_top + 1)} "
                   f"{fmt(x - 10)} {fmt(y_top - 0.5)}", "none", width=1.4))
    screen = path(polygon_d([(x + 6.5, y_top + 0.5), (x + 8.5, y_top - 5), (x + 10, y_top - 5),
                             (x + 10, y_top + 0.5)]), GLASS, width=1.2, opacity=0.85)
    hole = ellipse(x, y_top + 0.3, width / 2, 2.0, "#2c2622", width=1.2)
    return only(hole + head + screen)


def canopy(ids, x0, x1, y_base, height, bubble=False, frames=2, pilot=True):
    """A closed canopy sitting on the fuselage top, from x0 (rear) to x1 (front)."""
    w = x1 - x0
    if bubble:
        pts = [(x0, y_base + 0.5), (x0 + w * 0.12, y_base - height * 0.75),
               (x0 + w * 0.45, y_base - height), (x1 - w * 0.12, y_base - height * 0.7),
               (x1, y_base + 0.5)]
    else:
        pts = [(x0 - w * 0.25, y_base + 0.5), (x0 + w * 0.1, y_base - height * 0.85),
               (x0 + w * 0.55, y_base - height), (x1 - w * 0.1, y_base - height * 0.8),
               (x1, y_base + 0.5)]
    d = smooth_d(pts, closed=True, tension=0.8)
    inner = ""
    if pilot:
        hx = x0 + w * 0.5
        inner += (circle(hx, y_base - height * 0.42, height * 0.38, LEATHER, width=1.0,
                         opacity=0.9)
                  + rect(hx + height * 0.1, y_base - height * 0.55, height * 0.34,
                         height * 0.22, "#cfd8d6", rx=0.8, outline=False))
    streak = path(f"M{fmt(x0 + w * 0.3)} {fmt(y_base - height * 0.78)} "
                  f"Q{fmt(x0 + w * 0.55)} {fmt(y_base - height * 0.98)} "
                  f"{fmt(x0 + w * 0.8)} {fmt(y_base - height * 0.7)}",
                  "none", outline=False,
                  extra=f'stroke="{GLASS_LIGHT}" stroke-width="1.6" stroke-linecap="round"')
    bars = ""
    for i in range(frames):
        fx = x0 + w * (0.35 + 0.3 * i)
        bars += line_path(f"M{fmt(fx)} {fmt(y_base)} L{fmt(fx + 1)} {fmt(y_base - height)}",
                          colour=GLASS_FRAME, width=1.2, opacity=0.9)
    defs, clipped_body = clipped(ids, d, [inner, bars])
    body = path(d, GLASS, outline=False, opacity=0.92) + clipped_body + streak + path(
        d, "none", width=1.4)
    return defs, body


def rotary_cowling(x, y, r, length):
    """A round engine cowling whose open front faces right."""
    body = path(smooth_d([(x, y - r * 0.92), (x + length * 0.7, y - r), (x + length, y - r * 0.55),
                          (x + length + 1, y), (x + length, y + r * 0.55),
                          (x + length * 0.7, y + r), (x, y + r * 0.92)], closed=True,
                         tension=0.8), METAL)
    rim = ellipse(x + length - 0.5, y, 2.4, r * 0.7, METAL_DARK, width=1.2)
    shine = path(f"M{fmt(x + 2)} {fmt(y - r * 0.62)} Q{fmt(x + length * 0.6)} {fmt(y - r * 0.85)} "
                 f"{fmt(x + length - 1)} {fmt(y - r * 0.45)}", "none", outline=False,
                 extra=f'stroke="{METAL_LIGHT}" stroke-width="1.8" stroke-linecap="round"')
    return only(body + rim + shine)


def radial_cowling(x, y, r, length, colour=METAL, shine_colour=None, face="#3b3b3f",
                   gills=False, bumps=False):
    """A blunt ring cowling of a radial engine; `gills` adds the cooling flaps of a late
    engine at its rear edge, `bumps` the blisters over the cylinder heads of an early one."""
    pts = [(x, y - r * 0.85), (x + length * 0.55, y - r), (x + length, y - r * 0.82),
           (x + length + 1.5, y), (x + length, y + r * 0.82), (x + length * 0.55, y + r),
           (x, y + r * 0.85)]
    body = path(smooth_d(pts, closed=True, tension=0.7), colour)
    face = ellipse(x + length + 0.6, y, 2.6, r * 0.78, face, width=1.2)
    shine = path(f"M{fmt(x + 2)} {fmt(y - r * 0.7)} Q{fmt(x + length * 0.6)} {fmt(y - r * 0.95)} "
                 f"{fmt(x + length - 1.5)} {fmt(y - r * 0.6)}", "none", outline=False,
                 extra=f'stroke="{shine_colour or shade_hex(colour, 0.45)}" stroke-width="1.8" '
                       f'stroke-linecap="round"')
    band = line_path(f"M{fmt(x + length * 0.35)} {fmt(y - r * 0.95)} "
                     f"L{fmt(x + length * 0.35)} {fmt(y + r * 0.95)}", width=1.0, opacity=0.5)
    extra = ""
    if gills:
        for i in range(5):
            gy = y - r * 0.7 + i * r * 0.35
            extra += line_path(f"M{fmt(x + 0.5)} {fmt(gy)} L{fmt(x - 3.5)} {fmt(gy + 1.2)}",
                               width=1.3, opacity=0.8)
    if bumps:
        for by in (y - r * 0.92, y + r * 0.92):
            for bx in (x + length * 0.5, x + length * 0.78):
                extra += ellipse(bx, by, 2.6, 1.6, colour, width=1.0)
    return only(body + face + shine + band + extra)


def exhaust_stubs(x, y, n, gap=4.0):
    body = ""
    for i in range(n):
        ex = x - i * gap
        body += rect(ex - 1.2, y - 1, 3.2, 2.4, EXHAUST, rx=1, width=1.0)
    return only(body)


def puffs(points):
    """Exhaust smoke: (x, y, r) circles, fading."""
    body = ""
    for i, (x, y, r) in enumerate(points):
        body += circle(x, y, r, SMOKE, outline=False, opacity=0.55 - 0.12 * i)
    return only(body)


def gun_barrel(x0, x1, y, width=1.8):
    return only(line_path(f"M{fmt(x0)} {fmt(y)} L{fmt(x1)} {fmt(y)}", width=width + 1.6)
                + line_path(f"M{fmt(x0)} {fmt(y)} L{fmt(x1)} {fmt(y)}", colour="#3d3f42",
                            width=width, opacity=1))


def rocket(x, y, length=14, r=1.9):
    """A rocket on its rail under the wing, pointing forward."""
    body = path(smooth_d([(x - length / 2, y - r), (x + length / 2 - 3, y - r),
                          (x + length / 2, y), (x + length / 2 - 3, y + r),
                          (x - length / 2, y + r)], closed=True, tension=0.4), "#dedbd2",
                width=1.2)
    head = path(f"M{fmt(x + length / 2 - 4)} {fmt(y - r)} L{fmt(x + length / 2 - 3)} {fmt(y - r)} "
                f"Q{fmt(x + length / 2 + 0.5)} {fmt(y)} {fmt(x + length / 2 - 3)} {fmt(y + r)} "
                f"L{fmt(x + length / 2 - 4)} {fmt(y + r)} Z", "#c9402c", width=1.0)
    fin = path(polygon_d([(x - length / 2, y - r), (x - length / 2 - 2.5, y - r - 2.2),
                          (x - length / 2 + 2.5, y - r)]), "#6e6a60", width=1.0)
    rail = line_path(f"M{fmt(x - length / 2 + 2)} {fmt(y - r - 1.4)} "
                     f"L{fmt(x + length / 2 - 4)} {fmt(y - r - 1.4)}", width=1.4, opacity=0.9)
    return only(rail + body + head + fin)


def propeller(x, y, diameter, blades, frame, colour=WOOD, tip=None, spinner=None,
              spinner_len=6):
    """The propeller seen from the side. Frame 0 shows a blade at full length, frame 1 the
    blades turned away; both carry the pale blur of the turning disc."""
    r = diameter / 2
    disc = ellipse(x + 1, y, 3.6, r, "#f4f4f0", outline=False, opacity=0.38)
    body = disc
    if frame == 0:
        reach = [(-1.0, 1.0)] if blades == 2 else [(-1.0, 0.55)] if blades == 3 else [(-1, 1)]
        spans = [(-r, r)] if blades in (2, 4) else [(-r, r * 0.5)]
        if blades == 4:
            spans.append((-r * 0.3, r * 0.3))
    else:
        spans = [(-r * 0.55, r * 0.55)] if blades == 2 else [(-r * 0.5, r)] if blades == 3 else [
            (-r * 0.72, r * 0.72)]
    for top, bottom in spans:
        w = 3.4 if blades == 2 else 3.0
        blade = path(smooth_d([(x - w / 2, y + top + 2), (x, y + top), (x + w / 2, y + top + 2),
                               (x + w / 2 + 0.4, y + bottom - 2), (x, y + bottom),
                               (x - w / 2 - 0.4, y + bottom - 2)], closed=True, tension=0.6),
                     colour, width=1.3)
        body += blade
        if tip:
            for end, sign in ((top, 1), (bottom, -1)):
                if abs(end) > r * 0.9:
                    body += path(smooth_d([(x - w / 2, y + end + sign * 3.5), (x, y + end),
                                           (x + w / 2, y + end + sign * 3.5)], closed=True,
                                          tension=0.6), tip, width=1.0)
    if spinner:
        body += path(smooth_d([(x - 1, y - 4.2), (x + spinner_len * 0.5, y - 3.6),
                               (x + spinner_len, y), (x + spinner_len * 0.5, y + 3.6),
                               (x - 1, y + 4.2)], closed=True, tension=0.7), spinner, width=1.3)
        body += path(f"M{fmt(x + 0.5)} {fmt(y - 2.6)} Q{fmt(x + spinner_len * 0.5)} {fmt(y - 3.2)} "
                     f"{fmt(x + spinner_len - 1.2)} {fmt(y - 0.8)}", "none", outline=False,
                     extra=f'stroke="{shade_hex(spinner, 0.5)}" stroke-width="1.2" '
                           f'stroke-linecap="round"')
    else:
        body += circle(x + 0.8, y, 2.4, METAL_DARK, width=1.2)
    return only(body)


def frame_groups(make, offsets):
    """Draws a moving part once per body frame, each in the group its frame shows."""
    defs = ""
    body = ""
    for i, off in enumerate(offsets):
        d, b = make(i, off)
        defs += d
        body += group(b, cls=f"f{i}")
    return defs, body


def wing_planform(ids, x_tail, x_nose, y, drop, shape="taper", tip_back=5.0, tip_chord=0.55,
                  fill=SKIN_SHADE, light=SKIN):
    """A monoplane's near wing seen almost edge on, a little from below: a thick rounded
    leading edge, a thin trailing edge, the underside showing as a band."""
    c = x_nose - x_tail
    t = drop
    if shape == "ellipse":
        pts = [(x_tail, y - t * 0.05), (x_tail + c * 0.35, y - t * 0.12), (x_nose - c * 0.12, y - t * 0.1),
               (x_nose, y + t * 0.25), (x_nose - c * 0.1, y + t * 0.75),
               (x_nose - c * 0.45, y + t), (x_tail + c * 0.15, y + t * 0.7),
               (x_tail - 1, y + t * 0.25)]
        d = smooth_d(pts, closed=True, tension=0.8)
    elif shape == "gull":
        # An inverted gull: the inner panel plunges to a knee, where the undercarriage
        # hangs, and the outer panel climbs back to a rounded tip.
        knee = y + t * 1.1
        pts = [(x_tail, y - t * 0.05), (x_nose - c * 0.12, y - t * 0.1), (x_nose, y + t * 0.3),
               (x_nose - c * 0.08, knee), (x_nose - c * 0.22, knee + t * 0.05),
               (x_nose - c * 0.4, y + t * 0.62), (x_tail + c * 0.22, y + t * 0.7),
               (x_tail + c * 0.04, y + t * 0.5), (x_tail - 1, y + t * 0.2)]
        d = smooth_d(pts, closed=True, tension=0.35)
    elif shape == "straight":
        # A long, slender twin's wing: straight edges closing to a small blunt tip, the
        # outer panel set off by its joint.
        pts = [(x_tail, y - t * 0.05), (x_nose - c * 0.08, y - t * 0.1), (x_nose, y + t * 0.22),
               (x_nose - c * 0.22, y + t * 1.05), (x_nose - c * 0.42, y + t * 1.1),
               (x_tail + c * 0.1, y + t * 0.45), (x_tail - 1, y + t * 0.2)]
        d = smooth_d(pts, closed=True, tension=0.2)
    elif shape == "laminar":
        # Straight taper to square-cut tips set well forward: the thin late-war wing.
        pts = [(x_tail, y - t * 0.05), (x_nose - c * 0.1, y - t * 0.1), (x_nose, y + t * 0.25),
               (x_nose - c * 0.04, y + t * 0.95), (x_nose - c * 0.36, y + t),
               (x_tail - 1, y + t * 0.25)]
        d = smooth_d(pts, closed=True, tension=0.05)
    elif shape == "square":
        # Straight edges and clipped tips: a workmanlike wing that reads as its own.
        pts = [(x_tail, y - t * 0.05), (x_nose - c * 0.1, y - t * 0.1), (x_nose, y + t * 0.2),
               (x_nose - c * 0.04, y + t * 0.85), (x_tail + c * 0.2, y + t * 0.9),
               (x_tail - 1, y + t * 0.35)]
        d = smooth_d(pts, closed=True, tension=0.15)
    else:
        pts = [(x_tail, y - t * 0.05), (x_nose - c * 0.15, y - t * 0.1), (x_nose, y + t * 0.3),
               (x_nose - c * 0.08, y + t * 0.8), (x_nose - c * 0.3, y + t),
               (x_tail + c * 0.12, y + t * 0.72), (x_tail - 1, y + t * 0.2)]
        d = smooth_d(pts, closed=True, tension=0.7)
    return banded(ids, d, fill, None, light, light_depth=t * 0.3)


def flap_line(x0, y0, x1, y1):
    return only(line_path(f"M{fmt(x0)} {fmt(y0)} L{fmt(x1)} {fmt(y1)}", width=1.0, opacity=0.45))


def stab_planform(ids, x_tail, x_nose, y, drop=5.0, shape="taper"):
    """The near tailplane, a small wing at the tail: "taper", "round" (elliptical),
    "square" (clipped tips), "swept" (tips raked back) or "delta" (a broad triangle)."""
    c = x_nose - x_tail
    if shape == "round":
        pts = [(x_tail, y - 0.5), (x_nose, y), (x_nose - c * 0.2, y + drop * 0.8),
               (x_tail + c * 0.45, y + drop * 1.15), (x_tail + c * 0.05, y + drop * 0.6)]
        tension = 1.0
    elif shape == "square":
        pts = [(x_tail, y - 0.5), (x_nose, y), (x_nose - c * 0.1, y + drop),
               (x_tail + c * 0.05, y + drop)]
        tension = 0.1
    elif shape == "swept":
        pts = [(x_tail, y - 0.5), (x_nose, y), (x_tail + c * 0.3, y + drop * 1.2),
               (x_tail - c * 0.12, y + drop * 1.15)]
        tension = 0.3
    elif shape == "delta":
        pts = [(x_tail, y - 0.5), (x_nose, y), (x_tail + c * 0.1, y + drop * 1.3)]
        tension = 0.2
    else:
        pts = [(x_tail, y - 0.5), (x_nose, y), (x_nose - c * 0.25, y + drop),
               (x_tail + c * 0.15, y + drop * 0.95)]
        tension = 0.6
    return surface(ids, pts, fill=SKIN_SHADE, light=1.2, shade=0, tension=tension)


def fin(ids, points, tension=0.75):
    return surface(ids, points, light=1.6, shade=0, tension=tension)


def nose_cone(ids, x0, x1, y, r, colour=METAL):
    """A pointed metal nose in front of an inline engine."""
    pts = [(x0, y - r), (x0 + (x1 - x0) * 0.6, y - r * 0.8), (x1, y - r * 0.2), (x1, y + r * 0.2),
           (x0 + (x1 - x0) * 0.6, y + r * 0.85), (x0, y + r)]
    d = smooth_d(pts, closed=True, tension=0.7)
    return banded(ids, d, colour, shade_hex(colour, -0.25), shade_hex(colour, 0.35),
                  shade_depth=2.5, light_depth=2)


def radiator_face(x, y, half_h, depth=7):
    """A flat radiator at the front of an early inline engine."""
    body = rect(x, y - half_h, depth, half_h * 2, METAL, rx=3)
    body += rect(x + depth - 2.5, y - half_h + 2, 3, half_h * 2 - 4, "#3b3b3f", rx=1.2, width=1)
    for i in range(1, 5):
        yy = y - half_h + i * half_h * 2 / 5
        body += line_path(f"M{fmt(x + 1.5)} {fmt(yy)} L{fmt(x + depth - 3)} {fmt(yy)}", width=0.8,
                          opacity=0.5)
    return only(body)


def scoop(ids, x0, x1, y, depth, fill=SKIN_SHADE):
    """A radiator or intake hanging under the belly, open at the front."""
    pts = [(x0, y - 1), (x1, y - 1), (x1, y + depth * 0.6), (x1 - 3, y + depth),
           (x0 + 6, y + depth), (x0, y + depth * 0.3)]
    d = smooth_d(pts, closed=True, tension=0.5)
    defs, body = banded(ids, d, fill, None, None)
    mouth = ellipse(x1 - 1, y + depth * 0.45, 1.8, depth * 0.42, "#2a2a2c", width=1.0)
    return defs, body + mouth


def nacelle(ids, x0, x1, y, half_h, fill=SKIN):
    """The near engine of a twin, slung under the wing."""
    pts = [(x0, y), (x0 + (x1 - x0) * 0.25, y - half_h * 0.8), (x1 - 6, y - half_h),
           (x1, y - half_h * 0.5), (x1, y + half_h * 0.5), (x1 - 6, y + half_h),
           (x0 + (x1 - x0) * 0.3, y + half_h * 0.85)]
    d = smooth_d(pts, closed=True, tension=0.7)
    return banded(ids, d, fill, SKIN_SHADE, SKIN_LIGHT, shade_depth=3, light_depth=2)


def spat_wheel(x, y, r):
    """A wheel in its streamlined fairing: only the bottom of the tyre shows."""
    tyre = circle(x, y, r, TYRE, width=1.4)
    fairing = path(smooth_d([(x - r * 1.9, y - r * 0.1), (x - r * 0.8, y - r * 1.15),
                             (x + r * 0.9, y - r * 1.1), (x + r * 1.5, y - r * 0.2),
                             (x + r * 0.9, y + r * 0.45), (x - r * 1.0, y + r * 0.4)],
                            closed=True, tension=0.8), SKIN_LIGHT)
    return join(strut(x - 1, y - r * 2.8, x, y - r * 0.9, width=2.4, colour=METAL_DARK),
                only(tyre + fairing))


def barrel(x0, y0, x1, y1, width=1.8, colour="#3d3f42"):
    return only(line_path(f"M{fmt(x0)} {fmt(y0)} L{fmt(x1)} {fmt(y1)}", width=width + 1.6)
                + line_path(f"M{fmt(x0)} {fmt(y0)} L{fmt(x1)} {fmt(y1)}", colour=colour,
                            width=width, opacity=1))


def lewis_gun(x, y, x1, y1):
    """A rear gunner's gun on its ring, pointing back and up from (x, y) to (x1, y1)."""
    mx, my = (x + x1) / 2, (y + y1) / 2
    return join(barrel(x, y, x1, y1, 1.8),
                only(ellipse(mx + 2, my - 2.6, 4.2, 1.6, "#3d3f42", width=1.0)),
                strut(x, y, x + 1, y + 5, width=1.4, colour=METAL_DARK))
