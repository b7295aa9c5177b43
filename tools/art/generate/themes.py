"""Colours of the four level themes, one per era, named after `LevelMode`.

Each era has its own light and weather, carried by the sky, the sun, the clouds and a haze
over the far hills ("mood"): the first levels a clear summer noon, era 1 a golden autumn
afternoon, era 2 a desert evening, era 3 an overcast winter day, era 4 a humid tropical haze.
The near hills and the ground keep their daylight colours, so the units read against them
the same in every era.
"""

THEMES = {
    # The first levels: green summer fields and crops.
    "Plants": {
        "sky": ["#4a8fd3", "#8cc2ea", "#e8f2ee"],
        "sun": "#fff6cf",
        "cloud": "#fdfdfb", "cloud_shade": "#d9e2e8", "cloud_rim": "#aebcc8",
        "far": "#8db39e", "far_light": "#a6c7b2", "far_rim": "#789e8a",
        "near": "#5f9a3c", "near_light": "#7ab24b", "near_rim": "#477a2d",
        "grass": "#6dae3b", "grass_light": "#95ca50", "grass_dark": "#4d8a2b",
        "soil": "#6e4c2f", "soil_dark": "#503621", "soil_light": "#876240",
        "stone": "#9d978a", "stone_dark": "#787266",
        "foliage": ["#4f8f35", "#67a63e", "#3d7a2c", "#86b84a"],
        "trunk": "#5b3c26",
        "crops": ["#d9b64a", "#b9c455", "#8fb54a", "#e3c965"],
        "flowers": ["#f4d23c", "#f7f3e8", "#e5584a", "#b77ad6"],
    },
    "Autumn": {
        "sky": ["#5f98cc", "#93bedf", "#e9e2c6"],
        "sky_stops": [(0, "#5a86b8"), (0.45, "#9fb8c8"), (0.8, "#e8d2a2"), (1, "#f2c57e")],
        "sun": "#ffe09a", "sun_glow": 0.85, "sun_halo": 0.4,
        "cloud": "#fff4de", "cloud_shade": "#dcc7b0", "cloud_rim": "#b9a48e",
        "haze": ("#f0d49c", 0.5),
        "far": "#93a8a4", "far_light": "#a9bcb5", "far_rim": "#7f948f",
        "near": "#6f8b3f", "near_light": "#86a24c", "near_rim": "#55702e",
        "grass": "#7d9a38", "grass_light": "#a2b94c", "grass_dark": "#5f7a2a",
        "soil": "#7a5535", "soil_dark": "#5c3e25", "soil_light": "#946a45",
        "stone": "#a39a8b", "stone_dark": "#7d7568",
        "foliage": ["#c8742a", "#dba440", "#9a4d24", "#6f8d34"],
        "trunk": "#5b3c26",
    },
    "Desert": {
        "sky": ["#6fb2d9", "#a9d3e6", "#f6ead0"],
        "sky_stops": [(0, "#34507e"), (0.35, "#8a78a0"), (0.65, "#e99a6a"), (0.88, "#f7c27a"),
                      (1, "#fbe0a4")],
        "sun": "#ffb15e", "sun_glow": 0.9, "sun_halo": 0.5, "sun_core": "#ffe2a8",
        "cloud": "#ffc7a2", "cloud_shade": "#b77f8e", "cloud_rim": "#8a5f70",
        "haze": ("#c98c86", 0.45),
        "far": "#b88a86", "far_light": "#cf9f8e", "far_rim": "#9a6c6e",
        "near": "#dcaa68", "near_light": "#ebc184", "near_rim": "#bd8b4e",
        "grass": "#e2bd7c", "grass_light": "#f0d49e", "grass_dark": "#c39a5a",
        "soil": "#c98f55", "soil_dark": "#a8703f", "soil_light": "#dca66d",
        "stone": "#b26f4a", "stone_dark": "#8d5237",
        "foliage": ["#7f9a4a", "#98a85a", "#6a7f3c", "#b0a35a"],
        "trunk": "#8a6440",
    },
    "Winter": {
        "sky": ["#7c97b6", "#a9bdd1", "#e8eef3"],
        "sky_stops": [(0, "#6f7884"), (0.5, "#979fa9"), (1, "#cdd2d7")],
        "sun": "#eef0ee", "sun_glow": 0.35, "sun_halo": 0.15, "sun_core": "#f4f5f2",
        "sun_opacity": 0.55,
        "cloud": "#d9dee4", "cloud_shade": "#a8b0ba", "cloud_rim": "#7d8693",
        "haze": ("#dfe4e9", 0.55),
        "far": "#a2b1c6", "far_light": "#eef3f8", "far_rim": "#8394ab",
        "near": "#e6edf3", "near_light": "#f8fbfd", "near_rim": "#a9b9c9",
        "grass": "#f1f5f9", "grass_light": "#ffffff", "grass_dark": "#c6d3e0",
        "soil": "#6c7585", "soil_dark": "#515a69", "soil_light": "#818a99",
        "stone": "#8c96a4", "stone_dark": "#6a7382",
        "foliage": ["#2f4d47", "#3a5c52", "#263f3a", "#486a5e"],
        "trunk": "#4d3a2e",
    },
    "Tropics": {
        "sky": ["#2f8fd0", "#74bde3", "#ffdca6"],
        "sky_stops": [(0, "#5aa0c4"), (0.4, "#a8cfd8"), (0.75, "#e6e8d8"), (1, "#f4ead2")],
        "sun": "#fff4d0", "sun_glow": 0.7, "sun_halo": 0.55, "sun_core": "#fffaf0",
        "cloud": "#fffaf2", "cloud_shade": "#e6dccd", "cloud_rim": "#c8b9a6",
        "haze": ("#eef0e2", 0.7),
        "far": "#3c9a9a", "far_light": "#5cb5ac", "far_rim": "#2d7f82",
        "near": "#2f6f3c", "near_light": "#3f8a48", "near_rim": "#22552d",
        "grass": "#2e7032", "grass_light": "#44893f", "grass_dark": "#1f5526",
        "soil": "#9a5431", "soil_dark": "#7a3e22", "soil_light": "#b46a40",
        "stone": "#8f8478", "stone_dark": "#6d6359",
        "foliage": ["#2f7a3a", "#3f9a44", "#23612e", "#5aa84a"],
        "trunk": "#7a5a3a",
    },
}

ERAS = {1: "Autumn", 2: "Desert", 3: "Winter", 4: "Tropics"}
