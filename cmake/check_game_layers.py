#!/usr/bin/env python3
"""Checks the include graph of game/ against its layer table (game/CMakeLists.txt).

A file in game/<folder>/ may include game/<other>/ only when <other>'s layer is below its
own; the files at the top of game/ may include every folder; engine/ never includes game/,
and neither includes the programs and their helpers (app/, samples/, tools/, tests/).
Every folder of game/ that holds files must be in the table. Prints one line per fault
(file:line: what is wrong) and exits with 1 when there is any.

    check_game_layers.py --root REPO --layers "foundation|data|units,spawners|..."
"""

import argparse
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"](game/([^/">]+)/[^">]*)')
PROGRAMS = re.compile(r'^\s*#\s*include\s*[<"]((?:app|samples|tools|tests)/[^">]*)')
SOURCES = (".h", ".cpp")


def parse_layers(text):
    """'a|b,c|d' -> {'a': 0, 'b': 1, 'c': 1, 'd': 2}"""
    rank = {}
    for i, layer in enumerate(text.split("|")):
        for folder in layer.split(","):
            if folder:
                rank[folder] = i
    return rank


def included_folders(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1), match.group(2)


def program_includes(root, path):
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            match = PROGRAMS.match(line)
            if match:
                yield (f"{path.relative_to(root)}:{number}: includes {match.group(1)}; the "
                       "engine and the game never include the programs")


def sources_under(folder):
    return sorted(p for p in folder.rglob("*") if p.is_file() and p.suffix in SOURCES)


def check(root, rank):
    faults = []
    game = root / "game"
    folders = sorted(p for p in game.iterdir() if p.is_dir()) if game.is_dir() else []
    for folder in folders:
        files = sources_under(folder)
        if files and folder.name not in rank:
            faults.append(f"game/{folder.name}/: a folder missing from the layer table in "
                          "game/CMakeLists.txt")
            continue
        for path in files:
            rel = path.relative_to(root)
            for number, include, target in included_folders(path):
                if target == folder.name:
                    continue
                if target not in rank:
                    faults.append(f"{rel}:{number}: includes {include}, from a folder missing "
                                  "from the layer table")
                elif rank[target] >= rank[folder.name]:
                    where = "beside" if rank[target] == rank[folder.name] else "above"
                    faults.append(f"{rel}:{number}: includes {include}, but game/{target}/ is "
                                  f"{where} game/{folder.name}/ in the layers")
    for top in ("engine", "game"):
        if (root / top).is_dir():
            for path in sources_under(root / top):
                faults.extend(program_includes(root, path))
    engine = root / "engine"
    if engine.is_dir():
        for path in sources_under(engine):
            for number, include, _ in included_folders(path):
                faults.append(f"{path.relative_to(root)}:{number}: includes {include}; "
                              "the engine never includes the game")
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True, type=Path)
    parser.add_argument("--layers", required=True)
    args = parser.parse_args()
    faults = check(args.root, parse_layers(args.layers))
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print("Layers, bottom first: " + " < ".join(args.layers.split("|")), file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
