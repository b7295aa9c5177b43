#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/TempDir.h"

namespace test {

// A fixture whose data directory (progress, settings, preferences, the cloud folder) is a
// fresh temporary folder for one test, removed after it. The records in memory are dropped
// on the way in, so the first use reads this folder. Saves go to the background writer; the
// helpers (ReadFile, WriteFile, CountFiles) look at the folder once they are written.
class TempDataDir : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& dir() const { return _dir->path(); }
    // Files in the folder whose names start with prefix.
    int CountFiles(const std::string& prefix) const;

private:
    std::optional<TempDir> _dir;
};

}  // namespace test
