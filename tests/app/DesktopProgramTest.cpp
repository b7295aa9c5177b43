// The executable as a packager and a desktop start it: in a child process, with the display,
// the signals and the place it is installed in that a real start has.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Child {
    std::vector<std::string> args;              // args[0] is the program
    std::map<std::string, std::string> setEnv;  // set before the program starts
    std::vector<std::string> unsetEnv;
    fs::path cwd;
    int pendingSignal = 0;  // blocked and raised before the program starts: it meets it first
};

struct Ended {
    bool exited = false;
    int code = -1;
    int signal = 0;
    std::string output;  // stdout and stderr together
};

Ended Start(const Child& child, const fs::path& outputFile) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        for (const auto& [name, value] : child.setEnv) ::setenv(name.c_str(), value.c_str(), 1);
        for (const auto& name : child.unsetEnv) ::unsetenv(name.c_str());
        const int out = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(out, 2);
        if (!child.cwd.empty() && ::chdir(child.cwd.c_str()) != 0) ::_exit(120);
        if (child.pendingSignal) {
            sigset_t set;
            sigemptyset(&set);
            sigaddset(&set, child.pendingSignal);
            sigprocmask(SIG_BLOCK, &set, nullptr);
            ::raise(child.pendingSignal);  // pending across exec, delivered once unblocked
        }
        std::vector<char*> argv;
        for (const auto& a : child.args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    Ended e;
    e.exited = WIFEXITED(status);
    e.code = e.exited ? WEXITSTATUS(status) : -1;
    e.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    std::ifstream in(outputFile);
    e.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return e;
}

class DesktopProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("skivra-desktop-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The executable with a data directory and a report in this test's folder.
    Child Game(std::vector<std::string> flags, const std::string& program = SKIVRA_EXECUTABLE) {
        Child c;
        c.args = {program, "--data-dir", (dir / "data").string(), "--report", report().string()};
        c.args.insert(c.args.end(), flags.begin(), flags.end());
        // X11 and Mesa leave leaks behind that the sanitizer's leak check cannot be told about.
        c.setEnv["ASAN_OPTIONS"] = "detect_leaks=0";
        return c;
    }
    Ended Run(const Child& c) { return Start(c, dir / "output.txt"); }
    fs::path report() const { return dir / "report.json"; }
    std::optional<nlohmann::json> Report() const {
        std::ifstream in(report());
        if (!in) return std::nullopt;
        return nlohmann::json::parse(in);
    }

    fs::path dir;
};

TEST_F(DesktopProgramTest, ADisplayWithoutAServerGivesTheHeadlessRunAndSaysSo) {
    // Nothing listens on this X display: SDL would fall back to its offscreen driver.
    Child c = Game({"--frames", "30"});
    c.setEnv["DISPLAY"] = ":7391";
    c.unsetEnv = {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"};
    const Ended e = Run(c);
    ASSERT_TRUE(e.exited) << e.output;
    EXPECT_EQ(e.code, 0) << e.output;
    EXPECT_NE(e.output.find("no window could be opened, so this is a headless run"),
              std::string::npos)
        << e.output;
    const auto r = Report();
    ASSERT_TRUE(r) << e.output;
    EXPECT_EQ((*r)["headless"], true);
    EXPECT_EQ((*r)["frames"], 30);

    // Without a frame limit the stand-in run still ends, through the headless run's own cap.
    c = Game({"--seconds", "0.5"});
    c.setEnv["DISPLAY"] = ":7391";
    c.unsetEnv = {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"};
    EXPECT_EQ(Run(c).code, 0);
}

// The program's full path on PATH, or empty.
fs::path Which(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && fs::exists(fs::path(dir) / program)) return fs::path(dir) / program;
    return {};
}

// The console holds the game's own lines: a good headless run says nothing, and a window on
// a machine without a sound card says so once, without the sound library's own complaints.
TEST_F(DesktopProgramTest, TheConsoleHoldsOnlyTheGamesOwnLines) {
    const Ended quiet = Run(Game({"--headless", "--frames", "5"}));
    EXPECT_EQ(quiet.code, 0);
    EXPECT_EQ(quiet.output, "");

    const fs::path xvfb = Which("xvfb-run");
    if (xvfb.empty()) GTEST_SKIP() << "xvfb-run is not installed: no windowed run";
    Child c = Game({"--frames", "5"});
    c.args.insert(c.args.begin(), {xvfb.string(), "-a", "-s", "-screen 0 1280x720x24", "env", "-u",
                                   "SDL_VIDEODRIVER", "-u", "SDL_AUDIODRIVER"});
    const Ended windowed = Run(c);
    EXPECT_EQ(windowed.code, 0) << windowed.output;
    EXPECT_EQ(windowed.output.find("ALSA lib"), std::string::npos) << windowed.output;
    EXPECT_EQ(windowed.output.find("headless"), std::string::npos) << windowed.output;
}

struct SignalCase {
    int signal;
    const char* name;
    int exitCode;
};

TEST_F(DesktopProgramTest, SignalsEndTheRunWithItsReportAndTheShellsExitCode) {
    for (const SignalCase& s :
         {SignalCase{SIGINT, "SIGINT", 130}, SignalCase{SIGTERM, "SIGTERM", 143}}) {
        fs::remove(report());
        for (const bool headless : {true, false}) {
            Child c = Game({"--seconds", "100000"});
            if (headless) c.args.push_back("--headless");
            c.pendingSignal = s.signal;
            const Ended e = Run(c);
            ASSERT_TRUE(e.exited) << s.name << " killed the program: " << e.signal << e.output;
            EXPECT_EQ(e.code, s.exitCode) << s.name << e.output;
            const auto r = Report();
            ASSERT_TRUE(r) << s.name << ": no report\n" << e.output;
            EXPECT_EQ((*r)["interrupted_by"], s.name);
            EXPECT_LT((*r)["frames"].get<long>(), 10) << "the run ended at once";
        }
    }
}

// The installed copy, moved to another prefix and started from an unrelated directory, finds
// its own data: a scene that only the installed copy has loads.
TEST_F(DesktopProgramTest, AnInstalledCopyRunsFromAnywhere) {
    const fs::path prefix = dir / "prefix";
    Child install;
    install.args = {SKIVRA_CMAKE_COMMAND, "--install", SKIVRA_BUILD_DIR, "--prefix",
                    prefix.string()};
    const Ended installed = Run(install);
    ASSERT_EQ(installed.code, 0) << installed.output;
    for (const char* file :
         {"bin/skivra", "bin/skivra-save", "share/applications/skivra.desktop",
          "share/icons/hicolor/scalable/apps/skivra.svg", "share/skivra/assets/scenes/Sandbox.json",
          "share/skivra/assets/config/physics.json", "share/skivra/generated/sprites/ui/Logo.png"})
        EXPECT_TRUE(fs::exists(prefix / file)) << file;
    EXPECT_FALSE(fs::is_empty(prefix / "share/skivra/generated/sounds"));

    const fs::path moved = dir / "elsewhere";
    fs::rename(prefix, moved);
    fs::copy_file(moved / "share/skivra/assets/scenes/Sandbox.json",
                  moved / "share/skivra/assets/scenes/Installed Only.json");
    fs::create_directories(dir / "cwd");

    Child c = Game({"--headless", "--scene", "Installed Only", "--frames", "60"},
                   (moved / "bin/skivra").string());
    c.cwd = dir / "cwd";
    const Ended e = Run(c);
    ASSERT_EQ(e.code, 0) << e.output;
    const auto r = Report();
    ASSERT_TRUE(r);
    EXPECT_EQ((*r)["scene"], "Installed Only");
    EXPECT_EQ((*r)["frames"], 60);
    EXPECT_EQ(e.output.find("Cannot"), std::string::npos) << "every file was found: " << e.output;

    // The installed tools work too: the save inspector reads what it writes.
    std::ofstream(dir / "cwd/progress.json") << R"({"Money": 5})";
    Child encode;
    encode.args = {(moved / "bin/skivra-save").string(), "encode", "progress.json", "save.sav"};
    encode.cwd = dir / "cwd";
    const Ended encoded = Run(encode);
    EXPECT_EQ(encoded.code, 0) << encoded.output;
    EXPECT_TRUE(fs::exists(dir / "cwd/save.sav")) << encoded.output;
}

}  // namespace
