#!/usr/bin/env python3
"""Draws every sprite into a few labelled review sheets (ImageMagick montage).

    contact_sheets.py --sprites <build>/generated/sprites --out <build>/contact-sheets

World sprites keep their size (64 px per metre), so sizes can be compared on a sheet; only
pictures larger than a sheet's tile are shrunk. One more sheet shows each theme's background
layers put together as a level would show them, with the first plane flying over them.
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

# (sheet, path prefixes, tile limit "WxH", columns, pictures per page)
SHEETS = [
    ("planes", ["PlaneSprites/"], "176x112", 11, 121),
    ("units", ["Units/"], "200x160", 10, 120),
    ("bosses", ["Bosses/"], "640x320", 4, 40),
    ("buildings", ["Buildings/"], "360x300", 8, 64),
    ("wrecks", ["Wrecks/"], "360x300", 10, 100),
    ("scenery", ["Trees/", "Props/"], "260x280", 10, 100),
    ("weapons-effects-pickups", ["Weapons/", "Effects/", "Pickups/", "HealthBar/"], "160x160",
     12, 144),
    ("backgrounds", ["Backgrounds/"], "400x220", 8, 64),
    ("ui", ["ui/"], "260x200", 10, 120),
]
BACKGROUND = "#8a9bab"


def natural_key(text):
    return [int(p) if p.isdigit() else p.lower() for p in re.split(r"(\d+)", text)]


def collect(sprites):
    found = []
    for folder, _, files in os.walk(sprites):
        for f in files:
            if f.endswith(".png"):
                full = os.path.join(folder, f)
                found.append(os.path.relpath(full, sprites)[:-4].replace(os.sep, "/"))
    return sorted(found, key=natural_key)


def montage(files, labels, out, tile, columns, title):
    command = ["montage", "-background", BACKGROUND, "-fill", "#101418", "-font",
               "DejaVu-Sans", "-pointsize", "11", "-title", title]
    for f, label in zip(files, labels):
        command += ["-label", label, f]
    command += ["-geometry", f"{tile}>+6+6", "-tile", f"{columns}x", out]
    subprocess.run(command, check=True)


def theme_previews(sprites, out_dir, tmp):
    """Each theme's layers stacked like a level: sky, sun, far and near hills, ground, clouds."""
    themes_dir = os.path.join(sprites, "Backgrounds")
    if not os.path.isdir(themes_dir):
        return None
    previews = []
    plane = os.path.join(sprites, "PlaneSprites", "Plane1", "Skins", "0", "0.png")
    for theme in sorted(os.listdir(themes_dir)):
        t = os.path.join(themes_dir, theme)
        layer = {n: os.path.join(t, n + ".png") for n in
                 ["Sky", "Sun", "HillsFar", "HillsNear", "Ground", "Cloud0", "Cloud1", "Cloud2"]}
        if not all(os.path.exists(p) for p in layer.values()):
            continue
        out = os.path.join(tmp, f"{theme}.png")
        command = ["convert", "-size", "1280x720", "xc:none",
                   "(", layer["Sky"], "-resize", "1280x720!", ")", "-composite",
                   layer["Sun"], "-geometry", "+930+70", "-composite",
                   layer["Cloud1"], "-geometry", "+120+90", "-composite",
                   "(", layer["HillsFar"], "-resize", "62%", ")", "-geometry", "+0+380",
                   "-composite",
                   layer["Cloud2"], "-geometry", "+1010+260", "-composite",
                   "(", layer["HillsNear"], "-resize", "80%", ")", "-geometry", "+0+380",
                   "-composite",
                   "(", layer["Ground"], layer["Ground"], layer["Ground"], "+append", ")",
                   "-geometry", "+0+560", "-composite",
                   layer["Cloud0"], "-geometry", "+640+40", "-composite"]
        if os.path.exists(plane):
            command += [plane, "-geometry", "+560+300", "-composite"]
        props = os.path.join(sprites, "Props", theme)
        if os.path.isdir(props):
            x = 60
            for p in sorted(os.listdir(props), key=natural_key)[:6]:
                prop = os.path.join(props, p)
                _, h = png_size(prop)
                command += [prop, "-geometry", f"+{x}+{560 + 34 - h}", "-composite"]
                x += 210
        command += ["-resize", "50%", out]
        subprocess.run(command, check=True)
        previews.append((out, theme))
    if not previews:
        return None
    sheet = os.path.join(out_dir, "themes.png")
    montage([p for p, _ in previews], [n for _, n in previews], sheet, "640x360", 2,
            "Themes: the background layers put together")
    return sheet


def assembled_planes(sprites, out_dir, tmp):
    """Every plane in each skin with its propeller on, twice the size: how the hangar and the
    level show them."""
    root = os.path.join(sprites, "PlaneSprites")
    if not os.path.isdir(root):
        return None
    files, labels = [], []
    for plane in sorted(os.listdir(root), key=natural_key):
        prop = os.path.join(root, plane, "Propeller", "0.png")
        for skin in range(3):
            body = os.path.join(root, plane, "Skins", str(skin), "0.png")
            if not (os.path.exists(body) and os.path.exists(prop)):
                continue
            out = os.path.join(tmp, f"{plane}-{skin}.png")
            subprocess.run(["convert", body, prop, "-composite", "-filter", "Lanczos",
                            "-resize", "200%", out], check=True)
            files.append(out)
            labels.append(f"{plane} skin {skin}")
    if not files:
        return None
    sheet = os.path.join(out_dir, "planes-assembled.png")
    montage(files, labels, sheet, "352x224", 6, "Planes with their propellers, each skin, x2")
    return sheet


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def assembled_parts(sprites, art, out_dir, tmp):
    """Sprites made of separate parts, put together as the parts files under the art folder
    say; turning parts are turned a little to show they swing about the right point."""
    if not art or not os.path.isdir(art):
        return None
    wholes = {}
    for folder, _, files in os.walk(art):
        if "parts.json" in files:
            with open(os.path.join(folder, "parts.json"), encoding="utf-8") as f:
                wholes.update(json.load(f))
    files, labels = [], []
    ppm = 64
    for number, (name, spec) in enumerate(sorted(wholes.items(), key=lambda kv: natural_key(kv[0]))):
        base = os.path.join(sprites, spec["base"] + ".png")
        pieces = [(p, os.path.join(sprites, p["sprite"] + ".png")) for p in spec["parts"]]
        if not os.path.exists(base) or not all(os.path.exists(f) for _, f in pieces):
            continue
        bw, bh = png_size(base)
        items = [(0, base, bw / 2, bh / 2, bw, bh, 0)]
        for p, f in pieces:
            w, h = png_size(f)
            cx = bw / 2 + p["offset"][0] * ppm
            cy = bh / 2 - p["offset"][1] * ppm
            items.append((p.get("order", 1), f, cx, cy, w, h, p.get("preview_angle", 20)))
        left = min(cx - w / 2 for _, _, cx, _, w, _, _ in items)
        top = min(cy - h / 2 for _, _, _, cy, _, h, _ in items)
        right = max(cx + w / 2 for _, _, cx, _, w, _, _ in items)
        bottom = max(cy + h / 2 for _, _, _, cy, _, h, _ in items)
        command = ["convert", "-size", f"{int(right - left)}x{int(bottom - top)}", "xc:none"]
        for order, f, cx, cy, w, h, angle in sorted(items, key=lambda i: i[0]):
            x, y = int(round(cx - w / 2 - left)), int(round(cy - h / 2 - top))
            command += ["(", f, "-background", "none", "-virtual-pixel", "transparent",
                        "-distort", "SRT", str(angle), ")", "-geometry", f"+{x}+{y}",
                        "-composite"]
        out = os.path.join(tmp, f"part{number}.png")
        command += ["-filter", "Lanczos", "-resize", "200%", out]
        subprocess.run(command, check=True)
        files.append(out)
        labels.append(name)
    if not files:
        return None
    sheet = os.path.join(out_dir, "assembled-parts.png")
    montage(files, labels, sheet, "480x320", 4,
            "Sprites made of parts, put together (turning parts turned 20 degrees), x2")
    return sheet


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sprites", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--art", help="the art sources, for the parts files")
    args = parser.parse_args()
    if not shutil.which("montage"):
        print("contact_sheets: ImageMagick's montage is missing (run scripts/setup.sh)",
              file=sys.stderr)
        return 1
    names = collect(args.sprites)
    if not names:
        print(f"contact_sheets: no sprites under {args.sprites}; build the `sprites` target",
              file=sys.stderr)
        return 1
    os.makedirs(args.out, exist_ok=True)
    for old in os.listdir(args.out):
        if old.endswith(".png"):
            os.remove(os.path.join(args.out, old))
    written = []
    placed = set()
    for sheet, prefixes, tile, columns, per_page in SHEETS:
        chosen = [n for n in names if any(n.startswith(p) for p in prefixes)]
        placed.update(chosen)
        pages = [chosen[i:i + per_page] for i in range(0, len(chosen), per_page)]
        for number, page in enumerate(pages, 1):
            suffix = f"-{number}" if len(pages) > 1 else ""
            out = os.path.join(args.out, f"{sheet}{suffix}.png")
            title = f"{sheet}{suffix}: {len(page)} sprites"
            files = [os.path.join(args.sprites, n + ".png") for n in page]
            montage(files, page, out, tile, columns, title)
            written.append(out)
    rest = [n for n in names if n not in placed]
    if rest:
        out = os.path.join(args.out, "other.png")
        montage([os.path.join(args.sprites, n + ".png") for n in rest], rest, out, "256x256",
                10, f"other: {len(rest)} sprites")
        written.append(out)
    with tempfile.TemporaryDirectory() as tmp:
        for extra in (theme_previews, assembled_planes):
            sheet = extra(args.sprites, args.out, tmp)
            if sheet:
                written.append(sheet)
        for extra in (assembled_parts,):
            sheet = extra(args.sprites, args.art, args.out, tmp)
            if sheet:
                written.append(sheet)
    print(f"contact_sheets: {len(names)} sprites on {len(written)} sheets in {args.out}")
    for w in written:
        print(f"  {w}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
