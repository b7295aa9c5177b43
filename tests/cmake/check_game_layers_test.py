"""The layering check over game/'s includes, on small trees of its own."""

import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "cmake"))
import check_game_layers  # noqa: E402

LAYERS = check_game_layers.parse_layers("foundation|data|elements|units,spawners|ui")


class CheckGameLayersTest(unittest.TestCase):
    def setUp(self):
        self._dir = tempfile.TemporaryDirectory()
        self.root = Path(self._dir.name)

    def tearDown(self):
        self._dir.cleanup()

    def write(self, rel, *includes):
        path = self.root / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        lines = ["#pragma once", ""] + [f'#include "{i}"' for i in includes]
        path.write_text("\n".join(lines) + "\n")

    def faults(self):
        return check_game_layers.check(self.root, LAYERS)

    def test_includes_from_below_and_from_the_own_folder_pass(self):
        self.write("game/foundation/Enum.h", "engine/core/Log.h")
        self.write("game/data/Save.h", "game/foundation/Enum.h", "game/data/Other.h")
        self.write("game/ui/Hud.cpp", "game/units/Unit.h", "game/foundation/Enum.h")
        self.write("game/GameTypes.cpp", "game/ui/Hud.h")  # the top of game/ sees all
        self.assertEqual(self.faults(), [])

    def test_wrong_way_includes_name_the_file_and_line(self):
        cases = [
            ("game/foundation/Signals.h", "game/data/GameEnums.h", "above"),
            ("game/data/Save.cpp", "game/ui/Hud.h", "above"),
            ("game/units/Tank.h", "game/spawners/Spawner.h", "beside"),
        ]
        for rel, include, where in cases:
            with self.subTest(rel=rel):
                self.write(rel, "game/foundation/Enum.h", include)
                faults = self.faults()
                self.assertEqual(len(faults), 1, faults)
                self.assertTrue(faults[0].startswith(f"{rel}:4: includes "), faults[0])
                self.assertIn(where, faults[0])
                (self.root / rel).unlink()

    def test_angle_bracket_includes_count_too(self):
        path = self.root / "game/elements/BaseObject.h"
        path.parent.mkdir(parents=True)
        path.write_text("#include <game/ui/Menu.h>\n")
        self.assertEqual(len(self.faults()), 1)

    def test_a_folder_missing_from_the_table_fails(self):
        self.write("game/weapon/Gun.h", "game/foundation/Enum.h")
        self.write("game/ui/Hud.h", "game/weapon/Gun.h")
        faults = self.faults()
        self.assertEqual(len(faults), 2, faults)
        self.assertIn("game/weapon/", faults[0])
        self.assertIn("missing from the layer table", faults[1])

    def test_the_engine_never_includes_the_game(self):
        self.write("engine/core/World.cpp", "engine/core/Log.h", "game/foundation/Enum.h")
        faults = self.faults()
        self.assertEqual(faults, ["engine/core/World.cpp:4: includes game/foundation/Enum.h; the "
                                  "engine never includes the game"])

    def test_neither_engine_nor_game_includes_the_programs(self):
        self.write("engine/host/Host.cpp", "samples/Sandbox.h")
        self.write("game/GameTypes.cpp", "app/Options.h")
        self.write("game/ui/Menu.cpp", "tests/support/TempDir.h")
        faults = self.faults()
        self.assertEqual(len(faults), 3, faults)
        self.assertTrue(all("never include the programs" in f for f in faults), faults)


if __name__ == "__main__":
    unittest.main()
