#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Color.h"
#include "engine/ui/EventList.h"
#include "game/data/InputProfile.h"
#include "game/foundation/MenuEnums.h"

class DummyTimer;

namespace engine {
class GameObject;
class UIButton;
}  // namespace engine

namespace Skivra::UI::Options {

// The key-mapping panel: one button per action showing its key. Clicking a button waits for
// the next key released (after a short real-time delay, so the click itself is not taken) and
// binds it to the action in the working profile; Escape cancels. Two actions may end up on
// one key: both buttons are marked and the conflict note is shown, and the player decides.
class KeyMapper {
public:
    using Profile = BrimoLib::Settings::InputProfile<KeyEvent>;

    struct EventBind {
        engine::Handle<engine::UIButton> Btn;
        KeyEvent Ev = KeyEvent::SpeedBoost;
    };
    struct Settings {
        // Its label explains how bombs are switched in the current mode.
        engine::Handle<engine::UIButton> BombSelectionBtn;
        std::vector<EventBind> Binds;
        // Shown while two actions share a key.
        engine::Handle<engine::GameObject> ConflictNote;

        static void Register();
    };

    // Real time between the click and the first key taken.
    static constexpr float HookDelay = 0.2f;
    static constexpr const char* WaitingText = "<...>";

    KeyMapper(const Settings& settings, std::function<std::shared_ptr<Profile>()> getProfile);
    ~KeyMapper();
    KeyMapper(const KeyMapper&) = delete;
    KeyMapper& operator=(const KeyMapper&) = delete;

    // Once a frame: takes the key released this frame while one is awaited.
    void Update();
    // Each button shows its action's key (a pad button by the name on the pad); the button of
    // an action the profile has no binding for is switched off. The bomb-selection button
    // says how bombs switch.
    void UpdateLabels();
    // "Space", "Mouse1"; a pad button "A", "RB", with its controller's number after it
    // from the second controller on ("A (2)"); "None".
    static std::string KeyText(engine::KeyCode code);

    // A click started a rebind that has not ended yet (the delay included).
    bool IsRebinding() const { return static_cast<bool>(_keyFunc); }
    // The rebind was cancelled by Escape in this frame (the back key must not close the
    // screen with the same press).
    bool CancelledThisFrame() const;
    bool IsHookingKey() const { return _hookKey; }

    // The actions of the profile whose key another action has too.
    static std::vector<KeyEvent> SharedKeys(const Profile& profile);
    // Whether the rebind scan may take the code: not None, not Escape, and not one of the
    // generic pad buttons (a pad button is recorded under its own pad's code).
    static bool IsBindable(engine::KeyCode code);

private:
    void StartRebind(KeyEvent ev);
    void StopHooking();

    Settings _settings;
    bool _hookKey = false;
    std::function<void(engine::KeyCode)> _keyFunc;
    std::function<std::shared_ptr<Profile>()> GetTempInputProfile;
    std::shared_ptr<DummyTimer> _delay;
    std::vector<std::pair<engine::Handle<engine::UIButton>, engine::EventList::Id>> _clicks;
    // The key labels' authored colours, one per bind (a shared key shows in warning red).
    std::vector<engine::Color> _normalColors;
    long _cancelFrame = -1;
};

}  // namespace Skivra::UI::Options
