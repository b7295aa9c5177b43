#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameRun.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Image.h"
#include "engine/render/Projection.h"
#include "tests/support/TempDir.h"

namespace skivra_app {
namespace {

using engine::Image;
using engine::Pixel;

class ScreenshotRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        options.Headless = true;
        options.DataDir = (dir / "data").string();
        options.Scene = "Sandbox";
        options.Frames = 30;
        options.ScreenshotFile = (dir / "shot.png").string();
    }
    ::test::TempDir dir{"skivra-shot"};
    Options options;
};

// What a player would see in the sandbox: sky above, ground below, the title across the top
// and the plane where the camera puts it.
TEST_F(ScreenshotRunTest, SandboxShotShowsSkyGroundTitleAndPlane) {
    ASSERT_EQ(RunGame(options, RunMode::Headless).exitCode, 0);
    const Image shot = Image::LoadPng(options.ScreenshotFile);
    ASSERT_EQ(shot.width(), 1280);
    ASSERT_EQ(shot.height(), 720);

    const Pixel sky = shot.At(20, 120);
    EXPECT_GT(sky.b, sky.r + 40) << "blue sky at the top";
    const Pixel ground = shot.At(640, 700);
    EXPECT_GT(ground.r, ground.b + 30) << "brown earth at the bottom";

    // The title: dark ink in a band across the top middle, none at the far sides.
    auto dark = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Pixel p = shot.At(x, y);
                n += (p.r + p.g + p.b) < 200 ? 1 : 0;
            }
        return n;
    };
    EXPECT_GT(dark(340, 20, 940, 80), 1500);
    EXPECT_EQ(dark(0, 20, 200, 80), 0);

    // The plane after half a second of its flight: x = -10 + 20 × 0.5 / 12, y ≈ 4.3, seen by
    // the scene's camera at (0, 4.5, -14.5) with a 50° field of view.
    engine::Projection camera;
    camera.position = {0, 4.5f, -14.5f};
    camera.fieldOfView = 50;
    const engine::Vector3 at = camera.WorldToScreenPoint({-10 + 20 * 0.5f / 12, 4.3f, 0});
    const int px = static_cast<int>(at.x), py = 720 - static_cast<int>(at.y);
    int notSky = 0;
    for (int y = py - 30; y < py + 30; ++y)
        for (int x = px - 60; x < px + 60; ++x) {
            const Pixel p = shot.At(x, y);
            notSky += p.b < p.r + 20 ? 1 : 0;  // olive, brown and grey: not sky blue
        }
    EXPECT_GT(notSky, 800) << "the plane near (" << px << ", " << py << ")";
}

// Pictures every 0.2 s of a 30-frame run: the first frame's, then one at each 0.2 s of the
// clock (12 frames), each named after its frame, and the last frame's as usual.
TEST_F(ScreenshotRunTest, PicturesEveryFewSecondsAreNamedByFrame) {
    options.ScreenshotEvery = 0.2;
    ASSERT_EQ(RunGame(options, RunMode::Headless).exitCode, 0);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        if (entry.path().extension() == ".png") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"shot-000001.png", "shot-000012.png",
                                               "shot-000024.png", "shot.png"}));
    EXPECT_EQ(Image::LoadPng((dir / "shot-000012.png").string()).width(), 1280);
}

// The PNG files of a folder, by name, as bytes.
std::map<std::string, std::string> PicturesIn(const std::filesystem::path& folder) {
    std::map<std::string, std::string> pictures;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".png") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        pictures[entry.path().filename().string()] = bytes.str();
    }
    return pictures;
}

// Headless runs draw in pixels only the frames they take pictures of. Each run here is the
// executable in a process of its own, so that each starts with no sprite or glyph in memory
// and packs them as a first run does: the pictures of a run that draws every frame and of one
// that does not are the same bytes, and so is the game the three runs (the third takes no
// picture) played.
TEST_F(ScreenshotRunTest, PicturesAndPlayAreTheSameWhetherOrNotEveryFrameIsDrawn) {
    // Runs the level with the flags ("@shot.png": that file in the run's own folder) and
    // gives its report.
    auto run = [&](const std::string& name, const std::vector<std::string>& flags) {
        const std::filesystem::path out = dir / name;
        std::filesystem::create_directories(out);
        std::string command = "ASAN_OPTIONS=detect_leaks=0 '" SKIVRA_EXECUTABLE "'";
        std::vector<std::string> args = {"--headless", "--autopilot",
                                         "--scene",    "Level 1",
                                         "--seed",     "1",
                                         "--frames",   "300",
                                         "--size",     "640x360",
                                         "--data-dir", (out / "data").string(),
                                         "--report",   (out / "report.json").string()};
        args.insert(args.end(), flags.begin(), flags.end());
        for (std::string& a : args) {
            if (a.starts_with("@")) a = (out / a.substr(1)).string();
            command += " '" + a + "'";  // temporary paths and plain flags: no quotes inside
        }
        command += " > '" + (out / "output.txt").string() + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << name;
        std::ifstream in(out / "report.json");
        return nlohmann::json::parse(in);
    };
    const std::vector<std::string> pictures = {"--screenshot", "@shot.png", "--screenshot-every",
                                               "2"};
    std::vector<std::string> everyFrame = pictures;
    everyFrame.push_back("--draw-every-frame");
    const nlohmann::json drawn = run("every-frame", everyFrame);
    const nlohmann::json pictured = run("pictures-only", pictures);
    const nlohmann::json unseen = run("no-pictures", {});

    const auto expected = PicturesIn(dir / "every-frame");
    std::vector<std::string> names;
    for (const auto& [name, bytes] : expected) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"shot-000001.png", "shot-000120.png",
                                               "shot-000240.png", "shot.png"}));
    const auto got = PicturesIn(dir / "pictures-only");
    ASSERT_EQ(got.size(), expected.size());
    for (const auto& [name, bytes] : expected) {
        ASSERT_TRUE(got.contains(name)) << name;
        EXPECT_TRUE(got.at(name) == bytes) << name << " differs";
    }
    EXPECT_EQ(drawn["level"]["name"], "Level 1");
    for (const nlohmann::json* other : {&pictured, &unseen}) {
        for (const char* key : {"frames", "fixed_steps", "simulated_seconds", "level"})
            EXPECT_EQ((*other)[key], drawn[key]) << key;
    }
    EXPECT_EQ(drawn["renderer"], "raster");
    EXPECT_EQ(unseen["renderer"], "null");
}

TEST_F(ScreenshotRunTest, UnwritableScreenshotFailsTheRun) {
    options.ScreenshotFile = (dir / "no-such-folder" / "shot.png").string();
    engine::LogCapture log;
    EXPECT_EQ(RunGame(options, RunMode::Headless).exitCode, 1);
    EXPECT_TRUE(log.Contains("shot.png"));
}

}  // namespace
}  // namespace skivra_app
