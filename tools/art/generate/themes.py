"""Colours of the four level themes, one per era, named after `LevelMode`."""

THEMES = {
    "Autumn": {
        "sky": ["#5f98cc", "#93bedf", "#e9e2c6"],
        "sun": "#fff3c4",
        "cloud": "#fbfbf7", "cloud_shade": "#d7dde3", "cloud_rim": "#aeb9c4",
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
        "sun": "#fff8dc",
        "cloud": "#fdfbf6", "cloud_shade": "#e8ddd0", "cloud_rim": "#c9b9a6",
        "far": "#d6ae86", "far_light": "#e5c39f", "far_rim": "#bf9570",
        "near": "#dcaa68", "near_light": "#ebc184", "near_rim": "#bd8b4e",
        "grass": "#e2bd7c", "grass_light": "#f0d49e", "grass_dark": "#c39a5a",
        "soil": "#c98f55", "soil_dark": "#a8703f", "soil_light": "#dca66d",
        "stone": "#b26f4a", "stone_dark": "#8d5237",
        "foliage": ["#7f9a4a", "#98a85a", "#6a7f3c", "#b0a35a"],
        "trunk": "#8a6440",
    },
    "Winter": {
        "sky": ["#7c97b6", "#a9bdd1", "#e8eef3"],
        "sun": "#fbfcf4",
        "cloud": "#f4f6f9", "cloud_shade": "#ccd5df", "cloud_rim": "#9eabba",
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
        "sun": "#fff2c0",
        "cloud": "#fffaf2", "cloud_shade": "#f0d9c6", "cloud_rim": "#d4b39c",
        "far": "#3c9a9a", "far_light": "#5cb5ac", "far_rim": "#2d7f82",
        "near": "#2f6f3c", "near_light": "#3f8a48", "near_rim": "#22552d",
        "grass": "#4b9a3e", "grass_light": "#6cb54e", "grass_dark": "#347a2e",
        "soil": "#9a5431", "soil_dark": "#7a3e22", "soil_light": "#b46a40",
        "stone": "#8f8478", "stone_dark": "#6d6359",
        "foliage": ["#2f7a3a", "#3f9a44", "#23612e", "#5aa84a"],
        "trunk": "#7a5a3a",
    },
}

ERAS = {1: "Autumn", 2: "Desert", 3: "Winter", 4: "Tropics"}
