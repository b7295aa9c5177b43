"""Writes the game's SVG drawings under assets/art.

    python3 tools/art/generate            # every drawing
    python3 tools/art/generate planes ui  # only these modules
    python3 tools/art/generate --check    # fails when assets/art differs from what it draws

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


def check(root):
    """Draws everything into a scratch folder and compares it with the committed drawings."""
    import filecmp
    import tempfile
    with tempfile.TemporaryDirectory() as scratch:
        writer = svg.Writer(scratch)
        for name in MODULES:
            __import__(name).draw(writer)
        drawn = {os.path.relpath(f, scratch) for f in writer.written}
        for folder, _, files in os.walk(scratch):
            for f in files:
                if f.endswith(".json"):
                    drawn.add(os.path.relpath(os.path.join(folder, f), scratch))
        committed = set()
        for folder, _, files in os.walk(root):
            for f in files:
                full = os.path.join(folder, f)
                if f.endswith(".svg"):
                    with open(full, encoding="utf-8") as fh:
                        if svg.GENERATED_MARK not in fh.read(200):
                            continue
                elif f != "parts.json":
                    continue
                committed.add(os.path.relpath(full, root))
        problems = [f"missing from assets/art: {f}" for f in sorted(drawn - committed)]
        problems += [f"no longer drawn: {f}" for f in sorted(committed - drawn)]
        problems += [f"differs from its drawing: {f}" for f in sorted(drawn & committed)
                     if not filecmp.cmp(os.path.join(scratch, f), os.path.join(root, f),
                                        shallow=False)]
    for p in problems:
        print(f"generate --check: {p}", file=sys.stderr)
    if problems:
        print("generate --check: run `python3 tools/art/generate` and commit the drawings",
              file=sys.stderr)
        return 1
    print(f"generate --check: {len(drawn)} drawings match")
    return 0


def main(argv):
    root = os.path.normpath(os.path.join(HERE, "..", "..", "..", "assets", "art"))
    if argv == ["--check"]:
        return check(root)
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
