/*
 * Runs the sign-in, cloud save and review components in a headless application and checks the
 * progress record, the local save file, the cloud slot and the log. A test installs the platform
 * service it needs first and then creates the components that use it. Requests are answered on
 * later frames, so a test starts one, pumps frames and only then looks at the result. The record
 * and the Authentificated flag are static, so what a component changes is read back through them.
 * Many tests put one amount in memory and another in the file or slot, so that the surviving
 * number tells where the progress came from.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/FolderGamesService.h"
#include "engine/platform/LoggingReviewService.h"
#include "engine/platform/Platform.h"
#include "game/data/AES.h"
#include "game/data/CloudSaveData.h"
#include "game/data/DataTypes.h"
#include "game/data/GooAuthentification.h"
#include "game/data/GooCloudSaveManager.h"
#include "game/data/GooInApReview.h"
#include "game/data/RecordFile.h"
#include "game/data/SaveData.h"
#include "tests/support/TempDataDir.h"

using namespace Skivra;
using namespace Skivra::Google;

using test::ReadFile;
using test::WriteFile;

namespace {

// A headless run whose platform services are the desktop ones over a temporary folder.
class GoogleServicesTest : public test::TempDataDir {
protected:
    // The temporary folder comes first and the application is built on top of it; TearDown goes
    // the other way round.
    void SetUp() override {
        test::TempDataDir::SetUp();
        app = std::make_unique<engine::Application>(engine::Application::Settings{true, 0.02});
        app->AddSystem<engine::PlatformSystem>();
    }
    void TearDown() override {
        // Destroys the application while the temporary folder is still set up, so its shutdown
        // does not run after the base class has cleaned up.
        app.reset();
        test::TempDataDir::TearDown();
    }

    void UseGames(bool refuseSignIn) {
        engine::FolderGamesService::Settings settings;
        // Slot() builds its path from this same folder name, so the two must change together.
        settings.Folder = dir() / "cloud";
        settings.RefuseSignIn = refuseSignIn;
        engine::Platform::SetGames(
            std::make_unique<engine::FolderGamesService>(settings, engine::Platform::Answers()));
    }
    engine::LoggingReviewService& UseReview() {
        auto review = std::make_unique<engine::LoggingReviewService>(engine::Platform::Answers());
        // Taken before the move: ownership passes to the platform but the object stays at its
        // address, so a test can still set error codes on it afterwards. The reference is good
        // only while the platform keeps this service.
        engine::LoggingReviewService& ref = *review;
        engine::Platform::SetReview(std::move(review));
        return ref;
    }
    template <class T>
    T& Create(const char* name) {
        // The new object belongs to the current world, so the returned reference must not be used
        // once the world has removed it.
        return engine::World::Current()->CreateGameObject(name)->AddComponent<T>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Frame(0.02);
    }
    // Signs in through the component and lets every answer arrive.
    void StartSignIn() {
        // Eight frames cover more than the sign-in answer: with a cloud manager present, the load
        // that follows a successful sign-in also finishes within them.
        Create<GooAuthentification>("Authentification");
        Frames(8);
    }
    // Holds for a manager that keeps the save name "mainsave"; a test that changes _saveName
    // cannot look for its slot here.
    std::filesystem::path Slot() const { return dir() / "cloud" / "mainsave.slot"; }
    void WriteSlot(const std::vector<std::uint8_t>& bytes) {
        // A slot is planted before the sign-in, when the folder may not exist yet.
        std::filesystem::create_directories(Slot().parent_path());
        WriteFile(Slot(), std::string(bytes.begin(), bytes.end()));
    }
    // The progress as the local file holds it.
    SaveData LocalFile() {
        // Reads the file itself and leaves the record in memory alone. When the load gives no
        // record, a default SaveData is returned, so a missing file shows up as a wrong amount in
        // the check and not as a crash.
        auto result = RecordFile::Load<SaveData>(SaveData::FilePath(), true);
        return result.record.value_or(SaveData());
    }
    SaveData& record() { return SaveData::Instance(); }

    std::unique_ptr<engine::Application> app;
};

// Lines in order, for comparing sequences of the services' log lines.
std::vector<std::string> Texts(const engine::LogCapture& log) {
    // Searching backwards from position 0 can match only at the start of the text, so this is a
    // prefix test. The service's sign-in line is logged only when GooAuthentification::DebugLog is
    // on; leaving such lines out lets one expected list hold with either setting.
    std::vector<std::string> texts;
    for (const auto& line : log.Lines())
        if (line.Text.rfind("Games service: ", 0) != 0) texts.push_back(line.Text);
    return texts;
}

}  // namespace

TEST_F(GoogleServicesTest, RefusedSignInRereadsTheLocalFile) {
    UseGames(true);
    Create<GooCloudSaveManager>("Cloud");
    record().Money = 777;
    SaveData::Save(true);
    record().Money = 1;  // not saved: the local file still says 777

    engine::LogCapture log;
    Create<GooAuthentification>("Authentification");
    Frames(1);
    EXPECT_EQ(record().Money, 1) << "the answer comes a frame later";
    Frames(5);
    EXPECT_FALSE(GooAuthentification::Authentificated);
    EXPECT_EQ(Texts(log), std::vector<std::string>{"GooglePlayGames auth=False"});
    EXPECT_EQ(record().Money, 777);

    // Not signed in: saves stay local.
    log.Clear();
    // AddMoney saves, and the cloud manager logs its attempt even though nobody is signed in. No
    // warning or error follows, and the absent slot file shows that the attempt ended there.
    record().AddMoney(1);
    Frames(5);
    EXPECT_EQ(Texts(log), std::vector<std::string>{"Try save cloud"});
    EXPECT_FALSE(std::filesystem::exists(Slot()));
}

TEST_F(GoogleServicesTest, EmptySlotLeavesTheLocalProgress) {
    UseGames(false);
    Create<GooCloudSaveManager>("Cloud");
    // 555 is never saved, so it would be lost if an empty slot made the game read the local file
    // again, as a refused sign-in does.
    record().Money = 555;
    engine::LogCapture log;
    StartSignIn();
    EXPECT_TRUE(GooAuthentification::Authentificated);
    // The success line comes even after the corrupted one: it tells that the slot was read, not
    // that its contents were used.
    EXPECT_EQ(Texts(log),
              (std::vector<std::string>{"GooglePlayGames auth=True", "Try load cloud",
                                        "Load cloud data is corrupted! Can't deserialize!",
                                        "Load cloud data success!"}));
    EXPECT_EQ(record().Money, 555);
}

TEST_F(GoogleServicesTest, SlotFromAnotherDeviceReplacesTheProgressAndIsSavedNext) {
    UseGames(false);
    Create<GooCloudSaveManager>("Cloud");
    record().Money = 100;
    SaveData::Save(true);
    // The exact bytes are kept for two checks: the load must leave the file as it is, and the next
    // save must put these bytes in the backup copy.
    const std::string localBefore = ReadFile(SaveData::FilePath());

    // A separate record that never becomes the instance. It only supplies the contents of the
    // slot, and each value set below differs from a fresh record, so none can match by chance.
    SaveData other;
    other.Initialize();
    other.Money = 4242;
    other.PlayerLevel = 5;
    other.PassedLevels = {"Level 1", "Level 2"};
    other.Planes.emplace_back(PlaneType::Plane2);
    other.SelectedPlane = PlaneType::Plane2;
    WriteSlot(CloudSaveData::From(other).Serialize());

    // Connected before the sign-in, so hearing a later change proves that the load filled the
    // existing record and kept its signals.
    int moneyHeard = 0;
    auto listener = record().OnMoneyChangedSignal.Connect([&](int m) { moneyHeard = m; });
    StartSignIn();
    EXPECT_EQ(record().Money, 4242);
    EXPECT_EQ(record().PlayerLevel, 5);
    EXPECT_EQ(record().SelectedPlane, PlaneType::Plane2);
    EXPECT_EQ(ReadFile(SaveData::FilePath()), localBefore) << "not written until the next save";

    engine::LogCapture log;
    // 4242 from the slot plus 8 gives 4250. This one call announces the amount, writes the local
    // file and starts the cloud save; the old file is copied to the backup name instead of being
    // lost.
    record().AddMoney(8);
    EXPECT_EQ(moneyHeard, 4250) << "listeners of the record stay subscribed";
    EXPECT_EQ(LocalFile().Money, 4250);
    EXPECT_EQ(LocalFile().PlayerLevel, 5);
    EXPECT_EQ(ReadFile(dir() / "jolvosave.sav.before-cloud"), localBefore);

    // The local file was already up to date above, while the slot is written only over the
    // following frames.
    Frames(5);
    EXPECT_EQ(Texts(log), (std::vector<std::string>{"Try save cloud", "Save cloud data success!"}));
    const std::string slot = ReadFile(Slot());
    const auto cloud =
        CloudSaveData::Deserialize(std::vector<std::uint8_t>(slot.begin(), slot.end()));
    ASSERT_TRUE(cloud);
    EXPECT_EQ(cloud->Money, 4250);
}

TEST_F(GoogleServicesTest, CorruptedSlotLeavesTheLocalProgress) {
    UseGames(false);
    Create<GooCloudSaveManager>("Cloud");
    std::vector<std::uint8_t> bytes = CloudSaveData::From(record()).Serialize();
    // Half of a valid slot: the beginning is right but the data ends too soon.
    bytes.resize(bytes.size() / 2);
    WriteSlot(bytes);
    record().Money = 321;
    engine::LogCapture log;
    StartSignIn();
    EXPECT_TRUE(log.Contains("Load cloud data is corrupted! Can't deserialize!"));
    EXPECT_EQ(record().Money, 321);
    // The backup belongs to replacing the progress, and here nothing was replaced.
    EXPECT_FALSE(std::filesystem::exists(dir() / "jolvosave.sav.before-cloud"));
}

TEST_F(GoogleServicesTest, SlotThatCannotBeOpenedFallsBackToTheFile) {
    UseGames(false);
    GooCloudSaveManager& cloud = Create<GooCloudSaveManager>("Cloud");
    // Must be set before the sign-in, because the load that follows it opens the slot by this
    // name.
    cloud._saveName = "../outside";  // the folder service refuses the name
    record().Money = 900;
    SaveData::Save(true);
    record().Money = 2;
    engine::LogCapture log;
    StartSignIn();
    EXPECT_EQ(record().Money, 900) << "the open failed, so the local file was read";

    log.Clear();
    // The sign-in itself succeeded, so the save goes on to open the slot and fails on the same
    // name. The failure is reported as a single error.
    SaveData::Save(true);
    Frames(3);
    EXPECT_EQ(Texts(log), (std::vector<std::string>{"Try save cloud", "OnSaveCallback error!"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(GoogleServicesTest, OpeningWhileTheServiceIsSignedOutWarnsAndCarriesOn) {
    UseGames(false);
    GooCloudSaveManager& cloud = Create<GooCloudSaveManager>("Cloud");
    // Set by hand with no sign-in behind it, so the game's flag and the service's own state
    // disagree.
    GooAuthentification::Authentificated = true;  // the game believes it is signed in
    engine::LogCapture log;
    cloud.Save();
    Frames(3);
    // The warning prints False although the flag is true, so it shows the state of the service. It
    // does not end the save: the callback still arrives and reports the failure.
    EXPECT_EQ(Texts(log), (std::vector<std::string>{"Try save cloud",
                                                    "OpenCloud warning! authenticated = False  "
                                                    "EnableSavedGames=False",
                                                    "OnSaveCallback error!"}));
}

TEST_F(GoogleServicesTest, TheClientsDebugLogIsOnInDebugBuildsOnly) {
#ifdef NDEBUG
    // Checked by the compiler, so a release build with the log switched on does not build at all.
    static_assert(!GooAuthentification::DebugLog, "it may name the player's account");
#endif
    UseGames(false);
    engine::LogCapture log;
    // No frame is run afterwards: the request line is logged during the call, before any answer.
    GooAuthentification::Platform().Authenticate(false, nullptr);
    EXPECT_EQ(log.Contains("Games service: sign-in requested"), GooAuthentification::DebugLog);
}

TEST_F(GoogleServicesTest, WithoutACipherTheCloudCopyIsNotReplacedEither) {
    UseGames(false);
    Create<GooCloudSaveManager>("Cloud");
    StartSignIn();
    SaveData::Instance().Money = 4321;
    SaveData::Save(true);
    Frames(8);
    // Asserted before the asset folder is changed, so stopping here cannot leave the wrong folder
    // for later tests.
    ASSERT_TRUE(std::filesystem::exists(Slot()));
    const std::string slot = ReadFile(Slot());

    // The asset folder is shared by the whole process and has to be put back at the end of the
    // test.
    const std::string shipped = engine::Resources::assetDir();
    engine::Resources::SetAssetDir((dir() / "no-assets").string());
    // The order matters: the settings are read again from a folder that does not exist, and only
    // then is the record reloaded, now without a cipher for the local file. The next save would
    // carry 150 + 5 = 155, which must not take the place of the 4321 in the slot.
    AES::ReloadSettings();
    SaveData::Reload();  // plays on a fresh record of 150
    SaveData::Instance().AddMoney(5);
    Frames(8);
    engine::Resources::SetAssetDir(shipped);
    AES::ReloadSettings();
    EXPECT_EQ(ReadFile(Slot()), slot) << "the cloud slot keeps the player's progress";
}

TEST_F(GoogleServicesTest, NullSlotDataIsReported) {
    GooCloudSaveManager& cloud = Create<GooCloudSaveManager>("Cloud");
    record().Money = 44;
    engine::LogCapture log;
    // Called directly, so no sign-in, games service or frame is needed to reach the null case.
    cloud.SetSaveFromCloud(nullptr);
    EXPECT_EQ(Texts(log), std::vector<std::string>{"Load cloud data is null!"});
    EXPECT_EQ(record().Money, 44);
}

TEST_F(GoogleServicesTest, TestDataRoundTrip) {
    GooCloudSaveManager& cloud = Create<GooCloudSaveManager>("Cloud");
    record().Money = 1000;
    // GetTestData takes a copy of the progress and SetTestData puts it back. The 1 set between
    // them would remain if either call did nothing.
    cloud.GetTestData();
    record().Money = 1;
    cloud.SetTestData();
    EXPECT_EQ(record().Money, 1000);
}

TEST_F(GoogleServicesTest, OneCloudManagerAtATime) {
    GooCloudSaveManager& first = Create<GooCloudSaveManager>("Cloud");
    // The reference is dropped on purpose: this manager's whole object is gone after the next
    // frame, and the reference would dangle.
    Create<GooCloudSaveManager>("Cloud (2)");
    Frames(1);
    EXPECT_EQ(GooCloudSaveManager::Instance(), &first);
    EXPECT_EQ(engine::World::Current()->Find("Cloud (2)"), nullptr);
    EXPECT_NE(engine::World::Current()->Find("Cloud"), nullptr);
}

TEST_F(GoogleServicesTest, ReviewOnlyForTheConfiguredLevel) {
    UseReview();
    GooInApReview& review = Create<GooInApReview>("Review");
    review._levelComplete = "Level 20";
    Frames(1);  // Start creates the review manager
    engine::LogCapture log;
    // Near misses: another number, another case, a longer name that begins with the configured
    // one, and the default from the code. The whole name has to match exactly.
    for (const char* level : {"Level 19", "level 20", "Level 200", "level20"})
        review.ShowPreview(level);
    Frames(4);
    EXPECT_TRUE(log.Lines().empty());

    // The same component now reacts, so the silence before came from the names and not from a
    // missing review manager.
    review.ShowPreview("Level 20");
    Frames(4);
    EXPECT_EQ(Texts(log),
              (std::vector<std::string>{"Review flow requested", "Review flow launched"}));
}

TEST_F(GoogleServicesTest, DefaultLevelNameMatchesNoScene) {
    UseReview();
    // _levelComplete keeps its default here. With the exact comparison it never equals "Level 20",
    // so the value has to come from the template.
    GooInApReview& review = Create<GooInApReview>("Review");
    Frames(1);
    engine::LogCapture log;
    review.ShowPreview("Level 20");
    Frames(4);
    EXPECT_TRUE(log.Lines().empty()) << "the code's default is \"level20\"";
}

TEST_F(GoogleServicesTest, ReviewErrorsAreLogged) {
    engine::LoggingReviewService& service = UseReview();
    GooInApReview& review = Create<GooInApReview>("Review");
    review._levelComplete = "Level 20";
    Frames(1);

    // A failed request ends the flow, so the launch must not appear in the log.
    service.RequestError = engine::ReviewErrorCode::PlayStoreNotFound;
    engine::LogCapture log;
    review.ShowPreview("Level 20");
    Frames(4);
    EXPECT_TRUE(log.Contains("Error goo review request: PlayStoreNotFound"));
    EXPECT_FALSE(log.Contains("Review flow launched"));

    // The request has to succeed again, or the launch error would never be reached. It also shows
    // that one failed request does not block the next.
    service.RequestError = engine::ReviewErrorCode::NoError;
    service.LaunchError = engine::ReviewErrorCode::ErrorLaunchingFlow;
    log.Clear();
    review.ShowPreview("Level 20");
    Frames(4);
    EXPECT_TRUE(log.Contains("Error goo review launch: ErrorLaunchingFlow"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(GoogleServicesTest, ReviewBeforeTheManagerExistsWarns) {
    UseReview();
    GooInApReview& review = Create<GooInApReview>("Review");
    review._levelComplete = "Level 20";
    engine::LogCapture log;
    // No frame may run before this call, since the first one would run Start and create the review
    // manager.
    review.ShowPreview("Level 20");  // before its Start
    EXPECT_EQ(Texts(log), std::vector<std::string>{"Goo InAp ReviewManager is null!"});
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST_F(GoogleServicesTest, TemplatesCarryTheStartSceneValues) {
    // The component types are registered before the templates that hold them are loaded.
    Skivra::RegisterDataTypes();
    const engine::Template* review = engine::Resources::Load("Google/InApReview");
    ASSERT_NE(review, nullptr);
    const GooInApReview* component = review->root().GetComponent<GooInApReview>();
    ASSERT_NE(component, nullptr);
    // The value stored in the template replaces the default "level20" from the code.
    EXPECT_EQ(component->_levelComplete, "Level 20");

    const engine::Template* cloud = engine::Resources::Load("Google/CloudSaveManager");
    ASSERT_NE(cloud, nullptr);
    const GooCloudSaveManager* manager = cloud->root().GetComponent<GooCloudSaveManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->_saveName, "mainsave");

    // An instance placed in a scene becomes the one kept across loads.
    engine::Instantiate(*cloud);
    EXPECT_NE(GooCloudSaveManager::Instance(), nullptr);
}
