#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "game/data/InputProfile.h"
#include "game/foundation/GameEnums.h"
#include "game/foundation/MenuEnums.h"
#include "game/input/IEscClosable.h"
#include "game/ui/BaseAnimatedDialog.h"

namespace engine {
class UIButton;
}

namespace Skivra::UI {
class LabelSelector;
class SliderSelector;
}  // namespace Skivra::UI

namespace Skivra::UI::Options {

// The options screen: music and sound volume (heard at once while the sliders move), pointer
// sensitivity, cursor size and tint (seen at once), difficulty, language, and in the main menu
// the removal of all progress. Apply stores everything and saves the settings file; back (the
// button or the back key) puts the volumes, sensitivity and cursor back as they were when the
// screen opened. Each showing starts from a fresh copy of the published key profile.
class OptionsSection : public BaseAnimatedDialog, public IEscClosable {
public:
    using Profile = BrimoLib::Settings::InputProfile<KeyEvent>;

    // A value at opening and how to put it back.
    class Cache {
    public:
        Cache(float value, std::function<void(float)> rollback)
            : _value(value), _rollback(std::move(rollback)) {}
        void Rollback() const {
            if (_rollback) _rollback(_value);
        }

    private:
        float _value;
        std::function<void(float)> _rollback;
    };

    // The sensitivity slider shows Sense / SenseScale.
    static constexpr float SenseScale = 3;
    // The cursor-size slider runs from the smallest to the largest cursor.
    static constexpr float CursorScaleMin = 0.4f;
    static constexpr float CursorScaleMax = 1.4f;

    // Back; the panel that adds the screen sets what it does.
    engine::Handle<engine::UIButton> BackBtn;

    static void Register();

    void Hide() override;
    void Show() override;
    // The back key: what the back button does. While a key is being rebound the press only
    // cancels the rebind.
    void Close() override;
    bool CapturesEscape() const override;

    // The profile being edited (a clone of the published one since the last Show).
    const std::shared_ptr<Profile>& TempInputProfile() const { return _tempInputProfile; }
    void OnApplyClick() { Apply(); }

    static float CursorScaleToSlider(float scale);
    static float SliderToCursorScale(float value);

protected:
    virtual void Initialize();
    virtual void UpdateValues();
    virtual void Apply();
    // Whether the key mapper is waiting for a key (never in the base screen).
    virtual bool IsRebinding() const { return false; }
    // A rebind was cancelled by the back key in this frame.
    virtual bool CancelledRebindThisFrame() const { return false; }

    static bool InMainMenu();
    // Runs the back button's click handlers (the screen closes).
    void RunBack();

    engine::Handle<engine::UIButton> _applyBtn;
    engine::Handle<LabelSelector> _difficultyLabelSelector;
    engine::Handle<LabelSelector> _langLabelSelector;
    engine::Handle<SliderSelector> _musicVolumeSelector;
    engine::Handle<SliderSelector> _soundVolumeSelector;
    engine::Handle<SliderSelector> _senseSelector;
    engine::Handle<SliderSelector> _cursorScaleSelector;
    engine::Handle<SliderSelector> _cursorHueSelector;
    engine::Handle<engine::UIButton> _removeSavesBtn;
    std::shared_ptr<Profile> _tempInputProfile;
    std::vector<Cache> _cachedValues;

private:
    void CacheValues();
    void OnRemoveSavesClick();
    static void OnMusicChanged(float value);
    static void OnSoundChanged(float value);
    void OnSenseChanged(float value);
    static void OnCursorScaleChanged(float value);
    static void OnCursorHueChanged(float value);

    std::vector<engine::Connection> _connections;
};

// The gamepad build's screen: the same as the base.
class GamepadOptionsSection : public OptionsSection {
public:
    static void Register();
};

}  // namespace Skivra::UI::Options
