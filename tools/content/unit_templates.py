"""Writes the templates of the enemies, bosses, buildings, trees, wrecks, enemy shots and
pickups of the four eras into assets/resources.

    python3 tools/content/unit_templates.py <repository root>

Sizes and offsets come from the sprites the build draws (build/debug/generated/sprites) and
from build/debug/generated/art/Units|Bosses/parts.json, so build the sprites first. The JSON files it writes
are the ones committed; change values here and run it again rather than editing them by hand.
"""
import json, os, sys

# Wrecks are named apart from what leaves them: the pool keys its objects by template name, so
# a "Soldier" wreck handed back would come out again as a soldier.

ROOT = sys.argv[1] + "/assets/resources"
PPM = 64.0
ERAS = ["E1", "E2", "E3", "E4"]
THEMES = {"E1": "Autumn", "E2": "Desert", "E3": "Winter", "E4": "Tropics"}
TREES = {"Autumn": ["Oak", "Birch"], "Desert": ["Palm", "Acacia"], "Winter": ["Fir", "Bare"],
         "Tropics": ["CoconutPalm", "Banana"]}
BUILDINGS = {"E1": ["House", "Barn"], "E2": ["House", "DomedHouse"], "E3": ["House", "Depot"],
             "E4": ["House", "Bunker"]}

# The width of each upright tree in metres: its canvas is wider, padded for the bent crown.
TREE_WIDTH = {"Oak": 3.25, "Birch": 2.25, "Palm": 3.25, "Acacia": 3.0, "Fir": 2.5, "Bare": 2.5,
              "CoconutPalm": 3.5, "Banana": 3.0}

SIZES = {}
def size(sprite):
    import struct
    p = os.path.join(sys.argv[1], "build/debug/generated/sprites", sprite + ".png")
    with open(p, "rb") as f:
        d = f.read(24)
    w, h = struct.unpack(">II", d[16:24])
    return w / PPM, h / PPM

def lerp(a, b, i):
    return round(a + (b - a) * i / 3, 1)

def write(path, obj):
    full = os.path.join(ROOT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(obj, f, indent=2)
        f.write("\n")

def sprite(name, sprite_path, pos=(0, 0), order=6, active=True, extra=None, scale=None, children=None):
    o = {"name": name, "position": [round(pos[0], 3), round(pos[1], 3), 0],
         "components": [{"type": "SpriteRenderer", "sprite": sprite_path, "order": order}]}
    if scale: o["scale"] = scale
    if not active: o["active"] = False
    if extra: o["components"] += extra
    if children: o["children"] = children
    return o

def detector(delay=1):
    return {"type": "VisualDetector", "DeactivationDelay": delay, "Targets": ["#"]}

def walk_animator(frames_path, n, spf=0.15):
    frames = [{"time": round(i * spf, 3), "sprite": f"{frames_path}/{i}"} for i in range(n)]
    return {"type": "Animator", "defaultState": "Idle",
            "parameters": [{"name": "Move", "type": "Bool"}],
            "states": [{"name": "Idle", "clip": {"length": 1, "loop": True,
                                                  "frames": [{"time": 0, "sprite": f"{frames_path}/0"}]}},
                       {"name": "Walk", "clip": {"length": round(n * spf, 3), "loop": True, "frames": frames}}],
            "transitions": [{"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Move", "mode": "If"}]},
                            {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Move", "mode": "IfNot"}]}]}

def gun(cooldown, holder, rapidity, shot, damage, speed, muzzle, direction=(-1, 0), spread=0, sound=None):
    g = {"type": "Gun", "Cooldown": cooldown, "HolderSize": holder, "ShotRapidity": rapidity,
         "ProjecData": {"Prefab": shot, "Damage": damage, "Speed": speed},
         "GunPoints": [{"TragetTransform": muzzle, "LocalDitrection": list(direction), "SpreadArc": spread}]}
    if sound: g["ShootSound"] = sound
    return g

def ground_wreck(path, spr, order=4, hop=True, tag="Mockup"):
    w, h = size(spr)
    write(path, {"name": path.split("/")[-1], "tag": tag, "layer": "Wreck", "components": [
        {"type": "Rigidbody2D", "gravityScale": 1, "mass": 5, "freezeRotation": True},
        {"type": "BoxCollider2D", "size": [round(w * 0.9, 3), round(h * 0.8, 3)], "offset": [0, round(h / 2, 3)]},
        {"type": "Mockup", "MaxHealth": 1, "JumpAmplitude": 0.1, "JumpDistance": 0.3,
         "JumpDuration": 0.5 if hop else 0, "Ease": "CubicOut"}],
        "children": [sprite("Sprite", spr, (0, h / 2), order)]})

def air_wreck(path, spr, order=4, flip=False):
    w, h = size(spr)
    write(path, {"name": path.split("/")[-1], "tag": "Mockup", "layer": "Wreck", "components": [
        {"type": "Rigidbody2D", "gravityScale": 0},
        {"type": "BoxCollider2D", "size": [round(w * 0.8, 3), round(h * 0.6, 3)], "isTrigger": True},
        {"type": "Mockup", "MaxHealth": 1, "JumpAmplitude": 0.4, "JumpDistance": 1.2, "JumpDuration": 1.2,
         "Ease": "QuadIn", "FallOffScreen": True, "OffscreenOffset": 14}],
        "children": [sprite("Sprite", spr, (0, 0), order, scale=[-1, 1, 1] if flip else None)]})

# --- shots and their sounds -------------------------------------------------------------------
def shot(name, spr, lifetime, explosion=None, radius=0.06):
    comps = [{"type": "Rigidbody2D", "gravityScale": 0, "freezeRotation": True},
             {"type": "CircleCollider2D", "radius": radius, "isTrigger": True},
             {"type": "SpriteRenderer", "sprite": spr, "order": 14},
             {"type": "Projectile", "MaxHealth": 1},
             {"type": "DeactivationTimer", "Delay": lifetime}]
    if explosion: comps[3]["Explosion"] = explosion
    write(f"Projectiles/{name}", {"name": name, "tag": "Projectile", "layer": "EnemyProjectile",
                                  "components": comps})

shot("EnemyRifle", "Weapons/EnemyBullet", 3)
shot("EnemyFlak", "Weapons/FlakShell", 3, "Effects/ExplosionSmall", 0.1)
shot("TankShell", "Weapons/TankShell", 4, "Effects/ExplosionSmall", 0.08)

def sound(name, clip, volume=0.4, delay=2):
    write(f"Sounds/{name}", {"name": name, "components": [
        {"type": "AudioSource", "clip": clip, "volume": volume, "loop": False, "spatialBlend": 0.6,
         "minDistance": 6, "maxDistance": 40, "rolloffMode": "Linear"},
        {"type": "SoundController"}, {"type": "PoolTimer", "Delay": delay}]})

sound("EnemyRifleShot", "Effects/EnemyRifle", 0.25, 1)
sound("FlakShot", "Effects/Flak", 0.3, 2)
sound("TankShellShot", "Effects/TankShell", 0.35, 2)
sound("SoldierDeathSound", "Effects/SoldierDeath", 0.4, 2)
sound("BuildingCollapseSound", "Effects/BuildingCollapse", 0.5, 3)
sound("MineSound", "Effects/Mine", 0.5, 2)

# --- units of each era ------------------------------------------------------------------------
for i, era in enumerate(ERAS):
    U = f"Units/{era}"
    rifle = lerp(1, 3, i); flak = lerp(2, 4, i); shell = lerp(3, 6, i)

    for kind, hp, exp, money, holder, rapidity in (("Soldier", lerp(1, 2, i), 1, 2, 1, 0),
                                                   ("Gunner", lerp(2, 4, i), 2, 3, 3, 0.15)):
        bw, bh = size(f"{U}/{kind}/Body/0")
        ground_wreck(f"Mockups/{era}/{kind}Wreck", f"Wrecks/{era}/{kind}")
        write(f"{U}/{kind}", {"name": kind, "tag": "Unit", "layer": "Enemy", "components": [
            {"type": "Rigidbody2D", "bodyType": "Kinematic"},
            {"type": "BoxCollider2D", "size": [round(bw * 0.6, 3), round(bh * 0.9, 3)],
             "offset": [0, round(bh / 2, 3)], "isTrigger": True},
            {"type": "Unit", "Type": "Unit", "MaxHealth": hp, "ExpOnKill": exp, "MoneyOnKill": money,
             "Explosion": "Effects/ExplosionSmall", "ExplosionOffset": [0, round(bh / 2, 3), 0],
             "DeathSound": "Sounds/SoldierDeathSound", "DestroyedMockup": f"Mockups/{era}/{kind}Wreck",
             "DamageOnPlaneHit": 0, "KillOnPlaneHit": True},
            {"type": "WalkerAspect", "WalkRange": 2, "Speed": 0.4, "LookAtPlayer": True,
             "AimDuration": 0.4, "AlignOnPlayerInterval": 1, "Aimer": "#Arm:AlignOnPlayer",
             "ControlledGun": "#Arm:Gun", "WalkAnimator": "#Body:Animator"},
            {"type": "FlipOnPlayer", "UpdateTime": 0.2, "enabled": False}],
            "children": [
                sprite("Body", f"{U}/{kind}/Body/0", (0, bh / 2), 6,
                       extra=[walk_animator(f"{U}/{kind}/Body", 4), detector()]),
                {"name": "Arm", "position": [0.02, round(bh / 2 + 0.17, 3), 0], "components": [
                    {"type": "SpriteRenderer", "sprite": f"{U}/{kind}/Arm", "order": 7},
                    {"type": "AlignOnPlayer", "AngleShift": 180},
                    gun(1, holder, rapidity, "Projectiles/EnemyRifle", rifle, 7, "#Arm/Muzzle",
                        sound="Sounds/EnemyRifleShot")],
                 "children": [{"name": "Muzzle", "position": [-0.5, 0.02, 0]}]}]})

    # Tank: walks the ground path tilted with it, aims its turret.
    hw, hh = size(f"{U}/Tank/Hull/0")
    tw, th = size(f"{U}/Tank/Turret")
    ground_wreck(f"Mockups/{era}/TankWreck", f"Wrecks/{era}/Tank")
    import json as _j
    parts = _j.load(open(os.path.join(sys.argv[1], "build/debug/generated/art/Units/parts.json")))
    toff = parts[f"Units/{era}/Tank"]["parts"][0]["offset"]
    write(f"{U}/Tank", {"name": "Tank", "tag": "Unit", "layer": "Enemy", "components": [
        {"type": "Rigidbody2D", "bodyType": "Kinematic"},
        {"type": "BoxCollider2D", "size": [round(hw * 0.85, 3), round(hh * 0.8, 3)],
         "offset": [0, round(hh / 2, 3)], "isTrigger": True},
        {"type": "Unit", "Type": "Tank", "MaxHealth": lerp(6, 16, i), "ExpOnKill": 3, "MoneyOnKill": 5,
         "Explosion": "Effects/ExplosionMedium", "ExplosionOffset": [0, round(hh / 2, 3), 0],
         "DeathSound": "Sounds/ExplosionMediumSound", "DestroyedMockup": f"Mockups/{era}/TankWreck",
         "HealthBarPrefab": "Elements/HealthBar", "HealthBarPosition": [0, round(hh + 0.5, 3)],
         "DamageOnPlaneHit": 5, "KillOnPlaneHit": False},
        {"type": "WalkerAspect", "WalkRange": 3, "Speed": 0.3, "LookOnPath": True, "LookAtPlayer": True,
         "AimDuration": 0.6, "AlignOnPlayerInterval": 1.5, "Aimer": "#Turret:AlignOnPlayer",
         "ControlledGun": "#Turret:Gun", "WalkAnimator": "#Hull:Animator"}],
        "children": [
            sprite("Hull", f"{U}/Tank/Hull/0", (0, hh / 2), 6,
                   extra=[walk_animator(f"{U}/Tank/Hull", 2, 0.12), detector()]),
            {"name": "Turret", "position": [toff[0], round(hh / 2 + toff[1], 3), 0], "components": [
                {"type": "SpriteRenderer", "sprite": f"{U}/Tank/Turret", "order": 5},
                {"type": "AlignOnPlayer", "AngleShift": 180, "UseAngleConstrains": True,
                 "MinLocalAngle": 280, "MaxLocalAngle": 360},
                gun(2, 1, 0, "Projectiles/TankShell", shell, 6, "#Turret/Muzzle",
                    sound="Sounds/TankShellShot")],
             "children": [{"name": "Muzzle", "position": [round(-tw / 2 + 0.05, 3), 0.05, 0]}]}]})

    # Anti-aircraft cannon: static, its barrel follows the plane and fires flak.
    cw, ch = size(f"{U}/Cannon/Base")
    bw2, bh2 = size(f"{U}/Cannon/Barrel")
    coff = parts[f"Units/{era}/Cannon"]["parts"][0]["offset"]
    ground_wreck(f"Mockups/{era}/CannonWreck", f"Wrecks/{era}/Cannon")
    write(f"{U}/Cannon", {"name": "Cannon", "tag": "Unit", "layer": "Enemy", "components": [
        {"type": "Rigidbody2D", "bodyType": "Kinematic"},
        {"type": "BoxCollider2D", "size": [round(cw * 0.8, 3), round(ch * 0.8, 3)],
         "offset": [0, round(ch / 2, 3)], "isTrigger": True},
        {"type": "Unit", "Type": "Cannon", "MaxHealth": lerp(5, 12, i), "ExpOnKill": 2, "MoneyOnKill": 4,
         "Explosion": "Effects/ExplosionMedium", "ExplosionOffset": [0, round(ch / 2, 3), 0],
         "DeathSound": "Sounds/ExplosionMediumSound", "DestroyedMockup": f"Mockups/{era}/CannonWreck",
         "HealthBarPrefab": "Elements/HealthBar", "HealthBarPosition": [0, round(ch + 0.6, 3)],
         "DamageOnPlaneHit": 5, "KillOnPlaneHit": False},
        {"type": "ShooterAspect", "enabled": False}],
        "children": [
            sprite("Base", f"{U}/Cannon/Base", (0, ch / 2), 6, extra=[detector()]),
            {"name": "Barrel", "position": [coff[0], round(ch / 2 + coff[1], 3), 0],
             "rotation": 315, "components": [
                {"type": "SpriteRenderer", "sprite": f"{U}/Cannon/Barrel", "order": 5},
                {"type": "LookAtPlayer", "AngleShift": 180, "RotateSpeed": 2},
                gun(1.5, 2, 0.2, "Projectiles/EnemyFlak", flak, 8, "#Barrel/Muzzle", spread=6,
                    sound="Sounds/FlakShot")],
             "children": [{"name": "Muzzle", "position": [round(-bw2 / 2, 3), 0, 0]}]}]})

    # Enemy plane: flies straight across, firing forward; its wreck falls out of view.
    pw, ph = size(f"{U}/Plane/Body")
    air_wreck(f"Mockups/{era}/PlaneWreck", f"Wrecks/{era}/Plane", flip=True)
    write(f"{U}/Plane", {"name": "Plane", "tag": "Unit", "layer": "Enemy", "components": [
        {"type": "Rigidbody2D", "gravityScale": 0, "freezeRotation": True},
        {"type": "BoxCollider2D", "size": [round(pw * 0.8, 3), round(ph * 0.45, 3)], "isTrigger": True},
        {"type": "Unit", "Type": "Airplane", "MaxHealth": lerp(4, 10, i), "ExpOnKill": 3, "MoneyOnKill": 5,
         "Explosion": "Effects/ExplosionMedium", "DeathSound": "Sounds/ExplosionMediumSound",
         "DestroyedMockup": f"Mockups/{era}/PlaneWreck", "DamageOnPlaneHit": 10, "KillOnPlaneHit": True},
        {"type": "FlyAspect", "Speed": -3, "SpeedRandomRange": 0.5},
        {"type": "ShooterAspect", "enabled": False},
        gun(2, 3, 0.1, "Projectiles/EnemyRifle", rifle, 9, "#Muzzle", direction=(1, 0), spread=2,
            sound="Sounds/EnemyRifleShot")],
        "children": [
            {"name": "Muzzle", "position": [round(pw / 2 - 0.1, 3), -0.05, 0]},
            {"name": "Art", "scale": [-1, 1, 1], "children": [
                sprite("Body", f"{U}/Plane/Body", (0, 0), 8, extra=[detector()]),
                sprite("Propeller", f"{U}/Plane/Propeller/0", (0, 0), 9, extra=[
                    {"type": "Animator", "states": [{"name": "Spin", "clip": {"length": 0.1, "loop": True,
                      "frames": [{"time": 0, "sprite": f"{U}/Plane/Propeller/0"},
                                 {"time": 0.05, "sprite": f"{U}/Plane/Propeller/1"}]}}]}])]}]})

    # Balloon: floats up and down in a band, drifting; counts as an airplane.
    bw3, bh3 = size(f"{U}/Balloon")
    air_wreck(f"Mockups/{era}/BalloonWreck", f"Wrecks/{era}/Balloon")
    write(f"{U}/Balloon", {"name": "Balloon", "tag": "Unit", "layer": "Enemy", "components": [
        {"type": "Rigidbody2D", "gravityScale": 0, "freezeRotation": True},
        {"type": "BoxCollider2D", "size": [round(bw3 * 0.8, 3), round(bh3 * 0.7, 3)], "isTrigger": True},
        {"type": "Unit", "Type": "Airplane", "MaxHealth": lerp(3, 6, i), "ExpOnKill": 2, "MoneyOnKill": 3,
         "Explosion": "Effects/ExplosionMedium", "DeathSound": "Sounds/ExplosionMediumSound",
         "DestroyedMockup": f"Mockups/{era}/BalloonWreck", "DamageOnPlaneHit": 5, "KillOnPlaneHit": True},
        {"type": "FloaterAspect", "Speed": 0.5, "SpeedRandomRange": 0.3,
         "Bounds": {"MaxHeight": 10, "MinHeight": 4}, "SlowSpeed": 0.97}],
        "children": [sprite("Sprite", f"{U}/Balloon", (0, 0), 6, extra=[detector()])]})

    # Buildings and the barracks.
    for kind in BUILDINGS[era] + ["Barracks"]:
        spr = f"Buildings/{era}/{kind}"
        w, h = size(spr)
        ground_wreck(f"Mockups/{era}/{kind}Wreck", f"Wrecks/{era}/{kind}", order=3, hop=False)
        barracks = kind == "Barracks"
        comps = [{"type": "Rigidbody2D", "gravityScale": 1, "mass": 200, "freezeRotation": True},
                 {"type": "BoxCollider2D", "size": [round(w * 0.9, 3), round(h * 0.85, 3)],
                  "offset": [0, round(h * 0.85 / 2, 3)]},
                 {"type": "Barracks" if barracks else "SceneElement", "Type": "Building",
                  "MaxHealth": lerp(25, 60, i) if barracks else lerp(15, 40, i),
                  "ExpOnKill": 4 if barracks else 2, "MoneyOnKill": 6 if barracks else 4,
                  "Explosion": "Effects/ExplosionLarge", "ExplosionOffset": [0, round(h / 2, 3), 0],
                  "DeathSound": "Sounds/BuildingCollapseSound", "DestroyedMockup": f"Mockups/{era}/{kind}Wreck",
                  "HealthBarPrefab": "Elements/DamageSmoke", "HealthBarPosition": [0, round(h * 0.7, 3)]}]
        if barracks:
            comps.append({"type": "UnitTileSpawner", "SpawnData": [f"{U}/Soldier"], "Interval": 8,
                          "RandomDelay": 3, "MaxSpawnedUnits": 4, "LocalSpawnPoint": [round(-w / 2 - 0.5, 3), 0]})
        write(spr, {"name": kind, "tag": "Building", "layer": "Building", "components": comps,
                    "children": [sprite("Sprite", spr, (0, h / 2), 3,
                                        extra=[detector()] if barracks else None)]})

# --- trees --------------------------------------------------------------------------------
for theme, kinds in TREES.items():
    for kind in kinds:
        spr = f"Trees/{theme}/{kind}"
        w, h = size(spr)
        write(spr, {"name": kind, "layer": "Tree", "components": [
            {"type": "BoxCollider2D", "size": [round(TREE_WIDTH[kind] * 0.5, 3), round(h * 0.8, 3)],
             "offset": [0, round(h * 0.45, 3)], "isTrigger": True},
            {"type": "SceneTree", "Type": "Unit", "MaxHealth": 2, "ExpOnKill": 0, "MoneyOnKill": 0,
             "ScaleRange": [0.8, 1.3], "RotationMaxAngle": 8, "Sprite": "#Upright",
             "UniSprite": "#Bent", "Animator": "#Bent:Animator"}],
            "children": [sprite("Upright", spr, (0, h / 2), 2),
                         {"name": "Bent", "active": False, "children": [
                             sprite("Sprite", spr + "Bent", (0, h / 2), 2)],
                          "components": [{"type": "Animator", "defaultState": "Still", "states": [
                              {"name": "Still", "clip": {"length": 1, "loop": True}},
                              {"name": "TreeMove", "clip": {"length": 1.2, "loop": False, "curves": [
                                  {"path": "", "property": "localEulerAngles.z",
                                   "keys": [[0, 0], [0.2, -9], [0.5, 6], [0.8, -3], [1.2, 0]]}]}}],
                              "transitions": [{"from": "TreeMove", "to": "Still", "hasExitTime": True,
                                               "exitTime": 1}]}]}]})

# --- pickups ------------------------------------------------------------------------------
kinds = [("Bomb1", "Bomb1"), ("Bomb2", "Bomb2"), ("Bomb3", "Bomb3"), ("Bomb4", "Bomb4"),
         ("Rapairs", "Repairs"), ("Fuel", "Fuel"), ("Mine", "Mine")]
write("Pickups/CollectedValue", {"name": "CollectedValue", "components": [
    {"type": "TextMesh", "text": "+0", "fontSize": 32, "characterSize": 0.12, "fontStyle": "Bold",
     "color": [1, 0.95, 0.6, 1], "sortingLayer": "Effects", "order": 20},
    {"type": "TweenPosition", "duration": 0.8, "ignoreTimeScale": False, "method": "QuadOut",
     "worldSpace": True, "enabled": False},
    {"type": "TweenAlpha", "from": 1, "to": 0, "duration": 0.8, "ignoreTimeScale": False,
     "method": "QuadIn", "enabled": False},
    {"type": "CollectedValue", "Offset": 1.2}]})
write("Pickups/Pickup", {"name": "Pickup", "layer": "Pickup", "components": [
    {"type": "SpriteRenderer", "sprite": "Pickups/Bomb1", "order": 12},
    {"type": "Rigidbody2D", "gravityScale": 0, "freezeRotation": True},
    {"type": "CircleCollider2D", "radius": 0.32, "isTrigger": True},
    {"type": "Consumable", "MaxHealth": 1, "FallSpeed": 0.6, "Type": "Bomb1", "Value": 1,
     "Sprites": [{"Type": t, "Sprite": f"Pickups/{s}"} for t, s in kinds],
     "ValuePrefab": "Pickups/CollectedValue", "CollectSound": "Effects/Pickup",
     "Explosion": "Effects/ExplosionMedium", "DeathSound": "Sounds/MineSound"}],
    "children": [sprite("Parachute", "Pickups/Parachute", (0, 0.7), 11)]})

# --- bosses -------------------------------------------------------------------------------
bparts = json.load(open(os.path.join(sys.argv[1], "build/debug/generated/art/Bosses/parts.json")))

def boss_wreck(name, pieces):
    """pieces: (sprite, x, y of the sprite's centre above the root)"""
    children = []
    maxw = 0
    for k, (spr, x, y) in enumerate(pieces):
        children.append(sprite(f"Piece{k}", spr, (x, y), 3))
        maxw = max(maxw, abs(x) + size(spr)[0] / 2)
    h = max(size(s)[1] for s, _, _ in pieces)
    write(f"Mockups/Bosses/{name}Wreck", {"name": name + "Wreck", "tag": "Mockup", "layer": "Wreck", "components": [
        {"type": "Rigidbody2D", "gravityScale": 1, "mass": 50, "freezeRotation": True},
        {"type": "BoxCollider2D", "size": [round(maxw * 1.8, 3), round(h * 0.8, 3)], "offset": [0, round(h * 0.4, 3)]},
        {"type": "Mockup", "MaxHealth": 1, "JumpDuration": 0}], "children": children})

def slave_gun(path, spr, hp, shot, damage, speed, cooldown, holder, rapidity, order=5, spread=4,
              sound="Sounds/FlakShot", rotate=2, rest=330, exp=3, money=4, controller=False):
    """A boss's gun that is a unit of its own. With controller it is placed on the boss and dies
    with it; without, a slave spawner on the boss keeps one manned."""
    w, h = size(spr)
    write(path, {"name": path.split("/")[-1], "tag": "Unit", "layer": "Enemy", "rotation": rest,
                 "components": [
        {"type": "Rigidbody2D", "bodyType": "Kinematic"},
        {"type": "BoxCollider2D", "size": [round(w * 0.6, 3), round(h * 0.8, 3)], "isTrigger": True},
        {"type": "Unit", "Type": "Cannon", "MaxHealth": hp, "ExpOnKill": exp, "MoneyOnKill": money,
         "Explosion": "Effects/ExplosionMedium", "DeathSound": "Sounds/ExplosionMediumSound",
         "DamageOnPlaneHit": 5, "KillOnPlaneHit": False},
        {"type": "LookAtPlayer", "AngleShift": 180, "RotateSpeed": rotate},
        {"type": "ShooterAspect", "enabled": False},
        gun(cooldown, holder, rapidity, shot, damage, speed, "#Muzzle", spread=spread, sound=sound)]
        + ([{"type": "SlaveController"}] if controller else []),
        "children": [sprite("Sprite", spr, (0, 0), order, extra=[detector()]),
                     {"name": "Muzzle", "position": [round(-w / 2 + 0.05, 3), 0, 0]}]})

def slave_mount(name, pos, template, interval=10):
    return {"name": name, "position": [round(pos[0], 3), round(pos[1], 3), 0], "components": [
        {"type": "SlaveSpawner", "SpawnData": [template], "Interval": interval, "RandomDelay": 0}]}

def boss(name, kind, hp, children, collider, extra=None, detect=None):
    comps = [{"type": "Rigidbody2D", "bodyType": "Kinematic"},
             {"type": "BoxCollider2D", "size": [round(collider[0], 3), round(collider[1], 3)],
              "offset": [round(collider[2], 3), round(collider[3], 3)], "isTrigger": True},
             {"type": "Unit", "Type": kind, "MaxHealth": hp, "ExpOnKill": 10, "MoneyOnKill": 25,
              "Explosion": "Effects/ExplosionLarge", "ExplosionOffset": [0, round(collider[3], 3), 0],
              "DeathSound": "Sounds/ExplosionLargeSound", "DestroyedMockup": f"Mockups/Bosses/{name}Wreck",
              "MockupContainer": "Elements", "HealthBarPrefab": "Elements/HealthBar",
              "HealthBarPosition": [0, round(collider[3] + collider[1] / 2 + 0.8, 3)],
              "DamageOnPlaneHit": 20, "KillOnPlaneHit": False}]
    comps += extra or []
    write(f"Bosses/{name}", {"name": name, "tag": "Boss", "layer": "Enemy", "components": comps,
                             "children": children})

# E1: an armoured train of a locomotive and a turret wagon on the rails.
lw, lh = size("Bosses/ArmouredTrain/Locomotive"); ww, wh = size("Bosses/ArmouredTrain/Wagon")
slave_gun("Bosses/ArmouredTrain/TurretSlave", "Bosses/ArmouredTrain/Turret", 10,
          "Projectiles/EnemyFlak", 2, 8, 1.5, 2, 0.2)
toff = bparts["Bosses/ArmouredTrain/Wagon"]["parts"][0]["offset"]
lx, wx = ww / 2 + 0.05, -lw / 2 - 0.05
boss("ArmouredTrain", "Tank", 80, [
    sprite("Locomotive", "Bosses/ArmouredTrain/Locomotive", (lx, lh / 2), 6, extra=[detector()]),
    sprite("Wagon", "Bosses/ArmouredTrain/Wagon", (wx, wh / 2), 6),
    slave_mount("TurretMount", (wx + toff[0], wh / 2 + toff[1]), "Bosses/ArmouredTrain/TurretSlave", 12)],
    (lw + ww, max(lh, wh) * 0.8, (lx + wx) / 2, max(lh, wh) * 0.4),
    [{"type": "WalkerAspect", "WalkRange": 8, "Speed": 0.6, "LookOnPath": True, "LookAtPlayer": False}])
boss_wreck("ArmouredTrain", [("Wrecks/Bosses/ArmouredTrain/Locomotive", lx, lh / 2),
                             ("Wrecks/Bosses/ArmouredTrain/Wagon", wx, wh / 2)])

# E2: a heavy tank with a main turret it aims itself and a hull gun that dies with it.
hw, hh = size("Bosses/HeavyTank/Hull/0"); tw, th = size("Bosses/HeavyTank/Turret")
ho = bparts["Bosses/HeavyTank"]["parts"]
slave_gun("Bosses/HeavyTank/HullGunSlave", "Bosses/HeavyTank/HullGun", 12, "Projectiles/EnemyRifle",
          2, 8, 1.2, 3, 0.12, order=7, sound="Sounds/EnemyRifleShot", rest=350, controller=True)
hull_gun = {"template": "Bosses/HeavyTank/HullGunSlave", "name": "HullGun",
            "position": [ho[1]["offset"][0], round(hh / 2 + ho[1]["offset"][1], 3), 0]}
boss("HeavyTank", "Tank", 150, [
    sprite("Hull", "Bosses/HeavyTank/Hull/0", (0, hh / 2), 6,
           extra=[walk_animator("Bosses/HeavyTank/Hull", 2, 0.15), detector()]),
    {"name": "Turret", "position": [ho[0]["offset"][0], round(hh / 2 + ho[0]["offset"][1], 3), 0],
     "components": [{"type": "SpriteRenderer", "sprite": "Bosses/HeavyTank/Turret", "order": 5},
                    {"type": "AlignOnPlayer", "AngleShift": 180, "UseAngleConstrains": True,
                     "MinLocalAngle": 285, "MaxLocalAngle": 360},
                    gun(2.5, 2, 0.3, "Projectiles/TankShell", 6, 7, "#Turret/Muzzle", sound="Sounds/TankShellShot")],
     "children": [{"name": "Muzzle", "position": [round(-tw / 2 + 0.1, 3), 0.1, 0]}]},
    hull_gun],
    (hw * 0.9, hh * 0.8, 0, hh * 0.4),
    [{"type": "WalkerAspect", "WalkRange": 4, "Speed": 0.25, "LookOnPath": True, "LookAtPlayer": True,
      "AimDuration": 0.8, "AlignOnPlayerInterval": 1.5, "Aimer": "#Turret:AlignOnPlayer",
      "ControlledGun": "#Turret:Gun", "WalkAnimator": "#Hull:Animator"}])
boss_wreck("HeavyTank", [("Wrecks/Bosses/HeavyTank", 0, hh / 2)])

# E3: a fortress gun: a bunker with one great barrel that tracks the plane and dies with it.
fw, fh = size("Bosses/FortressGun/Base"); bw4, bh4 = size("Bosses/FortressGun/Barrel")
fo = bparts["Bosses/FortressGun"]["parts"][0]["offset"]
slave_gun("Bosses/FortressGun/BarrelSlave", "Bosses/FortressGun/Barrel", 40, "Projectiles/TankShell",
          6, 9, 3, 2, 0.4, order=7, spread=3, sound="Sounds/TankShellShot", rotate=0.8, rest=335,
          exp=5, money=8, controller=True)
barrel = {"template": "Bosses/FortressGun/BarrelSlave", "name": "Barrel",
          "position": [fo[0], round(fh / 2 + fo[1], 3), 0]}
boss("FortressGun", "Cannon", 250, [
    sprite("Base", "Bosses/FortressGun/Base", (0, fh / 2), 6, extra=[detector()]), barrel],
    (fw * 0.9, fh * 0.8, 0, fh * 0.4))
boss_wreck("FortressGun", [("Wrecks/Bosses/FortressGun", 0, fh / 2)])

# E4: a battleship on the water, three turrets kept manned and an AA gun on its bridge.
sw, sh = size("Bosses/Battleship/Hull")
so = bparts["Bosses/Battleship"]["parts"]
slave_gun("Bosses/Battleship/TurretSlave", "Bosses/Battleship/Turret", 25, "Projectiles/TankShell",
          5, 8, 2.5, 2, 0.3, order=5, sound="Sounds/TankShellShot", rotate=1.2, rest=345)
slave_gun("Bosses/Battleship/AAGunSlave", "Bosses/Battleship/AAGun", 15, "Projectiles/EnemyFlak",
          4, 9, 1.2, 3, 0.15, order=7, spread=8, controller=True)
aa = {"template": "Bosses/Battleship/AAGunSlave", "name": "AAGun",
      "position": [so[3]["offset"][0], round(sh / 2 + so[3]["offset"][1], 3), 0]}
mounts = [slave_mount(f"TurretMount{k}", (so[k]["offset"][0], sh / 2 + so[k]["offset"][1]),
                      "Bosses/Battleship/TurretSlave", 15) for k in range(3)]
# the third turret is on the stern and faces the other way
mounts[2]["scale"] = [-1, 1, 1]
boss("Battleship", "Tank", 400, [
    sprite("Hull", "Bosses/Battleship/Hull", (0, sh / 2), 6, extra=[detector()])] + mounts + [aa],
    (sw * 0.95, sh * 0.6, 0, sh * 0.35))
boss_wreck("Battleship", [("Wrecks/Bosses/Battleship", 0, sh / 2)])
