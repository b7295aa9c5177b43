"""Weapons, effects, pickups and the health bar.

Weapons/<Projectile>              bullets, rockets and shells, pointing right (+x = flight)
Weapons/Bombs/<BombType>          the five bombs and the cluster bomb's fragment, nose right
Effects/...                       particle pictures: soft discs for flash, fire and smoke, sparks,
                                  debris, dust, a shock ring; muzzle flashes; napalm flames (4
                                  frames); a smoke-trail puff. White ones are meant to be tinted.
Effects/Weather/...               the levels' falling weather: snowflake, rain streak, sand
                                  grain and wisp (white, tinted by the level), autumn leaf
HealthBar/Bar, HealthBar/Background   the bar above a unit (the bar is filled by "_Step")
Pickups/<Kind>                    crates of the seven pickup kinds, 0.6 m; Pickups/Parachute
                                  hangs above a falling crate (its lines meet at the bottom middle)
Props/Rails                       railway track, tiles left to right (for the armoured train)
Backgrounds/Tropics/Water         sea strip, tiles left to right (for the battleship)
"""

import math

from svg import (Ids, banded, circle, ellipse, fmt, group, line_path, linear_gradient, path,
                 polygon_d, radial_gradient, rect, shade_hex, smooth_d)
from units import limb


def write(writer, rel, w, h, body, defs="", edges=""):
    writer.write(rel, w, h, body, defs, module="effects", edges=edges)


# --- projectiles ---------------------------------------------------------------------------

def tracer(ids, w, h, core, glow):
    fill, d1 = linear_gradient(ids, [(0, glow, 0), (0.55, glow, 0.75), (1, core, 1)], 0, 0, 1, 0)
    body = path(smooth_d([(0, h / 2), (w * 0.6, h * 0.18), (w - 4, h * 0.22), (w - 2, h / 2),
                          (w - 4, h * 0.78), (w * 0.6, h * 0.82)], tension=0.5), fill,
                outline=False)
    body += ellipse(w - 6.5, h / 2, 4, h * 0.22, "#fffbe8", outline=False)
    return d1, body


def projectiles(writer):
    ids = Ids()
    d, b = tracer(ids, 28, 8, "#fff3a0", "#ffb020")
    write(writer, "Weapons/Bullet", 28, 8, b, d)
    ids = Ids()
    d, b = tracer(ids, 24, 8, "#ffd0a0", "#ff4a20")
    write(writer, "Weapons/EnemyBullet", 24, 8, b, d)
    # Rocket with its exhaust flame at the back.
    ids = Ids()
    w, h = 48, 14
    flame, fd = radial_gradient(ids, [(0, "#fff4c0", 1), (0.5, "#ffa030", 0.9), (1, "#ff6020", 0)],
                                cx=1, cy=0.5, r=1)
    out = path(f"M0 7 Q8 1 16 4 L16 10 Q8 13 0 7 Z", flame, outline=False)
    out += path(polygon_d([(16, 3.5), (12, 1.8), (20, 3.8)]), "#6e6a60", width=1.1)
    out += path(polygon_d([(16, 10.5), (12, 12.2), (20, 10.2)]), "#6e6a60", width=1.1)
    out += path(smooth_d([(15, 4), (40, 4), (47, 7), (40, 10), (15, 10)], tension=0.35), "#e4e1d8",
                width=1.3)
    out += path("M38 4 L40 4 Q47 7 40 10 L38 10 Z", "#c9402c", width=1.1)
    write(writer, "Weapons/Rocket", w, h, out, fd)
    ids = Ids()
    glow, gd = radial_gradient(ids, [(0, "#ffd070", 0.9), (1, "#ff7020", 0)])
    out = circle(8, 8, 8, glow, outline=False) + circle(8, 8, 3.6, "#4a4540", width=1.2)
    write(writer, "Weapons/FlakShell", 16, 16, out, gd)
    ids = Ids()
    glow, gd = radial_gradient(ids, [(0, "#ffe0a0", 0.8), (1, "#ff8030", 0)])
    out = ellipse(12, 5, 12, 5, glow, outline=False)
    out += path(smooth_d([(4, 3), (16, 3), (21, 5), (16, 7), (4, 7)], tension=0.3), "#b8953c",
                width=1.2)
    write(writer, "Weapons/TankShell", 24, 10, out, gd)


# --- bombs ---------------------------------------------------------------------------------

def bomb(ids, length, radius, body, bands, fins="#5b5f55", nose=None, tail=True, star=None):
    """A bomb lying nose right, centred on its canvas."""
    w = int(length + 10)
    h = int(radius * 2 + 10)
    cx, cy = w / 2, h / 2
    x0, x1 = cx - length / 2, cx + length / 2
    out = ""
    defs = ""
    if tail:
        out += path(polygon_d([(x0 + 3, cy - radius * 0.4), (x0 - 3, cy - radius - 3),
                               (x0 + 6, cy - radius - 3), (x0 + 11, cy - radius * 0.5)]), fins,
                    width=1.3)
        out += path(polygon_d([(x0 + 3, cy + radius * 0.4), (x0 - 3, cy + radius + 3),
                               (x0 + 6, cy + radius + 3), (x0 + 11, cy + radius * 0.5)]), fins,
                    width=1.3)
        out += rect(x0 - 3, cy - 1.5, 8, 3, shade_hex(fins, -0.2), width=1.0)
    shape = smooth_d([(x0 + 4, cy - radius * 0.5), (x0 + length * 0.35, cy - radius),
                      (x1 - radius * 1.1, cy - radius * 0.95), (x1, cy),
                      (x1 - radius * 1.1, cy + radius * 0.95), (x0 + length * 0.35, cy + radius),
                      (x0 + 4, cy + radius * 0.5)], tension=0.6)
    d, b = banded(ids, shape, body, shade_hex(body, -0.3), shade_hex(body, 0.35),
                  shade_depth=radius * 0.5, light_depth=radius * 0.35)
    defs += d
    out += b
    for t, colour in bands:
        x = x0 + length * t
        half = radius * (0.95 if 0.2 < t < 0.75 else 0.7)
        out += rect(x - 1.6, cy - half, 3.2, half * 2, colour, outline=False)
    if nose:
        out += path(f"M{fmt(x1 - radius * 0.6)} {fmt(cy - radius * 0.75)} Q{fmt(x1 + 0.5)} {fmt(cy)} "
                    f"{fmt(x1 - radius * 0.6)} {fmt(cy + radius * 0.75)} Z", nose, width=1.1)
    if star:
        r = radius * 0.55
        pts = []
        for i in range(10):
            a = math.radians(-90 + i * 36)
            rr = r if i % 2 == 0 else r * 0.45
            pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
        out += path(polygon_d(pts), star, width=1.0)
    out += path(shape, "none")
    return w, h, defs, out


BOMBS = {
    # name: (length px, radius px, body, bands, nose, star, tail)
    "BombBase": (24, 5.5, "#7d8064", [(0.3, "#d8b640")], None, None, True),
    "Bomb1": (32, 7.5, "#4f5a3e", [(0.32, "#e5c040"), (0.62, "#e5c040")], "#8c8f86", None, True),
    "Bomb2": (30, 7.5, "#6b6f72", [(0.25, "#c8372d"), (0.45, "#2b2b2b"), (0.65, "#2b2b2b")],
              None, None, True),
    "Bomb2Fragment": (12, 3.6, "#5d615e", [(0.45, "#c8372d")], None, None, True),
    "Bomb3": (36, 7.5, "#b9bfc3", [(0.4, "#f08a24"), (0.6, "#f08a24")], "#8c9296", None, False),
    "BombPremium": (34, 8.5, "#2e3033", [(0.28, "#e0b43a"), (0.72, "#e0b43a")], "#e0b43a",
                    "#e0b43a", True),
}


def bombs(writer):
    for name, (length, radius, body, bands, nose, star, tail) in BOMBS.items():
        ids = Ids()
        w, h, d, b = bomb(ids, length, radius, body, bands, nose=nose, tail=tail, star=star)
        write(writer, f"Weapons/Bombs/{name}", w, h, b, d)


# --- effects -------------------------------------------------------------------------------

def soft(ids, size, stops):
    fill, d = radial_gradient(ids, stops)
    return d, circle(size / 2, size / 2, size / 2, fill, outline=False)


def puff(ids, size, colour, shade, seed):
    """A cloud of smoke with a darker underside, soft at the edge."""
    import random
    rnd = random.Random(seed)
    circles = [(size / 2 + rnd.uniform(-size * 0.16, size * 0.16),
                size / 2 + rnd.uniform(-size * 0.12, size * 0.14), size * rnd.uniform(0.2, 0.3))
               for _ in range(6)]
    fade, d = radial_gradient(ids, [(0, "#ffffff", 1), (0.7, "#ffffff", 0.95), (1, "#ffffff", 0)])
    mid = ids.next("mask")
    mask = (f'<mask id="{mid}"><circle cx="{fmt(size / 2)}" cy="{fmt(size / 2)}" '
            f'r="{fmt(size / 2)}" fill="{fade}"/></mask>')
    body = "".join(circle(x, y, r, shade, outline=False) for x, y, r in circles)
    body += "".join(circle(x - r * 0.15, y - r * 0.25, r * 0.85, colour, outline=False)
                    for x, y, r in circles)
    return d + mask, f'<g mask="url(#{mid})">{body}</g>'


def star_points(cx, cy, spikes, outer, inner, start=-90.0):
    pts = []
    for i in range(spikes * 2):
        a = math.radians(start + i * 180 / spikes)
        r = outer if i % 2 == 0 else inner
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return pts


def flame_frame(frame, w, h):
    """Licking napalm flames: three tongues that sway from frame to frame."""
    sway = [(-4, 3, -2), (3, -3, 4), (5, 2, -4), (-3, -4, 2)][frame]
    heights = [(0.9, 0.7, 0.8), (0.75, 0.95, 0.7), (0.85, 0.8, 0.95), (0.7, 0.9, 0.85)][frame]
    out = ""
    for (x, tw), dx, hh in zip(((w * 0.28, 16), (w * 0.52, 20), (w * 0.74, 15)), sway, heights):
        top = h - h * hh
        out += path(f"M{fmt(x - tw)} {fmt(h - 4)} Q{fmt(x - tw)} {fmt(h - (h - top) * 0.5)} "
                    f"{fmt(x + dx)} {fmt(top)} Q{fmt(x + tw * 0.9)} {fmt(h - (h - top) * 0.45)} "
                    f"{fmt(x + tw)} {fmt(h - 4)} Z", "#e8571c", width=1.4)
        out += path(f"M{fmt(x - tw * 0.6)} {fmt(h - 4)} Q{fmt(x - tw * 0.5)} {fmt(h - (h - top) * 0.4)} "
                    f"{fmt(x + dx * 0.6)} {fmt(top + (h - top) * 0.3)} Q{fmt(x + tw * 0.5)} "
                    f"{fmt(h - (h - top) * 0.35)} {fmt(x + tw * 0.6)} {fmt(h - 4)} Z", "#f7a12a",
                    outline=False)
        out += path(f"M{fmt(x - tw * 0.3)} {fmt(h - 4)} Q{fmt(x)} {fmt(h - (h - top) * 0.45)} "
                    f"{fmt(x + tw * 0.3)} {fmt(h - 4)} Z", "#ffe27a", outline=False)
    out += ellipse(w / 2, h - 4, w * 0.45, 4, "#5a2a14", outline=False, opacity=0.6)
    return out


def effects(writer):
    ids = Ids()
    d, b = soft(ids, 64, [(0, "#ffffff", 1), (0.5, "#ffffff", 0.7), (1, "#ffffff", 0)])
    write(writer, "Effects/SoftDisc", 64, 64, b, d)
    ids = Ids()
    d, b = soft(ids, 128, [(0, "#ffffff", 1), (0.25, "#fff6c8", 0.95), (0.55, "#ffc850", 0.5),
                           (1, "#ff9a30", 0)])
    b += path(polygon_d(star_points(64, 64, 8, 60, 14)), "#fff8dc", outline=False, opacity=0.7)
    write(writer, "Effects/Flash", 128, 128, b, d)
    ids = Ids()
    d, b = soft(ids, 64, [(0, "#fff2a0", 1), (0.35, "#ffb030", 0.95), (0.75, "#f05a1a", 0.6),
                          (1, "#c0300a", 0)])
    write(writer, "Effects/Fire", 64, 64, b, d)
    for name, colour, shade, seed in (("Smoke", "#9a9894", "#6f6d6a", 1),
                                      ("DarkSmoke", "#4a4644", "#2e2b2a", 2),
                                      ("SmokeTrail", "#d8d6d2", "#a9a7a3", 3),
                                      ("Dust", "#cdb88e", "#a8926a", 4),
                                      ("Steam", "#f4f7fa", "#c9d3dc", 5)):
        ids = Ids()
        d, b = puff(ids, 64, colour, shade, seed)
        write(writer, f"Effects/{name}", 64, 64, b, d)
    write(writer, "Effects/Spark", 16, 16,
          path(polygon_d(star_points(8, 8, 4, 8, 2.2)), "#fff1a0", outline=False)
          + circle(8, 8, 2.2, "#ffffff", outline=False))
    for i, pts in enumerate(([(2, 10), (6, 2), (14, 4), (13, 12), (6, 14)],
                             [(2, 6), (10, 2), (14, 10), (4, 13)],
                             [(3, 3), (13, 5), (11, 13), (2, 11), (6, 8)])):
        write(writer, f"Effects/Debris/{i}", 16, 16,
              path(polygon_d(pts), ["#4a4440", "#5b5042", "#3d3b38"][i], width=1.3))
    ids = Ids()
    ring, d = radial_gradient(ids, [(0, "#ffffff", 0), (0.72, "#ffffff", 0), (0.86, "#ffffff", 0.8),
                                    (1, "#ffffff", 0)])
    write(writer, "Effects/Shockwave", 128, 128, circle(64, 64, 64, ring, outline=False), d)
    for frame in (0, 1):
        ids = Ids()
        w, h = 40, 24
        glow, d = radial_gradient(ids, [(0, "#ffffff", 1), (0.4, "#ffe27a", 0.9),
                                        (1, "#ff9a30", 0)], cx=0.2)
        spikes = star_points(14, 12, 5 if frame == 0 else 4, 11 if frame == 0 else 10, 4,
                             start=0 if frame == 0 else 20)
        tongue = [(8, 8), (38 if frame == 0 else 32, 12), (8, 16)]
        b = ellipse(18, 12, 15, 9, glow, outline=False)
        b += path(polygon_d(spikes), "#ffd24a", outline=False)
        b += path(polygon_d(tongue), "#fff3b0", outline=False)
        b += circle(10, 12, 3.5, "#ffffff", outline=False)
        write(writer, f"Effects/MuzzleFlash/{frame}", w, h, b, d)
    for frame in range(4):
        write(writer, f"Effects/Napalm/{frame}", 80, 72, flame_frame(frame, 80, 72), edges="bottom")


def weather(writer):
    """Falling weather, white to be tinted by the level: a snowflake, a rain streak lying along
    +x (the level turns it along its fall), a grain and a wisp of blown sand, an autumn leaf."""
    ids = Ids()
    d, b = soft(ids, 16, [(0, "#ffffff", 1), (0.45, "#ffffff", 0.9), (1, "#ffffff", 0)])
    write(writer, "Effects/Weather/Snowflake", 16, 16, b, d)
    ids = Ids()
    fill, d = linear_gradient(ids, [(0, "#ffffff", 0), (0.7, "#ffffff", 0.75), (1, "#ffffff", 1)],
                              0, 0, 1, 0)
    write(writer, "Effects/Weather/Streak", 48, 6, ellipse(24, 3, 23, 1.4, fill, outline=False), d)
    ids = Ids()
    d, b = soft(ids, 8, [(0, "#ffffff", 1), (0.6, "#ffffff", 0.7), (1, "#ffffff", 0)])
    write(writer, "Effects/Weather/Grain", 8, 8, b, d)
    ids = Ids()
    fill, d = radial_gradient(ids, [(0, "#ffffff", 0.9), (0.5, "#ffffff", 0.5), (1, "#ffffff", 0)])
    write(writer, "Effects/Weather/Wisp", 64, 12, ellipse(32, 6, 31, 5.5, fill, outline=False), d)
    leaf = [(2, 8), (7, 3.5), (14, 2.5), (21, 6), (22, 8), (21, 10), (14, 13.5), (7, 12.5)]
    b = path(smooth_d(leaf, tension=0.6), "#c8642a", width=1.1)
    b += line_path("M3 8 Q12 7.2 21 8", "#8a3c18", 1.0, 0.8)
    b += path(smooth_d([(8, 6), (13, 4.5), (18, 6.5), (13, 7.2)], tension=0.6), "#e39a3c",
              outline=False, opacity=0.7)
    write(writer, "Effects/Weather/Leaf", 24, 16, b)


# --- health bar ----------------------------------------------------------------------------

def health_bar(writer):
    ids = Ids()
    d, b = banded(ids, "M1 1 H63 V7 H1 Z", "#62c24c", "#3f8f32", "#9be07c", shade_depth=2,
                  light_depth=1.5, outline=False)
    write(writer, "HealthBar/Bar", 64, 8, b, d)
    write(writer, "HealthBar/Background", 68, 12,
          rect(1.5, 1.5, 65, 9, "#2a2724", rx=3, opacity=0.85, width=1.4))


# --- pickups -------------------------------------------------------------------------------

def crate(colour, label):
    """A 0.6 m supply crate with a painted label."""
    s = 40
    out = rect(2.5, 2.5, s - 5, s - 5, colour, rx=3, width=2)
    out += rect(6, 6, s - 12, s - 12, "none", outline=False,
                extra=f'stroke="{shade_hex(colour, -0.3)}" stroke-width="2"')
    out += line_path(f"M7 7 L{s - 7} {s - 7}", shade_hex(colour, -0.3), 2.4, 1) if not label else ""
    out += rect(2.5, 2.5, s - 5, 6, shade_hex(colour, 0.25), rx=3, outline=False, opacity=0.7)
    return out + label


def bomb_label(kind):
    length, radius, body, bands, nose, star, tail = BOMBS[kind]
    ids = Ids()
    w, h, d, b = bomb(ids, 22, 5.2, body, [(t, c) for t, c in bands], nose=nose, tail=tail,
                      star=star)
    return d, group(b, transform=f"translate({20 - w / 2} {20 - h / 2}) rotate(-40 {w / 2} {h / 2})")


def pickups(writer):
    crates = {"Bomb1": ("#8a7a4a", "Bomb1"), "Bomb2": ("#7a6a48", "Bomb2"),
              "Bomb3": ("#9a5a3a", "Bomb3"), "Bomb4": ("#3a3d40", "BombPremium")}
    for kind, (colour, bomb_kind) in crates.items():
        d, label = bomb_label(bomb_kind)
        frame = "#e0b43a" if kind == "Bomb4" else None
        body = crate(colour, label)
        if frame:
            body += rect(2.5, 2.5, 35, 35, "none", rx=3, outline=False,
                         extra='stroke="#e0b43a" stroke-width="2.4"')
        write(writer, f"Pickups/{kind}", 40, 40, body, d)
    # Repair kit: a blue-grey tool box with a spanner.
    box = rect(2, 12, 36, 26, "#4f6f8a", rx=3, width=2)
    box += rect(2, 12, 36, 6, "#6a8aa6", rx=3, outline=False)
    box += path("M13 12 L13 6 Q13 3 16 3 L24 3 Q27 3 27 6 L27 12 L24 12 L24 6 L16 6 L16 12 Z",
                "#3a3d40", width=1.2)
    box += limb([(11, 33), (29, 21)], 3.2, "#d9dcdf", 1.2)
    box += circle(29, 21, 4, "#d9dcdf", width=1.2) + circle(30.5, 19.5, 1.8, "#4f6f8a",
                                                            outline=False)
    box += circle(11, 33, 3.2, "#d9dcdf", width=1.2)
    write(writer, "Pickups/Repairs", 40, 40, box)
    # Fuel: a jerrycan.
    can = path("M6 8 L26 8 L34 14 L34 38 L6 38 Z", "#b8432e", width=2)
    can += rect(22, 2, 8, 7, "#3a3d40", rx=1.5, width=1.2)
    can += path("M9 12 L17 12 L17 18 L9 18 Z", "none", outline=False,
                extra='stroke="#7a2a1c" stroke-width="2"')
    can += line_path("M10 22 L30 34 M30 22 L10 34", "#e8d6b0", 2.4, 1)
    can += rect(6, 8, 28, 4, "#d46a50", outline=False, opacity=0.8)
    write(writer, "Pickups/Fuel", 40, 40, can)
    # Mine: a spiked ball with a red light: it hurts.
    out = ""
    for i in range(8):
        a = math.radians(i * 45)
        out += limb([(20 + math.cos(a) * 11, 20 + math.sin(a) * 11),
                     (20 + math.cos(a) * 16, 20 + math.sin(a) * 16)], 2.6, "#3a3d40", 1.2)
        out += circle(20 + math.cos(a) * 16, 20 + math.sin(a) * 16, 2.2, "#8c8f92", width=1)
    out += circle(20, 20, 13, "#44484c", width=2)
    out += path("M12 14 Q18 8 26 12", "none", outline=False,
                extra='stroke="#7d8287" stroke-width="2" stroke-linecap="round"')
    out += circle(20, 20, 3.4, "#e8341e", width=1.2) + circle(19, 19, 1.2, "#ffd0c0", outline=False)
    write(writer, "Pickups/Mine", 40, 40, out)
    # Parachute: canopy with panels, lines to the bottom middle.
    w, h = 64, 56
    canopy = "M4 22 Q6 2 32 2 Q58 2 60 22 Q53 18 46 22 Q39 18 32 22 Q25 18 18 22 Q11 18 4 22 Z"
    out = ""
    for x in (4, 18, 32, 46, 60):
        out += line_path(f"M{x} 21 L32 {h - 2}", "#4a4440", 1, 0.8)
    out += path(canopy, "#e8e2d0", width=1.8)
    for i, x in enumerate((11, 39)):
        out += path(f"M{x + 7} 3 Q{x + 2} 10 {x} 21 Q{x + 7} 18 {x + 14} 21 Q{x + 12} 10 {x + 7} 3 Z",
                    "#c8372d" if i == 0 else "#c8372d", outline=False, opacity=0.9)
    out += path(canopy, "none", width=1.8)
    write(writer, "Pickups/Parachute", w, h, out)


# --- ground tiles ----------------------------------------------------------------------------

def rails(writer):
    w, h = 256, 24
    out = ""
    for x in range(8, w, 32):
        out += rect(x, 12, 20, 10, "#6a4e34", rx=1.5, width=1.3)
    out += rect(-2, 6, w + 4, 5, "#8d9296", width=1.3)
    out += rect(-2, 6, w + 4, 2, "#c3c8cc", outline=False)
    write(writer, "Props/Rails", w, h, out, edges="left right")


def water(writer):
    from backgrounds import periodic, skyline_d
    ids = Ids()
    w, h = 512, 128
    deep, d = linear_gradient(ids, [(0, "#2f9aa8", None), (1, "#1d6f86", None)])
    f = periodic(w, [(4, 3), (9, 2)], 8)
    surface = skyline_d(w, h, lambda x: h - 14 - f(x), h)
    out = path(surface, deep, outline=False)
    out += path(skyline_d(w, h, lambda x: h - 14 - f(x), h), "none", outline=False,
                extra='stroke="#e8f7f8" stroke-width="3"')
    for i in range(0, w, 64):
        out += line_path(f"M{i + 10} 40 L{i + 36} 40", "#6fc3cc", 2, 0.6)
        out += line_path(f"M{i + 40} 70 L{i + 58} 70", "#6fc3cc", 2, 0.45)
    write(writer, "Backgrounds/Tropics/Water", w, h, out, d, "all")


def draw(writer):
    projectiles(writer)
    bombs(writer)
    effects(writer)
    weather(writer)
    health_bar(writer)
    pickups(writer)
    rails(writer)
    water(writer)
