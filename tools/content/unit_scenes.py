"""Writes the four showcase scenes "Units E1" … "Units E4" into assets/scenes: the units of an
era on a ground path, its boss, buildings, trees, pickups of all seven kinds and wrecks, under
the level skeleton, framed for a screenshot:

    python3 tools/content/unit_scenes.py <repository root>
    build/release/app/skivra --headless --scene "Units E1" --frames 20 --screenshot e1.png
"""
import json, os, sys

ROOT = sys.argv[1] + "/assets/scenes"
THEMES = {"E1": "Autumn", "E2": "Desert", "E3": "Winter", "E4": "Tropics"}
TREES = {"Autumn": ["Oak", "Birch"], "Desert": ["Palm", "Acacia"], "Winter": ["Fir", "Bare"],
         "Tropics": ["CoconutPalm", "Banana"]}
BUILDINGS = {"E1": ["House", "Barn"], "E2": ["House", "DomedHouse"], "E3": ["House", "Depot"],
             "E4": ["House", "Bunker"]}
BOSSES = {"E1": "ArmouredTrain", "E2": "HeavyTank", "E3": "FortressGun", "E4": "Battleship"}

def at(template, name, x, y, override=None, z=0, scale=None):
    o = {"template": template, "name": name, "position": [x, y, z]}
    if override: o["override"] = override
    if scale: o["scale"] = scale
    return o

def bg(name, sprite, pos, scale, order, layer="Background", tex=None):
    c = {"type": "SpriteRenderer", "sprite": sprite, "sortingLayer": layer, "order": order}
    if tex: c["material"] = {"_MainTex": {"scale": tex}}
    return {"name": name, "position": pos, "scale": scale, "components": [c]}

for i, (era, theme) in enumerate(THEMES.items()):
    B = f"Backgrounds/{theme}"
    ground = f"{B}/Ground"
    objects = [
        {"template": "Level/Skeleton", "name": "Level", "override": {
            "GameMaster:GameMaster": {"EndgamCondition": "Survive", "LevelDuration": 10,
                                      "PlaneInitialPosition": [11, 5, 0]},
            "Main Camera:CameraController": {"MinFoV": 70, "MaxFoV": 70},
            "Ground/Surface:SpriteRenderer": {"sprite": ground},
            "Ground/Deep:SpriteRenderer": {"sprite": ground}}},
        bg("Sky", f"{B}/Sky", [10, 6, 80], [160, 14, 1], 0),
        bg("Sun", f"{B}/Sun", [-20, 28, 60], [2.5, 2.5, 1], 1),
        # Earth below the surface for the wide view: each strip's grass edge hides behind the
        # strip above it.
        bg("Earth", ground, [100, -3, 0.005], [28, 1, 1], -1, layer="Default", tex=[28, 1]),
        bg("Bedrock", ground, [100, -5.5, 0.02], [28, 1, 1], -2, layer="Default", tex=[28, 1]),
        bg("Hills far", f"{B}/HillsFar", [0, -2, 30], [5, 1.6, 1], 2, tex=[3, 1]),
        bg("Hills near", f"{B}/HillsNear", [0, -0.4, 12], [3.5, 1.3, 1], 3, tex=[3, 1]),
        bg("Cloud far", f"{B}/Cloud0", [-4, 16, 20], [1.6, 1.6, 1], 4),
        bg("Cloud high", f"{B}/Cloud1", [24, 14, 6], [1, 1, 1], 4),
        bg("Cloud low", f"{B}/Cloud2", [10, 12, 2], [1, 1, 1], 4),
        {"name": "Ground path", "components": [
            {"type": "SceneTile", "UseStaightLines": True, "PathPoints": ["#/Ground path/Start",
                                                                           "#/Ground path/End"]}],
         "children": [{"name": "Start", "position": [-40, 0, 0]}, {"name": "End", "position": [240, 0, 0]}]},
    ]
    U = f"Units/{era}"
    tree = TREES[theme]
    objects += [
        at(f"Trees/{theme}/{tree[0]}", "Tree 1", -4.5, 0),
        at(f"Buildings/{era}/{BUILDINGS[era][0]}", "House", -1, 0),
        at(f"Mockups/{era}/SoldierWreck", "Soldier wreck", 1.6, 0),
        at(f"{U}/Soldier", "Soldier", 2.8, 0), at(f"{U}/Gunner", "Gunner", 4.1, 0),
        at(f"{U}/Tank", "Tank", 6.8, 0),
        at(f"Mockups/{era}/TankWreck", "Tank wreck", 9.9, 0),
        at(f"{U}/Soldier", "Soldier 2", 11.6, 0),
        at(f"{U}/Cannon", "Cannon", 13.4, 0),
        at(f"Trees/{theme}/{tree[1]}", "Tree 2", 15.6, 0),
        at(f"Mockups/{era}/CannonWreck", "Cannon wreck", 17.2, 0),
        at(f"{U}/Plane", "Enemy plane", 22, 11.5),
        at(f"{U}/Balloon", "Balloon", 16, 9.5, {"FloaterAspect": {"Speed": 0}}),
        at(f"Buildings/{era}/Barracks", "Barracks", 40, 0),
        at(f"Buildings/{era}/{BUILDINGS[era][1]}", "Building", 47, 0),
    ]
    kinds = ["Bomb1", "Bomb2", "Bomb3", "Bomb4", "Rapairs", "Fuel", "Mine"]
    for k, kind in enumerate(kinds):
        objects.append(at("Pickups/Pickup", f"Pickup {kind}", -4 + k * 1.9, 6.5 + (k % 2) * 1.3,
                          {"Consumable": {"Type": kind, "Value": 5, "FallSpeed": 0}}))
    objects.append(at("Pickups/CollectedValue", "Label", -4, 8.6, {"TextMesh": {"text": "+5"}}))
    boss = BOSSES[era]
    if boss == "Battleship":
        objects.append(bg("Sea", "Backgrounds/Tropics/Water", [23, -0.6, -0.1], [2, 1, 1], 9,
                          layer="Default", tex=[2, 1]))
        objects.append(at(f"Bosses/{boss}", "Boss", 23, -0.3))
    else:
        objects.append(at(f"Bosses/{boss}", "Boss", {"ArmouredTrain": 22.8, "HeavyTank": 24,
                                                      "FortressGun": 22.6}[boss], 0))
    with open(os.path.join(ROOT, f"Units {era}.json"), "w") as f:
        json.dump({"objects": objects}, f, indent=2)
        f.write("\n")
