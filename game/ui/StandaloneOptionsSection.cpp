/*
 * Handles the desktop options: screen size, fullscreen, input mode and key bindings. Initialize
 * fills the selectors and builds the key mapper, which works on the temporary profile. Choosing a
 * mode swaps that profile for a copy of the stored one, and UpdateValues redraws from it. Apply
 * writes mode and screen into the user settings and puts them into effect. The mapper exists from
 * Initialize to Hide, so its users test it for null.
 */
#include "game/ui/StandaloneOptionsSection.h"

#include <algorithm>
#include <any>
#include <string>

#include "engine/core/Reflection.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIToggle.h"
#include "game/data/UserSettings.h"
#include "game/foundation/Enum.h"
#include "game/input/InputProfileCommands.h"
#include "game/ui/Localizer.h"
#include "game/ui/SelectorBase.h"

namespace Skivra::UI::Options {
namespace {

// The text doubles as the selector's key: UpdateValues finds the current size by it, so both
// places must build it here.
std::string SizeLabel(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

std::shared_ptr<KeyMapper::Profile> StoredProfile(InputMode mode) {
    // The list may hold empty entries; the first profile of the mode wins, and null means there is
    // none.
    for (const auto& profile : UserSettings::Instance().InputProfiles)
        if (profile && profile->Mode == mode) return profile;
    return nullptr;
}

}  // namespace

void StandaloneOptionsSection::Register() {
    KeyMapper::Settings::Register();
    engine::Registry::Register<StandaloneOptionsSection>(
        "StandaloneOptionsSection", [](engine::Fields<StandaloneOptionsSection>& f) {
            f.Inherit<OptionsSection>();
            f.Field("_resLabelSelector", &StandaloneOptionsSection::_resLabelSelector);
            f.Field("_fullscreenToggle", &StandaloneOptionsSection::_fullscreenToggle);
            f.Field("_inputModeSelector", &StandaloneOptionsSection::_inputModeSelector);
            f.Field("_mapperSettings", &StandaloneOptionsSection::_mapperSettings);
        });
}

std::vector<engine::Resolution> StandaloneOptionsSection::ScreenSizes(
    const std::vector<engine::Resolution>& modes) {
    std::vector<engine::Resolution> sizes;
    for (const engine::Resolution& mode : modes) {
        // The third field is zeroed so that modes differing only there compare equal and give one
        // entry: 1920 x 1080 listed twice appears once.
        const engine::Resolution size{mode.width, mode.height, 0};
        if (size.width > 0 && size.height > 0 &&
            std::find(sizes.begin(), sizes.end(), size) == sizes.end())
            sizes.push_back(size);
    }
    // Width decides and height breaks the tie: 1280 x 720, 1280 x 1024, 1920 x 1080.
    std::sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
        return a.width != b.width ? a.width < b.width : a.height < b.height;
    });
    return sizes;
}

void StandaloneOptionsSection::Initialize() {
    OptionsSection::Initialize();
    // Initialize can run more than once; without this the list would gain a connection each time.
    _desktopConnections.clear();
    _mapper.reset();  // first, so its labels are back in their own colours
    // The mapper gets a function and not the profile, so it sees the new one after a change of
    // mode without being rebuilt.
    _mapper = std::make_unique<KeyMapper>(_mapperSettings, [this] { return _tempInputProfile; });

    const UserSettings& settings = UserSettings::Instance();
    if (engine::UIToggle* toggle = _fullscreenToggle.get())
        toggle->Set(settings.FullscreenMode, false);
    if (LabelSelector* res = _resLabelSelector.get()) {
        std::vector<LabelSelector::Entry> entries;
        int selected = 0;
        // The saved size if there is one, otherwise the present size of the screen. If the list
        // has no match, selected stays 0, the smallest entry.
        const engine::Resolution wanted =
            settings.Resolution.width > 0
                ? settings.Resolution
                : engine::Resolution{engine::Screen::width(), engine::Screen::height(), 0};
        for (const engine::Resolution& size : ScreenSizes(engine::Screen::resolutions())) {
            // The entry is not added yet, so the current count is the index it is about to get.
            if (size.width == wanted.width && size.height == wanted.height)
                selected = static_cast<int>(entries.size());
            // The size travels with its label as std::any; Apply casts it back to
            // engine::Resolution, so the type stored here must stay the same.
            entries.emplace_back(SizeLabel(size.width, size.height), std::any(size));
        }
        res->Initialize(std::move(entries));
        res->SetValue(selected, false);
    }
    if (LabelSelector* mode = _inputModeSelector.get()) {
        mode->FromEnum<InputMode>([](InputMode m) {
            return Localizer::Get(BrimoLib::Extensions::Enum<InputMode>::Name(m));
        });
        _desktopConnections.push_back(
            mode->OnValueChangedSignal.Connect([this](const std::string&, const std::any& data) {
                // The pointer form of any_cast gives null for any other type, and such a change is
                // ignored.
                if (const auto* m = std::any_cast<InputMode>(&data)) OnInputModeChanged(*m);
            }));
        // The mode is chosen in the main menu only.
        mode->SetBtnsEnabled(InMainMenu());
    }
}

void StandaloneOptionsSection::OnInputModeChanged(InputMode mode) {
    // A clone, so edits made on the screen do not reach the stored profile directly. If the mode
    // has no stored profile, the present one stays and UpdateValues selects its mode again.
    if (const auto stored = StoredProfile(mode)) _tempInputProfile = stored->Clone();
    UpdateValues();
}

void StandaloneOptionsSection::UpdateValues() {
    OptionsSection::UpdateValues();
    if (LabelSelector* res = _resLabelSelector.get()) {
        const std::string current = SizeLabel(engine::Screen::width(), engine::Screen::height());
        // A window of a size the display does not list keeps the entry chosen above.
        for (const engine::Resolution& size : ScreenSizes(engine::Screen::resolutions()))
            if (SizeLabel(size.width, size.height) == current) res->SelectByKey(current, false);
    }
    // The entries were named by the same Localizer call in Initialize; the lookup works by that
    // translated text, so the two must match.
    if (LabelSelector* mode = _inputModeSelector.get(); mode && _tempInputProfile)
        mode->SelectByKey(
            Localizer::Get(BrimoLib::Extensions::Enum<InputMode>::Name(_tempInputProfile->Mode)),
            false);
    if (_mapper) _mapper->UpdateLabels();
}

void StandaloneOptionsSection::Apply() {
    UserSettings& settings = UserSettings::Instance();
    // The mode whose bindings the screen shows is the one played: a player who set up the
    // pad plays with it. (In a level the mode cannot be changed, so it stays.)
    if (_tempInputProfile) settings.InputMode = _tempInputProfile->Mode;
    if (LabelSelector* res = _resLabelSelector.get())
        if (const auto* size = std::any_cast<engine::Resolution>(&res->Data())) {
            settings.Resolution = engine::Resolution{size->width, size->height, 0};
            // Without a toggle the fullscreen setting keeps its value.
            settings.FullscreenMode =
                _fullscreenToggle ? _fullscreenToggle->value() : settings.FullscreenMode;
            engine::Screen::SetResolution(size->width, size->height, settings.FullscreenMode);
        }
    OptionsSection::Apply();
    // Comes after the mode was written above, since it provides the profile for
    // settings.InputMode.
    BrimoLib::Commands::ProvideInputProfileCommand(settings.InputMode).Execute();
}

void StandaloneOptionsSection::Hide() {
    _mapper.reset();
    OptionsSection::Hide();
}

void StandaloneOptionsSection::Update() {
    if (_mapper) _mapper->Update();
}

}  // namespace Skivra::UI::Options
