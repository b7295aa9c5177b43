/*
 * Checks that the reset run between tests clears the process-wide state. One test dirties the
 * singletons, signals, input, tweens, queued answers and asset paths, calls the reset, and then
 * reads each of them back. A single counter, heard, stands for all the callbacks, so one that
 * survives shows up when the signals are dispatched afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Localization.h"
#include "game/data/GooAuthentification.h"
#include "game/data/SaveData.h"
#include "game/data/UserSettings.h"
#include "game/foundation/ServiceLocator.h"
#include "game/foundation/SignalProvider.h"
#include "tests/support/GameState.h"
#include "tests/support/TempDataDir.h"

namespace {

// An empty type known only to this test, so finding no service for it shows that the registration
// made here is gone.
struct Marker {};

// What one test leaves in the process-wide statics, the reset between tests takes away.
class FreshState : public test::TempDataDir {};

TEST_F(FreshState, TheResetBetweenTestsLeavesNothingBehind) {
    using namespace Skivra;
    int heard = 0;
    // The connection is not kept, so nothing in this test removes the handler; only the reset can.
    SignalProvider::OnLevelEndedSignal.Add([&] { ++heard; });
    SignalProvider::RegisterGarbageSignal.Add(
        [&](GarbageType, const std::vector<PlayableElement*>&) { ++heard; });
    SaveData::Instance().Money = 987654;
    UserSettings::Instance().CursorScale = 3;
    BrimoLib::Services::ServiceLocator::Instance().Provide(std::make_shared<Marker>());
    Google::GooAuthentification::Authentificated = true;
    engine::Localization& text = engine::Localization::Main();
    // A second language is needed, because the next line has to move away from the first one.
    ASSERT_GE(text.languages().size(), 2u);
    text.SetLanguage(text.languages()[1]);
    text.OnLocalizeSignal.Add([&] { ++heard; });
    engine::TweenEngine::Main().Float(1, 0, 1, [](float) {});
    engine::Input::state().BeginFrame();
    engine::Input::state().Apply(engine::DeviceEvent::KeyChange(engine::KeyCode::Space, true));
    engine::Platform::Answers().Post([&] { ++heard; });
    // A path that does not belong to the build makes it plain below whether the build's own
    // directories were restored.
    engine::Resources::SetAssetDir("/nowhere");
    engine::SpriteLibrary::Shared().SetRoot("/nowhere");

    test::ResetGameState();

    SignalProvider::OnLevelEndedSignal.Dispatch();
    SignalProvider::RegisterGarbageSignal.Dispatch(GarbageType{}, {});
    text.SetLanguage(text.languages()[0]);
    // Deliver returns how many answers it handed out, so 0 means that the posted one was dropped
    // and not merely late.
    EXPECT_EQ(engine::Platform::Answers().Deliver(), 0u);
    EXPECT_EQ(heard, 0);
    // The check is only that the odd value is gone, so the test does not depend on what the
    // defaults are.
    EXPECT_NE(SaveData::Instance().Money, 987654);
    EXPECT_NE(UserSettings::Instance().CursorScale, 3);
    EXPECT_EQ(BrimoLib::Services::ServiceLocator::Instance().Get<Marker>(), nullptr);
    EXPECT_FALSE(Google::GooAuthentification::Authentificated);
    EXPECT_EQ(engine::Localization::Main().language(), text.languages()[0]);
    EXPECT_EQ(engine::TweenEngine::Main().count(), 0u);
    EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::Space));
    EXPECT_EQ(engine::Resources::assetDir(), SKIVRA_ASSET_DIR);
    EXPECT_EQ(engine::SpriteLibrary::Shared().root(),
              std::filesystem::path(SKIVRA_GENERATED_DIR) / "sprites");
}

}  // namespace
