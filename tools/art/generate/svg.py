"""Small helpers for writing the game's SVG drawings by hand in Python.

Every function returns SVG text. Coordinates are pixels, y down, as in SVG. World art is drawn at
64 px per metre; UI art at its pixel size on the 1280 x 720 canvas.

The house look: flat fills, one shade and one highlight per surface, a dark outline.
"""

import math
import os
import re

OUTLINE_COLOUR = "#2b2b2b"
OUTLINE_OPACITY = 0.8
OUTLINE_WIDTH = 1.75

# Placeholder paints of the plane drawings (see tools/art/plane_skins.py).
SKIN = "#ff00ff"
SKIN_SHADE = "#00ffff"
SKIN_LIGHT = "#ffff00"


def fmt(v):
    """A number as short SVG text."""
    if isinstance(v, str):
        return v
    text = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def attrs(**kw):
    parts = []
    for key, value in kw.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        parts.append(f'{name}="{fmt(value)}"')
    return " ".join(parts)


class Ids:
    """Unique ids for clip paths and gradients inside one document."""

    def __init__(self, start=0):
        self.n = start

    def next(self, prefix="c"):
        self.n += 1
        return f"{prefix}{self.n}"


def stroke_attrs(width=OUTLINE_WIDTH, colour=OUTLINE_COLOUR, opacity=OUTLINE_OPACITY):
    return attrs(stroke=colour, stroke_opacity=opacity, stroke_width=width,
                 stroke_linejoin="round", stroke_linecap="round")


def shape(tag, fill, outline=True, width=OUTLINE_WIDTH, opacity=None, extra="", **kw):
    parts = [attrs(**kw), attrs(fill=fill, fill_opacity=opacity)]
    if outline:
        parts.append(stroke_attrs(width))
    if extra:
        parts.append(extra)
    return f"<{tag} " + " ".join(p for p in parts if p) + "/>"


def path(d, fill, outline=True, width=OUTLINE_WIDTH, opacity=None, extra=""):
    return shape("path", fill, outline, width, opacity, extra, d=d)


def line_path(d, colour=OUTLINE_COLOUR, width=OUTLINE_WIDTH, opacity=OUTLINE_OPACITY, extra=""):
    """A stroked line without fill (struts, panel lines, antennae)."""
    return (f'<path d="{d}" fill="none" '
            + attrs(stroke=colour, stroke_opacity=opacity, stroke_width=width,
                    stroke_linejoin="round", stroke_linecap="round")
            + (" " + extra if extra else "") + "/>")


def circle(cx, cy, r, fill, outline=True, width=OUTLINE_WIDTH, opacity=None, extra=""):
    return shape("circle", fill, outline, width, opacity, extra, cx=cx, cy=cy, r=r)


def ellipse(cx, cy, rx, ry, fill, outline=True, width=OUTLINE_WIDTH, opacity=None, extra=""):
    return shape("ellipse", fill, outline, width, opacity, extra, cx=cx, cy=cy, rx=rx, ry=ry)


def rect(x, y, w, h, fill, rx=0, outline=True, width=OUTLINE_WIDTH, opacity=None, extra=""):
    return shape("rect", fill, outline, width, opacity, extra, x=x, y=y, width_=w, height=h,
                 rx=rx if rx else None)


def polygon_d(points):
    return "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in points) + " Z"


def polyline_d(points):
    return "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in points)


def smooth_d(points, closed=True, tension=1.0):
    """A smooth curve through the points (Catmull-Rom turned into cubic Beziers)."""
    n = len(points)
    if n < 3:
        return polygon_d(points) if closed else polyline_d(points)
    pts = list(points)

    def p(i):
        if closed:
            return pts[i % n]
        return pts[max(0, min(n - 1, i))]

    d = f"M{fmt(pts[0][0])} {fmt(pts[0][1])}"
    last = n if closed else n - 1
    for i in range(last):
        p0, p1, p2, p3 = p(i - 1), p(i), p(i + 1), p(i + 2)
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6, p1[1] + (p2[1] - p0[1]) * tension / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6, p2[1] - (p3[1] - p1[1]) * tension / 6)
        d += (f" C{fmt(c1[0])} {fmt(c1[1])} {fmt(c2[0])} {fmt(c2[1])}"
              f" {fmt(p2[0])} {fmt(p2[1])}")
    return d + (" Z" if closed else "")


def mixed_d(segments):
    """A closed outline from segments: ("L", [pts]) straight, ("S", [pts]) smooth through pts.

    Each segment continues from the last point of the previous one.
    """
    d = ""
    current = None
    for kind, pts in segments:
        if current is None:
            current = pts[0]
            d = f"M{fmt(current[0])} {fmt(current[1])}"
            pts = pts[1:]
        if kind == "L":
            for x, y in pts:
                d += f" L{fmt(x)} {fmt(y)}"
        else:
            chain = [current] + list(pts)
            sub = smooth_d(chain, closed=False)
            d += " " + sub[sub.index("C"):] if "C" in sub else "".join(
                f" L{fmt(x)} {fmt(y)}" for x, y in pts)
        current = pts[-1] if pts else current
    return d + " Z"


def group(children, cls=None, transform=None, clip=None, opacity=None, extra=""):
    a = attrs(class_=cls, transform=transform, opacity=opacity)
    if clip:
        a += f' clip-path="url(#{clip})"'
    if extra:
        a += " " + extra
    body = "".join(children) if isinstance(children, (list, tuple)) else children
    return f"<g{(' ' + a) if a else ''}>{body}</g>"


def clip_path(ids, d, transform=None):
    """Returns (id, defs text) of a clip path made of one path."""
    cid = ids.next("clip")
    t = f' transform="{transform}"' if transform else ""
    return cid, f'<clipPath id="{cid}"><path d="{d}"{t}/></clipPath>'


def translate_d(d, dx, dy):
    """The path data moved by (dx, dy). Knows the absolute commands the helpers here write."""
    import re
    tokens = re.findall(r"[MLCQSTAZHVmlcqstazhv]|-?\d*\.?\d+(?:e-?\d+)?", d)
    out = []
    cmd = None
    i = 0
    args = []
    while i < len(tokens):
        t = tokens[i]
        if t.isalpha():
            if t.islower() and t not in "z":
                raise ValueError(f"relative path command {t} is not supported")
            cmd = t
            out.append(t)
            i += 1
            continue
        if cmd in "MLCQST":
            x, y = float(tokens[i]) + dx, float(tokens[i + 1]) + dy
            out.append(f"{fmt(x)} {fmt(y)}")
            i += 2
        elif cmd == "H":
            out.append(fmt(float(t) + dx))
            i += 1
        elif cmd == "V":
            out.append(fmt(float(t) + dy))
            i += 1
        elif cmd == "A":
            rx, ry, rot, large, sweep = tokens[i:i + 5]
            x, y = float(tokens[i + 5]) + dx, float(tokens[i + 6]) + dy
            out.append(f"{rx} {ry} {rot} {large} {sweep} {fmt(x)} {fmt(y)}")
            i += 7
        else:
            raise ValueError(f"number {t} after {cmd}")
    return " ".join(out)


BIG = "M-4000 -4000 H4000 V4000 H-4000 Z "


def outside(d, colour, opacity=None):
    """Paints everything except the inside of d (use inside a clip)."""
    return path(BIG + d, colour, outline=False, opacity=opacity, extra='fill-rule="evenodd"')


def banded(ids, d, fill, shade=None, light=None, shade_depth=0, light_depth=0,
           outline=True, width=OUTLINE_WIDTH, light_dx=0, shade_dx=0):
    """A surface filled with `fill`, a band of `shade` along its lower edge and of `light` along
    its upper edge, each following the outline, then the outline on top.

    Returns (defs, body)."""
    cid, c = clip_path(ids, d)
    inner = []
    if light and light_depth:
        inner.append(outside(translate_d(d, light_dx, light_depth), light))
    if shade and shade_depth:
        inner.append(outside(translate_d(d, shade_dx, -shade_depth), shade))
    body = path(d, fill, outline=False) + group(inner, clip=cid)
    if outline:
        body += path(d, "none", width=width)
    return c, body


def clipped(ids, d, children):
    """Children drawn only inside d. Returns (defs, body)."""
    cid, c = clip_path(ids, d)
    return c, group(children, clip=cid)


def document(width, height, body, defs="", comment=None, view_box=None, edges=""):
    """An SVG document. `edges` names the canvas edges its paint may touch ("bottom" for what
    stands on the ground, "left right" for what tiles, "all" for what fills its canvas); the
    art step fails on paint cut off at any other edge (tools/art/edges.py)."""
    vb = view_box or f"0 0 {fmt(width)} {fmt(height)}"
    head = ""
    if comment:
        head = f"<!-- {comment} -->\n"
    edge_attr = f' data-edges="{edges}"' if edges else ""
    return (f'{head}<svg xmlns="http://www.w3.org/2000/svg" width="{fmt(width)}" '
            f'height="{fmt(height)}" viewBox="{vb}"{edge_attr}>'
            + (f"<defs>{defs}</defs>" if defs else "") + body + "</svg>\n")


def linear_gradient(ids, stops, x1=0, y1=0, x2=0, y2=1, units="objectBoundingBox"):
    """Returns (url, defs). stops: [(offset 0..1, colour, opacity)]."""
    gid = ids.next("grad")
    s = "".join(
        f'<stop offset="{fmt(o)}" stop-color="{c}"'
        + (f' stop-opacity="{fmt(a)}"' if a is not None and a != 1 else "") + "/>"
        for o, c, a in stops)
    return (f"url(#{gid})",
            f'<linearGradient id="{gid}" x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" '
            f'y2="{fmt(y2)}" gradientUnits="{units}">{s}</linearGradient>')


def radial_gradient(ids, stops, cx=0.5, cy=0.5, r=0.5, units="objectBoundingBox"):
    gid = ids.next("grad")
    s = "".join(
        f'<stop offset="{fmt(o)}" stop-color="{c}"'
        + (f' stop-opacity="{fmt(a)}"' if a is not None and a != 1 else "") + "/>"
        for o, c, a in stops)
    return (f"url(#{gid})",
            f'<radialGradient id="{gid}" cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" '
            f'gradientUnits="{units}">{s}</radialGradient>')


def rotate_points(points, angle_deg, cx=0, cy=0):
    a = math.radians(angle_deg)
    ca, sa = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca)
            for x, y in points]


def mirror_x(points):
    return [(-x, y) for x, y in points]


def shade_hex(colour, amount):
    """Darkens (amount < 0) or lightens (amount > 0) a #rrggbb colour."""
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    if amount < 0:
        k = 1 + amount
        r, g, b = r * k, g * k, b * k
    else:
        r, g, b = r + (255 - r) * amount, g + (255 - g) * amount, b + (255 - b) * amount
    return "#" + "".join(f"{int(round(max(0, min(255, v)))):02x}" for v in (r, g, b))


def mix_hex(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{int(round(x + (y - x) * t)):02x}" for x, y in zip(ca, cb))


GENERATED_MARK = "Drawn by tools/art/generate"


class Writer:
    """Collects the drawings and writes them under a root folder (the build's generated/art)."""

    def __init__(self, root):
        self.root = root
        self.written = []

    def write(self, rel_path, width, height, body, defs="", module="", view_box=None, edges=""):
        full = os.path.join(self.root, rel_path + ".svg")
        os.makedirs(os.path.dirname(full), exist_ok=True)
        comment = f"{GENERATED_MARK}/{module}.py: edit the drawing there; the build redraws it"
        text = document(width, height, body, defs, comment, view_box, edges)
        # Two clip paths or gradients of one id: the renderer uses one for both, so a part is
        # clipped by another part's outline (drawings put together from several Ids()).
        ids = re.findall(r'\bid="([^"]+)"', text)
        twice = sorted({i for i in ids if ids.count(i) > 1})
        if twice:
            raise ValueError(f"{rel_path}: ids used twice: {', '.join(twice[:5])}")
        old = None
        if os.path.exists(full):
            with open(full, encoding="utf-8") as f:
                old = f.read()
        if old != text:
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        self.written.append(os.path.normpath(full))

    def write_parts(self, rel_path, parts):
        """How the separate parts of sprites fit together, for template authors and the contact
        sheets: {whole: {"base": sprite, "parts": [{"sprite", "offset" [x, y] metres,
        "order" -1 behind / +1 in front}]}}."""
        import json
        full = os.path.join(self.root, rel_path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        text = json.dumps(parts, indent=2, sort_keys=True) + "\n"
        old = None
        if os.path.exists(full):
            with open(full, encoding="utf-8") as f:
                old = f.read()
        if old != text:
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
