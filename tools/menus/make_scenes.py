"""Writes the menu scenes "Start" and "Main" and the yes/no dialog under assets.

    python3 tools/menus/make_scenes.py

The scenes are generated because the campaign map repeats forty level buttons with their
links; edit the layout here and run the script again.
"""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
CREAM = [0.96, 0.93, 0.78, 1]
CLICK = "UI/ButtonClick"


def label(name, key, size, w, h, pos=(0, 0), depth=3, color=CREAM, style=None):
    comp = {"type": "UILabel", "text": key, "fontSize": size, "width": w, "height": h,
            "depth": depth, "color": color, "shrinkToFit": True}
    if style:
        comp["fontStyle"] = style
    comps = [comp]
    if key:
        comps.append({"type": "UILocalize", "key": key})
    return {"name": name, "position": [pos[0], pos[1], 0], "components": comps}


def button(name, key, pos, target, method, w=300, h=72, size=32, sprite="Button",
           selected=False, extra=None, nav=None, navigable=True, sound=True):
    comps = [
        {"type": "UISprite", "spriteName": sprite, "spriteType": "Sliced", "borderLeft": 20,
         "borderRight": 20, "borderTop": 20, "borderBottom": 20, "width": w, "height": h,
         "depth": 2},
        {"type": "UICollider"},
        {"type": "UIButton", "normalSprite": sprite, "hoverSprite": sprite + "Hover",
         "pressedSprite": sprite + "Pressed", "disabledSprite": sprite + "Disabled",
         "onClick": [{"target": target, "method": method}] if target else []},
    ]
    if sound:
        comps.append({"type": "BtnSound", "Clip": CLICK})
    if navigable:
        comps.append(dict({"type": "UIKeyNavigation", "startsSelected": selected}, **(nav or {})))
    comps += extra or []
    children = [label("Label", key, size, w - 30, h - 16)] if key else []
    return {"name": name, "position": [pos[0], pos[1], 0], "components": comps,
            "children": children}


def fade(duration=0.25):
    return {"type": "TweenAlpha", "from": 0, "to": 1, "duration": duration}


def ui_camera():
    return {
        "name": "UI Camera", "tag": "UICamera", "position": [0, 0, -100],
        "components": [
            {"type": "Camera", "orthographic": True, "virtualCanvas": [1280, 720], "depth": 10,
             "clearFlags": "SolidColor", "backgroundColor": [0.1, 0.12, 0.09, 1],
             "cullingMask": ["UI"]},
            {"type": "UICamera"},
        ],
    }


def backdrop(sprite):
    # Wide and tall enough for 21:9 and 4:3 windows, in the picture's own proportions.
    return {"name": "Background",
            "components": [{"type": "UISprite", "spriteName": sprite, "width": 1710,
                            "height": 962, "depth": 0}]}


def placeholder(name, key):
    """A screen of the campaign that is not built yet: its title only."""
    return {"name": name, "active": False, "components": [{"type": "MenuBase"}],
            "children": [
                {"name": "Panel", "components": [
                    {"type": "UISprite", "spriteName": "PanelLarge", "spriteType": "Sliced",
                     "borderLeft": 24, "borderRight": 24, "borderTop": 24, "borderBottom": 24,
                     "width": 900, "height": 460, "depth": 1}]},
                label("Title", key, 56, 800, 80, (0, 20), style="Bold"),
            ]}


def level_positions():
    """Four eras of ten levels, west to east over the map's four lands (fields, desert, snow,
    islands), each in two columns of five, the route going down one and up the other."""
    out = []
    for era in range(4):
        centre = -390 + era * 260
        for i in range(10):
            col, row = divmod(i, 5)
            if col == 1:
                row = 4 - row
            out.append((centre - 50 + col * 100, 180 - row * 88))
    return out


def campaign():
    map_path = "#UI Root/Campaign/Map"
    levels = []
    for n, (x, y) in enumerate(level_positions(), start=1):
        nxt = {"NextLevelView": f"{map_path}/Levels/Level {n + 1}:LevelView"} if n < 40 else {}
        levels.append({
            "name": f"Level {n}", "position": [x, y, 0],
            "components": [
                {"type": "UISprite", "spriteName": "LevelUnavailable", "width": 80,
                 "height": 80, "depth": 4},
                {"type": "UICollider"},
                {"type": "UIButton", "normalSprite": "LevelUnavailable", "useStateColors": True},
                {"type": "UIKeyNavigation"},
                {"type": "BtnSound", "Clip": CLICK},
                dict({"type": "LevelView",
                      "IdxLabel": f"{map_path}/Levels/Level {n}/Number:UILabel"}, **nxt),
            ],
            "children": [label("Number", "", 30, 60, 40, (0, 2), depth=6,
                               color=[0.12, 0.14, 0.1, 1], style="Bold")],
        })
    eras = []
    for e, numeral in enumerate(("I", "II", "III", "IV")):
        era = label(f"Era {e + 1}", "", 30, 80, 40, (-390 + e * 260, -226), depth=5,
                    style="Bold")
        era["components"][0]["text"] = numeral
        eras.append(era)
    campaign_path = "#UI Root/Campaign"
    tabs = [
        button("MapBtn", "Map", (-230, 300), campaign_path, "OnMapClick", w=210, h=64, size=28),
        button("ShopBtn", "Shop", (0, 300), campaign_path, "OnShopClick", w=210, h=64, size=28),
        button("HangarBtn", "Hangar", (230, 300), campaign_path, "OnHangarClick", w=210, h=64,
               size=28),
    ]
    back = button("BackBtn", "Back", (-540, 300), campaign_path, "OnMainMenuClick", w=170,
                  h=64, size=28)
    to_battle = button("ToBattle", "ToBattle", (440, -300), campaign_path, "OnToBattleClick",
                       w=320, h=76, size=34, sprite="ButtonBuy")
    return {
        "name": "Campaign", "active": False,
        "components": [
            {"type": "UIPanel", "depth": 10},
            fade(),
            {"type": "CampaignPanelView",
             "Menus": [
                 {"View": f"{campaign_path}/Map:MenuBase", "Mode": "Map"},
                 {"View": f"{campaign_path}/Shop:MenuBase", "Mode": "Shop"},
                 {"View": f"{campaign_path}/Hangar:MenuBase", "Mode": "Hangar"},
                 {"View": "#UI Root/Main Menu:MainMenuPanelView", "Mode": "MainMenu"},
             ],
             "CurrentMenu": "Map"},
        ],
        "children": [
            back, *tabs, to_battle,
            {"name": "Map", "components": [
                {"type": "MenuBase"},
                {"type": "LevelsManager", "StartBtn": f"{campaign_path}/ToBattle:UIButton"}],
             "children": [
                 {"name": "Frame", "components": [
                     {"type": "UISprite", "spriteName": "MapBackground", "width": 1040,
                      "height": 520, "depth": 1}], "position": [0, 4, 0]},
                 {"name": "Levels", "children": levels},
                 *eras,
             ]},
            placeholder("Shop", "Shop"),
            placeholder("Hangar", "Hangar"),
        ],
    }


def main_scene():
    menu_path = "#UI Root/Main Menu"
    logo = {"name": "Logo", "position": [0, 190, 0],
            "components": [{"type": "UISprite", "spriteName": "Logo", "width": 540,
                            "height": 180, "depth": 2}]}
    buttons = {
        "name": "Buttons", "components": [{"type": "MenuBase"}],
        "children": [
            logo,
            button("CampaignBtn", "Campaign", (0, -40), menu_path, "OnCampaignClick",
                   w=360, selected=True),
            button("OptionsBtn", "Options", (0, -130), menu_path, "OnOptionsClick", w=360),
            button("ExitBtn", "Exit", (0, -220), menu_path, "OnExitClick", w=360),
        ],
    }
    main_menu = {
        "name": "Main Menu",
        "components": [
            {"type": "UIPanel", "depth": 10},
            fade(),
            {"type": "MainMenuPanelView", "IsVisible": True,
             "Menus": [
                 {"View": f"{menu_path}/Buttons:MenuBase", "Mode": "MainMenu"},
                 # The shared options section takes this place when the menu starts.
                 {"View": None, "Mode": "Options"},
                 {"View": "#UI Root/Campaign:CampaignPanelView", "Mode": "Campaign"},
             ]},
        ],
        "children": [buttons],
    }
    return {"objects": [
        ui_camera(),
        {"name": "Menu Services", "components": [
            {"type": "Localizer"}, {"type": "InputDispatcher"}, {"type": "EscProcessorBehaviour"},
            {"type": "Bootstrapper", "StandaloneOptionsPrefab": "Prefabs/UI/StandaloneOptions"}]},
        {"name": "UI Root", "layer": "UI",
         "components": [{"type": "UIRoot"}, {"type": "UIPanel", "depth": 0}],
         "children": [
             backdrop("MenuBackground"),
             main_menu,
             campaign(),
             {"name": "UIDialogs", "tag": "UIDialogs",
              "components": [{"type": "UIPanel", "depth": 100}]},
         ]},
    ]}


def start_scene():
    return {"objects": [
        ui_camera(),
        {"name": "Start Screen", "components": [
            {"type": "Localizer"},
            {"type": "AudioSource", "clip": "Music/MainMenu/Aerodrome"},
            {"type": "FrameSequencePlayer",
             "Frames": ["IntroFrame1", "IntroFrame2", "IntroFrame3", "IntroFrame4"],
             "PictureDuration": 1.25, "ClipFrameRate": 30,
             "Target": "#UI Root/Picture:UISprite"},
            {"type": "StartScreen", "Audio": "#Start Screen:AudioSource"}]},
        {"name": "UI Root", "layer": "UI",
         "components": [{"type": "UIRoot"}, {"type": "UIPanel", "depth": 0}],
         "children": [
             {"name": "Picture", "components": [
                 {"type": "UISprite", "spriteName": "IntroFrame1", "width": 1710,
                  "height": 962, "depth": 0}]},
         ]},
    ]}


def yes_no_panel():
    return {
        "name": "YesNoPanel", "layer": "UI",
        "components": [
            {"type": "UIPanel", "depth": 30},
            {"type": "YesNoDialogView", "Title": "#Title:UILocalize", "NoBtn": "#Buttons/No",
             "YesBtnLabel": "#Buttons/Yes/Label:UILocalize", "BtnsGrid": "#Buttons:UIGrid"},
        ],
        "children": [
            {"name": "Shade", "components": [
                {"type": "UISprite", "spriteName": "Shade", "width": 1710, "height": 962,
                 "depth": 0}, {"type": "UICollider"}]},
            {"name": "Background", "components": [
                {"type": "UISprite", "spriteName": "PanelMedium", "spriteType": "Sliced",
                 "borderLeft": 24, "borderRight": 24, "borderTop": 24, "borderBottom": 24,
                 "width": 720, "height": 360, "depth": 1}]},
            label("Title", "SaveRemovalConfirmation", 40, 640, 180, (0, 60), depth=2),
            {"name": "Buttons", "position": [0, -100, 0],
             "components": [{"type": "UIGrid", "cellWidth": 280, "cellHeight": 80,
                             "pivot": [0.5, 0.5]}],
             "children": [
                 # Navigation is off while a dialog is open: the pointer and the pad's
                 # shortcuts click these. The dialog plays their sound itself.
                 button("Yes", "YesLabel", (0, 0), "#", "OnYesClick", w=250, h=72,
                        navigable=False, sound=False,
                        extra=[{"type": "ClickOnKey", "_shortcut": "Confirm"}]),
                 button("No", "NoLabel", (0, 0), "#", "OnNoClick", w=250, h=72,
                        navigable=False, sound=False,
                        extra=[{"type": "ClickOnKey", "_shortcut": "Cancel"}]),
             ]},
        ],
    }

# --- menu tutorial -----------------------------------------------------------------------------

TUTORIAL = "#Menu Tutorial"
BOMB2_RING = "UI Root/Campaign/Shop/Items/Bomb2/TutorHighlight"
ARMOR_RING = "UI Root/Campaign/Hangar/Properties/ArmorView/TutorHighlight"


def find(objects, path):
    """The object at a scene path ("UI Root/Campaign/ShopBtn"), or None."""
    names = path.split("/")
    found = next((o for o in objects if o.get("name") == names[0]), None)
    for name in names[1:]:
        if found is None:
            return None
        found = next((c for c in found.get("children", []) if c.get("name") == name), None)
    return found


def ref(objects, path, component=""):
    """A reference to the object at path when the scene has it (the shop and hangar may not)."""
    return "#" + path + component if find(objects, path) else None


def with_menu_tutorial(scene):
    """The lessons after the first levels: a ring by the shop and hangar buttons, which also
    move the lessons on, the handler with its six steps over the menus and the hand that points
    at the buy button of the cluster-bomb dialog."""
    objects = scene["objects"]
    for name, methods in (("ShopBtn", ("TrySetStep_1", "TrySetStep_4")),
                          ("HangarBtn", ("OnChooseHangar",))):
        btn = find(objects, "UI Root/Campaign/" + name)
        for c in btn["components"]:
            if c["type"] == "UIButton":
                c["onClick"] += [{"target": TUTORIAL, "method": m} for m in methods]
        btn["children"].append({"name": "TutorHighlight", "active": False, "components": [
            {"type": "UISprite", "spriteName": "TutorHighlight", "width": 250, "height": 110,
             "depth": 8}, fade_loop()]})
    shop_ring = "#UI Root/Campaign/ShopBtn/TutorHighlight"
    hangar_ring = "#UI Root/Campaign/HangarBtn/TutorHighlight"
    steps = [  # key, highlight, money
        ("TutorShopMoney", shop_ring, 50),
        ("TutorBuyClusterBomb", ref(objects, BOMB2_RING), 0),
        ("TutorBuyPlaneMoney", shop_ring, 100),
        ("TutorSelectPlane2", None, 0),  # the code lights the Plane2 slot
        ("TutorHangarMoney", hangar_ring, 70),
        ("TutorUpgradePlane", ref(objects, ARMOR_RING), 0),
    ]
    objects.append({
        "name": "Menu Tutorial", "layer": "UI",
        "components": [
            {"type": "UIPanel", "depth": 50},
            {"type": "MenuTutorialHandler", "_prefabLabel": "Prefabs/UI/TutorialHint",
             "_container": TUTORIAL + "/Hints",
             "_clusterBombView": ref(objects, "UI Root/Campaign/Shop/Items/Bomb2",
                                     ":ShopSlotView"),
             "_data": [{"LocalizeKey": k, "HighlightTarget": h, "Money": m}
                       for k, h, m in steps]},
        ],
        "children": [
            {"name": "Hints", "position": [-170, -304, 0]},
            # Over the dialogs: the hand points into the purchase dialog when it opens.
            {"name": "Hand", "active": False,
             "components": [
                 {"type": "UIPanel", "depth": 120},
                 {"type": "UISprite", "spriteName": "TutorHand", "width": 96, "height": 96,
                  "pivot": [0, 1]},
                 {"type": "TutorTumbTag"},
                 {"type": "TutorialHighlight",
                  "Controls": ["PurchaseAmountPanel/Buttons/Accept"], "FitControl": False,
                  "HideWithoutControl": True, "Offset": [40, -10]}]},
        ],
    })
    return scene


def with_music_player(scene):
    """The menu's music player (the first one of a run stays across scenes)."""
    scene["objects"].append({"name": "MusicPlayer", "tag": "MusicPlayer", "components": [
        {"type": "AudioSource", "volume": 0, "spatialBlend": 0, "loop": False},
        {"type": "CustomMusicPlayer", "FadeInDuration": 2}]})
    return scene


def fade_loop():
    return {"type": "TweenAlpha", "from": 1, "to": 0.45, "duration": 0.6, "style": "PingPong"}


OPTION_ROW_STEP = 45
KEY_ROWS = ["SpeedBoost", "FireGuns", "FireBomb", "Fuel", "Repairs", "DirectDropBombBase",
            "DirectDropBomb1", "DirectDropBomb2", "DirectDropBomb3", "DirectDropBombPremium"]
WARNING = [1, 0.42, 0.3, 1]


def arrow(name, sprite, pos):
    """A small round arrow button of a selector; the selector binds its click."""
    return {"name": name, "position": [pos[0], pos[1], 0], "components": [
        {"type": "UISprite", "spriteName": sprite, "width": 40, "height": 40, "depth": 4},
        {"type": "UICollider"},
        {"type": "UIButton", "normalSprite": sprite, "hoverSprite": sprite + "Hover",
         "pressedSprite": sprite + "Pressed", "disabledSprite": sprite + "Disabled"},
        {"type": "BtnSound", "Clip": CLICK},
    ]}


def option_row(name, key, y, value, selector):
    """A titled row: the title on the left, then the value between two arrows."""
    title = label("Title", key, 26, 250, 40, (-140, 0), depth=4)
    title["components"][0]["alignment"] = "Left"
    path = f"#Rows/{name}"
    selector = dict(selector, LeftBtn=f"{path}/Left:UIButton", RightBtn=f"{path}/Right:UIButton")
    return {"name": name, "position": [-300, y, 0], "components": [selector],
            "children": [title, arrow("Left", "ArrowLeft", (22, 0)), value,
                         arrow("Right", "ArrowRight", (278, 0))]}


def slider_row(name, key, y):
    path = f"#Rows/{name}/Bar"
    bar = {"name": "Bar", "position": [150, 0, 0], "components": [
        {"type": "UISprite", "spriteName": "SliderTrack", "width": 180, "height": 14, "depth": 4},
        {"type": "UICollider", "size": [190, 40]},
        {"type": "UISlider", "value": 0.5, "foregroundWidget": f"{path}/Fill:UISprite",
         "thumb": f"{path}/Fill/Thumb"},
    ], "children": [
        {"name": "Fill", "components": [
            {"type": "UISprite", "spriteName": "SliderFill", "width": 176, "height": 12,
             "depth": 5}],
         "children": [{"name": "Thumb", "components": [
             {"type": "UISprite", "spriteName": "SliderHandle", "width": 22, "height": 28,
              "depth": 6}]}]},
    ]}
    return option_row(name, key, y, bar, {"type": "SliderSelector", "Bar": f"{path}:UISlider",
                                          "Step": 0.1})


def choice_row(name, key, y):
    value = label("Value", "", 24, 206, 36, (150, 0), depth=4)
    return option_row(name, key, y, value, {"type": "LabelSelector",
                                            "Label": f"#Rows/{name}/Value:UILabel"})


def options_section():
    """The desktop options screen the main menu and the pause dialog both add."""
    ys = [250 - OPTION_ROW_STEP * i for i in range(11)]
    rows = [
        slider_row("Music", "Music", ys[0]),
        slider_row("Sound", "Sound", ys[1]),
        slider_row("Sensitivity", "Sensitivity", ys[2]),
        slider_row("CursorSize", "CursorSize", ys[3]),
        slider_row("CursorTint", "CursorTint", ys[4]),
        choice_row("Difficulty", "Difficulty", ys[5]),
        choice_row("Language", "Language", ys[6]),
        choice_row("InputMode", "InputMode", ys[7]),
        choice_row("Resolution", "Resolution", ys[8]),
    ]
    full_title = label("Title", "Fullscreen", 26, 250, 40, (-140, 0), depth=4)
    full_title["components"][0]["alignment"] = "Left"
    rows.append({"name": "Fullscreen", "position": [-300, ys[9], 0], "children": [
        full_title,
        {"name": "Switch", "position": [150, 0, 0], "components": [
            {"type": "UISprite", "spriteName": "SwitchOff", "width": 72, "height": 36,
             "depth": 4},
            {"type": "UICollider"},
            {"type": "UIToggle", "activeSprite": "#Rows/Fullscreen/Switch/On:UISprite"},
            {"type": "BtnSound", "Clip": CLICK}],
         "children": [{"name": "On", "components": [
             {"type": "UISprite", "spriteName": "SwitchOn", "width": 72, "height": 36,
              "depth": 5}]}]},
    ]})
    conflict = label("SharedKeyNote", "SharedKeyNote", 22, 520, 60, (-300, ys[10] - 6), depth=4,
                     color=WARNING)
    conflict["components"][0]["wrap"] = True
    conflict["active"] = False

    binds = []
    keys = [label("Header", "KeyMapping", 28, 460, 40, (300, ys[0]), depth=4, style="Bold")]
    for i, event in enumerate(KEY_ROWS):
        y = ys[0] - 42 * (i + 1)
        title = label("Title", event + "Key", 22, 300, 34, (-90, 0), depth=4)
        title["components"][0]["alignment"] = "Left"
        key_btn = button("Key", "", (178, 0), None, None, w=170, h=38, size=22,
                         sprite="ButtonSmall")
        key_btn["children"] = [label("Label", "", 22, 150, 30, depth=4)]
        keys.append({"name": event, "position": [300, y, 0], "children": [title, key_btn]})
        binds.append({"Btn": f"#Keys/{event}/Key:UIButton", "Ev": event})
    bomb = label("BombSelection", "MouseScroll", 20, 460, 44, (300, ys[0] - 42 * 11), depth=4)
    bomb["components"][0]["wrap"] = True
    # Read, not clicked: a button only so the mapper can name its text like the others'.
    bomb["components"].append({"type": "UIButton", "useStateColors": False})
    keys.append(bomb)

    bottom = [
        button("BackBtn", "Back", (-400, -298), None, None, w=260, h=60, size=28,
               selected=True),
        button("RemoveSaves", "RemoveSaves", (0, -298), None, None, w=300, h=60, size=26),
        button("ApplyBtn", "Apply", (400, -298), None, None, w=260, h=60, size=28,
               sprite="ButtonBuy"),
    ]
    section = {
        "type": "StandaloneOptionsSection", "IsVisible": False, "Tweens": ["#:TweenAlpha"],
        "BackBtn": "#BackBtn:UIButton", "_applyBtn": "#ApplyBtn:UIButton",
        "_removeSavesBtn": "#RemoveSaves:UIButton",
        "_musicVolumeSelector": "#Rows/Music:SliderSelector",
        "_soundVolumeSelector": "#Rows/Sound:SliderSelector",
        "_senseSelector": "#Rows/Sensitivity:SliderSelector",
        "_cursorScaleSelector": "#Rows/CursorSize:SliderSelector",
        "_cursorHueSelector": "#Rows/CursorTint:SliderSelector",
        "_difficultyLabelSelector": "#Rows/Difficulty:LabelSelector",
        "_langLabelSelector": "#Rows/Language:LabelSelector",
        "_inputModeSelector": "#Rows/InputMode:LabelSelector",
        "_resLabelSelector": "#Rows/Resolution:LabelSelector",
        "_fullscreenToggle": "#Rows/Fullscreen/Switch:UIToggle",
        "_mapperSettings": {"BombSelectionBtn": "#Keys/BombSelection:UIButton",
                            "Binds": binds, "ConflictNote": "#Rows/SharedKeyNote"},
    }
    return {
        "name": "StandaloneOptions", "layer": "UI",
        # No panel of its own: the section is drawn in the panel of the menu it is added to
        # (above that menu's shade in the pause dialog); the group carries its fade.
        "components": [{"type": "UICanvasGroup"}, fade(0.2), section],
        "children": [
            {"name": "Shade", "components": [
                {"type": "UISprite", "spriteName": "Shade", "width": 1710, "height": 962,
                 "depth": 0}, {"type": "UICollider"}]},
            {"name": "Background", "components": [
                {"type": "UISprite", "spriteName": "PanelLarge", "spriteType": "Sliced",
                 "borderLeft": 24, "borderRight": 24, "borderTop": 24, "borderBottom": 24,
                 "width": 1220, "height": 690, "depth": 1}]},
            label("Title", "Options", 40, 600, 56, (0, 305), depth=3, style="Bold"),
            {"name": "Rows", "children": rows + [conflict]},
            {"name": "Keys", "children": keys},
            *bottom,
        ],
    }


def on_ui_layer(obj):
    """Every object of an interface is on the UI layer (scenes do not pass layers down)."""
    obj["layer"] = "UI"
    for child in obj.get("children", []):
        on_ui_layer(child)
    return obj


def write(rel, data):
    for obj in data.get("objects", [data]):
        if obj.get("layer") == "UI":
            on_ui_layer(obj)
    path = os.path.join(ROOT, rel)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    write("scenes/Main.json", with_music_player(with_menu_tutorial(main_scene())))
    write("scenes/Start.json", start_scene())
    write("resources/Prefabs/UI/YesNoPanel.json", yes_no_panel())
    write("resources/Prefabs/UI/StandaloneOptions.json", options_section())
