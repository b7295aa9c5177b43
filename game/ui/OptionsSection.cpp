/*
 * Runs the options screen as a preview that can be undone. Show clones the current input profile,
 * binds the controls, caches the values at opening and only then fills the controls. Volume and
 * cursor sliders act on the settings at once, while sensitivity goes to the cloned profile and
 * language and difficulty wait for Apply. Hide rolls the cached values back; Apply commits
 * everything and empties the cache first, so that closing undoes nothing.
 */
#include "game/ui/OptionsSection.h"

#include <algorithm>
#include <any>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIButton.h"
#include "game/data/UserSettings.h"
#include "game/foundation/Enum.h"
#include "game/foundation/SignalProvider.h"
#include "game/foundation/Utils.h"
#include "game/input/CursorController.h"
#include "game/input/InputProfileCommands.h"
#include "game/level/ProjectUtils.h"
#include "game/ui/DialogsManager.h"
#include "game/ui/Localizer.h"
#include "game/ui/SelectorBase.h"
#include "game/ui/YesNoDialogView.h"

namespace Skivra::UI::Options {
namespace {

using BrimoLib::Extensions::Enum;

// The enumerator's name is the localisation key, so renaming an enumerator also changes the key
// its text is looked up by.
template <class E>
std::string LocalizedName(E value) {
    return Localizer::Get(Enum<E>::Name(value));
}

// Every cursor on the screen shows the settings' size and tint again.
void RefreshCursors() {
    if (engine::World* world = engine::World::Current())
        for (CursorController* cursor : world->FindObjectsOfType<CursorController>())
            cursor->UpdateCursor();
}

}  // namespace

void OptionsSection::Register() {
    engine::Registry::Register<OptionsSection>(
        "OptionsSection", [](engine::Fields<OptionsSection>& f) {
            using T = OptionsSection;
            f.Inherit<BaseAnimatedDialog>();
            f.Field("BackBtn", &T::BackBtn);
            f.Field("_applyBtn", &T::_applyBtn);
            f.Field("_difficultyLabelSelector", &T::_difficultyLabelSelector);
            f.Field("_langLabelSelector", &T::_langLabelSelector);
            f.Field("_musicVolumeSelector", &T::_musicVolumeSelector);
            f.Field("_soundVolumeSelector", &T::_soundVolumeSelector);
            f.Field("_senseSelector", &T::_senseSelector);
            f.Field("_cursorScaleSelector", &T::_cursorScaleSelector);
            f.Field("_cursorHueSelector", &T::_cursorHueSelector);
            f.Field("_removeSavesBtn", &T::_removeSavesBtn);
            f.Message("OnApplyClick", &T::OnApplyClick);
        });
}

void GamepadOptionsSection::Register() {
    engine::Registry::Register<GamepadOptionsSection>(
        "GamepadOptionsSection",
        [](engine::Fields<GamepadOptionsSection>& f) { f.Inherit<OptionsSection>(); });
}

// Maps the scale range linearly onto 0 to 1: a scale halfway between the limits gives 0.5. A scale
// outside the limits lands on 0 or 1, so converting it back does not return the original.
float OptionsSection::CursorScaleToSlider(float scale) {
    return std::clamp((scale - CursorScaleMin) / (CursorScaleMax - CursorScaleMin), 0.0f, 1.0f);
}

// The inverse of CursorScaleToSlider within the limits; slider values outside 0 to 1 are clamped
// first.
float OptionsSection::SliderToCursorScale(float value) {
    return CursorScaleMin + std::clamp(value, 0.0f, 1.0f) * (CursorScaleMax - CursorScaleMin);
}

bool OptionsSection::InMainMenu() {
    return Utils::GetSceneName() == "main";
}

void OptionsSection::Show() {
    // A second Show on an open screen would cache previewed values as the opening ones, and Back
    // could no longer restore them.
    if (IsVisible) return;
    BaseAnimatedDialog::Show();
    const std::shared_ptr<Profile> published = BrimoLib::Commands::CurrentInputProfile();
    // Edits go to a clone, so the published profile keeps its values until Apply; with none
    // published, a default one is edited.
    _tempInputProfile = published ? published->Clone() : std::make_shared<Profile>();
    // The order matters: the sensitivity cache entry captures the clone made above, and the
    // selectors must be filled before UpdateValues can select an entry in them.
    Initialize();
    CacheValues();
    UpdateValues();
}

void OptionsSection::Hide() {
    BaseAnimatedDialog::Hide();
    // Back (not Apply): what was previewed goes back to the values at opening.
    std::vector<Cache> cached = std::move(_cachedValues);
    // The list is emptied before the rollbacks run, so a second Hide finds nothing to restore.
    _cachedValues.clear();
    for (const Cache& cache : cached) cache.Rollback();
}

void OptionsSection::Close() {
    // While a key is being rebound, or in the frame a rebind was cancelled, the request to close
    // is ignored, so one press of Escape does not cancel the rebind and also leave the screen.
    if (CapturesEscape()) return;
    RunBack();
}

bool OptionsSection::CapturesEscape() const {
    return IsRebinding() || CancelledRebindThisFrame();
}

// Leaving goes through the back button's own click handler, so Close, Apply and a real click take
// the same path. Without a button nothing happens.
void OptionsSection::RunBack() {
    if (engine::UIButton* back = BackBtn.get()) back->onClick.Execute();
}

// Serves both as the slider's handler and as the rollback function in CacheValues, as
// OnSoundChanged does.
void OptionsSection::OnMusicChanged(float value) {
    UserSettings::Instance().SetMusicVolume(value);
}

void OptionsSection::OnSoundChanged(float value) {
    UserSettings::Instance().SetSoundVolume(value);
}

void OptionsSection::OnSenseChanged(float value) {
    // The slider shows sensitivity divided by SenseScale, so it is multiplied back here;
    // UpdateValues and Apply use the same factor.
    if (_tempInputProfile) _tempInputProfile->Sense = value * SenseScale;
}

void OptionsSection::OnCursorScaleChanged(float value) {
    UserSettings::Instance().CursorScale = SliderToCursorScale(value);
    RefreshCursors();
}

void OptionsSection::OnCursorHueChanged(float value) {
    UserSettings::Instance().CursorColorHue = std::clamp(value, 0.0f, 1.0f);
    RefreshCursors();
}

void OptionsSection::Initialize() {
    // Each showing binds afresh: what the last one connected is let go first.
    _connections.clear();
    if (engine::UIButton* apply = _applyBtn.get()) apply->onClick.Set([this] { Apply(); });
    // Skips selectors that are not assigned and keeps each connection in _connections, where the
    // next showing can release it.
    const auto listen = [this](engine::Handle<SliderSelector>& selector, auto handler) {
        if (SliderSelector* s = selector.get())
            _connections.push_back(s->OnValueChangedSignal.Connect(handler));
    };
    listen(_musicVolumeSelector, &OptionsSection::OnMusicChanged);
    listen(_soundVolumeSelector, &OptionsSection::OnSoundChanged);
    listen(_senseSelector, [this](float value) { OnSenseChanged(value); });
    listen(_cursorScaleSelector, &OptionsSection::OnCursorScaleChanged);
    listen(_cursorHueSelector, &OptionsSection::OnCursorHueChanged);

    if (engine::UIButton* remove = _removeSavesBtn.get()) {
        // Evaluated at each showing, since the same section can be opened outside the main menu,
        // where saves must not be removed.
        remove->gameObject().SetActive(InMainMenu());
        remove->onClick.Set([this] { OnRemoveSavesClick(); });
    }
    // The selectors are refilled at each showing, so their names follow a language changed since
    // the last one.
    if (LabelSelector* difficulty = _difficultyLabelSelector.get())
        difficulty->FromEnum<DifficultyLevel>(&LocalizedName<DifficultyLevel>);
    // Undefined stands for no language chosen yet and is not offered.
    if (LabelSelector* language = _langLabelSelector.get())
        language->FromEnum<Lanuages>(&LocalizedName<Lanuages>,
                                     [](Lanuages l) { return l != Lanuages::Undefined; });
}

void OptionsSection::OnRemoveSavesClick() {
    // Checked again here, so the rule does not rest on the button being hidden.
    if (!InMainMenu()) return;
    // ResetSaves is handed to the confirmation dialog and not called here; if no dialog comes up,
    // the saves stay.
    if (auto* dialog = DialogsManager::Show<YesNoDialogView>(GUIElements::YesNoPanel))
        dialog->Initialize("SaveRemovalConfirmation", &ProjectUtils::ResetSaves,
                           YesNoDialogView::Mode::YesNo);
}

void OptionsSection::CacheValues() {
    UserSettings& settings = UserSettings::Instance();
    _cachedValues.clear();
    // The exact values at opening, so a value the sliders cannot show comes back unchanged.
    if (_tempInputProfile)
        _cachedValues.emplace_back(_tempInputProfile->Sense,
                                   [profile = _tempInputProfile](float v) { profile->Sense = v; });
    // Volumes are restored through their setters, like a slider change.
    _cachedValues.emplace_back(settings.MusicVolume(), &OptionsSection::OnMusicChanged);
    _cachedValues.emplace_back(settings.SoundVolume(), &OptionsSection::OnSoundChanged);
    // The raw scale is put back without SliderToCursorScale, which would clamp it; the cursors are
    // then refreshed, as a preview may have changed them.
    _cachedValues.emplace_back(settings.CursorScale, [&settings](float v) {
        settings.CursorScale = v;
        RefreshCursors();
    });
    _cachedValues.emplace_back(settings.CursorColorHue, [&settings](float v) {
        settings.CursorColorHue = v;
        RefreshCursors();
    });
}

void OptionsSection::UpdateValues() {
    const UserSettings& settings = UserSettings::Instance();
    // Selection is by localised text, so it must be built by the same LocalizedName that filled
    // the selector in Initialize.
    if (LabelSelector* difficulty = _difficultyLabelSelector.get())
        difficulty->SelectByKey(LocalizedName(settings.Difficulty), false);
    // An undefined language has no entry to select.
    if (LabelSelector* language = _langLabelSelector.get();
        language && settings.Language != Lanuages::Undefined)
        language->SelectByKey(LocalizedName(settings.Language), false);
    // Shown without their change handlers: opening the screen changes nothing.
    const auto show = [](engine::Handle<SliderSelector>& selector, float value) {
        if (SliderSelector* s = selector.get()) s->SetValue(value, false);
    };
    show(_musicVolumeSelector, settings.MusicVolume());
    show(_soundVolumeSelector, settings.SoundVolume());
    if (_tempInputProfile) show(_senseSelector, _tempInputProfile->Sense / SenseScale);
    show(_cursorScaleSelector, CursorScaleToSlider(settings.CursorScale));
    show(_cursorHueSelector, settings.CursorColorHue);
}

// Commits what the controls show, in numbered steps. A selector that is missing, or whose data is
// not of the expected enum type, leaves its setting as it was.
void OptionsSection::Apply() {
    UserSettings& settings = UserSettings::Instance();
    // 1. Language: the table switches and every label shows its new text.
    if (LabelSelector* language = _langLabelSelector.get())
        if (const auto* chosen = std::any_cast<Lanuages>(&language->Data())) {
            // The setting comes first because Localizer::Initialize reads it, and the signal comes
            // last so that listeners fetch their texts in the new language.
            settings.Language = *chosen;
            Localizer::Initialize();
            SignalProvider::OnLanguageUpdatedSignal.Dispatch();
        }
    // 2. Difficulty.
    if (LabelSelector* difficulty = _difficultyLabelSelector.get())
        if (const auto* chosen = std::any_cast<DifficultyLevel>(&difficulty->Data()))
            settings.Difficulty = *chosen;
    // 3. The stored screen mode.
    if (settings.Resolution.width > 0)
        engine::Screen::SetResolution(settings.Resolution.width, settings.Resolution.height,
                                      settings.FullscreenMode);
    // 4. Volumes, and the cursor as the sliders show it.
    if (SliderSelector* s = _musicVolumeSelector.get()) settings.SetMusicVolume(s->Value());
    if (SliderSelector* s = _soundVolumeSelector.get()) settings.SetSoundVolume(s->Value());
    // A stored scale outside the slider's limits, kept exactly by Back, is replaced here by the
    // limit the slider shows.
    if (SliderSelector* s = _cursorScaleSelector.get())
        settings.CursorScale = SliderToCursorScale(s->Value());
    if (SliderSelector* s = _cursorHueSelector.get()) settings.CursorColorHue = s->Value();
    RefreshCursors();
    // 5. Sensitivity into the working profile, which is stored (saving the file) and published.
    if (_tempInputProfile) {
        if (SliderSelector* s = _senseSelector.get())
            _tempInputProfile->Sense = s->Value() * SenseScale;
        BrimoLib::Commands::OverrideInputProfileCommand(_tempInputProfile).Execute();
    } else {
        // With no profile to override, nothing else in this method writes the settings out.
        settings.Save();
    }
    // 6. The running level adapts the plane's armour.
    SignalProvider::OnDifficultyChangedSignal.Dispatch(settings.Difficulty);
    // 7. Nothing to put back any more; 8. the screen closes.
    _cachedValues.clear();
    // Must follow the clearing of the cache: if the back handler hides the screen, Hide would
    // otherwise roll the applied values back.
    RunBack();
}

}  // namespace Skivra::UI::Options
