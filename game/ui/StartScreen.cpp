/*
 * Applies the stored screen size, plays the intro with its music and then hands over to the menu.
 * Awake sets the resolution, Start looks for the video player, and the routine prepares it, waits,
 * then starts picture, sound and a timer of the intro's length. The timer, a key press, the "Skip"
 * message and a failed preparation all end in LoadMenu, which acts on its first call only.
 */
#include "game/ui/StartScreen.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "game/data/SaveData.h"
#include "game/data/UserSettings.h"
#include "game/foundation/DummyTimer.h"
#include "game/foundation/TimerManager.h"
#include "game/ui/VideoPlayer.h"

namespace Skivra::UI {

void StartScreen::Register() {
    engine::Registry::Register<StartScreen>("StartScreen", [](engine::Fields<StartScreen>& f) {
        f.Field("Audio", &StartScreen::Audio);
        f.Message("Skip", &StartScreen::Skip);
    });
}

void StartScreen::Awake() {
    UpdateResolution();
}

void StartScreen::UpdateResolution() {
    const UserSettings& settings = UserSettings::Instance();
    // A width of zero or less means no size was chosen. The full-screen mode is then left alone
    // too, because it is applied together with the size.
    if (settings.Resolution.width <= 0) return;
    const engine::Resolution size = StartResolution(
        settings.Resolution, engine::Screen::resolutions(), engine::Screen::currentResolution());
    engine::Screen::SetResolution(size.width, size.height, settings.FullscreenMode);
}

engine::Resolution StartScreen::StartResolution(const engine::Resolution& stored,
                                                const std::vector<engine::Resolution>& offered,
                                                const engine::Resolution& desktop) {
    const auto size = [](const engine::Resolution& r) {
        return std::to_string(r.width) + " x " + std::to_string(r.height);
    };
    // Only width and height are compared, so a stored 1920 x 1080 passes whatever refresh rate the
    // display lists it with.
    for (const engine::Resolution& mode : offered)
        if (mode.width == stored.width && mode.height == stored.height) return stored;
    // Another monitor, or a mode the driver dropped: the stored choice stays in the settings
    // for a display that offers it again.
    engine::Log::Warning("The screen resolution " + size(stored) +
                         " is not offered by the display; using the desktop size " + size(desktop));
    return {desktop.width, desktop.height, 0};
}

void StartScreen::Start() {
    // The player is found by its interface, so any component that implements it will do; with
    // several, the last one found is used.
    for (engine::Component* c : gameObject().GetComponents<engine::Component>())
        if (auto* player = dynamic_cast<IVideoPlayer*>(c)) _player = player;
    SaveData& progress = SaveData::Instance();
    // Read before MarkIntroShown, or the very first run would already count as seen and could be
    // skipped.
    _introShownBefore = progress.IntroShown;
    progress.MarkIntroShown();
    PlayVideo();
}

void StartScreen::PlayVideo() {
    StartRoutine("PlayVideoRoutined", PlayVideoRoutined());
}

engine::Routine StartScreen::PlayVideoRoutined() {
    if (!_player) {
        engine::Log::Warning("The start screen has no intro player: on to the menu");
        LoadMenu();
        co_return;
    }
    _previousFrameRate = engine::Application::targetFrameRate();
    // Tells LoadMenu that there is a frame rate to put back; the path without a player never
    // changes it.
    _frameRateChanged = true;
    engine::Application::SetTargetFrameRate(static_cast<int>(_player->FrameRate()));
    engine::Application::SetRunInBackground(true);
    _player->Prepare();
    float waited = 0;
    while (!_player->IsPrepared()) {
        // The wait is counted in unscaled time, so it runs out even when game time stands still.
        if (_player->HasFailed() || waited >= PrepareTimeout) {
            engine::Log::Warning("The intro cannot be played: on to the menu");
            LoadMenu();
            co_return;
        }
        co_await engine::WaitForEndOfFrame{};
        waited += engine::Time::unscaledDeltaTime();
    }
    _player->Play();
    if (engine::AudioSource* audio = Audio.get()) audio->Play();
    _timer = TimerManager::CreateAndStart([this] { LoadMenu(); }, _player->Length(), true, false,
                                          true, engine::Handle<engine::Object>(this));
}

void StartScreen::Update() {
    if (_introShownBefore && engine::Input::anyKeyDown()) Skip();
}

void StartScreen::Skip() {
    if (_player) _player->Stop();
    LoadMenu();
}

void StartScreen::LoadMenu() {
    // A key press and the end of the timer can both arrive here; the second must not load the
    // scene again.
    if (_menuRequested) return;
    _menuRequested = true;
    // A skip during preparation would otherwise leave the routine running, to start the intro and
    // a new timer behind the menu.
    StopRoutine("PlayVideoRoutined");
    if (_timer) _timer->Dispose();
    _timer.reset();
    if (engine::AudioSource* audio = Audio.get()) audio->Stop();
    // The intro's frame rate was for the intro only.
    if (_frameRateChanged) engine::Application::SetTargetFrameRate(_previousFrameRate);
    if (engine::World* world = engine::World::Current()) world->scenes().LoadScene("Main");
}

// Covers a screen destroyed before LoadMenu ran: the timer's callback holds this object.
void StartScreen::OnDestroy() {
    if (_timer) _timer->Dispose();
}

}  // namespace Skivra::UI
