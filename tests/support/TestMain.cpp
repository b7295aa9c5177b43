// The main of every test executable: Google Test's, with the game's statics put back before
// and after each test (tests/support/GameState.h).
#include <gtest/gtest.h>

#include "tests/support/GameState.h"

namespace {

class FreshState : public ::testing::EmptyTestEventListener {
    // Before the fixture is made and after it is gone.
    void OnTestStart(const ::testing::TestInfo&) override { test::ResetGameState(); }
    void OnTestEnd(const ::testing::TestInfo&) override { test::ResetGameState(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshState);
    return RUN_ALL_TESTS();
}
