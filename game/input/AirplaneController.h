#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Resources.h"
#include "engine/core/Signal.h"
#include "game/input/InputListenerBase.h"

namespace engine {
class PlayerInput;
}

namespace Skivra {

class Airplane;
class CustomCursorController;

// Sits beside the Airplane on the player's plane and hands every frame of play to one input
// listener: the autopilot when it is asked for, the touch controls (a touch build, or --touch on
// the desktop), otherwise the stored input mode's keyboard and mouse or gamepad. It creates the
// plane's cursor under the "CursorPanel" object, stops control for good when the level ends,
// silences the engine while an in-level menu is open and follows a change of difficulty with the
// plane's armour. Nothing reaches the plane while the game is paused.
class AirplaneController : public engine::Component {
public:
    static void Register();

    // Whether this is the touch build (the phones').
    static constexpr bool TouchBuild =
#ifdef __ANDROID__
        true;
#else
        false;
#endif
    // Which controls the plane listens to: the touch controls, or the stored input mode's.
    // The touch build always has them; the desktop takes them with --touch.
    static inline bool UseTouchControls = TouchBuild;
    // The autopilot flies the plane in place of the player (--autopilot).
    static inline bool UseAutopilot = false;

    const engine::Template* GamepadCursorPrefab = nullptr;
    // The on-screen stick and buttons, placed under the cursor panel when the touch controls
    // are used and the level has none of its own.
    const engine::Template* TouchControlsPrefab = nullptr;
    engine::Handle<Skivra::Airplane> TargetAirplane;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    InputListenerBase* listener() const {
        return _inputListener.get();
    }
    CustomCursorController* cursor() const {
        return _cursor.get();
    }
    bool isActive() const {
        return _isActive;
    }

private:
    CustomCursorController* CreateCursor(Skivra::Airplane& plane);
    std::unique_ptr<InputListenerBase> CreateListener(CustomCursorController* cursor,
                                                      Skivra::Airplane& plane);
    void PlaceTouchControls();

    engine::Handle<engine::PlayerInput> _playerInput;
    std::unique_ptr<InputListenerBase> _inputListener;
    engine::Handle<CustomCursorController> _cursor;
    bool _isActive = true;
    engine::Connection _levelEnded;
    engine::Connection _menuOpened;
    engine::Connection _menuClosed;
    engine::Connection _difficultyChanged;
};

}  // namespace Skivra
