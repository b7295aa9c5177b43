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


# --- hangar and shop ---------------------------------------------------------------------------

ORANGE = [0.996, 0.621, 0.141, 1]
SHOP = "#UI Root/Campaign/Shop"
HANGAR = "#UI Root/Campaign/Hangar"


def sprite(name, sprite_name, w, h, pos=(0, 0), depth=2, sliced=False, active=True, extra=None,
           children=None, scale=None, color=None):
    comp = {"type": "UISprite", "spriteName": sprite_name, "width": w, "height": h, "depth": depth}
    if sliced:
        comp.update({"spriteType": "Sliced", "borderLeft": 20, "borderRight": 20,
                     "borderTop": 20, "borderBottom": 20})
    if color:
        comp["color"] = color
    obj = {"name": name, "position": [pos[0], pos[1], 0], "components": [comp] + (extra or [])}
    if not active:
        obj["active"] = False
    if scale:
        obj["scale"] = scale
    if children:
        obj["children"] = children
    return obj


def text(name, value, size, w, h, pos=(0, 0), depth=5, color=CREAM, align=None, style=None,
         key=None, active=True, extra=None, children=None):
    """A label whose text code writes (or a localised one when key is given)."""
    obj = label(name, key or "", size, w, h, pos, depth=depth, color=color, style=style)
    lab = obj["components"][0]
    lab["text"] = key or value
    if align:
        lab["alignment"] = align
    obj["components"] += extra or []
    if not active:
        obj["active"] = False
    if children:
        obj["children"] = children
    return obj


def coin(pos, size=26):
    return sprite("Coin", "Money", size, size, pos, depth=6)


def price_label(name, pos, size=22, w=80, active=True):
    """The price: a number with a coin before it."""
    return text(name, "0", size, w, size + 8, pos, align="Left", active=active,
                children=[coin((-w / 2 - size / 2 - 4, 0), size + 2)])


def page_arrow(name, pos, target, method, direction):
    """A big arrow that turns a page or steps a strip (the pad uses the bumpers instead)."""
    return button(name, "", pos, target, method, w=64, h=64, sprite="Arrow" + direction,
                  navigable=False)


def slot_property_view():
    path = f"{SHOP}/Planes/SlotSample/Properties/Property"
    return {"name": "Property", "components": [
        {"type": "SlotPropertyView", "ValueLabel": f"{path}/Value:UILabel",
         "PropertyLabel": f"{path}/Name:UILabel"}],
        "children": [
            text("Name", "", 15, 130, 20, (-24, 0), align="Left", key="ArmorLabel"),
            text("Value", "0", 15, 50, 20, (68, 0), align="Right", color=ORANGE, style="Bold"),
        ]}


def slot_face(w, h):
    """A shop slot is a button: its panel tints when the pointer or the pad is on it."""
    return [
        {"type": "UISprite", "spriteName": "PanelSlot", "spriteType": "Sliced", "borderLeft": 20,
         "borderRight": 20, "borderTop": 20, "borderBottom": 20, "width": w, "height": h,
         "depth": 2},
        {"type": "UICollider"},
        {"type": "UIButton", "normalSprite": "PanelSlot"},
        {"type": "UIKeyNavigation"},
    ]


def plane_slot_sample():
    path = f"{SHOP}/Planes/SlotSample"
    return {
        "name": "SlotSample", "active": False,
        "components": [
            *slot_face(200, 216),
            {"type": "BtnSound", "Clip": CLICK},
            {"type": "PlaneShopSlotView", "Price": 0, "MinLevel": 0,
             "PriceLabel": f"{path}/Price:UILabel", "LevelLabel": f"{path}/Level:UILabel",
             "Icon": f"{path}/Icon:UISprite", "TutorHighlight": f"{path}/TutorHighlight",
             "PropertySample": f"{path}/Properties/Property",
             "ProperyGrid": f"{path}/Properties:UIGrid"},
        ],
        "children": [
            sprite("Icon", "Plane2", 160, 84, (0, 54), depth=4),
            {"name": "Properties", "position": [0, 2, 0],
             "components": [{"type": "UIGrid", "arrangement": "Vertical", "cellWidth": 180,
                             "cellHeight": 21}],
             "children": [slot_property_view()]},
            price_label("Price", (-34, -88)),
            text("Level", "", 17, 90, 24, (48, -88), color=NOT_AVAILABLE_C),
            sprite("TutorHighlight", "SlotHighlight", 212, 228, depth=8, active=False),
        ],
    }


NOT_AVAILABLE_C = [0.852, 0.902, 0.832, 1]


def planes_section():
    path = f"{SHOP}/Planes"
    return {
        "name": "Planes", "position": [0, 130, 0],
        "components": [
            {"type": "PlanesSection", "ScrollView": f"{path}/Scroll:UIScrollView",
             "ParentGrid": f"{path}/Scroll/Grid:UIGrid", "SectionType": "Planes",
             "MinElementIdx": 1, "ShiftScale": 1, "SlotSample": f"{path}/SlotSample"},
        ],
        "children": [
            sprite("Frame", "PanelLarge", 1220, 266, depth=1, sliced=True),
            text("Title", "", 22, 400, 28, (0, 116), key="Planes", style="Bold"),
            page_arrow("LeftArrow", (-578, -10), path, "OnLeftArrowClick", "Left"),
            page_arrow("RightArrow", (578, -10), path, "OnRightArrowClick", "Right"),
            {"name": "Scroll", "position": [0, -10, 0],
             "components": [
                 {"type": "UIPanel", "depth": 12, "clipping": True,
                  "clipRegion": [-532, -120, 1064, 240]},
                 {"type": "UIScrollView", "movement": "Horizontal"}],
             "children": [
                 {"name": "Grid", "position": [-432, 0, 0],
                  "components": [{"type": "UIGrid", "cellWidth": 216, "cellHeight": 216}]},
             ]},
            plane_slot_sample(),
        ],
    }


ITEMS = (  # slot name, item key, consumable type, bomb kind (None for fuel and repairs), level
    ("Fuel", "FuelItem", "Fuel", "ItemFuel", None, 0),
    ("Repairs", "RepairItem", "Rapairs", "ItemRepairs", None, 0),
    ("Bomb1", "Bomb1Item", "Bomb1", "ItemBomb1", "Bomb1", 0),
    ("Bomb2", "Bomb2Item", "Bomb2", "ItemBomb2", "Bomb2", 2),
    ("Bomb3", "Bomb3Item", "Bomb3", "ItemBomb3", "Bomb3", 6),
    ("BombPremium", "BombPremiumItem", "Bomb4", "ItemBombPremium", "BombPremium", 12),
)


def item_slot(name, key, ctype, icon, level, x):
    path = f"{SHOP}/Items/{name}"
    return {
        "name": name, "position": [x, -10, 0],
        "components": [
            *slot_face(176, 186),
            {"type": "BtnSound", "Clip": CLICK},
            {"type": "ConsumableSlotView", "Type": ctype, "MinLevel": level,
             "PriceLabel": f"{path}/Price:UILabel", "LevelLabel": f"{path}/Level:UILabel",
             "Icon": f"{path}/Icon:UISprite", "NameLabel": f"{path}/Name:UILocalize"},
        ],
        "children": [
            text("Name", "", 18, 160, 40, (0, 64), key=key, style="Bold"),
            sprite("Icon", icon, 64, 64, (0, 10), depth=4),
            text("Count", "0", 18, 80, 24, (0, -34), color=ORANGE,
                 extra=[{"type": "LabelCounterEffect", "Mask": "×{0}"}]),
            price_label("Price", (-26, -66), size=20, w=60),
            text("Level", "", 16, 80, 22, (46, -66), color=NOT_AVAILABLE_C),
            sprite("TutorHighlight", "SlotHighlight", 186, 196, depth=8, active=False),
        ],
    }


def items_section():
    path = f"{SHOP}/Items"
    slots = [item_slot(n, k, c, i, lvl, -475 + 190 * idx)
             for idx, (n, k, c, i, _, lvl) in enumerate(ITEMS)]
    counts = {n: f"{path}/{n}/Count:LabelCounterEffect" for n, *_ in ITEMS}
    return {
        "name": "Items", "position": [0, -131, 0],
        "components": [
            {"type": "ItemsSection", "Fuel": f"{path}/Fuel:ConsumableSlotView",
             "Repairs": f"{path}/Repairs:ConsumableSlotView",
             "_bombs": [{"Type": b, "View": f"{path}/{n}:ConsumableSlotView"}
                        for n, _, _, _, b, _ in ITEMS if b]},
            {"type": "StatsView", "FuelLabel": counts["Fuel"], "RepairsLabel": counts["Repairs"],
             "BombsLabels": [counts["Bomb1"], counts["Bomb2"], counts["Bomb3"],
                             counts["BombPremium"]]},
        ],
        "children": [
            sprite("Frame", "PanelLarge", 1220, 240, depth=1, sliced=True),
            text("Title", "", 22, 400, 28, (0, 100), key="Items", style="Bold"),
            *slots,
        ],
    }


def shop():
    return {
        "name": "Shop", "active": False,
        "components": [
            {"type": "UIPanel", "depth": 11},
            fade(0.2),
            {"type": "ShopView", "_planesView": f"{SHOP}/Planes:PlanesSection",
             "_itemsSection": f"{SHOP}/Items:ItemsSection",
             "_navigatorSettings": {"PlanesContainer": f"{SHOP}/Planes/Scroll/Grid"}},
        ],
        "children": [planes_section(), items_section()],
    }


def property_view():
    """The hangar's first property view (armour); the other seven are copies of it."""
    path = f"{HANGAR}/Properties/ArmorView"
    upgrade = button("Button", "", (104, 0), path, "OnBtnClik", w=84, h=70, sprite="ButtonSquare")
    upgrade["children"] = [
        text("Plus", "+", 30, 40, 34, (0, 13), style="Bold"),
        price_label("Price", (10, -17), size=18, w=44),
    ]
    return {
        "name": "ArmorView",
        "components": [{"type": "PlanePropertyView", "PlaneProp": "Armor", "LerpDuration": 0.25,
                        "Button": f"{path}/Button:UIButton", "Bar": f"{path}/Bar:UIProgressBar",
                        "Level": f"{path}/Value:UILabel",
                        "Description": f"{path}/Name:UILabel",
                        "Price": f"{path}/Button/Price:UILabel"}],
        "children": [
            sprite("Frame", "PanelRow", 312, 84, depth=1, sliced=True),
            text("Name", "", 20, 200, 26, (-44, 20), align="Left", key="ArmorLabel",
                 color=ORANGE),
            {"name": "Bar", "position": [-80, -16, 0],
             "components": [
                 {"type": "UISprite", "spriteName": "BarBackground", "width": 128, "height": 16,
                  "depth": 2},
                 {"type": "UIProgressBar", "value": 0,
                  "foregroundWidget": f"{path}/Bar/Fill:UISprite"}],
             "children": [sprite("Fill", "BarWhite", 128, 16, depth=3, color=ORANGE)]},
            text("Value", "0", 20, 66, 26, (22, -16), align="Right", style="Bold"),
            upgrade,
            # The menu tutorial's ring round the upgrade button.
            sprite("TutorHighlight", "TutorHighlight", 104, 104, (104, 0), depth=8,
                   active=False),
        ],
    }


def plane_card():
    return {"name": "PlaneCard", "active": False,
            "components": [
                {"type": "UISprite", "spriteName": "PanelCard", "spriteType": "Sliced",
                 "borderLeft": 20, "borderRight": 20, "borderTop": 20, "borderBottom": 20,
                 "width": 420, "height": 250, "depth": 2}],
            "children": [
                {"name": "Picture", "scale": [2, 2, 1],
                 "components": [{"type": "UITexture", "width": 176, "height": 112,
                                 "depth": 4}]}]}


def skin_button(i):
    btn = button(f"Skin{i}", "", (-80 + 80 * i, 0), None, None, w=60, h=60, sprite="SkinFrame")
    btn["components"][2].update({"hoverSprite": "SkinSelected", "pressedSprite": "SkinSelected",
                                 "disabledSprite": ""})
    btn["components"].append({"type": "SkinBtn", "SkinIdx": i,
                              "ChosenMarker": f"{HANGAR}/Skins/Skin{i}/Chosen"})
    # The chosen skin's frame: the selected look, kept while the pointer is elsewhere.
    btn["children"] = [sprite("Swatch", "SkinSwatch", 46, 46, depth=4),
                       sprite("Chosen", "SkinSelected", 60, 60, depth=3, active=False)]
    return btn


def hangar():
    planes = [f"Planes/Plane{n}" for n in range(1, 12)]
    return {
        "name": "Hangar", "active": False,
        "components": [
            {"type": "MenuBase"},
            {"type": "PlaneSelectorView", "ScrollView": f"{HANGAR}/Strip:UIScrollView",
             "PlaneSample": f"{HANGAR}/PlaneCard", "PlanesGrid": f"{HANGAR}/Strip/Cards:UIGrid",
             "PropertyViewSample": f"{HANGAR}/Properties/ArmorView:PlanePropertyView",
             "PropertiesGrid": f"{HANGAR}/Properties:UIGrid",
             "RightContainer": f"{HANGAR}/RightColumn", "IngamePrefabs": planes},
        ],
        "children": [
            sprite("StripFrame", "PanelLarge", 560, 300, (-330, 100), depth=1, sliced=True),
            {"name": "Strip", "position": [-330, 100, 0],
             "components": [
                 {"type": "UIPanel", "depth": 12, "clipping": True,
                  "clipRegion": [-215, -130, 430, 260]},
                 {"type": "UIScrollView", "movement": "Horizontal"}],
             "children": [
                 {"name": "Cards",
                  "components": [{"type": "UIGrid", "cellWidth": 440, "cellHeight": 250},
                                 {"type": "UICenterOnChild", "springStrength": 10}]},
             ]},
            plane_card(),
            page_arrow("LeftArrow", (-570, 100), HANGAR, "OnLeftArrowClick", "Left"),
            page_arrow("RightArrow", (-90, 100), HANGAR, "OnRightArrowClick", "Right"),
            sprite("SkinsFrame", "PanelRow", 300, 84, (-330, -110), depth=1, sliced=True),
            {"name": "Skins", "position": [-330, -110, 0],
             "components": [{"type": "SkinSelectorView"}],
             "children": [skin_button(i) for i in range(3)]},
            {"name": "Properties", "position": [110, 190, 0],
             "components": [{"type": "UIGrid", "cellWidth": 330, "cellHeight": 96,
                             "maxPerLine": 2}],
             "children": [property_view()]},
            {"name": "RightColumn", "position": [440, 0, 0]},
        ],
    }


def wallet():
    """The player's money and level over the campaign's screens."""
    path = "#UI Root/Campaign/Wallet"
    return {"name": "Wallet", "position": [470, 300, 0],
            "components": [{"type": "StatsView", "MoneyLabel": f"{path}/Money:LabelCounterEffect",
                            "XPLevel": f"{path}/Level/Value:UILabel"}],
            "children": [
                sprite("Frame", "PanelRow", 250, 60, depth=3, sliced=True),
                sprite("MoneyIcon", "Money", 34, 34, (-100, 0), depth=5),
                text("Money", "0", 26, 110, 34, (-22, 0), align="Left", style="Bold",
                     extra=[{"type": "LabelCounterEffect"}]),
                {"name": "Level", "position": [80, 0, 0], "children": [
                    sprite("Icon", "Level", 34, 34, (-22, 0), depth=5),
                    text("Value", "1", 24, 40, 34, (16, 0), style="Bold")]},
            ]}


def shade():
    """Dims the screen behind a dialog and takes the pointer there."""
    return {"name": "Shade", "components": [
        {"type": "UISprite", "spriteName": "Shade", "width": 1710, "height": 962, "depth": 0},
        {"type": "UICollider"}]}


def dialog_buttons(y, buy, back, back_sound=False):
    """A dialog's buy and back buttons side by side. Navigation is off while a dialog is
    open, so the pointer and the pad's shortcuts (A, B) click them; each is (name, key,
    handler). The dialog plays the buy sound itself, and the back sound unless back_sound."""
    made = [button(name, key, (0, 0), "#", method, w=250, h=72, sprite=face, navigable=False,
                   sound=sound, extra=[{"type": "ClickOnKey", "_shortcut": shortcut}])
            for (name, key, method), face, shortcut, sound in (
                (buy, "ButtonBuy", "Confirm", False), (back, "Button", "Cancel", back_sound))]
    return {"name": "Buttons", "position": [0, y, 0],
            "components": [{"type": "UIGrid", "cellWidth": 280, "cellHeight": 80,
                            "pivot": [0.5, 0.5]}],
            "children": made}


def payment_panel():
    return {
        "name": "PaymentConfirmationPanel", "layer": "UI",
        "components": [
            {"type": "UIPanel", "depth": 30},
            {"type": "PaymentConfirmationPanelView", "PriceLabel": "#Price:UILabel"},
        ],
        "children": [
            shade(),
            sprite("Background", "PanelMedium", 640, 340, depth=1, sliced=True),
            text("Title", "", 36, 560, 60, (0, 90), key="BuyPlaneQuestion"),
            price_label("Price", (10, 20), size=40, w=160),
            dialog_buttons(-100, ("Yes", "Buy", "OnYesClick"), ("No", "NoLabel", "OnNoClick")),
        ],
    }


def amount_panel():
    return {
        "name": "PurchaseAmountPanel", "layer": "UI",
        "components": [
            {"type": "UIPanel", "depth": 30},
            {"type": "PurchaseAmountConfirmationView", "SliderTweener": "#Slider:TweenProgressBar",
             "ItemsCount": "#Count:UILabel", "PriceLabel": "#Price:UILabel",
             "IconSprite": "#Icon:UISprite", "ItemName": "#Name:UILocalize"},
        ],
        "children": [
            shade(),
            sprite("Background", "PanelMedium", 640, 400, depth=1, sliced=True),
            text("Name", "", 34, 560, 44, (0, 150), key="FuelItem", style="Bold"),
            sprite("Icon", "ItemFuel", 110, 110, (-150, 70), depth=3),
            text("Count", "1", 56, 160, 70, (40, 96), style="Bold"),
            price_label("Price", (60, 36), size=34, w=160),
            button("Minus", "", (-230, -50), "#", "OnMinusClick", w=64, h=64, sprite="Minus",
                   navigable=False),
            {"name": "Slider", "position": [0, -50, 0],
             "components": [
                 {"type": "UISprite", "spriteName": "SliderTrack", "width": 320, "height": 16,
                  "depth": 2},
                 {"type": "UICollider", "size": [340, 48]},
                 {"type": "UISlider", "value": 0, "foregroundWidget": "#Slider/Fill:UISprite",
                  "thumb": "#Slider/Thumb"},
                 {"type": "TweenProgressBar", "LerpDuration": 0.15, "UseScaledTime": False,
                  "Bar": "#Slider:UISlider"}],
             "children": [sprite("Fill", "SliderFill", 320, 16, depth=3),
                          sprite("Thumb", "SliderHandle", 32, 40, depth=4)]},
            button("Plus", "", (230, -50), "#", "OnPlusClick", w=64, h=64, sprite="Plus",
                   navigable=False),
            dialog_buttons(-140, ("Accept", "Buy", "OnAccept"), ("Cancel", "Back", "Close"),
                           back_sound=True),
        ],
    }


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
                 {"View": f"{campaign_path}/Shop:ShopView", "Mode": "Shop"},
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
            shop(),
            hangar(),
            wallet(),
        ],
    }


def toast():
    """The note after a level over the middle of the menus: a new player level with its money, or
    the end of the campaign. It fades in and goes after a few seconds; the money is paid half a
    second after the menu starts, long before it goes."""
    path = "#UI Root/Toast"
    # Two lines of 24 fit without shrinking: the campaign's end message is that long (the
    # money icon beside it is hidden then).
    message = text("Label", "", 24, 480, 64, (10, 0), depth=3, style="Bold")
    message["components"][0]["wrap"] = True
    return {"name": "Toast", "position": [0, 48, 0],
            "components": [
                {"type": "UIPanel", "depth": 40},
                fade(0.4),
                {"type": "ToastView", "Label": f"{path}/Label:UILabel", "MoneyDelay": 0.5,
                 "MoneyIcon": f"{path}/MoneyIcon"},
                {"type": "DestroyTimer", "Delay": 6},
            ],
            "children": [
                sprite("Back", "Tooltip", 520, 86, depth=1),
                sprite("MoneyIcon", "Money", 40, 40, (-210, 0), depth=3),
                message,
            ]}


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
             toast(),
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
                                     ":ConsumableSlotView"),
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
    """A small round arrow button of a selector; the selector binds its click. The keys and
    the pad reach it too, so every row can be changed without a mouse."""
    return {"name": name, "position": [pos[0], pos[1], 0], "components": [
        {"type": "UISprite", "spriteName": sprite, "width": 40, "height": 40, "depth": 4},
        {"type": "UICollider"},
        {"type": "UIButton", "normalSprite": sprite, "hoverSprite": sprite + "Hover",
         "pressedSprite": sprite + "Pressed", "disabledSprite": sprite + "Disabled"},
        {"type": "BtnSound", "Clip": CLICK},
        {"type": "UIKeyNavigation"},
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
            {"type": "BtnSound", "Clip": CLICK}, {"type": "UIKeyNavigation"}],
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

    # Left and right run along a row and on to the key beside it (and back): the nearest
    # stop would often be another row's arrow or the Apply button.
    def nav(obj, **targets):
        for comp in obj["components"]:
            if comp["type"] == "UIKeyNavigation":
                comp.update(targets)
    names = [r["name"] for r in rows]
    for row, event in zip(rows, KEY_ROWS):
        path = f"#Rows/{row['name']}"
        key = f"#Keys/{event}/Key"
        parts = {c["name"]: c for c in row["children"]}
        if "Left" in parts:
            nav(parts["Left"], onRight=f"{path}/Right")
            nav(parts["Right"], onLeft=f"{path}/Left", onRight=key)
            back = f"{path}/Right"
        else:
            nav(parts["Switch"], onRight=key)
            back = f"{path}/Switch"
        key_row = keys[1 + KEY_ROWS.index(event)]
        nav(key_row["children"][1], onLeft=back)
    assert len(names) == len(KEY_ROWS)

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
    write("resources/Prefabs/UI/PaymentConfirmationPanel.json", payment_panel())
    write("resources/Prefabs/UI/PurchaseAmountPanel.json", amount_panel())
