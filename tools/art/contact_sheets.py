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


def turned(side, angle):
    """ImageMagick steps turning a picture about its centre on a square canvas big enough to
    hold it at any angle."""
    return ["-background", "none", "-gravity", "center", "-extent", f"{side}x{side}",
            "+gravity", "-virtual-pixel", "transparent", "-distort", "SRT", str(angle), "+repage"]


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
    for number, (name, layout) in enumerate(sorted(wholes.items(), key=lambda kv: natural_key(kv[0]))):
        base = os.path.join(sprites, layout["base"] + ".png")
        pieces = [(p, os.path.join(sprites, p["sprite"] + ".png")) for p in layout["parts"]]
        if not os.path.exists(base) or not all(os.path.exists(f) for _, f in pieces):
            continue
        bw, bh = png_size(base)
        items = [(0, base, bw / 2, bh / 2, bw, bh, 0)]
        for p, f in pieces:
            w, h = png_size(f)
            cx = bw / 2 + p["offset"][0] * ppm
            cy = bh / 2 - p["offset"][1] * ppm
            items.append((p.get("order", 1), f, cx, cy, w, h, p.get("preview_angle", 20)))
        left = min(cx - max(w, h) / 2 for _, _, cx, _, w, h, _ in items)
        top = min(cy - max(w, h) / 2 for _, _, _, cy, w, h, _ in items)
        right = max(cx + max(w, h) / 2 for _, _, cx, _, w, h, _ in items)
        bottom = max(cy + max(w, h) / 2 for _, _, _, cy, w, h, _ in items)
        command = ["convert", "-size", f"{int(right - left)}x{int(bottom - top)}", "xc:none"]
        for order, f, cx, cy, w, h, angle in sorted(items, key=lambda i: i[0]):
            side = max(w, h)
            x, y = int(round(cx - side / 2 - left)), int(round(cy - side / 2 - top))
            command += ["(", f] + turned(side, angle) + [")", "-geometry", f"+{x}+{y}",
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


ERAS = {"Autumn": "E1", "Desert": "E2", "Winter": "E3", "Tropics": "E4"}
BUILDINGS = {"E1": "House", "E2": "DomedHouse", "E3": "Depot", "E4": "Bunker"}
TREES = {"Autumn": ("Oak", "Birch"), "Desert": ("Palm", "Acacia"), "Winter": ("Fir", "Bare"),
         "Tropics": ("CoconutPalm", "Banana")}


def level_previews(sprites, art, out_dir, tmp):
    """A made-up stretch of level per era at true scale (64 px per metre): buildings, trees,
    the enemy's units, a pickup, the player's plane dropping a bomb. Shows sizes side by side
    and whether the enemy stands out from the scenery."""
    if not art or not os.path.isdir(os.path.join(sprites, "Units")):
        return None
    wholes = {}
    for folder, _, files in os.walk(art):
        if "parts.json" in files:
            with open(os.path.join(folder, "parts.json"), encoding="utf-8") as f:
                wholes.update(json.load(f))
    W, H, ground_y = 1600, 900, 760
    previews = []

    def sprite(name):
        return os.path.join(sprites, name + ".png")

    def place(command, name, x, bottom=None, centre_y=None, angle=0):
        f = sprite(name)
        if not os.path.exists(f):
            return
        w, h = png_size(f)
        if angle:
            side = max(w, h)
            y = (bottom - h / 2 if bottom is not None else centre_y) - side / 2
            command += ["(", f] + turned(side, angle) + [")", "-geometry",
                                                         f"+{int(x - side / 2)}+{int(y)}", "-composite"]
            return w, h
        y = bottom - h if bottom is not None else centre_y - h / 2
        command += [f, "-geometry", f"+{int(x - w / 2)}+{int(y)}", "-composite"]
        return w, h

    def place_whole(command, whole, x, bottom):
        layout = wholes.get(whole)
        if not layout:
            return
        bw, bh = png_size(sprite(layout["base"]))
        cy = bottom - bh / 2
        items = [(0, layout["base"], x, cy, 0)]
        for p in layout["parts"]:
            items.append((p.get("order", 1), p["sprite"], x + p["offset"][0] * 64,
                          cy - p["offset"][1] * 64, p.get("preview_angle", 20)))
        for _, name, px, py, angle in sorted(items, key=lambda i: i[0]):
            place(command, name, px, centre_y=py, angle=angle)

    for theme, era in ERAS.items():
        bg = os.path.join(sprites, "Backgrounds", theme)
        if not os.path.isdir(bg):
            continue
        c = ["convert", "-size", f"{W}x{H}", "xc:none",
             "(", os.path.join(bg, "Sky.png"), "-resize", f"{W}x{H}!", ")", "-composite"]
        place(c, f"Backgrounds/{theme}/Sun", 1300, centre_y=150)
        place(c, f"Backgrounds/{theme}/Cloud1", 380, centre_y=170)
        place(c, f"Backgrounds/{theme}/Cloud2", 1100, centre_y=300)
        c += ["(", os.path.join(bg, "HillsFar.png"), "-resize", "60%", ")", "-geometry",
              f"+0+{ground_y - 210}", "-composite"]
        c += ["(", os.path.join(bg, "HillsNear.png"), "-resize", "80%", ")", "-geometry",
              f"+0+{ground_y - 290}", "-composite"]
        for x in range(0, W, 512):
            c += [os.path.join(bg, "Ground.png"), "-geometry", f"+{x}+{ground_y - 32}",
                  "-composite"]
        kinds = TREES[theme]
        place(c, f"Trees/{theme}/{kinds[0]}", 90, bottom=ground_y + 2)
        place(c, f"Buildings/{era}/{BUILDINGS[era]}", 330, bottom=ground_y + 2)
        place(c, f"Trees/{theme}/{kinds[1]}", 560, bottom=ground_y + 2)
        place(c, f"Buildings/{era}/Barracks", 1420, bottom=ground_y + 2)
        place(c, f"Trees/{theme}/{kinds[0]}Bent", 1230, bottom=ground_y + 2)
        place_whole(c, f"Units/{era}/Tank", 760, ground_y + 2)
        place_whole(c, f"Units/{era}/Cannon", 1030, ground_y + 2)
        for x, kind in ((900, "Soldier"), (940, "Gunner"), (1150, "Soldier")):
            place_whole(c, f"Units/{era}/{kind}", x, ground_y + 2)
        place(c, f"Wrecks/{era}/Tank", 1330, bottom=ground_y + 2)
        place(c, f"Units/{era}/Balloon", 1180, centre_y=260)
        place_whole(c, f"Units/{era}/Plane", 1450, 330)
        plane = f"PlaneSprites/Plane{ {'E1': 1, 'E2': 4, 'E3': 7, 'E4': 11}[era] }"
        place(c, f"{plane}/Skins/0/0", 640, centre_y=360)
        place(c, f"{plane}/Propeller/0", 640, centre_y=360)
        place(c, "Weapons/Bombs/Bomb1", 700, centre_y=430, angle=40)
        place(c, "Pickups/Parachute", 420, centre_y=220)
        place(c, "Pickups/Fuel", 420, centre_y=262)
        place(c, "Effects/Flash", 1030, centre_y=560)
        out = os.path.join(tmp, f"level-{theme}.png")
        c += ["-resize", "50%", out]
        subprocess.run(c, check=True)
        previews.append((out, f"{theme} ({era}) at true scale"))
    if not previews:
        return None
    sheet = os.path.join(out_dir, "levels.png")
    montage([p for p, _ in previews], [n for _, n in previews], sheet, "800x450", 2,
            "A stretch of level per era, everything at 64 px per metre (shown at half size)")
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
        for extra in (assembled_parts, level_previews):
            sheet = extra(args.sprites, args.art, args.out, tmp)
            if sheet:
                written.append(sheet)
    print(f"contact_sheets: {len(names)} sprites on {len(written)} sheets in {args.out}")
    for w in written:
        print(f"  {w}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
