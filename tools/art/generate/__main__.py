"""Writes the game's SVG drawings into a folder.

    python3 tools/art/generate --out DIR            # every drawing
    python3 tools/art/generate --out DIR planes ui  # only these modules

This tool is the art's source: the build runs it into <build>/generated/art and rasterises
what it draws, so no drawing is committed. A file is written only when its drawing changed,
so the build redraws only those; a drawing this tool made and no longer makes is removed, so
renaming a sprite leaves nothing behind.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, HERE)

import svg  # noqa: E402

MODULES = ["planes", "enemyplanes", "backgrounds", "ui", "units", "buildings", "bosses", "trees", "wrecks", "effects"]


def main(argv):
    if len(argv) < 2 or argv[0] != "--out":
        print("usage: generate --out DIR [module ...]", file=sys.stderr)
        return 2
    root = os.path.normpath(os.path.abspath(argv[1]))
    argv = argv[2:]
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
