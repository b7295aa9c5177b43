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
#include <utility>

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

    // The executable with these flags in a window of its own X server, with its data folder,
    // report and last frame in the test's folder; the exit status of the run.
    int RunInWindow(const std::string& flags) const {
        // The suite's dummy video driver would keep SDL off the X server; leaks that X11 and
        // Mesa leave behind cannot be suppressed, so the sanitizer's leak check is off.
        const std::string command =
            "xvfb-run -a -s '-screen 0 1280x720x24' env -u SDL_VIDEODRIVER "
            "ASAN_OPTIONS=detect_leaks=0 " +
            Quoted(SKIVRA_EXECUTABLE) + " " + flags + " --data-dir " + Quoted(dir / "data") +
            " --report " + Quoted(dir / "report.json") + " --screenshot " +
            Quoted(dir / "shot.png") + " > " + Quoted(dir / "out.txt") + " 2>&1";
        return std::system(command.c_str());
    }

    nlohmann::json Report() const {
        std::ifstream in(dir / "report.json");
        return nlohmann::json::parse(in);
    }

    // Plays "Level 1" in the window for `seconds` of game time with the input script. Its
    // frames are of exactly 1/60 s, as a headless run's, so that a busy machine drawing few
    // frames a second plays the same game as an idle one.
    void PlayLevel1(const std::string& script, const std::string& flags, int seconds) {
        std::ofstream(dir / "input.txt") << script;
        const int status = RunInWindow("--scene 'Level 1' --seed 3 --fixed-frames --seconds " +
                                       std::to_string(seconds) + " --input " +
                                       Quoted(dir / "input.txt") + " " + flags);
        ASSERT_TRUE(WIFEXITED(status)) << Output();
        ASSERT_EQ(WEXITSTATUS(status), 0) << Output();
    }

    // What the report says the plane did in the level: it flew on from its start at 4 m,
    // fired its guns and killed soldiers, and is still flying.
    void ExpectThePlaneFlewShotAndKilled() const {
        const nlohmann::json report = Report();
        EXPECT_EQ(report["headless"], false);
        const nlohmann::json& level = report["level"];
        EXPECT_EQ(level["name"], "Level 1");
        EXPECT_EQ(level["outcome"], "playing") << "the plane crashed: " << level.dump();
        ASSERT_TRUE(level["flight"].is_object()) << level.dump();
        EXPECT_GT(level["flight"]["x"].get<double>(), 40) << level.dump();
        EXPECT_GT(level["flight"]["shots"].get<int>(), 10) << level.dump();
        EXPECT_GE(level["kills"]["Unit"]["count"].get<int>(), 1) << level.dump();
    }

    ::test::TempDir dir{"skivra-window"};
};

TEST_F(WindowSmokeTest, GameOpensItsWindowUnderXvfbOnTheIntro) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed: no window smoke test";

    // Xvfb's OpenGL is Mesa's, drawn on the processor: left to choose, the window draws with
    // our own rasterizer; asked for, the accelerated renderer draws the same intro.
    const std::pair<const char*, const char*> runs[] = {{"", "raster"},
                                                        {"--renderer accelerated", "opengl"}};
    for (const auto& [flags, renderer] : runs) {
        SCOPED_TRACE(flags);
        const int status = RunInWindow(std::string("--frames 30 ") + flags);
        ASSERT_TRUE(WIFEXITED(status)) << Output();
        ASSERT_EQ(WEXITSTATUS(status), 0) << Output();
        EXPECT_EQ(Output().find("headless"), std::string::npos)
            << "ran in the window: " << Output();

        const nlohmann::json report = Report();
        EXPECT_EQ(report["headless"], false);
        EXPECT_EQ(report["scene"], "Start");
        EXPECT_EQ(report["frames"], 30);
        EXPECT_EQ(report["renderer"], renderer) << Output();

        // What the window showed in its last frame, the intro's airfield: sky above, grass
        // below.
        const engine::Image shot = engine::Image::LoadPng((dir / "shot.png").string());
        ASSERT_EQ(shot.width(), 1280);
        ASSERT_EQ(shot.height(), 720);
        const engine::Pixel sky = shot.At(20, 120);
        EXPECT_GT(sky.b, sky.r + 40);
        const engine::Pixel ground = shot.At(640, 700);
        EXPECT_GT(ground.g, ground.b + 20);
    }
}

// A player at the keyboard and mouse: the cursor ahead of the plane and a little under it,
// so that the plane follows it down to fly low along the ground, the guns held on (right
// button), a boost (Space) and one bomb (left button). The frames come in real time, so the
// script relies on where the plane settles, not on when: until the level's cursor is surely
// there, every few frames the cursor is pushed into the top right corner (where it stops) and
// moved from there to its place, so that it is in place from the level's first moments.
TEST_F(WindowSmokeTest, Level1IsPlayedInTheWindowWithTheKeyboardAndMouse) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed: no window test";
    std::string script;
    for (int frame = 4; frame < 64; frame += 4)
        script += "frame " + std::to_string(frame) + "\nmouse by 5000 5000\nframe " +
                  std::to_string(frame + 1) + "\nmouse by -240 -395\n";
    script +=
        "frame 64\nmouse down 1\n"
        "frame 200\nkey down Space\nframe 260\nkey up Space\n"
        "frame 300\nmouse down 0\nframe 302\nmouse up 0\n";
    PlayLevel1(script, "", 20);
    ExpectThePlaneFlewShotAndKilled();
}

// The touch build's controls. The stick, pressed and dragged a little right of its centre and
// below it, sets a heading just under level that the plane keeps once the finger lifts: a
// slow descent that brings it low over the soldiers by the end, the same at any frame rate
// since it depends on game time only. The stick is pressed again every few frames until the
// level's controls are there to take it. Then a tap on the fire button (it toggles the guns
// on) and the bomb button held down.
TEST_F(WindowSmokeTest, Level1IsPlayedInTheWindowWithTheTouchControls) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed: no window test";
    std::string script;
    for (int frame = 4; frame < 84; frame += 4)
        script += "frame " + std::to_string(frame) + "\npointer down 0 170 170\nframe " +
                  std::to_string(frame + 1) + "\npointer drag 0 230 167\nframe " +
                  std::to_string(frame + 2) + "\npointer up 0 230 167\n";
    script +=
        "frame 100\npointer down 1 1170 110\nframe 101\npointer up 1\n"
        "pointer down 2 1030 90\n";
    PlayLevel1(script, "--touch", 25);
    ExpectThePlaneFlewShotAndKilled();
    EXPECT_LT(Report()["level"]["flight"]["y"].get<double>(), 3) << "down near the ground";
}

}  // namespace
