"""Writes the in-level interface templates under assets/resources/Prefabs/UI.

    python3 tools/hud/make_hud.py

IngamePanel (bars, counters, bomb marker, timer, targets, pause button, low-health overlay),
PlaneMarker, TargetMarker, ToastPanel, GameEndPanel and PauseDialogPanel. The level skeleton
places IngamePanel in its "IngameUIPanel". Edit the layout here and run the script again.
"""

import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "menus"))
from make_scenes import CREAM, button, fade, label  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets",
                   "resources", "Prefabs", "UI")
RED = [1, 0.25, 0.2, 1]
ICON_SCALE = 0.8


def node(name, comps=None, children=None, pos=(0, 0), active=True):
    n = {"name": name, "layer": "UI", "position": [pos[0], pos[1], 0],
         "components": comps or []}
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


def sprite(name, sprite_name, w, h, pos=(0, 0), depth=3, extra=None, active=True):
    return node(name, [{"type": "UISprite", "spriteName": sprite_name, "width": w, "height": h,
                        "depth": depth}] + (extra or []), pos=pos, active=active)


def text(name, value, size, w, h, pos=(0, 0), depth=4, color=CREAM, extra=None, align=None):
    comp = {"type": "UILabel", "text": value, "fontSize": size, "width": w, "height": h,
            "depth": depth, "color": color, "shrinkToFit": True}
    if align:
        comp["alignment"] = align
    return node(name, [comp] + (extra or []), pos=pos)


def counter(name, pos, mask=None):
    extra = {"type": "LabelCounterEffect"}
    if mask:
        extra["Mask"] = mask
    return text(name, "0", 28, 70, 34, pos=pos, extra=[extra])


def bar(name, path, fill_sprite, icon, pos):
    return node(name, [
        {"type": "UISprite", "spriteName": "BarBackground", "width": 260, "height": 24,
         "depth": 2},
        {"type": "UIProgressBar", "value": 1, "foregroundWidget": path + "/Fill:UISprite"},
    ], children=[
        sprite("Fill", fill_sprite, 252, 16, depth=3),
        sprite("Icon", icon, 36, 36, pos=(-156, 0), depth=4),
    ], pos=pos)


def gain(name, pos):
    # The floating "+N" over a counter, hidden until a gain launches it.
    n = text(name, "+1", 26, 60, 30, pos=pos, depth=6, color=[0.55, 0.95, 0.45, 1], extra=[
        {"type": "TweenPosition", "from": [pos[0], pos[1], 0], "to": [pos[0], pos[1] + 40, 0],
         "duration": 0.8, "ignoreTimeScale": False},
        {"type": "TweenAlpha", "from": 1, "to": 0, "duration": 0.8, "ignoreTimeScale": False},
        {"type": "LabelAnimator"},
    ])
    n["active"] = False
    return n


def hint(name, key, y, mode=None, delay=6):
    # A one-time hint under the timer, right of the bomb row: its text, the key that does it,
    # gone after a while.
    children = [sprite("Back", "Tooltip", 560, 60, depth=7),
                dict(label("Text", key, 24, 450 if mode else 520, 40,
                           pos=(-40 if mode else 0, 0), depth=8), layer="UI")]
    if mode:
        badge = text("KeyName", "", 24, 56, 36, pos=(232, 0), depth=9,
                     extra=[{"type": "TooltipKey", "Mode": mode}])
        badge["children"] = [sprite("Back", "PanelSmall", 64, 44, depth=8)]
        children.append(badge)
    return node(name, [
        {"type": "UIAnchor", "side": "Top", "pixelOffset": [80, y]},
        {"type": "UICanvasGroup", "alpha": 0},
        dict(fade(0.4), ignoreTimeScale=False),
        {"type": "DestroyTimer", "Delay": delay},
    ], children=children, active=False)


def ingame_panel():
    r = "#Resources"
    bombs = ["Bomb1", "Bomb2", "Bomb3", "BombPremium"]
    # The marker points down at the icon of the selected bomb from above it: it is placed at
    # the bomb's counter (an empty slot stands for the base bomb's) and lifted by
    # MarkerOffset over the icon, so neither the icon nor the count below it is covered.
    count_y = -38
    items = [sprite("BaseBomb", "ItemBombBase", 44, 44, pos=(0, 0)),
             node("BaseBombSlot", pos=(2, count_y))]
    for i, b in enumerate(bombs):
        x = 80 * (i + 1)
        items.append(sprite("Icon" + b, "Item" + b, 44, 44, pos=(x, 0)))
        items.append(counter(b, (x + 2, count_y)))
    resources = node("Resources", [
        {"type": "UIAnchor", "side": "TopLeft", "pixelOffset": [60, -150]},
        {"type": "ResourcesView",
         "RepairsLabel": r + "/Repairs:LabelCounterEffect",
         "FuelLabel": r + "/Fuel:LabelCounterEffect",
         "BombsLabels": [r + "/Bombs/" + b + ":LabelCounterEffect" for b in bombs],
         "BaseBombView": r + "/Bombs/BaseBombSlot",
         "MarkerTween": r + "/Bombs/Marker:TweenPosition",
         "MarkerOffset": [-2, -count_y + 36],
         "BombsRow": r + "/Bombs",
         "RepairAnimator": r + "/RepairGain:LabelAnimator",
         "FuelAnimator": r + "/FuelGain:LabelAnimator"},
    ], children=[
        sprite("IconRepairs", "ItemRepairs", 44, 44, pos=(0, 0)),
        counter("Repairs", (2, -38)),
        gain("RepairGain", (2, 30)),
        sprite("IconFuel", "ItemFuel", 44, 44, pos=(80, 0)),
        counter("Fuel", (82, -38)),
        gain("FuelGain", (82, 30)),
        node("Bombs", children=items + [
            sprite("Marker", "BombMarker", 32, 20, depth=5, extra=[
                {"type": "TweenPosition", "from": [0, 0, 0], "to": [0, 0, 0], "duration": 0.2}])
        ], pos=(0, -104)),
    ])
    bars = node("Bars", [{"type": "UIAnchor", "side": "TopLeft", "pixelOffset": [210, -40]}],
                children=[
                    sprite("Back", "HudPanel", 400, 96, pos=(-20, -10), depth=1),
                    bar("Health", "#Bars/Health", "BarHealth", "PropertyArmor", (0, 10)),
                    bar("Fuel", "#Bars/Fuel", "BarFuel", "PropertyFuel", (0, -30)),
                ])
    def top_counter(name, view, y, back_width, icon_name, icon, icon_x, label_width, label_x):
        # A counter at the top centre that fades in: a panel, its icon and its label.
        return node(name, [
            {"type": "UIAnchor", "side": "Top", "pixelOffset": [0, y]},
            dict(view, **{"Tweens": [f"#{name}:TweenAlpha"]}),
            {"type": "UICanvasGroup", "alpha": 0},
            {"type": "TweenAlpha", "from": 0, "to": 1, "duration": 0.3, "enabled": False},
        ], children=[
            sprite("Back", "PanelSmall", back_width, 56, depth=1),
            sprite(icon_name, icon, 36, 36, pos=(icon_x, 0)),
            text("Label", "", 32, label_width, 40, pos=(label_x, 0)),
        ])
    timer = top_counter("Timer", {"type": "LevelTimerView", "TimerLabel": "#Timer/Label:UILabel"},
                        -40, 220, "Clock", "Clock", -80, 140, 16)
    targets = top_counter("Targets", {"type": "LevelTargetsCounterView",
                                      "Label": "#Targets/Label:UILabel",
                                      "Icon": "#Targets/Icon:UISprite"},
                          -104, 160, "Icon", "Target", -44, 80, 20)
    pause = node("Pause", [
        {"type": "UIAnchor", "side": "TopRight", "pixelOffset": [-60, -60]},
    ], children=[dict(button("Button", None, (0, 0), "#Pause/Button", "Open", w=72, h=72,
                             sprite="PauseButton", navigable=False),
                      layer="UI")])
    pause["children"][0]["components"].append({"type": "OopenPauseMenuButton"})
    # The square pause sprite is not sliced.
    pause["children"][0]["components"][0] = {"type": "UISprite", "spriteName": "PauseButton",
                                             "width": 72, "height": 72, "depth": 2}
    overlay = node("LowHealth", [
        {"type": "UISprite", "spriteName": "LowHealthOverlay", "width": 1710, "height": 962,
         "depth": 0, "enabled": False},
        {"type": "TweenAlpha", "from": 0, "to": 0.8, "duration": 0.6, "enabled": False},
        {"type": "LowHealthIndicator", "ActivationThreshold": 0.2},
    ])
    # A hit shakes the whole display: the panel moves, its anchored groups let go meanwhile.
    # The hit's magnitude is in world units; an interface two world units tall (half its
    # 720-unit height to a world unit) turns the plane's strongest shake, 0.1, into 36 units.
    children = [overlay, bars, resources, timer, targets, pause,
                hint("HealthHint", "HintRepair", -150, "Repairs"),
                hint("FuelHint", "HintRefuel", -216, "Fuel"),
                hint("EndHint", "HintEnd", -282, delay=8)]
    shaker = {"type": "AnchoredShaker", "MagnitudeScale": 360,
              "Anchors": [f"#{n['name']}:UIAnchor" for n in children
                          if any(c["type"] == "UIAnchor" for c in n["components"])]}
    return node("IngamePanel", [
        shaker,
        {"type": "IngamePanelView", "MarkerPrefab": "Prefabs/UI/PlaneMarker",
         "HealthBar": "#Bars/Health:UIProgressBar", "FuelBar": "#Bars/Fuel:UIProgressBar",
         "HealthTooltip": ["#HealthHint"], "FuelTooltip": ["#FuelHint"],
         "EndTooltip": ["#EndHint"]},
        {"type": "LevelAutoPause"},
    ], children=children)


def arrow(name, sprite_name, marker_type, active):
    return {"name": name, "layer": "UI", "components": [
        {"type": "UISprite", "spriteName": sprite_name, "width": 48, "height": 48, "depth": 5},
        {"type": "TweenScale", "from": [0, 0, 1], "to": [1, 1, 1], "duration": 0.2},
        {"type": marker_type, "IsActive": active}]}


def toast_panel():
    return node("ToastPanel", [
        # Under the pause and level-end dialogs.
        {"type": "UIPanel", "depth": 15},
        {"type": "ToastNotification", "Label": "#Label:UILabel", "DestroyOnClose": True,
         "Tweens": ["#:TweenAlpha"]},
        dict(fade(0.4), ignoreTimeScale=False),
        {"type": "DestroyTimer", "Delay": 3},
    ], children=[
        sprite("Back", "Tooltip", 760, 90, pos=(0, -200), depth=1),
        text("Label", "", 34, 720, 70, pos=(0, -200), depth=2),
    ])


def slot(path):
    return node("Slot", [
        {"type": "EndgameStatsSlot", "Icon": path + "/IconFrame/Icon:UISprite",
         "AmountLabel": path + "/Amount:UILabel", "ExpLabel": path + "/Exp:UILabel",
         "MoneyLabel": path + "/Money:UILabel", "TweenDelay": 0.4},
        {"type": "UICanvasGroup", "alpha": 0},
        {"type": "TweenAlpha", "from": 0, "to": 1, "duration": 0.3, "enabled": False},
    ], children=[
        # The kinds' icons take their own size (64 px) and are drawn at 0.8 of it, inside the
        # 56-unit row with a margin.
        sprite("Row", "PanelRow", 520, 56, depth=2),
        dict(node("IconFrame", children=[sprite("Icon", "UnitIcon", 64, 64)], pos=(-222, 0)),
             scale=[ICON_SCALE, ICON_SCALE, 1]),
        text("Amount", "0", 26, 80, 34, pos=(-130, 0)),
        text("Exp", "+ 0 xp", 26, 150, 34, pos=(10, 0)),
        sprite("Coin", "Money", 28, 28, pos=(150, 0)),
        text("Money", "0", 26, 90, 34, pos=(210, 0)),
    ])


def game_end_panel():
    def row(name, key, y, sprite_name):
        return node(name, children=[
            label("Caption", key, 28, 250, 34, pos=(-165, 0)),
            text("Exp", "0", 28, 150, 34, pos=(50, 0), extra=[{"type": "LabelCounterEffect",
                                                                "AnimationDuration": 1,
                                                                "Mask": "+ {0} xp"}]),
            sprite("Coin", sprite_name, 28, 28, pos=(145, 0)),
            text("Money", "0", 28, 100, 34, pos=(210, 0), extra=[{"type": "LabelCounterEffect",
                                                                   "AnimationDuration": 1}]),
        ], pos=(0, y))
    return node("GameEndPanel", [
        {"type": "UIPanel", "depth": 20},
        {"type": "GameEndPanelView", "TitleLabel": "#Title:UILabel",
         "MissionExpLabel": "#Mission/Exp:LabelCounterEffect",
         "MissionMoneyLabel": "#Mission/Money:LabelCounterEffect",
         "TotalExpLabel": "#Total/Exp:LabelCounterEffect",
         "TotalMoneyLabel": "#Total/Money:LabelCounterEffect",
         "LevelLabel": "#Xp/Level:LabelCounterEffect",
         "SlotsContainer": "#Slots:UIGrid", "SlotSample": "#Slots/Slot:EndgameStatsSlot",
         "XpBar": "#Xp/Bar:TweenProgressBar", "ReplayBtn": "#Buttons/Replay",
         "IsVisible": True},
    ], children=[
        sprite("Shade", "Shade", 1710, 962, depth=0, extra=[{"type": "UICollider"}]),
        node("Background", [{"type": "UISprite", "spriteName": "PanelLarge",
                             "spriteType": "Sliced", "borderLeft": 24, "borderRight": 24,
                             "borderTop": 24, "borderBottom": 24, "width": 680, "height": 650,
                             "depth": 1}]),
        text("Title", "", 52, 620, 64, pos=(0, 272), depth=3),
        node("Slots", [{"type": "UIGrid", "arrangement": "Vertical", "cellWidth": 520,
                        "cellHeight": 62}], children=[slot("#Slots/Slot")], pos=(0, 205)),
        row("Mission", "MissionReward", -105, "Money"),
        row("Total", "TotalReward", -142, "Money"),
        node("Xp", children=[
            sprite("Icon", "Level", 44, 44, pos=(-272, 0)),
            text("Level", "1", 30, 50, 40, pos=(-222, 0), depth=5,
                 extra=[{"type": "LabelCounterEffect", "AnimationDuration": 1}]),
            node("Bar", [
                {"type": "UISprite", "spriteName": "BarBackground", "width": 460, "height": 24,
                 "depth": 2},
                {"type": "UIProgressBar", "value": 0, "foregroundWidget": "#Xp/Bar/Fill:UISprite"},
                {"type": "TweenProgressBar", "LerpDuration": 1, "UseScaledTime": False},
            ], children=[sprite("Fill", "BarXp", 452, 16, depth=3)], pos=(20, 0)),
        ], pos=(0, -192)),
        node("Buttons", children=[
            button("Replay", "Replay", (-160, 0), "#", "OnReplayClick", w=280, h=72,
                   navigable=False),
            button("Accept", "OkLabel", (160, 0), "#", "OnAcceptClick", w=280, h=72,
                   navigable=False),
        ], pos=(0, -265)),
    ])


def pause_dialog():
    buttons = node("PauseButtons", [{"type": "MenuBase"}], children=[
        node("Background", [{"type": "UISprite", "spriteName": "PanelMedium",
                             "spriteType": "Sliced", "borderLeft": 24, "borderRight": 24,
                             "borderTop": 24, "borderBottom": 24, "width": 460, "height": 420,
                             "depth": 1}]),
        label("Title", "Pause", 48, 400, 60, pos=(0, 150)),
        button("Continue", "Continue", (0, 50), "#", "OnContinueClick", selected=True),
        button("Options", "Options", (0, -40), "#", "OnOptionsClick"),
        button("Exit", "ExitToMenu", (0, -130), "#", "OnExitClick"),
    ])
    return node("PauseDialogPanel", [
        {"type": "UIPanel", "depth": 20},
        {"type": "PauseDialogView", "DestroyOnClose": True, "IsVisible": True,
         "Menus": [{"View": "#PauseButtons:MenuBase", "Mode": "MainMenu"},
                   {"View": None, "Mode": "Options"}],
         "CurrentMenu": "MainMenu", "Tweens": ["#:TweenAlpha"]},
        fade(0.2),
    ], children=[sprite("Shade", "Shade", 1710, 962, depth=0, extra=[{"type": "UICollider"}]),
                 buttons])


def write(name, obj):
    with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(obj, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    write("IngamePanel", ingame_panel())
    write("PlaneMarker", arrow("PlaneMarker", "PlaneArrow", "PlaneMarker", False))
    write("TargetMarker", arrow("TargetMarker", "TargetArrow", "Marker", True))
    write("ToastPanel", toast_panel())
    write("GameEndPanel", game_end_panel())
    write("PauseDialogPanel", pause_dialog())
