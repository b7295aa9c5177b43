#!/usr/bin/env python3
"""Paints one plane drawing in the colours of each of its skins.

A plane is drawn once, facing right, with placeholder paint:
  #ff00ff  the skin colour (body, wings),
  #00ffff  its shade (undersides, far wing, panel lines),
  #ffff00  its highlight (top edges, cowling rim).
The drawing is split into groups by class: "body" (always shown), "f0", "f1", "f2" (what changes
between the three body frames) and "p0", "p1" (the two propeller frames). The propeller shares
the body's canvas, so it sits on the nose when both are drawn at the same place.

For skin i the colour is Colors[i] of the plane's entry in SkinsSettings; shade and highlight
are mixed from it, so the three skins always match the hangar's skin buttons.

Writes, under --out:
  PlaneSprites/<plane>/Skins/<skin>/<frame>.png   skins 0..2, frames 0..2
  PlaneSprites/<plane>/Propeller/<frame>.png      frames 0..1
  ui/<plane>.png, ui/<plane>Gray.png              shop icons (skin 0 with the propeller; grey)
"""

import argparse
import json
import os
import re
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import edges  # noqa: E402

MAIN = "#ff00ff"
SHADE = "#00ffff"
LIGHT = "#ffff00"
SKINS = 3
BODY_FRAMES = 3
PROPELLER_FRAMES = 2
ICON_WIDTH = 176

HEX = re.compile(r"#([0-9a-fA-F]{6})\b")


def fail(message):
    print(f"plane_skins: {message}", file=sys.stderr)
    sys.exit(1)


def find_settings(node):
    """The `_settings` list, wherever the asset's wrapper puts it."""
    if isinstance(node, dict):
        if isinstance(node.get("_settings"), list):
            return node["_settings"]
        children = node.values()
    elif isinstance(node, list):
        children = node
    else:
        return None
    for child in children:
        found = find_settings(child)
        if found is not None:
            return found
    return None


def parse_colour(value, where):
    """[r, g, b(, a)] with 0..1 components, {"r": .., "g": .., "b": ..} or "#rrggbb"."""
    if isinstance(value, str):
        match = HEX.fullmatch(value.strip())
        if not match:
            fail(f"{where}: colour {value!r} is not #rrggbb")
        raw = match.group(1)
        return tuple(int(raw[i:i + 2], 16) / 255.0 for i in (0, 2, 4))
    if isinstance(value, dict):
        value = [value.get("r"), value.get("g"), value.get("b")]
    if not isinstance(value, list) or len(value) < 3:
        fail(f"{where}: colour {value!r} is not [r, g, b, a]")
    rgb = []
    for component in value[:3]:
        if not isinstance(component, (int, float)) or not 0.0 <= component <= 1.0:
            fail(f"{where}: colour component {component!r} is not a number in 0..1")
        rgb.append(float(component))
    return tuple(rgb)


def skin_colours(settings_path, plane):
    try:
        with open(settings_path, encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, json.JSONDecodeError) as e:
        fail(f"cannot read {settings_path}: {e}")
    entries = find_settings(data)
    if entries is None:
        fail(f"{settings_path} holds no _settings list")
    for entry in entries:
        if isinstance(entry, dict) and entry.get("Plane") == plane:
            colours = entry.get("Colors")
            if not isinstance(colours, list) or len(colours) < SKINS:
                fail(f"{settings_path}: {plane} needs {SKINS} Colors")
            return [parse_colour(c, f"{settings_path}: {plane}") for c in colours[:SKINS]]
    fail(f"{settings_path} has no entry for {plane}")


def to_hex(rgb):
    return "#" + "".join(f"{round(max(0.0, min(1.0, c)) * 255):02x}" for c in rgb)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def paint(svg, main):
    """The drawing with the placeholders replaced by the skin colour, its shade and highlight."""
    shade = mix(main, (0.08, 0.08, 0.1), 0.42)
    light = mix(main, (1.0, 1.0, 0.95), 0.32)
    replacements = {MAIN[1:]: to_hex(main), SHADE[1:]: to_hex(shade), LIGHT[1:]: to_hex(light)}
    return HEX.sub(lambda m: replacements.get(m.group(1).lower(), m.group(0)), svg)


def grey(svg):
    """Every colour turned into a pale grey of the same lightness: the icon of a locked plane."""
    def to_grey(match):
        raw = match.group(1)
        r, g, b = (int(raw[i:i + 2], 16) / 255.0 for i in (0, 2, 4))
        y = 0.299 * r + 0.587 * g + 0.114 * b
        y = 0.22 + 0.62 * y
        return to_hex((y, y, y))
    return HEX.sub(to_grey, svg)


def show_only(svg, hidden):
    """Hides the groups of the given classes with a style sheet put in front of the drawing."""
    if not hidden:
        return svg
    rule = ", ".join(f".{c}" for c in hidden) + " { display: none; }"
    opening = re.search(r"<svg\b[^>]*>", svg)
    if not opening:
        fail("the drawing has no <svg> element")
    at = opening.end()
    return svg[:at] + f"<style>{rule}</style>" + svg[at:]


def rasterise(rsvg, svg_text, out_path, width=None):
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    command = [rsvg, "-o", out_path]
    if width:
        command += ["-w", str(width), "-a"]
    result = subprocess.run(command, input=svg_text.encode("utf-8"), capture_output=True)
    if result.returncode != 0:
        fail(f"rsvg-convert failed for {out_path}: {result.stderr.decode(errors='replace')}")
    wrong = edges.problem(out_path, svg_text)
    if wrong:
        os.remove(out_path)
        fail(wrong)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--svg", required=True)
    parser.add_argument("--plane", required=True)
    parser.add_argument("--settings", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--rsvg", default="rsvg-convert")
    args = parser.parse_args()

    with open(args.svg, encoding="utf-8") as f:
        drawing = f.read()
    for needed in ["body", "f0", "f1", "f2", "p0", "p1"]:
        if not re.search(rf'class="{needed}"', drawing):
            fail(f"{args.svg} has no group of class \"{needed}\"")
    colours = skin_colours(args.settings, args.plane)

    frames = [f"f{i}" for i in range(BODY_FRAMES)]
    propellers = [f"p{i}" for i in range(PROPELLER_FRAMES)]
    plane_dir = os.path.join(args.out, "PlaneSprites", args.plane)

    for skin, colour in enumerate(colours):
        painted = paint(drawing, colour)
        for frame in range(BODY_FRAMES):
            hidden = [c for c in frames if c != f"f{frame}"] + propellers
            rasterise(args.rsvg, show_only(painted, hidden),
                      os.path.join(plane_dir, "Skins", str(skin), f"{frame}.png"))

    # The propeller does not depend on the skin: it is drawn in its own colours.
    for frame in range(PROPELLER_FRAMES):
        hidden = ["body"] + frames + [c for c in propellers if c != f"p{frame}"]
        rasterise(args.rsvg, show_only(drawing, hidden),
                  os.path.join(plane_dir, "Propeller", f"{frame}.png"))

    icon = show_only(paint(drawing, colours[0]), frames[1:] + propellers[1:])
    rasterise(args.rsvg, icon, os.path.join(args.out, "ui", f"{args.plane}.png"), ICON_WIDTH)
    rasterise(args.rsvg, grey(icon), os.path.join(args.out, "ui", f"{args.plane}Gray.png"),
              ICON_WIDTH)


if __name__ == "__main__":
    main()
