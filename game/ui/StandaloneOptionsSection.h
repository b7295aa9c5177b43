#pragma once

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/Window.h"
#include "game/ui/KeyMapper.h"
#include "game/ui/OptionsSection.h"

namespace engine {
class UIToggle;
}

namespace Skivra::UI::Options {

// The desktop options screen: the base screen with the screen resolution, full screen, the
// input mode (keyboard and mouse, or gamepad) whose bindings are shown and played after
// Apply, and the key-mapping panel, which names pad buttons as the pad does.
class StandaloneOptionsSection : public OptionsSection {
public:
    static void Register();

    void Update() override;
    // A rebind still waiting ends with the screen: no key is taken while it fades out.
    void Hide() override;

    KeyMapper* Mapper() const { return _mapper.get(); }

    // One entry per size the display offers (each size once, refresh rates dropped), smallest
    // first, as the resolution selector lists them.
    static std::vector<engine::Resolution> ScreenSizes(
        const std::vector<engine::Resolution>& modes);

protected:
    void Initialize() override;
    void UpdateValues() override;
    void Apply() override;
    bool IsRebinding() const override { return _mapper && _mapper->IsRebinding(); }
    bool CancelledRebindThisFrame() const override {
        return _mapper && _mapper->CancelledThisFrame();
    }

    engine::Handle<LabelSelector> _resLabelSelector;
    engine::Handle<engine::UIToggle> _fullscreenToggle;
    engine::Handle<LabelSelector> _inputModeSelector;
    KeyMapper::Settings _mapperSettings;
    std::unique_ptr<KeyMapper> _mapper;

private:
    void OnInputModeChanged(InputMode mode);
    std::vector<engine::Connection> _desktopConnections;
};

}  // namespace Skivra::UI::Options
