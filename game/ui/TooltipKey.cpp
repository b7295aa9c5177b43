#include "game/ui/TooltipKey.h"

#include <string>

#include "engine/core/Reflection.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/UILabel.h"
#include "game/data/InputProfile.h"
#include "game/foundation/ServiceLocator.h"
#include "game/foundation/SignalProvider.h"
#include "game/input/AirplaneController.h"
#include "game/ui/KeyMapper.h"

namespace Skivra::UI {

void TooltipKey::Register() {
    engine::Registry::Enum<TooltipMode>(
        "TooltipMode", {{"Repairs", TooltipMode::Repairs}, {"Fuel", TooltipMode::Fuel}});
    engine::Registry::Register<TooltipKey>(
        "TooltipKey", [](engine::Fields<TooltipKey>& f) { f.Field("Mode", &TooltipKey::Mode); });
}

std::string TooltipKey::KeyText(TooltipMode mode) {
    using Profile = BrimoLib::Settings::InputProfile<KeyEvent>;
    const auto profile = BrimoLib::Services::ServiceLocator::Instance().Get<Profile>();
    if (!profile) return {};
    const engine::KeyCode code =
        profile->GetKey(mode == TooltipMode::Fuel ? KeyEvent::Fuel : KeyEvent::Repairs);
    // A pad button by the name on the pad ("LB"), as the key-mapping panel shows it.
    return code == engine::KeyCode::None ? std::string() : Options::KeyMapper::KeyText(code);
}

void TooltipKey::Start() {
    // A remap in the pause menu changes the key while the hint is up.
    _menuClosed = SignalProvider::OnIngameMenuCloseSignal.Connect([this] { ShowKey(); });
    ShowKey();
}

void TooltipKey::OnDestroy() {
    _menuClosed.Disconnect();
}

void TooltipKey::ShowKey() {
    const std::string key = AirplaneController::UseTouchControls ? std::string() : KeyText(Mode);
    if (key.empty()) {
        gameObject().SetActive(false);
        return;
    }
    if (auto* label = GetComponent<engine::UILabel>()) label->SetText(key);
}

}  // namespace Skivra::UI
