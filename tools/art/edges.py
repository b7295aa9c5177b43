"""Which edges of a sprite its paint touches.

A sprite cut off flat at the edge of its canvas shows a straight cut in play. A drawing says
which edges it may touch (`data-edges` on its <svg>: "bottom" for what stands on the ground,
"left right" for what tiles side by side, "all" for what fills its canvas); any other edge must
stay clear. The art step rasterises through here and fails on a drawing that breaks this:

    python3 tools/art/edges.py --rsvg rsvg-convert --svg A.svg --png A.png   # draw and check
    python3 tools/art/edges.py --rsvg rsvg-convert --svg A.svg --png A.png --svg B.svg --png B.png
    python3 tools/art/edges.py --report DIR_OF_PNGS --art DIR_OF_SVGS       # list offenders
"""

import argparse
import os
import re
import struct
import subprocess
import sys
import zlib
from itertools import accumulate
from operator import add

EDGES = ("top", "bottom", "left", "right")
# A pixel at least this opaque on the outermost row or column touches the edge.
OPAQUE = 64


def _alpha_lane(raw, width, height):
    """The alpha bytes of every row of 8-bit RGBA scanlines, filters undone.

    A PNG filter predicts each byte from the same channel's bytes to its left, above and above
    left, so the alpha channel unfilters on its own: a quarter of the work of the whole image,
    and the rows of plain or up-filtered bytes go through in C.
    """
    stride = width * 4
    low = (255).__and__
    rows = []
    prev = bytes(width)
    pos = 0
    for _ in range(height):
        kind = raw[pos]
        lane = raw[pos + 4:pos + 1 + stride:4]
        pos += 1 + stride
        if kind == 0 or not (any(lane) or any(prev)):
            # Unfiltered, or filtered zeros under a transparent row: what is there stays.
            line = lane
        elif kind == 1:
            line = bytes(map(low, accumulate(lane)))
        elif kind == 2:
            line = bytes(map(low, map(add, lane, prev)))
        elif kind == 3:
            line = bytearray(lane)
            left = 0
            for i in range(width):
                left = line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif kind == 4:
            line = bytearray(lane)
            a = c = 0
            for i in range(width):
                b = prev[i]
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                a = line[i] = (line[i] + pred) & 255
                c = b
        else:
            raise ValueError(f"unknown PNG filter {kind}")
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
    idat = []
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
            idat.append(chunk)
        elif kind == b"IEND":
            break
    raw = zlib.decompress(b"".join(idat))
    if len(raw) != height * (1 + width * (4 if colour == 6 else 3)):
        raise ValueError(f"{png_path}: the image data does not fill {width}x{height}")
    if colour == 2:
        # No alpha channel: every pixel is opaque.
        return width, height, [bytes([255]) * width for _ in range(height)]
    return width, height, _alpha_lane(raw, width, height)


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
    parser.add_argument("--svg", action="append", default=[])
    parser.add_argument("--png", action="append", default=[])
    parser.add_argument("--report")
    parser.add_argument("--art")
    args = parser.parse_args()
    if args.report:
        return report(args.report, args.art)
    if not (args.rsvg and args.svg and len(args.svg) == len(args.png)):
        parser.error("give --rsvg and pairs of --svg and --png, or --report and --art")
    # Every drawing of the batch is drawn and checked, so that one run names all offenders.
    failed = 0
    for svg, png in zip(args.svg, args.png):
        failed |= rasterise_checked(args.rsvg, svg, png)
    return failed


if __name__ == "__main__":
    sys.exit(main())
