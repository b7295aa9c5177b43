#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/Files.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using engine::FileError;
using engine::Files;

namespace {

// A fresh directory per test, removed afterwards.
class FilesTest : public ::testing::Test {
protected:
    // Tests take rights away from the folder; it gets them back before it goes.
    void TearDown() override { fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add); }

    static std::string Raw(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static void WriteRaw(const fs::path& p, std::string_view bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    }
    // Names in dir other than the given file: leftovers of a write.
    std::vector<std::string> Others(const std::string& keep) const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename() != keep) names.push_back(e.path().filename().string());
        return names;
    }

    ::test::TempDir dir{"skivra-files"};
};

// Runs fn as an ordinary user and returns its result (0 … 99). The superuser ignores file
// permissions, so under root fn runs in a child process that has dropped to "nobody".
int AsOrdinaryUser(const std::function<int()>& fn) {
    if (::geteuid() != 0) return fn();
    const passwd* nobody = ::getpwnam("nobody");
    const uid_t uid = nobody ? nobody->pw_uid : 65534;
    const gid_t gid = nobody ? nobody->pw_gid : 65534;
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(100);
        ::_exit(fn());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace

TEST_F(FilesTest, WriteThenReadGivesTheTextBackAsUtf8WithoutBom) {
    const fs::path p = dir / "settings.dat";
    EXPECT_FALSE(Files::Exists(p));
    const std::string text = "{\n  \"Language\": \"Русский\"\n}";
    ASSERT_TRUE(Files::WriteAllText(p, text).ok());
    EXPECT_TRUE(Files::Exists(p));
    EXPECT_EQ(Raw(p), text);  // no byte-order mark in front
    const auto read = Files::ReadAllText(p);
    ASSERT_TRUE(read.ok()) << read.message;
    EXPECT_EQ(read.text, text);

    // Replacing a longer file leaves nothing of the old content and no temporary files.
    ASSERT_TRUE(Files::WriteAllText(p, "x").ok());
    EXPECT_EQ(Raw(p), "x");
    EXPECT_TRUE(Others("settings.dat").empty());
    EXPECT_TRUE(Files::WriteAllText(p, "").ok());
    EXPECT_EQ(Raw(p), "");
}

TEST_F(FilesTest, ReadHonoursAByteOrderMark) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"\xEF\xBB\xBF{\"a\":1}", "{\"a\":1}"},
        {"plain", "plain"},
        {std::string("\xFF\xFE"
                     "A\0\x16\x04",
                     6),
         "A\xD0\x96"},                                                     // UTF-16 LE "AЖ"
        {std::string("\xFE\xFF\0A\x04\x16", 6), "A\xD0\x96"},              // UTF-16 BE "AЖ"
        {std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\xF0\x9F\x98\x80"},  // a surrogate pair
        {"", ""},
    };
    for (const Case& c : cases) {
        const fs::path p = dir / "in.txt";
        WriteRaw(p, c.bytes);
        const auto read = Files::ReadAllText(p);
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(read.text, c.text);
    }
}

TEST_F(FilesTest, MissingFilesAndDeletion) {
    const fs::path p = dir / "save.sav";
    const auto read = Files::ReadAllText(p);
    EXPECT_EQ(read.error, FileError::NotFound);
    EXPECT_NE(read.message.find("save.sav"), std::string::npos);
    EXPECT_TRUE(Files::Delete(p).ok());  // nothing to delete is fine
    WriteRaw(p, "data");
    EXPECT_TRUE(Files::Delete(p).ok());
    EXPECT_FALSE(Files::Exists(p));
    EXPECT_FALSE(Files::Exists(dir));  // a directory is not a file
    EXPECT_EQ(Files::WriteAllText(dir / "no" / "such" / "dir.txt", "x").error, FileError::NotFound);
}

TEST_F(FilesTest, AFailedWriteLeavesTheOldFileIntact) {
    const fs::path p = dir / "jolvosave.sav";
    ASSERT_TRUE(Files::WriteAllText(p, "old progress").ok());

    // Limit the size of any file this process writes, so the write fails half way, as on a
    // full disk. The signal the limit raises is ignored, so write() reports the error.
    struct rlimit previous {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = previous;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto result = Files::WriteAllText(p, std::string(100000, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error, FileError::Other);
    EXPECT_NE(result.message.find("jolvosave.sav"), std::string::npos);
    EXPECT_EQ(Raw(p), "old progress");
    EXPECT_TRUE(Others("jolvosave.sav").empty());  // the temporary file is gone
}

TEST_F(FilesTest, AccessDeniedIsReportedAsSuch) {
    const fs::path p = dir / "jolvosettings.dat";
    ASSERT_TRUE(Files::WriteAllText(p, "settings").ok());
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read |
                             fs::perms::others_exec);
    ::chmod(p.c_str(), 0444);

    const int outcome = AsOrdinaryUser([&] {
        const auto r = Files::WriteAllText(p, "new");
        const auto d = Files::Delete(p);
        return (r.error == FileError::AccessDenied ? 1 : 0) |
               (d.error == FileError::AccessDenied ? 2 : 0);
    });
    EXPECT_EQ(outcome, 3);
    EXPECT_EQ(Raw(p), "settings");
}

TEST_F(FilesTest, AReadOnlyFileIsNotReplacedEvenInAWritableDirectory) {
    const fs::path p = dir / "jolvosettings.dat";
    ASSERT_TRUE(Files::WriteAllText(p, "settings").ok());
    ::chmod(p.c_str(), 0444);
    ::chmod(dir.path().c_str(), 0777);  // anyone may create and rename files here
    const int outcome = AsOrdinaryUser(
        [&] { return Files::WriteAllText(p, "new").error == FileError::AccessDenied ? 1 : 0; });
    EXPECT_EQ(outcome, 1);
    EXPECT_EQ(Raw(p), "settings");
}

TEST_F(FilesTest, AReplacedFileKeepsItsPermissions) {
    const fs::path p = dir / "prefs.json";
    ASSERT_TRUE(Files::WriteAllText(p, "a").ok());
    ::chmod(p.c_str(), 0640);
    ASSERT_TRUE(Files::WriteAllText(p, "b").ok());
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(FilesTest, OnlyRegularFilesUpToTheLimitAreRead) {
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path zero = dir / "zero";
    fs::create_symlink("/dev/zero", zero);
    const fs::path linked = dir / "linked";
    WriteRaw(dir / "small", "fine");
    fs::create_symlink(dir / "small", linked);
    const fs::path big = dir / "big";
    WriteRaw(big, "");
    fs::resize_file(big, 100u * 1024 * 1024);  // sparse: nothing is written

    struct Case {
        fs::path path;
        std::size_t limit;
        FileError error;
    };
    const Case cases[] = {
        {fifo, Files::MaxTextBytes, FileError::NotRegular},  // opening it must not block
        {zero, Files::MaxTextBytes, FileError::NotRegular},  // a device has no end
        {dir, Files::MaxTextBytes, FileError::NotRegular},
        {big, Files::MaxTextBytes, FileError::TooLarge},
        {linked, 4, FileError::None},  // exactly the limit is fine, and links to files count
        {linked, 3, FileError::TooLarge},
    };
    for (const Case& c : cases) {
        const auto read = Files::ReadAllText(c.path, c.limit);
        EXPECT_EQ(read.error, c.error) << c.path << ": " << read.message;
        if (c.error != FileError::None) {
            EXPECT_NE(read.message.find(c.path.string()), std::string::npos) << read.message;
        }
    }
    EXPECT_EQ(Files::ReadAllText(linked, 4).text, "fine");
}

TEST_F(FilesTest, KeepAsideMovesAFileToAFreeNameBesideIt) {
    const fs::path p = dir / "prefs.json";
    std::vector<fs::path> aside;
    for (const char* content : {"first", "second"}) {
        WriteRaw(p, content);
        aside.push_back(Files::KeepAside(p));
        EXPECT_FALSE(fs::exists(p));
    }
    ASSERT_FALSE(aside[0].empty());
    EXPECT_NE(aside[0], aside[1]) << "the same second still gives a new name";
    EXPECT_EQ(aside[0].filename().string().rfind("prefs.json.unreadable-", 0), 0u);
    EXPECT_EQ(Raw(aside[0]), "first");
    EXPECT_EQ(Raw(aside[1]), "second");
    EXPECT_TRUE(Files::KeepAside(p).empty()) << "nothing to move";
}

TEST_F(FilesTest, TemporariesOfProcessesThatDiedAreRemoved) {
    // A process id above any the system hands out belongs to no process.
    const std::string dead = "2147483646";
    const std::string alive = std::to_string(::getpid());
    const std::vector<std::string> stale = {"jolvosave.sav.tmp-" + dead + "-0",
                                            "jolvosettings.dat.tmp-" + dead + "-17",
                                            "prefs.json.tmp-" + dead + "-3"};
    const std::vector<std::string> kept = {
        "jolvosave.sav",
        "jolvosave.sav.tmp-" + alive + "-0",  // a write going on right now
        "jolvosave.sav.tmp-x-1",
        "jolvosave.sav.tmp-" + dead,
        "jolvosave.sav.tmp-" + dead + "-",
        "notes.tmp-" + dead + "-1x",
        ".tmp-" + dead + "-1",
    };
    for (const auto& names : {stale, kept})
        for (const std::string& name : names) WriteRaw(dir / name, "x");
    fs::create_directory(dir / ("cloud.tmp-" + dead + "-2"));  // only files are removed

    EXPECT_EQ(Files::RemoveStaleTemporaries(dir), 3);
    for (const std::string& name : stale) EXPECT_FALSE(fs::exists(dir / name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(dir / name)) << name;
    EXPECT_TRUE(fs::exists(dir / ("cloud.tmp-" + dead + "-2")));
}
