// The real executable in a real X window: Xvfb stands in for the display. Skipped, with a
// message, where xvfb-run is not installed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/render/Image.h"
#include "tests/support/TempDir.h"

namespace {

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && std::filesystem::exists(std::filesystem::path(dir) / program))
            return true;
    return false;
}

std::string Quoted(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

class WindowSmokeTest : public ::testing::Test {
protected:
    std::string Output() const {
        std::ifstream in(dir / "out.txt");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    ::test::TempDir dir{"skivra-window"};
};

TEST_F(WindowSmokeTest, GameOpensItsWindowUnderXvfbOnTheIntro) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed: no window smoke test";

    // The suite's dummy video driver would keep SDL off the X server; leaks that X11 and Mesa
    // leave behind cannot be suppressed, so the sanitizer's leak check is off for this run.
    const std::string command =
        "xvfb-run -a -s '-screen 0 1280x720x24' env -u SDL_VIDEODRIVER "
        "ASAN_OPTIONS=detect_leaks=0 " +
        Quoted(SKIVRA_EXECUTABLE) + " --frames 30 --data-dir " + Quoted(dir / "data") +
        " --report " + Quoted(dir / "report.json") + " --screenshot " + Quoted(dir / "shot.png") +
        " > " + Quoted(dir / "out.txt") + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << Output();
    ASSERT_EQ(WEXITSTATUS(status), 0) << Output();
    EXPECT_EQ(Output().find("headless"), std::string::npos) << "ran in the window: " << Output();

    std::ifstream in(dir / "report.json");
    const nlohmann::json report = nlohmann::json::parse(in);
    EXPECT_EQ(report["headless"], false);
    EXPECT_EQ(report["scene"], "Start");
    EXPECT_EQ(report["frames"], 30);

    // What the window showed in its last frame, the intro's airfield: sky above, grass below.
    const engine::Image shot = engine::Image::LoadPng((dir / "shot.png").string());
    ASSERT_EQ(shot.width(), 1280);
    ASSERT_EQ(shot.height(), 720);
    const engine::Pixel sky = shot.At(20, 120);
    EXPECT_GT(sky.b, sky.r + 40);
    const engine::Pixel ground = shot.At(640, 700);
    EXPECT_GT(ground.g, ground.b + 20);
}

}  // namespace
