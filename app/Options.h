#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Window.h"

namespace skivra_app {

// The executable's developer and test flags. The game itself has no options.
struct Options {
    bool Headless = false;
    bool Autopilot = false;
    // The touch build's on-screen controls in place of the keyboard, mouse or gamepad.
    bool Touch = false;
    bool AudioMeter = false;  // the report measures the loudness of every second
    // Frames of exactly 1/60 s in a window too, so a scripted windowed run repeats.
    bool FixedFrames = false;
    bool Help = false;
    // --autopilot-campaign N: the autopilot's player plays the campaign from the menu through
    // Level N, shopping between levels (implies --autopilot; starts in "Main" unless --scene
    // says otherwise). --campaign-tries K: it gives up on a level lost K times in a row.
    std::optional<int> CampaignLastLevel;
    int CampaignTries = 3;
    std::string DataDir;
    std::string Scene;
    // The game's assets folder in place of the built-in or installed one (development).
    std::string Assets;
    // Templates and scenes here come before the game's own (the tests' levels).
    std::string ExtraAssets;
    std::optional<std::uint32_t> Seed;
    std::optional<long> Frames;
    std::optional<double> Seconds;
    std::string InputFile;
    std::string ScreenshotFile;
    // Besides the last frame, a picture every so many seconds of the run's clock, next to the
    // screenshot file ("shot.png" -> "shot-000123.png", by frame).
    std::optional<double> ScreenshotEvery;
    // Headless, with a screenshot: every frame drawn in pixels, as a window would, not only
    // those pictures are taken of (the pictures are the same; for timing the drawing).
    bool DrawEveryFrame = false;
    std::string ReportFile;
    // The window's (or the offscreen picture's) size in pixels; 1280 × 720 when not given.
    int Width = 1280;
    int Height = 720;
    // Who draws the window's frames (--renderer auto|accelerated|raster).
    engine::WindowDrawing Drawing = engine::WindowDrawing::Automatic;
};

struct ParseResult {
    std::optional<Options> Parsed;  // empty when the command line is wrong
    std::string Error;              // what was wrong, for the user
};

ParseResult ParseOptions(const std::vector<std::string>& args);

// The --help text.
std::string UsageText();

}  // namespace skivra_app
