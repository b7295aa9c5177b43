"""Colours of the enemy in each era. Every enemy carries the red mark, so it reads as an enemy
against any scenery; the player's planes carry the blue, white and orange roundel."""

ENEMY_RED = "#c8372d"
ENEMY_RED_DARK = "#8e231c"

ERA = {
    "E1": {  # first war, autumn fields
        "cloth": "#7f846f", "cloth_shade": "#5f6452", "cloth_light": "#9a9f88",
        "helmet": "#5d6353", "helmet_light": "#7d8470",
        "boots": "#3b3129", "leather": "#6a4a2e", "pack": "#8a7a58",
        "steel": "#6d7462", "steel_shade": "#4f5546", "steel_light": "#8b937e",
        "tracks": "#3f3c37", "canvas": "#9c9274", "wood": "#7a5a3a",
        "balloon": "#c9bf9a", "balloon_shade": "#a59a76",
        "plane": "#8f9478", "plane_shade": "#6a6f58", "plane_light": "#aeb396",
    },
    "E2": {  # desert
        "cloth": "#c6a66b", "cloth_shade": "#9d8250", "cloth_light": "#dcc18a",
        "helmet": "#dac692", "helmet_light": "#efdeb0",
        "boots": "#5a4230", "leather": "#7d5a36", "pack": "#a88c5a",
        "steel": "#a99a66", "steel_shade": "#7d7149", "steel_light": "#c8ba88",
        "tracks": "#4a4238", "canvas": "#d8c49a", "wood": "#8a6440",
        "balloon": "#d9d3c2", "balloon_shade": "#b3ab96",
        "plane": "#cdb07a", "plane_shade": "#a48654", "plane_light": "#e4cc9c",
    },
    "E3": {  # winter
        "cloth": "#d2d9df", "cloth_shade": "#97a3af", "cloth_light": "#eef1f4",
        "helmet": "#e9edf0", "helmet_light": "#ffffff",
        "boots": "#3e3a38", "leather": "#5f4b3a", "pack": "#9aa2aa",
        "steel": "#a9b2b9", "steel_shade": "#78848e", "steel_light": "#d3dade",
        "tracks": "#45464a", "canvas": "#c9d0d6", "wood": "#6a5443",
        "balloon": "#b9c2cb", "balloon_shade": "#919ba6",
        "plane": "#cfd6dc", "plane_shade": "#98a3ad", "plane_light": "#eef1f4",
    },
    "E4": {  # tropics
        "cloth": "#6a7d4a", "cloth_shade": "#4e5f36", "cloth_light": "#84985f",
        "helmet": "#5f7040", "helmet_light": "#7a8c56",
        "boots": "#3b3026", "leather": "#6e5032", "pack": "#7d7350",
        "steel": "#5f7049", "steel_shade": "#445236", "steel_light": "#7b8c61",
        "tracks": "#3d3a33", "canvas": "#8a8a62", "wood": "#7a5a3a",
        "balloon": "#a9a98c", "balloon_shade": "#86866a",
        "plane": "#7f8f62", "plane_shade": "#5e6c46", "plane_light": "#9fae80",
    },
}

SKIN_TONE = "#e3b389"
SKIN_TONE_SHADE = "#c48f66"
