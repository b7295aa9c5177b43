#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/BackgroundWriter.h"
#include "engine/core/DataDir.h"
#include "game/data/RecordFile.h"
#include "game/data/SaveData.h"
#include "tests/support/TempDataDir.h"

using namespace Skivra;

namespace {

constexpr const char* kChildDir = "SKIVRA_SAVE_CRASH_DIR";

// Run by the test below as a child process: saves the progress in a loop, a new amount of
// money each time, and after every 20th save waits for the disk and says which amount is
// certainly there. It runs until it is killed.
TEST(SaveCrashChild, SavesInALoop) {
    const char* dir = std::getenv(kChildDir);
    if (!dir) GTEST_SKIP() << "runs only as the child of SavesSurviveAKillAtAnyMoment";
    engine::DataDir::SetOverride(dir);
    SaveData::Reload();
    // The record of a finished campaign: the biggest file the game writes.
    SaveData& record = SaveData::Instance();
    record.PassedLevels.clear();
    for (int level = 1; level <= 40; ++level)
        record.PassedLevels.push_back("Level " + std::to_string(level));
    for (int plane = 1; plane <= 10; ++plane)  // Plane2 ... Plane11
        if (!record.HasPlane(static_cast<PlaneType>(plane)))
            record.Planes.emplace_back(static_cast<PlaneType>(plane));
    for (int money = 1; money < 10'000'000; ++money) {
        SaveData::Instance().Money = money;
        SaveData::Save(true);
        if (money % 20 == 0) {
            engine::BackgroundWriter::Instance().Flush();
            std::printf("saved %d\n", money);
            std::fflush(stdout);
        }
    }
}

class SaveCrashTest : public test::TempDataDir {
protected:
    // Starts the child; its output comes through `out`.
    pid_t StartChild(std::FILE*& out) {
        int pipeFds[2];
        EXPECT_EQ(::pipe(pipeFds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        env.push_back(std::string(kChildDir) + "=" + dir().string());
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        std::string filter = "--gtest_filter=SaveCrashChild.SavesInALoop";
        char* argv[] = {self.data(), filter.data(), nullptr};
        pid_t pid = 0;
        EXPECT_EQ(::posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        out = ::fdopen(pipeFds[0], "r");
        return pid;
    }
};

// A player's progress survives the game being killed at any moment: the file is always
// the old record or the new one, whole, and what the game was told is on the disk is there.
TEST_F(SaveCrashTest, SavesSurviveAKillAtAnyMoment) {
    if (std::getenv(kChildDir)) GTEST_SKIP() << "already the child";
    for (int round = 0; round < 16; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::FILE* out = nullptr;
        const pid_t child = StartChild(out);
        ASSERT_GT(child, 0);
        ASSERT_NE(out, nullptr);
        // Wait for a few reports, then kill it wherever it is: in the middle of the next
        // saves, some of them being written.
        int certain = 0;
        int reports = 0;
        char line[256];
        while (reports < 1 + round % 3 && std::fgets(line, sizeof line, out))
            if (std::sscanf(line, "saved %d", &certain) == 1) ++reports;
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        std::fclose(out);
        ASSERT_GT(reports, 0) << "the child never reported a save";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        RecordFile::Result<SaveData> read = RecordFile::Load<SaveData>(SaveData::FilePath(), true);
        ASSERT_EQ(read.status, RecordFile::Status::Loaded) << read.problem;
        EXPECT_GE(read.record->Money, certain);
    }
    // The next run's first save clears what the killed writers left half done.
    SaveData::Reload();
    SaveData::Save(true);
    EXPECT_EQ(CountFiles("jolvosave.sav.tmp-"), 0);
    EXPECT_EQ(CountFiles("jolvosave.sav"), 1);
}

}  // namespace
