"""Colours of the enemy in each era. Every enemy carries the red mark, so it reads as an enemy
against any scenery; the player's planes carry the blue, white and orange roundel."""

ENEMY_RED = "#c8372d"
ENEMY_RED_DARK = "#8e231c"

# The enemy's air force flies one livery in every era: charcoal with a red nose and tail band
# and the red diamond. No player skin uses a charcoal body or this red, so a plane's paint alone
# says whose it is, whichever way it faces.
ENEMY_LIVERY = {"plane": "#3b3e45", "plane_shade": "#2a2c31", "plane_light": "#5c616b"}

ERA = {
    "E1": {  # first war, autumn fields
        "cloth": "#6c715e", "cloth_shade": "#505545", "cloth_light": "#8a8f78",
        "helmet": "#5d6353", "helmet_light": "#7d8470",
        "boots": "#3b3129", "leather": "#6a4a2e", "pack": "#8a7a58",
        "steel": "#5e6554", "steel_shade": "#42483a", "steel_light": "#7c846f",
        "tracks": "#3f3c37", "canvas": "#9c9274", "wood": "#7a5a3a",
        "balloon": "#c9bf9a", "balloon_shade": "#a59a76",
    },
    "E2": {  # desert: dark khaki and olive-tan steel, darker than the sand they stand on
        "cloth": "#98794a", "cloth_shade": "#745b35", "cloth_light": "#b4955f",
        "helmet": "#a48c5c", "helmet_light": "#c2a974",
        "boots": "#4a3628", "leather": "#6d4c2e", "pack": "#85693f",
        "steel": "#938453", "steel_shade": "#6c613c", "steel_light": "#b3a473",
        "tracks": "#4a4238", "canvas": "#b39d72", "wood": "#8a6440",
        "balloon": "#d9d3c2", "balloon_shade": "#b3ab96",
    },
    "E3": {  # winter: blue-grey smocks and pale steel, apart from the snow
        "cloth": "#8f9cab", "cloth_shade": "#6c7888", "cloth_light": "#b3bfcb",
        "helmet": "#a7b2bd", "helmet_light": "#cfd8e0",
        "boots": "#3e3a38", "leather": "#5f4b3a", "pack": "#9aa2aa",
        "steel": "#a9b2b9", "steel_shade": "#78848e", "steel_light": "#d3dade",
        "tracks": "#45464a", "canvas": "#c9d0d6", "wood": "#6a5443",
        "balloon": "#b9c2cb", "balloon_shade": "#919ba6",
    },
    "E4": {  # tropics: light khaki drill and sand-painted steel, pale against the dark jungle
        "cloth": "#cbbd8c", "cloth_shade": "#a89a6c", "cloth_light": "#e0d4a8",
        "helmet": "#bfb184", "helmet_light": "#d8cca0",
        "boots": "#3b3026", "leather": "#6e5032", "pack": "#b3a47a",
        "steel": "#c4ba92", "steel_shade": "#9a9070", "steel_light": "#ddd4b0",
        "tracks": "#3d3a33", "canvas": "#d6cca4", "wood": "#7a5a3a",
        "balloon": "#a9a98c", "balloon_shade": "#86866a",
    },
}
for _colours in ERA.values():
    _colours.update(ENEMY_LIVERY)

SKIN_TONE = "#e3b389"
SKIN_TONE_SHADE = "#c48f66"
