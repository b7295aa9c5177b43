/*
 * Checks the background file writer that the whole process shares: which text ends up on disk, who
 * waits for it, and when a write's outcome is told. Tests queue writes and then look at the disk
 * through RawRead, which does not wait, or through Files, whose calls do. Handlers run on the
 * thread that calls Flush or at the end of an application frame. Since one writer serves all
 * tests, each test ends with a flush.
 */
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/BackgroundWriter.h"
#include "engine/core/Files.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

class BackgroundWriterTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so no queued write is left when the
    // temporary folder goes.
    void TearDown() override { BackgroundWriter::Instance().Flush(); }
    // The file as the disk has it now, without waiting for the writer.
    static std::string RawRead(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The fixed start and end make a partly written file recognisable: a text cut short lacks "
    // end".
    static std::string Version(int n) { return "version " + std::to_string(n) + " end"; }

    BackgroundWriter& writer = BackgroundWriter::Instance();
    ::test::TempDir dir{"skivra-writer-test"};
};

// While a save is written over and over, whoever looks at the file sees whole versions, never
// an older one after a newer one, and in the end the newest.
TEST_F(BackgroundWriterTest, TheNewestTextWinsAndTheFileNeverGoesBack) {
    const std::filesystem::path file = dir / "progress";
    const std::filesystem::path other = dir / "settings";
    // The counters live as long as the writer, so what earlier tests added is subtracted later.
    const std::uint64_t before = writer.completed() + writer.superseded();
    constexpr int kVersions = 400;
    for (int n = 1; n <= kVersions; ++n) {
        writer.Write(file, Version(n));
        if (n % 100 == 0) writer.Write(other, Version(n));
    }
    int seen = 0;
    int looks = 0;
    // Ends only once the last version is on disk. Each look may skip versions but must not go
    // back.
    while (seen < kVersions) {
        const std::string text = RawRead(file);
        ++looks;
        if (text.empty()) continue;  // not written yet
        ASSERT_TRUE(text.starts_with("version ") && text.ends_with(" end")) << text;
        // Skips the 8 characters of "version ", and stoi stops at the next space: "version 42 end"
        // gives 42.
        const int n = std::stoi(text.substr(8));
        ASSERT_GE(n, seen) << "an older version landed after a newer one";
        seen = n;
    }
    writer.Flush();
    EXPECT_EQ(RawRead(other), Version(kVersions));
    // Each queued write ends up either completed or superseded: 400 for the first file and 4 for
    // the other, 404 in all.
    EXPECT_EQ(writer.completed() + writer.superseded() - before, kVersions + kVersions / 100u);
    EXPECT_GT(writer.superseded(), 0u) << "waiting versions were replaced, not all written";
    EXPECT_GT(looks, 0);
}

TEST_F(BackgroundWriterTest, ReadingDeletingOrTestingAPathWaitsForItsWrites) {
    const std::filesystem::path file = dir / "progress";
    // A megabyte makes it likely that the write is still under way when the read below begins.
    const std::string big(1 << 20, 'x');
    writer.Write(file, big + "1");
    EXPECT_EQ(Files::ReadAllText(file).text, big + "1");
    writer.Write(file, "2");
    // Has to deal with the queued "2" as well. If that write ran after the delete, the file would
    // be back once the flush is done.
    EXPECT_TRUE(Files::Delete(file).ok());
    writer.Flush();
    EXPECT_FALSE(std::filesystem::exists(file)) << "a write queued before the delete came back";
    writer.Write(file, "3");
    EXPECT_TRUE(Files::Exists(file));
}

TEST_F(BackgroundWriterTest, TheOutcomeReachesItsHandlerOnTheCallingThread) {
    // The folder "missing" is never created, which is what makes this write fail.
    const std::filesystem::path file = dir / "missing" / "progress";
    std::vector<std::string> failures;
    std::thread::id where;
    // The handler refers to locals of the test, so it has to run before they go out of scope. The
    // Flush below sees to that.
    writer.Write(file, "x", [&](const FileResult& r) {
        failures.push_back(r.message);
        where = std::this_thread::get_id();
    });
    int written = 0;
    writer.Write(dir / "progress", "y", [&](const FileResult& r) { written += r.ok(); });
    writer.Flush();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find(file.string()), std::string::npos) << failures[0];
    EXPECT_EQ(where, std::this_thread::get_id());
    EXPECT_EQ(written, 1) << "a write that worked is told too";
}

TEST_F(BackgroundWriterTest, AFailureIsReportedAtTheEndOfAFrame) {
    Application app;
    int failures = 0;
    writer.Write(dir / "missing" / "progress", "x", [&](const FileResult& r) { failures += !r; });
    // Flushing one path waits for its write but leaves the handler uncalled, unlike the Flush
    // without a path.
    writer.Flush(dir / "missing" / "progress");  // written (and failed), not yet reported
    EXPECT_EQ(failures, 0);
    // The end of the frame delivers the outcome, on the thread that runs the frame.
    app.Frame();
    EXPECT_EQ(failures, 1);
}

TEST_F(BackgroundWriterTest, TheEndOfARunWaitsForEveryWrite) {
    std::vector<std::filesystem::path> files;
    {
        Application app;
        app.Frame();
        // Each write has its own path, so none can replace another and all 40 must reach the disk.
        for (int i = 0; i < 40; ++i) {
            files.push_back(dir / ("file" + std::to_string(i)));
            writer.Write(files.back(), Version(i));
        }
        app.Shutdown();
        // RawRead does not wait, so complete files here show that Shutdown did.
        for (int i = 0; i < 40; ++i) EXPECT_EQ(RawRead(files[i]), Version(i)) << i;
    }
}

// Temporary files beside a path that a crashed process left are removed at its first write;
// those of a running process stay.
TEST_F(BackgroundWriterTest, TemporariesOfAGoneProcessAreRemoved) {
    // Runs a real process to its end to get an id that no longer belongs to anyone. Until waitpid
    // has collected it, the id would still be taken.
    pid_t gone = 0;
    char* argv[] = {const_cast<char*>("true"), nullptr};
    ASSERT_EQ(::posix_spawnp(&gone, "true", nullptr, nullptr, argv, environ), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(gone, &status, 0), gone);
    const std::filesystem::path file = dir / "progress";
    // The name is made of the target's file name, ".tmp-", the id of the writing process and a
    // number.
    const std::string stale = "progress.tmp-" + std::to_string(gone) + "-7";
    const std::string mine = "progress.tmp-" + std::to_string(::getpid()) + "-99999";
    // The process is gone here too, but the name belongs to "settings", and a write to "progress"
    // clears only its own leftovers.
    const std::string otherFile = "settings.tmp-" + std::to_string(gone) + "-1";
    for (const std::string& name : {stale, mine, otherFile}) std::ofstream(dir / name) << "half";
    writer.Write(file, "whole");
    writer.Flush();
    EXPECT_FALSE(std::filesystem::exists(dir / stale));
    EXPECT_TRUE(std::filesystem::exists(dir / mine));
    EXPECT_TRUE(std::filesystem::exists(dir / otherFile));
    EXPECT_EQ(RawRead(file), "whole");
}

}  // namespace
}  // namespace engine
