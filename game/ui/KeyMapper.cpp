/*
 * Shows the key bound to each action on its button and lets the player change it. A click calls
 * StartRebind, which shows the waiting text and, after a short delay, turns on the hook; Update
 * then watches for a released key, passes it to the profile and refreshes the labels, or gives up
 * on Escape. UpdateLabels also marks the actions that share a key, using SharedKeys. The profile
 * is fetched through GetTempInputProfile at each use, so a replaced profile is picked up.
 */
#include "game/ui/KeyMapper.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/input/ControllerButtons.h"
#include "engine/input/Input.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UILocalize.h"
#include "game/foundation/DummyTimer.h"
#include "game/foundation/TimerManager.h"
#include "game/ui/Localizer.h"

namespace Skivra::UI::Options {
namespace {

// The text of a bind button: its first label below it.
engine::UILabel* LabelOf(engine::UIButton* btn) {
    // Accepts a null button, so callers can pass an unchecked handle.
    return btn ? btn->gameObject().GetComponentInChildren<engine::UILabel>(true) : nullptr;
}

constexpr engine::Color kSharedKeyColor{1, 0.42f, 0.3f, 1};

}  // namespace

void KeyMapper::Settings::Register() {
    engine::Registry::Record<EventBind>("KeyMapper.EventBind", [](engine::Fields<EventBind>& f) {
        f.Field("Btn", &EventBind::Btn);
        f.Field("Ev", &EventBind::Ev);
    });
    engine::Registry::Record<Settings>("KeyMapper.Settings", [](engine::Fields<Settings>& f) {
        f.Field("BombSelectionBtn", &Settings::BombSelectionBtn);
        f.Field("Binds", &Settings::Binds);
        f.Field("ConflictNote", &Settings::ConflictNote);
    });
}

KeyMapper::KeyMapper(const Settings& settings, std::function<std::shared_ptr<Profile>()> getProfile)
    : _settings(settings), GetTempInputProfile(std::move(getProfile)) {
    for (const EventBind& bind : _settings.Binds) {
        engine::UIButton* btn = bind.Btn.get();
        const engine::UILabel* label = LabelOf(btn);
        // An entry is stored even for a missing button or label, because _normalColors is read
        // with the same index as Binds.
        _normalColors.push_back(label ? label->color : engine::Color::white());
        if (!btn) continue;
        const KeyEvent ev = bind.Ev;
        _clicks.emplace_back(bind.Btn, btn->onClick.Add([this, ev] { StartRebind(ev); }));
    }
}

// The delay callback and the click handlers capture this, so they are removed before the mapper
// goes. Buttons that are already gone are skipped.
KeyMapper::~KeyMapper() {
    if (_delay) _delay->Dispose();
    for (auto& [btn, id] : _clicks)
        if (engine::UIButton* b = btn.get()) b->onClick.Remove(id);
    // The next mapper on these buttons takes the authored colours from the labels.
    for (std::size_t i = 0; i < _settings.Binds.size(); ++i)
        if (engine::UILabel* label = LabelOf(_settings.Binds[i].Btn.get()))
            label->color = _normalColors[i];
}

std::string KeyMapper::KeyText(engine::KeyCode code) {
    const std::string_view pad = engine::ControllerButtonName(engine::ControllerButtonOf(code));
    if (pad.empty()) return std::string(engine::KeyCodeName(code));
    const int slot = engine::ControllerSlotOf(code);
    // Pads are numbered from 0 inside and from 1 on screen: slot 1 gives "A (2)", while slot 0
    // shows just "A".
    return std::string(pad) + (slot > 0 ? " (" + std::to_string(slot + 1) + ")" : "");
}

bool KeyMapper::IsBindable(engine::KeyCode code) {
    const int value = static_cast<int>(code);
    const int firstGeneric = static_cast<int>(engine::JoystickButton(0));
    const int lastGeneric =
        static_cast<int>(engine::JoystickButton(engine::kControllerButtons - 1));
    // None stands for no key, and Escape is what Update uses to cancel, so neither can be bound.
    if (code == engine::KeyCode::None || code == engine::KeyCode::Escape) return false;
    return value < firstGeneric || value > lastGeneric;
}

void KeyMapper::StartRebind(KeyEvent ev) {
    // One action waits at a time; a click on another button meanwhile is ignored.
    if (IsRebinding()) return;
    for (const EventBind& bind : _settings.Binds)
        if (bind.Ev == ev)
            if (engine::UILabel* label = LabelOf(bind.Btn.get())) label->SetText(WaitingText);
    // Only stored here and run by Update once a key is released, so the profile is looked up at
    // that moment.
    _keyFunc = [this, ev](engine::KeyCode code) {
        if (const std::shared_ptr<Profile> profile = GetTempInputProfile())
            profile->Rebind(ev, code);
    };
    // The release that ends the click happens now or soon after; waiting a moment keeps it
    // from being taken as the new key.
    _delay = TimerManager::CreateAndStart(
        [this] {
            _delay.reset();
            _hookKey = true;
        },
        HookDelay, true, false, false);
}

// Returns to the idle state from either stage, the delay or the hook. Labels are left alone, so
// the waiting text stays until UpdateLabels runs.
void KeyMapper::StopHooking() {
    if (_delay) _delay->Dispose();
    _delay.reset();
    _hookKey = false;
    _keyFunc = nullptr;
}

// Lets other code that reads Escape tell that this frame's release has already been used to cancel
// a rebind.
bool KeyMapper::CancelledThisFrame() const {
    return _cancelFrame == engine::Time::frameCount();
}

void KeyMapper::Update() {
    // Stays off during the delay, so neither Escape nor a new key is noticed until it has passed.
    if (!_hookKey) return;
    if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) {
        _cancelFrame = engine::Time::frameCount();
        StopHooking();
        UpdateLabels();
        return;
    }
    for (const engine::KeyCode code : engine::AllKeyCodes()) {
        if (!IsBindable(code) || !engine::Input::GetKeyUp(code)) continue;
        // Moved out first because StopHooking clears _keyFunc. The hook is thus already off when
        // the profile changes.
        const auto rebind = std::move(_keyFunc);
        StopHooking();
        rebind(code);
        UpdateLabels();
        // One key ends the rebind; if several are released in the same frame, the first in
        // AllKeyCodes order wins.
        return;
    }
}

// Lists each action whose key also serves another action. With two actions on F and a third on G,
// the first two are returned.
std::vector<KeyEvent> KeyMapper::SharedKeys(const Profile& profile) {
    std::vector<KeyEvent> shared;
    if (!profile.KeyBind) return shared;
    const auto& binds = *profile.KeyBind;
    for (const auto& a : binds) {
        // Unbound entries do not clash with one another, and an entry counts only if GetKey
        // returns its code for that action, so one that is not in effect raises no warning.
        if (a.Code == engine::KeyCode::None || profile.GetKey(a.Event) != a.Code) continue;
        const bool clash = std::any_of(binds.begin(), binds.end(), [&](const auto& b) {
            return b.Event != a.Event && b.Code == a.Code && profile.GetKey(b.Event) == b.Code;
        });
        // An action can have several entries in KeyBind, so it is added only if not yet listed.
        if (clash && std::find(shared.begin(), shared.end(), a.Event) == shared.end())
            shared.push_back(a.Event);
    }
    return shared;
}

void KeyMapper::UpdateLabels() {
    const std::shared_ptr<Profile> profile = GetTempInputProfile();
    const std::vector<KeyEvent> shared = profile ? SharedKeys(*profile) : std::vector<KeyEvent>{};
    for (std::size_t i = 0; i < _settings.Binds.size(); ++i) {
        const EventBind& bind = _settings.Binds[i];
        engine::UIButton* btn = bind.Btn.get();
        engine::UILabel* label = LabelOf(btn);
        if (!label) continue;
        // Without a profile each label shows the name of None and its button is disabled below.
        const engine::KeyCode code = profile ? profile->GetKey(bind.Ev) : engine::KeyCode::None;
        label->SetText(KeyText(code));
        // The pad profile has no direct drops: nothing there to rebind.
        const bool bound = profile && profile->KeyBind &&
                           std::any_of(profile->KeyBind->begin(), profile->KeyBind->end(),
                                       [&](const auto& b) { return b.Event == bind.Ev; });
        btn->SetIsEnabled(bound);
        const bool clash = std::find(shared.begin(), shared.end(), bind.Ev) != shared.end();
        // Written on every refresh, so a label goes back to its own colour once the clash is
        // resolved.
        label->color = clash ? kSharedKeyColor : _normalColors[i];
    }
    if (engine::GameObject* note = _settings.ConflictNote.get()) note->SetActive(!shared.empty());
    const bool gamepad = profile && profile->Mode == InputMode::Gamepad;
    const char* bombKey = gamepad ? "GamepadTriggers" : "MouseScroll";
    if (engine::UIButton* btn = _settings.BombSelectionBtn.get()) {
        // With a UILocalize below the button only its key is changed; the label is written
        // directly just when there is none.
        if (auto* localize = btn->gameObject().GetComponentInChildren<engine::UILocalize>(true))
            localize->SetKey(bombKey);
        else if (engine::UILabel* label = LabelOf(btn))
            label->SetText(Localizer::Get(bombKey));
    }
}

}  // namespace Skivra::UI::Options
