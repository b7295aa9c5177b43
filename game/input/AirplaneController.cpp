/*
 * Connects the player's plane to one source of input for the length of a level. Start finds the
 * plane, sees that a key profile exists, makes the cursor, builds the listener around it and only
 * then subscribes to the game's signals. From there Update passes each frame on to the listener,
 * and OnDestroy ends the subscriptions. _isActive ties these together: it turns false when the
 * level ends or no plane is found, and nothing here turns it back on.
 */
#include "game/input/AirplaneController.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/PlayerInput.h"
#include "engine/ui/UITools.h"
#include "game/data/GameSettings.h"
#include "game/data/UserSettings.h"
#include "game/foundation/Constants.h"
#include "game/foundation/SignalProvider.h"
#include "game/input/AutopilotInputListener.h"
#include "game/input/CustomCursorController.h"
#include "game/input/GamepadInputListener.h"
#include "game/input/InputProfileCommands.h"
#include "game/input/KeyboardInputListener.h"
#include "game/input/MobileJoyInputListener.h"
#include "game/input/OnScreenStickCustom.h"
#include "game/plane/Airplane.h"

namespace Skivra {

void AirplaneController::Register() {
    engine::Registry::Register<AirplaneController>(
        "AirplaneController", [](engine::Fields<AirplaneController>& f) {
            f.Field("GamepadCursorPrefab", &AirplaneController::GamepadCursorPrefab);
            f.Field("TouchControlsPrefab", &AirplaneController::TouchControlsPrefab);
            f.Field("TargetAirplane", &AirplaneController::TargetAirplane);
        });
}

void AirplaneController::Start() {
    _playerInput = GetComponent<engine::PlayerInput>();
    // A plane already assigned to the field wins over the one on this object.
    if (!TargetAirplane) TargetAirplane = GetComponent<Skivra::Airplane>();
    Skivra::Airplane* plane = TargetAirplane.get();
    if (!plane) {
        engine::Log::Error("AirplaneController on " + name() + " has no Airplane to steer");
        // Leaving here means no listener and no subscriptions, so Update has nothing to run.
        _isActive = false;
        return;
    }
    // A level started without the main menu (a test, --scene) has no key profile published
    // yet: the menu's start-up does it here instead.
    if (!BrimoLib::Commands::CurrentInputProfile()) {
        BrimoLib::Commands::InitializeGamepadInputProfileCommand().Execute();
        BrimoLib::Commands::InitializeKeyboardInputProfileCommand().Execute();
        BrimoLib::Commands::ProvideInputProfileCommand(UserSettings::Instance().InputMode)
            .Execute();
    }
    // The cursor comes first because every kind of listener takes it. If it could not be made, the
    // listener is still built, with a null cursor.
    _inputListener = CreateListener(CreateCursor(*plane), *plane);

    // The handlers capture this, so their connections are kept in members for OnDestroy to cut.
    // They look the plane up through its handle at each signal, as it may be gone by then.
    _levelEnded = SignalProvider::OnLevelEndedSignal.ConnectOnce([this] {
        _isActive = false;
        if (Skivra::Airplane* p = TargetAirplane.get()) p->Mute();
    });
    _menuOpened = SignalProvider::OnIngameMenuOpenSignal.Connect([this] {
        if (Skivra::Airplane* p = TargetAirplane.get()) p->Mute();
    });
    _menuClosed = SignalProvider::OnIngameMenuCloseSignal.Connect([this] {
        // After the level has ended _isActive is false, so closing a menu then leaves the engine
        // silent.
        if (Skivra::Airplane* p = TargetAirplane.get(); p && _isActive) p->Unmute();
    });
    _difficultyChanged =
        SignalProvider::OnDifficultyChangedSignal.Connect([this](DifficultyLevel level) {
            if (Skivra::Airplane* p = TargetAirplane.get())
                p->ApplyDifficulty(GameSettings::GetAirplaneHpBonus(level));
        });
}

// Returns null, after logging the reason, when the panel, the template or the cursor component in
// it is missing.
CustomCursorController* AirplaneController::CreateCursor(Skivra::Airplane& plane) {
    engine::GameObject* panel = engine::FindWithTag(Constants::CursorPanelTag);
    if (!panel || !GamepadCursorPrefab) {
        engine::Log::Error(std::string("The plane's cursor cannot be made: ") +
                           (panel ? "no cursor template" : "no object tagged CursorPanel"));
        return nullptr;
    }
    engine::GameObject* instance = engine::UITools::AddChild(*panel, *GamepadCursorPrefab);
    auto* cursor =
        instance ? instance->GetComponentInChildren<CustomCursorController>(true) : nullptr;
    if (!cursor) {
        engine::Log::Error("The cursor template " + GamepadCursorPrefab->path() +
                           " has no CustomCursorController");
        return nullptr;
    }
    cursor->Initialize(plane.transform().position());
    _cursor = cursor;
    return cursor;
}

// The choice is made once, in Start, and the autopilot comes before touch, touch before the stored
// mode. Changing a flag or the input mode later does not replace this plane's listener.
std::unique_ptr<InputListenerBase> AirplaneController::CreateListener(
    CustomCursorController* cursor, Skivra::Airplane& plane) {
    if (UseAutopilot) return std::make_unique<AutopilotInputListener>(cursor, plane);
    if (UseTouchControls) {
        // The touch listener takes the PlayerInput by reference, so one has to exist before it is
        // built.
        if (!_playerInput) {
            engine::Log::Warning("The plane " + name() +
                                 " has no PlayerInput: it gets the touch controls' actions");
            _playerInput = &gameObject().AddComponent<engine::PlayerInput>();
        }
        PlaceTouchControls();
        return std::make_unique<MobileJoyInputListener>(cursor, plane, *_playerInput);
    }
    // Plugging a controller in does not switch by itself: the options screen sets the mode.
    if (UserSettings::Instance().InputMode == InputMode::Gamepad)
        return std::make_unique<GamepadInputListener>(cursor, plane);
    // Every stored mode other than Gamepad ends up here.
    return std::make_unique<KeyboardInputListener>(cursor, plane);
}

// A failure is only logged: CreateListener goes on to build the touch listener without the
// on-screen controls.
void AirplaneController::PlaceTouchControls() {
    if (engine::FindObjectOfType<OnScreenStickCustom>()) return;  // the level brings its own
    engine::GameObject* panel = engine::FindWithTag(Constants::CursorPanelTag);
    if (!panel || !TouchControlsPrefab) {
        engine::Log::Error(
            "The touch controls cannot be shown: " +
            std::string(panel ? "no touch controls template" : "no object tagged CursorPanel"));
        return;
    }
    engine::UITools::AddChild(*panel, *TouchControlsPrefab);
}

void AirplaneController::Update() {
    // The listener is null when Start found no plane. At a time scale of 0 it is not called at
    // all, so it handles no input during a pause and picks up again afterwards.
    if (_isActive && _inputListener && engine::Time::timeScale() > 0) _inputListener->Update();
}

// The signals outlive this component. A handler left connected would run on a destroyed object at
// the next signal, for example in the following level.
void AirplaneController::OnDestroy() {
    _levelEnded.Disconnect();
    _menuOpened.Disconnect();
    _menuClosed.Disconnect();
    _difficultyChanged.Disconnect();
}

}  // namespace Skivra
