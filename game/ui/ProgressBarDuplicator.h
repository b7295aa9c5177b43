#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class UIProgressBar;
}

namespace Skivra::UI {

// A second bar that shows what another one shows (a small copy of the armour bar beside the
// touch controls, say).
class ProgressBarDuplicator : public engine::Component {
public:
    engine::Handle<engine::UIProgressBar> TargetBar;
    engine::Handle<engine::UIProgressBar> CachedBar;

    static void Register();

    void Start() override;
    void Update() override;
};

}  // namespace Skivra::UI
