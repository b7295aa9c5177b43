"""Writes the game's SVG drawings under assets/art.

    python3 tools/art/generate            # every drawing
    python3 tools/art/generate planes ui  # only these modules

The SVG files are the art's sources and are committed; the build rasterises them. A drawing
this tool made and no longer makes is removed, so renaming a sprite leaves nothing behind.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, HERE)

import svg  # noqa: E402

MODULES = ["planes", "enemyplanes", "backgrounds", "ui", "units", "buildings", "bosses", "trees", "wrecks", "effects"]


def main(argv):
    root = os.path.normpath(os.path.join(HERE, "..", "..", "..", "assets", "art"))
    chosen = argv or MODULES
    unknown = [m for m in chosen if m not in MODULES]
    if unknown:
        print(f"generate: unknown module(s) {', '.join(unknown)}; known: {', '.join(MODULES)}",
              file=sys.stderr)
        return 2
    writer = svg.Writer(root)
    for name in chosen:
        module = __import__(name)
        module.draw(writer)
    if not argv:
        # Drop drawings of ours that are not drawn any more.
        kept = set(writer.written)
        for folder, _, files in os.walk(root):
            for f in files:
                full = os.path.normpath(os.path.join(folder, f))
                if not f.endswith(".svg") or full in kept:
                    continue
                with open(full, encoding="utf-8") as fh:
                    head = fh.read(200)
                if svg.GENERATED_MARK in head:
                    os.remove(full)
                    print(f"generate: removed {os.path.relpath(full, root)}")
    print(f"generate: {len(writer.written)} drawings under {root}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
