// The executable's flags, each checked by what it makes happen inside a run: the command
// lines go through Launch, the very function main() calls, into a small probe scene whose
// components write what they saw into the report.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameRun.h"
#include "app/Launcher.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/MemoryResources.h"
#include "tests/support/TempDir.h"

namespace skivra_app {
namespace {

// Valid only while an application is running, since Current() is used without a null check. The
// "probe" entry is created on first access, so a probe that notes nothing leaves nothing behind.
engine::Json& ProbeReport() {
    return engine::Application::Current()->reportExtras()["probe"];
}

// Draws a few numbers from the game's generator as the scene starts.
class RandomProbe : public engine::Component {
public:
    void Start() override {
        // The first push_back turns the missing entry into an array, so no probe has to set one
        // up.
        for (int i = 0; i < 4; ++i) ProbeReport()["random"].push_back(engine::Random::value());
    }
};

// Notes every frame in which Space is down, held or released, counting frames from 0 as
// input scripts do.
class KeyProbe : public engine::Component {
public:
    void Update() override {
        const long frame = _frames++;
        // The three questions are asked separately, so one press shows up as a single down frame,
        // a stretch of held frames and a single up frame.
        if (engine::Input::GetKeyDown(engine::KeyCode::Space))
            ProbeReport()["down"].push_back(frame);
        if (engine::Input::GetKey(engine::KeyCode::Space)) ProbeReport()["held"].push_back(frame);
        if (engine::Input::GetKeyUp(engine::KeyCode::Space)) ProbeReport()["up"].push_back(frame);
    }

private:
    long _frames = 0;
};

// Reports the preference "probe" it finds, then stores Value in it.
class PrefsProbe : public engine::Component {
public:
    int Value = 0;
    void Start() override {
        // The old value is read before the new one is stored, so the report shows what an earlier
        // run left; -1 stands for nothing stored.
        ProbeReport()["found"] = engine::Prefs::GetInt("probe", -1);
        engine::Prefs::SetInt("probe", Value);
        engine::Prefs::Save();
    }
};

// Asks the program to quit at frame QuitAt, the way the window's close button does.
class CloseProbe : public engine::Component {
public:
    int QuitAt = 3;
    void Update() override {
        // The exact match posts the event in one frame only, not in each frame from QuitAt on.
        if (engine::Time::frameCount() != QuitAt) return;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
};

// Presses keys on the window's keyboard, the way SDL reports a player's key presses, and
// notes what the components and the window made of them.
class WindowProbe : public engine::Component {
public:
    // State is noted first and keys are pushed last, so each entry shows what the frame began
    // with. A key pushed here is seen in the next frame, because this frame's input has already
    // been read.
    void Update() override {
        const long frame = _frames++;
        engine::Window* window = engine::RenderSystem::Current()->window();
        engine::Json& report = ProbeReport();
        if (frame == 0) {
            report["title"] = window ? SDL_GetWindowTitle(window->sdlWindow()) : "";
            report["resizable"] =
                window && (SDL_GetWindowFlags(window->sdlWindow()) & SDL_WINDOW_RESIZABLE);
        }
        if (engine::Input::GetKeyDown(engine::KeyCode::F11)) report["f11_down"].push_back(frame);
        // A run without a window has reported an empty title by now and has no keyboard to press.
        if (!window) return;
        report["fullscreen"].push_back(window->fullscreen());
        if (frame == 1) Key(*window, SDL_KEYDOWN, SDLK_F11, KMOD_NONE);
        if (frame == 2) Key(*window, SDL_KEYUP, SDLK_F11, KMOD_NONE);
        // Alt is carried as a modifier on the Return event; no separate press of the Alt key is
        // pushed.
        if (frame == 3) Key(*window, SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
        if (frame == 4) Key(*window, SDL_KEYUP, SDLK_RETURN, KMOD_LALT);
    }

private:
    // Fills in the fields that tie the event to this window and keeps state in agreement with
    // type. SDL copies a pushed event into its queue, so the local one may go out of scope.
    static void Key(const engine::Window& window, Uint32 type, SDL_Keycode key, Uint16 mod) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = SDL_GetWindowID(window.sdlWindow());
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }

    long _frames = 0;
};

// Scene files held in memory, keyed by their path among the assets. The component types and field
// names in them have to match what SetUp registers, or the probes and their values would not be
// found.
const std::map<std::string, std::string>& ProbeScenes() {
    static const std::map<std::string, std::string> scenes = {
        {"scenes/Probe.json", R"({"objects": [
            {"name": "Probe", "components": [{"type": "RandomProbe"}, {"type": "KeyProbe"}]}]})"},
        {"scenes/Prefs Probe.json", R"({"objects": [
            {"name": "Probe", "components": [{"type": "PrefsProbe", "Value": 42}]}]})"},
        {"scenes/Window Probe.json", R"({"objects": [
            {"name": "Probe", "components": [{"type": "WindowProbe"}]}]})"},
        {"scenes/Close Probe.json", R"({"objects": [
            {"name": "Probe", "components": [{"type": "CloseProbe", "QuitAt": 3}]}]})"},
    };
    return scenes;
}

class LaunchTest : public ::testing::Test {
protected:
    // The probes have to be registered before a scene that names them is loaded. Only PrefsProbe
    // and CloseProbe list fields, since only theirs are set from scene text.
    void SetUp() override {
        engine::Registry::Register<RandomProbe>("RandomProbe");
        engine::Registry::Register<KeyProbe>("KeyProbe");
        engine::Registry::Register<PrefsProbe>("PrefsProbe", [](engine::Fields<PrefsProbe>& f) {
            f.Field("Value", &PrefsProbe::Value);
        });
        engine::Registry::Register<WindowProbe>("WindowProbe");
        engine::Registry::Register<CloseProbe>("CloseProbe", [](engine::Fields<CloseProbe>& f) {
            f.Field("QuitAt", &CloseProbe::QuitAt);
        });
        // The probe scenes beside the real assets (the default scene is the real one).
        scenes.FallBackToAssets();
    }

    // A headless run of args plus a data directory and a report in this test's folder.
    int Run(std::vector<std::string> args, bool hasDisplay = false) {
        // The test's own flags come first and the folder flags are added behind them, so a test
        // that needs another data directory calls Launch itself.
        args.insert(args.end(), {"--data-dir", (dir / "data").string(), "--report", report()});
        // Whether there is a display is passed in, so a test can choose either path whatever the
        // machine offers.
        return Launch(args, hasDisplay);
    }
    std::string report() const { return (dir / "report.json").string(); }
    nlohmann::json Report() const {
        std::ifstream in(report());
        return nlohmann::json::parse(in);
    }
    std::string WriteFile(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the path is handed to a run.
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }

    ::test::MemoryResources scenes{ProbeScenes()};
    ::test::TempDir dir{"skivra-launch"};
};

TEST_F(LaunchTest, SeedReachesTheGameRandomGenerator) {
    auto draws = [&](const std::string& seed) {
        // EXPECT is used here because GoogleTest's ASSERT macros need a function that returns
        // void, and this lambda returns the draws.
        EXPECT_EQ(Run({"--headless", "--scene", "Probe", "--frames", "2", "--seed", seed}), 0);
        const nlohmann::json r = Report();
        EXPECT_EQ(r["seed"], std::stoul(seed));
        return r["probe"]["random"];
    };
    const nlohmann::json first = draws("7");
    // Checked before the comparisons, since two runs that drew nothing would also be equal.
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(draws("7"), first) << "one seed, one sequence";
    EXPECT_NE(draws("8"), first) << "another seed, another sequence";
}

TEST_F(LaunchTest, RunWithoutSeedReportsTheSeedThatRepeatsIt) {
    ASSERT_EQ(Run({"--headless", "--scene", "Probe", "--frames", "2"}), 0);
    const nlohmann::json unseeded = Report();
    // Read as 64 bits and handed back as text, so a large seed is not cut short on its way into
    // the second run.
    const std::string seed = std::to_string(unseeded["seed"].get<std::uint64_t>());
    ASSERT_EQ(Run({"--headless", "--scene", "Probe", "--frames", "2", "--seed", seed}), 0);
    EXPECT_EQ(Report()["probe"]["random"], unseeded["probe"]["random"]);
}

TEST_F(LaunchTest, InputScriptDrivesTheKeysComponentsRead) {
    // The trailing # remark is part of the test: the script reader has to skip it and still take
    // the key.
    const std::string script = WriteFile("keys.txt",
                                         "frame 2\n"
                                         "key down Space   # boost\n"
                                         "frame 5\n"
                                         "key up Space\n");
    ASSERT_EQ(Run({"--headless", "--scene", "Probe", "--frames", "8", "--input", script}), 0);
    const nlohmann::json r = Report();
    EXPECT_EQ(r["probe"]["down"], nlohmann::json::parse("[2]"));
    // The release takes effect in frame 5 itself, so that frame counts as up and no longer as
    // held.
    EXPECT_EQ(r["probe"]["held"], nlohmann::json::parse("[2, 3, 4]"));
    EXPECT_EQ(r["probe"]["up"], nlohmann::json::parse("[5]"));
    EXPECT_EQ(r["input"], script);
}

TEST_F(LaunchTest, KeysHeldAtTheEndOfOneRunAreNotHeldInTheNext) {
    const std::string script = WriteFile("hold.txt", "frame 0\nkey down Space\n");
    ASSERT_EQ(Run({"--headless", "--scene", "Probe", "--frames", "3", "--input", script}), 0);
    // Proves that the key was still down in all three frames when the first run ended, without
    // which the second run would show nothing.
    ASSERT_EQ(Report()["probe"]["held"].size(), 3u);
    ASSERT_EQ(Run({"--headless", "--scene", "Probe", "--frames", "3"}), 0);
    // Both runs share one process, so key state that outlived the first would appear here.
    // KeyProbe adds "held" only when it sees the key down, so a clean start leaves no such entry
    // at all.
    EXPECT_FALSE(Report()["probe"].contains("held"));
}

TEST_F(LaunchTest, BadInputScriptStopsTheRunBeforeItStarts) {
    const std::string script = WriteFile("bad.txt", "frame 0\nkey down Space\nkey sideways A\n");
    engine::LogCapture log;
    EXPECT_EQ(Run({"--headless", "--scene", "Probe", "--input", script}), 1);
    EXPECT_TRUE(log.Contains("bad.txt")) << "names the file";
    EXPECT_TRUE(log.Contains("3")) << "names the line";
    // No earlier run in this test wrote a report, so a file here would mean that the run had
    // started.
    EXPECT_FALSE(std::filesystem::exists(report()));

    // A script file that does not exist is treated like a faulty one: exit code 1 and no report.
    EXPECT_EQ(Run({"--headless", "--scene", "Probe", "--input", (dir / "none.txt").string()}), 1);
    EXPECT_FALSE(std::filesystem::exists(report()));
}

TEST_F(LaunchTest, PreferencesLandInTheDataDirectory) {
    const std::filesystem::path first = dir / "first", second = dir / "second";
    // Calls Launch directly because Run would add the fixture's single data directory, and this
    // test needs two.
    const auto run = [&](const std::filesystem::path& data) {
        EXPECT_EQ(Launch({"--headless", "--scene", "Prefs Probe", "--frames", "1", "--data-dir",
                          data.string(), "--report", report()},
                         false),
                  0);
        return Report()["probe"]["found"].get<int>();
    };
    // The order of the three runs matters: the first stores 42, the second folder must not see it,
    // even from memory, and the return to the first must find it again.
    EXPECT_EQ(run(first), -1);
    std::ifstream saved(first / "prefs.json");
    ASSERT_TRUE(saved) << "prefs.json in the --data-dir";
    EXPECT_EQ(nlohmann::json::parse(saved)["probe"], 42);

    EXPECT_EQ(run(second), -1) << "another data directory starts without the first's values";
    EXPECT_EQ(run(first), 42) << "and the first keeps its own";
}

TEST_F(LaunchTest, ReportNamesTheRunAndItsClock) {
    // 90 frames at 60 a second are 1.5 s, and 1.5 s holds 75 physics steps of 0.02 s.
    ASSERT_EQ(Run({"--headless", "--frames", "90", "--seed", "5"}), 0);
    const nlohmann::json r = Report();
    EXPECT_EQ(r["scene"], kDefaultScene) << "no --scene: the default scene";
    EXPECT_EQ(r["headless"], true);
    EXPECT_EQ(r["frames"], 90);
    EXPECT_NEAR(r["simulated_seconds"].get<double>(), 1.5, 1e-9);
    EXPECT_NEAR(r["game_seconds"].get<double>(), 1.5, 1e-6);
    EXPECT_EQ(r["fixed_steps"], 75);
    EXPECT_EQ(r["seed"], 5);
    // The run ended at its frame limit, which does not count as a request to quit.
    EXPECT_EQ(r["quit_requested"], false);
    EXPECT_GE(r["wall_seconds"].get<double>(), 0);
    // The check above follows the constant wherever it goes; this one pins the scene's actual
    // name.
    EXPECT_EQ(r["scene"], "Start") << "the game opens on its start screen";
}

TEST_F(LaunchTest, WithoutADisplayAPlainRunIsHeadlessAndSaysSo) {
    ::testing::internal::CaptureStdout();
    const int code = Run({"--scene", "Probe", "--frames", "4"}, false);
    const std::string out = ::testing::internal::GetCapturedStdout();
    // The output is collected before this assert, because a failed assert leaves the test at once
    // and stdout would stay captured.
    ASSERT_EQ(code, 0);
    EXPECT_EQ(Report()["headless"], true);
    EXPECT_NE(out.find("no display"), std::string::npos) << out;
    EXPECT_NE(out.find("\"Probe\" scene headless: 4 frames"), std::string::npos) << out;
    EXPECT_NE(out.find("scripts/play.sh"), std::string::npos) << "how to play in a window";

    ::testing::internal::CaptureStdout();
    // The same run with the flag given prints nothing: the notice is for a player who expected a
    // window, not for one who asked for none.
    ASSERT_EQ(Run({"--headless", "--scene", "Probe", "--frames", "4"}, false), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "--headless runs quietly";
}

TEST_F(LaunchTest, WrongCommandLinesExitWithTwoAndHelpWithZero) {
    ::testing::internal::CaptureStderr();
    // One line has a bad value for a known flag and the other an unknown flag. Both end with 2,
    // apart from the 1 of a run that fails, and their messages go to stderr, while the help below
    // goes to stdout.
    EXPECT_EQ(Launch({"--frames", "none"}, false), 2);
    EXPECT_EQ(Launch({"--fly"}, false), 2);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("unknown flag '--fly'"), std::string::npos) << err;
    EXPECT_NE(err.find("--screenshot"), std::string::npos) << "the flag list";

    ::testing::internal::CaptureStdout();
    EXPECT_EQ(Launch({"--help"}, true), 0);
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("--data-dir"), std::string::npos);
}

// The tests run with SDL's dummy video driver, which opens windows nobody sees: enough to run
// the windowed path, with its real-time clock, SDL devices and the window's own events.
TEST_F(LaunchTest, WithADisplayThePlainRunIsWindowedAndClosingTheWindowQuits) {
    // The 600 frames are only a backstop: if the close event were ignored, the run would still
    // end, and the frame count below would show it.
    ASSERT_EQ(Run({"--scene", "Close Probe", "--frames", "600"}, true), 0);
    const nlohmann::json r = Report();
    EXPECT_EQ(r["headless"], false);
    EXPECT_EQ(r["quit_requested"], true);
    EXPECT_EQ(r["frames"], 4) << "the close asked for in frame 3 ends the run after it";
}

TEST_F(LaunchTest, WindowedRunTakesKeysFromTheDevicesAndTheWindowTogglesFullScreen) {
    ASSERT_EQ(Run({"--scene", "Window Probe", "--frames", "7"}, true), 0);
    const nlohmann::json probe = Report()["probe"];
    EXPECT_EQ(probe["title"], "Skivra");
    EXPECT_EQ(probe["resizable"], true);
    // Pushed during frame 1, the key is seen at the start of frame 2, by the components and by
    // the window alike: F11 turns full screen on, Alt+Enter off again.
    EXPECT_EQ(probe["f11_down"], nlohmann::json::parse("[2]"));
    // Entry 2 is the first true one, since F11 was pushed in frame 1 after that frame's state was
    // noted. Alt+Enter, pushed in frame 3, shows in entry 4. The releases pushed in frames 2 and 4
    // change nothing, so the mode switches on the press alone.
    EXPECT_EQ(probe["fullscreen"],
              nlohmann::json::parse("[false, false, true, true, false, false, false]"));
}

TEST_F(LaunchTest, WhenNoWindowOpensThePlainRunIsHeadlessAndSaysSo) {
    // The dummy video driver opens windows, so ask for one that does not exist.
    SDL_setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    ::testing::internal::CaptureStdout();
    // A display is claimed here, so the run first tries the windowed path and turns headless only
    // when the window fails to open.
    const int code = Run({"--scene", "Probe", "--frames", "3"}, true);
    const std::string out = ::testing::internal::GetCapturedStdout();
    // Put back before the first assert that could leave the test, since the setting belongs to the
    // whole process and windowed tests that run later need the dummy driver.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(code, 0) << out;
    EXPECT_EQ(Report()["headless"], true);
    EXPECT_EQ(Report()["frames"], 3) << "the stand-in run keeps the flags";
    EXPECT_NE(out.find("no window could be opened"), std::string::npos) << out;
    EXPECT_NE(out.find("scripts/play.sh"), std::string::npos) << out;
}

}  // namespace
}  // namespace skivra_app
