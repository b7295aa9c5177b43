/*
 * Redirects the data directory before dropping the records, so that preferences are read again
 * from the new folder.
 */
#include "tests/support/TempDataDir.h"

#include "engine/core/DataDir.h"
#include "tests/support/GameState.h"

namespace test {

void TempDataDir::SetUp() {
    _dir.emplace("skivra-data-test");
    engine::DataDir::SetOverride(_dir->path());
    ForgetDataDirectoryState();
}

void TempDataDir::TearDown() {
    // Queued saves must land before the override ends and their folder is removed.
    SettleWrites();
    engine::DataDir::SetOverride({});
    _dir.reset();
}

int TempDataDir::CountFiles(const std::string& prefix) const {
    SettleWrites();
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir()))
        n += entry.path().filename().string().rfind(prefix, 0) == 0;
    return n;
}

}  // namespace test
