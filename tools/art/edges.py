"""Which edges of a sprite its paint touches.

A sprite cut off flat at the edge of its canvas shows a straight cut in play. A drawing says
which edges it may touch (`data-edges` on its <svg>: "bottom" for what stands on the ground,
"left right" for what tiles side by side, "all" for what fills its canvas); any other edge must
stay clear. The art step rasterises through here and fails on a drawing that breaks this:

    python3 tools/art/edges.py --rsvg rsvg-convert --svg A.svg --png A.png   # draw and check
    python3 tools/art/edges.py --report DIR_OF_PNGS --art DIR_OF_SVGS       # list offenders
"""

import argparse
import os
import re
import struct
import subprocess
import sys
import zlib

EDGES = ("top", "bottom", "left", "right")
# A pixel at least this opaque on the outermost row or column touches the edge.
OPAQUE = 64


def _unfilter(raw, width, height, bpp):
    stride = width * bpp
    rows = []
    prev = bytearray(stride)
    pos = 0
    for _ in range(height):
        kind = raw[pos]
        line = bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        if kind == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 255
        elif kind == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, prev))
        elif kind == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        rows.append(line)
        prev = line
    return rows


def alpha_rows(png_path):
    """(width, height, rows of alpha values) of an 8-bit RGBA or RGB PNG."""
    with open(png_path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{png_path}: not a PNG")
    pos = 8
    idat = b""
    width = height = colour = depth = None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunk)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f"{png_path}: only 8-bit RGB(A), not interlaced, is read")
        elif kind == b"IDAT":
            idat += chunk
        elif kind == b"IEND":
            break
    bpp = 4 if colour == 6 else 3
    rows = _unfilter(zlib.decompress(idat), width, height, bpp)
    if bpp == 3:
        return width, height, [bytes([255]) * width for _ in rows]
    return width, height, [row[3::4] for row in rows]


def touched_edges(png_path):
    """The edges of the PNG with an opaque pixel on them."""
    width, height, alpha = alpha_rows(png_path)
    touched = set()
    if max(alpha[0]) >= OPAQUE:
        touched.add("top")
    if max(alpha[-1]) >= OPAQUE:
        touched.add("bottom")
    if max(row[0] for row in alpha) >= OPAQUE:
        touched.add("left")
    if max(row[width - 1] for row in alpha) >= OPAQUE:
        touched.add("right")
    return touched


def allowed_edges(svg_text):
    """The edges an SVG drawing says it may touch."""
    match = re.search(r'<svg[^>]*\sdata-edges="([^"]*)"', svg_text)
    if not match:
        return set()
    words = set(match.group(1).split())
    return set(EDGES) if "all" in words else words & set(EDGES)


def problem(png_path, svg_text):
    """None when the sprite keeps off the edges it must keep off, else what is wrong."""
    bad = touched_edges(png_path) - allowed_edges(svg_text)
    if not bad:
        return None
    return (f"{png_path}: paint touches the {' and '.join(sorted(bad))} edge of the canvas and "
            "is cut off there; pad the drawing (or, if it tiles or stands on that edge, say so "
            "with the write()'s edges)")


def rasterise_checked(rsvg, svg_path, png_path):
    """Draws svg_path into png_path; fails (and leaves no PNG) if it is cut off at an edge."""
    with open(svg_path, encoding="utf-8") as f:
        svg_text = f.read()
    tmp = png_path + ".tmp"
    os.makedirs(os.path.dirname(png_path) or ".", exist_ok=True)
    subprocess.run([rsvg, "-o", tmp, svg_path], check=True)
    wrong = problem(tmp, svg_text)
    if wrong:
        os.remove(tmp)
        print(wrong.replace(tmp, svg_path), file=sys.stderr)
        return 1
    os.replace(tmp, png_path)
    return 0


def report(sprites, art):
    """Lists every sprite under `sprites` cut off at an edge its drawing under `art` keeps off."""
    bad = 0
    for folder, _, files in sorted(os.walk(sprites)):
        for name in sorted(files):
            if not name.endswith(".png"):
                continue
            png = os.path.join(folder, name)
            rel = os.path.relpath(png, sprites)[:-4]
            svg_path = os.path.join(art, rel + ".svg")
            plane = re.match(r"PlaneSprites/([^/]+)/", rel)
            if plane:
                svg_path = os.path.join(art, "PlaneSprites", plane.group(1) + ".svg")
            if not os.path.exists(svg_path):
                continue
            with open(svg_path, encoding="utf-8") as f:
                wrong = problem(png, f.read())
            if wrong:
                print(wrong)
                bad += 1
    print(f"edges: {bad} sprite(s) cut off at an edge")
    return 1 if bad else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rsvg")
    parser.add_argument("--svg")
    parser.add_argument("--png")
    parser.add_argument("--report")
    parser.add_argument("--art")
    args = parser.parse_args()
    if args.report:
        return report(args.report, args.art)
    if not (args.rsvg and args.svg and args.png):
        parser.error("give --rsvg, --svg and --png, or --report and --art")
    return rasterise_checked(args.rsvg, args.svg, args.png)


if __name__ == "__main__":
    sys.exit(main())
