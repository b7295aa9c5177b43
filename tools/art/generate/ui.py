"""The UI atlas: every file's stem is the sprite name the interface asks for.

Drawn at pixel size for the 1280 x 720 canvas. Panels are dark olive with a thin light rim;
what can be bought or upgraded is orange, what cannot is pale grey-green.
"""

from svg import Ids, banded, fmt, path, shade_hex

PANEL = "#2f3a2a"
PANEL_RIM = "#7d8c6a"
ORANGE = "#fe9e24"        # OrangeColor (0.996, 0.621, 0.141)
NOT_AVAILABLE = "#d9e6d4"  # NotAvailableColor (0.852, 0.902, 0.832)
OUTLINE = "#1e241b"


def rounded_d(x, y, w, h, r):
    return (f"M{fmt(x + r)} {fmt(y)} L{fmt(x + w - r)} {fmt(y)} "
            f"Q{fmt(x + w)} {fmt(y)} {fmt(x + w)} {fmt(y + r)} L{fmt(x + w)} {fmt(y + h - r)} "
            f"Q{fmt(x + w)} {fmt(y + h)} {fmt(x + w - r)} {fmt(y + h)} L{fmt(x + r)} {fmt(y + h)} "
            f"Q{fmt(x)} {fmt(y + h)} {fmt(x)} {fmt(y + h - r)} L{fmt(x)} {fmt(y + r)} "
            f"Q{fmt(x)} {fmt(y)} {fmt(x + r)} {fmt(y)} Z")


def button_face(ids, w, h, colour, state, radius=14):
    """A raised button; pressed sinks it, disabled greys it."""
    fill = colour
    if state == "Hover":
        fill = shade_hex(colour, 0.18)
    elif state == "Pressed":
        fill = shade_hex(colour, -0.18)
    elif state == "Disabled":
        fill = "#6c6f69"
    sink = 3 if state == "Pressed" else 0
    d = rounded_d(2, 2 + sink, w - 4, h - 7, radius)
    shadow = path(rounded_d(2, 5, w - 4, h - 7, radius), shade_hex(fill, -0.55), outline=False)
    light, shade = shade_hex(fill, 0.28), shade_hex(fill, -0.25)
    if state == "Pressed":
        light, shade = shade, light
    defs, face = banded(ids, d, fill, shade, light, shade_depth=6, light_depth=5,
                        width=2.5)
    face = face.replace('stroke="#2b2b2b"', f'stroke="{OUTLINE}"')
    rim = path(rounded_d(6, 6 + sink, w - 12, h - 15, radius - 4), "none", outline=False,
               extra=f'stroke="{shade_hex(fill, 0.5)}" stroke-opacity="0.45" stroke-width="1.5"')
    return defs, shadow + face + rim


def buttons(writer):
    for base, colour, size in (("Button", "#6b7f45", (240, 64)),
                               ("ButtonBuy", ORANGE, (240, 64)),
                               ("ButtonSquare", "#6b7f45", (72, 72))):
        for state in ("", "Hover", "Pressed", "Disabled"):
            ids = Ids()
            w, h = size
            defs, body = button_face(ids, w, h, colour, state or "Normal")
            writer.write(f"ui/{base}{state}", w, h, body, defs, module="ui")


def draw(writer):
    buttons(writer)
