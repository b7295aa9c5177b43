/*
 * Drives the folder-backed saved-games service and the logging review service through an answer
 * queue that the tests pump by hand. A request only leaves its answer in the queue; the callback
 * runs inside Deliver, so a test asks, delivers, and then checks what the callback captured. Slots
 * follow a fixed order: sign in, open, then read or commit, with a new open after each commit. A
 * commit also needs the background writer flushed before the Deliver that brings its answer. The
 * settings test stands apart: it reads a file directly and uses no queue.
 */
#include "engine/platform/FolderGamesService.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/core/BackgroundWriter.h"
#include "engine/core/Log.h"
#include "engine/platform/LoggingReviewService.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

class FolderGamesServiceTest : public ::testing::Test {
protected:
    // Builds a service that is initialized with saved games enabled but not yet signed in. With
    // `refuse` set, the later sign-in is answered with a failure. The slot folder is only named
    // here, so a test that puts a file there by hand creates it first.
    FolderGamesService MakeService(bool refuse = false) {
        FolderGamesService::Settings settings;
        settings.Folder = dir / "cloud";
        settings.RefuseSignIn = refuse;
        FolderGamesService service(settings, answers);
        service.Initialize(GamesClientConfiguration{true});
        return service;
    }
    // Passes no callback, so a refusal goes unreported here; tests that care about the outcome
    // call Authenticate themselves. The Deliver matters, as the service counts as signed in only
    // once the answer has been delivered.
    void SignIn(FolderGamesService& service) {
        service.Authenticate(false, nullptr);
        answers.Deliver();
    }
    // Makes the asynchronous open look synchronous. The callback writes to locals by reference, so
    // Deliver has to run before this returns. It also runs whatever other answers are waiting in
    // the queue at that moment.
    SavedGameMetadata Open(FolderGamesService& service, const std::string& name,
                           SavedGameRequestStatus* status = nullptr) {
        SavedGameMetadata opened;
        service.OpenWithAutomaticConflictResolution(
            name, DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseLongestPlaytime,
            [&](SavedGameRequestStatus s, const SavedGameMetadata& slot) {
                opened = slot;
                if (status) *status = s;
            });
        answers.Deliver();
        return opened;
    }

    ::test::TempDir dir{"skivra-games-test"};
    // Shared by the services a test makes. Those are locals of the test body, so they are gone
    // before this member is destroyed.
    AnswerQueue answers;
};

}  // namespace

TEST_F(FolderGamesServiceTest, AnswersComeOnlyWhenDelivered) {
    FolderGamesService service = MakeService();
    bool answered = false;
    service.Authenticate(false, [&](bool ok, const std::string&) { answered = ok; });
    EXPECT_FALSE(answered) << "never inside the request";
    EXPECT_FALSE(service.IsAuthenticated());
    // Deliver returns how many answers it ran, here just the sign-in.
    EXPECT_EQ(answers.Deliver(), 1u);
    EXPECT_TRUE(answered);
    EXPECT_TRUE(service.IsAuthenticated());
}

TEST_F(FolderGamesServiceTest, AnswerPostedWhileDeliveringWaitsForTheNextFrame) {
    std::vector<int> order;
    // The inner Post happens while Deliver is running. The first Deliver therefore leaves {1} and
    // the second makes it {1, 2}; an answer that keeps posting cannot trap a single Deliver in an
    // endless loop.
    answers.Post([&] {
        order.push_back(1);
        answers.Post([&] { order.push_back(2); });
    });
    answers.Deliver();
    EXPECT_EQ(order, std::vector<int>{1});
    answers.Deliver();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(FolderGamesServiceTest, RefusedSignInKeepsTheSlotsClosed) {
    FolderGamesService service = MakeService(true);
    // Starts as true so that a false afterwards proves the callback ran.
    bool success = true;
    std::string message;
    service.Authenticate(false, [&](bool ok, const std::string& m) {
        success = ok;
        message = m;
    });
    answers.Deliver();
    EXPECT_FALSE(success);
    EXPECT_FALSE(message.empty());
    EXPECT_FALSE(service.IsAuthenticated());
    SavedGameRequestStatus status = SavedGameRequestStatus::Success;
    const SavedGameMetadata slot = Open(service, "mainsave", &status);
    EXPECT_EQ(status, SavedGameRequestStatus::AuthenticationError);
    EXPECT_FALSE(slot.IsOpen);
}

TEST_F(FolderGamesServiceTest, SlotRoundTrip) {
    FolderGamesService service = MakeService();
    SignIn(service);
    SavedGameMetadata slot = Open(service, "mainsave");
    ASSERT_TRUE(slot.IsOpen);

    // A slot that was never written reads as no bytes.
    SavedGameRequestStatus status = SavedGameRequestStatus::InternalError;
    // Starts with one byte, so an empty result can only come from the callback.
    std::vector<std::uint8_t> read{1};
    service.ReadBinaryData(slot, [&](SavedGameRequestStatus s, const std::vector<std::uint8_t>& b) {
        status = s;
        read = b;
    });
    answers.Deliver();
    EXPECT_EQ(status, SavedGameRequestStatus::Success);
    EXPECT_TRUE(read.empty());

    // Zeros in the middle and a 255 would show up a path that treats the slot as text or stops at
    // the first zero.
    const std::vector<std::uint8_t> bytes{0, 1, 2, 255, 0, 7};
    SavedGameMetadata committed;
    service.CommitUpdate(slot, {}, bytes,
                         [&](SavedGameRequestStatus s, const SavedGameMetadata& m) {
                             status = s;
                             committed = m;
                         });
    // The slot is written in the background; the answer comes once it is on the disk.
    answers.Deliver();
    // An empty name means `committed` still holds its default value: the first Deliver had no
    // commit answer to run.
    EXPECT_EQ(committed.Filename, "");
    // Waits for the write to finish, so that its answer is there for the next Deliver.
    BackgroundWriter::Instance().Flush();
    answers.Deliver();
    EXPECT_EQ(status, SavedGameRequestStatus::Success);
    EXPECT_FALSE(committed.IsOpen);
    EXPECT_TRUE(std::filesystem::exists(dir / "cloud" / "mainsave.slot"));

    // A committed slot is closed: committing again needs another open.
    service.CommitUpdate(committed, {}, bytes,
                         [&](SavedGameRequestStatus s, const SavedGameMetadata&) { status = s; });
    answers.Deliver();
    EXPECT_EQ(status, SavedGameRequestStatus::BadInputError);

    slot = Open(service, "mainsave");
    service.ReadBinaryData(slot, [&](SavedGameRequestStatus s, const std::vector<std::uint8_t>& b) {
        status = s;
        read = b;
    });
    answers.Deliver();
    EXPECT_EQ(status, SavedGameRequestStatus::Success);
    EXPECT_EQ(read, bytes);
}

TEST_F(FolderGamesServiceTest, RefusesNamesThatAreNotPlain) {
    FolderGamesService service = MakeService();
    SignIn(service);
    // One name for each way to fail: climbing out of the folder, a separator, nothing at all, a
    // space and a dot.
    for (const char* name : {"../escape", "a/b", "", "with space", "dot.name"}) {
        SavedGameRequestStatus status = SavedGameRequestStatus::Success;
        Open(service, name, &status);
        EXPECT_EQ(status, SavedGameRequestStatus::BadInputError) << name;
    }
}

// Leaving saved games out of the configuration gives the same status on opening as a refused
// sign-in does, even though this service was not told to refuse.
TEST_F(FolderGamesServiceTest, SavedGamesMustBeEnabled) {
    FolderGamesService::Settings settings;
    settings.Folder = dir / "cloud";
    FolderGamesService service(settings, answers);
    service.Initialize(GamesClientConfiguration{false});
    SignIn(service);
    SavedGameRequestStatus status = SavedGameRequestStatus::Success;
    Open(service, "mainsave", &status);
    EXPECT_EQ(status, SavedGameRequestStatus::AuthenticationError);
}

TEST_F(FolderGamesServiceTest, OversizedSlotIsNotRead) {
    FolderGamesService service = MakeService();
    SignIn(service);
    std::filesystem::create_directories(dir / "cloud");
    {
        // The inner scope closes the stream, which puts all the bytes in the file before the
        // service looks at it.
        std::ofstream big(dir / "cloud" / "mainsave.slot", std::ios::binary);
        // One byte over the limit, the smallest size that must be refused.
        big << std::string(FolderGamesService::MaxSlotBytes + 1, 'x');
    }
    const SavedGameMetadata slot = Open(service, "mainsave");
    SavedGameRequestStatus status = SavedGameRequestStatus::Success;
    // Starts at 1, so the 0 checked below shows that the callback ran and was handed no bytes.
    std::size_t size = 1;
    service.ReadBinaryData(slot, [&](SavedGameRequestStatus s, const std::vector<std::uint8_t>& b) {
        status = s;
        size = b.size();
    });
    answers.Deliver();
    EXPECT_EQ(status, SavedGameRequestStatus::InternalError);
    EXPECT_EQ(size, 0u);
}

TEST_F(FolderGamesServiceTest, SettingsFile) {
    struct Case {
        const char* text;  // null: no file
        bool refuse;
        // A relative CloudFolder is joined to the directory being read, so "shared" becomes dir /
        // "shared", while an absolute one is kept as it is. Without the key the folder is dir /
        // "cloud".
        std::filesystem::path folder;
        // Malformed JSON costs one warning and falls back to the defaults; a missing file is
        // normal and logs none.
        std::size_t warnings;
    };
    const Case cases[] = {
        {nullptr, false, dir / "cloud", 0},
        {R"({"RefuseSignIn": true})", true, dir / "cloud", 0},
        {R"({"CloudFolder": "/srv/sync/skivra"})", false, "/srv/sync/skivra", 0},
        {R"({"CloudFolder": "shared"})", false, dir / "shared", 0},
        {R"({"RefuseSignIn": tru)", false, dir / "cloud", 1},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(dir / "games-service.json");
        // The temporary stream is closed at the end of this statement, so ReadSettings sees the
        // whole text.
        if (c.text) std::ofstream(dir / "games-service.json") << c.text;
        // Created anew for each case, so warnings do not add up across cases.
        LogCapture log;
        const auto settings = FolderGamesService::ReadSettings(dir);
        EXPECT_EQ(settings.RefuseSignIn, c.refuse) << (c.text ? c.text : "no file");
        EXPECT_EQ(settings.Folder, c.folder) << (c.text ? c.text : "no file");
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
    }
}

TEST(LoggingReviewServiceTest, RequestThenLaunchLogsEachStep) {
    AnswerQueue answers;
    LoggingReviewService review(answers);
    LogCapture log;
    ReviewErrorCode launched = ReviewErrorCode::ErrorLaunchingFlow;
    review.RequestReviewFlow([&](ReviewErrorCode error, const PlayReviewInfo& info) {
        // A failed ASSERT leaves only this lambda. `launched` then keeps its error value and the
        // check after the deliveries fails too.
        ASSERT_EQ(error, ReviewErrorCode::NoError);
        review.LaunchReviewFlow(info, [&](ReviewErrorCode e) { launched = e; });
    });
    answers.Deliver();
    // The launch is requested from inside the first Deliver, so its answer waits for this second
    // one.
    answers.Deliver();
    EXPECT_EQ(launched, ReviewErrorCode::NoError);
    EXPECT_TRUE(log.Contains("Review flow requested"));
    EXPECT_TRUE(log.Contains("Review flow launched"));
}

TEST(LoggingReviewServiceTest, FailedRequestHandsNothingToLaunch) {
    AnswerQueue answers;
    LoggingReviewService review(answers);
    review.RequestError = ReviewErrorCode::PlayStoreNotFound;
    ReviewErrorCode error = ReviewErrorCode::NoError;
    PlayReviewInfo got;
    review.RequestReviewFlow([&](ReviewErrorCode e, const PlayReviewInfo& info) {
        error = e;
        got = info;
    });
    answers.Deliver();
    EXPECT_EQ(error, ReviewErrorCode::PlayStoreNotFound);
    ReviewErrorCode launched = ReviewErrorCode::NoError;
    // Launching with the info from a failed request is answered with an error through the queue,
    // like any other launch.
    review.LaunchReviewFlow(got, [&](ReviewErrorCode e) { launched = e; });
    answers.Deliver();
    EXPECT_EQ(launched, ReviewErrorCode::ErrorLaunchingFlow);
    EXPECT_STREQ(ToString(ReviewErrorCode::PlayStoreNotFound), "PlayStoreNotFound");
}
