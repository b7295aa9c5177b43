#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"

namespace engine {
class UICanvasGroup;
}

namespace Skivra::UI {

// The touch controls fade and let the pointer through while an in-level menu is open, so
// the menu's buttons get the taps.
class MobileControlsView : public engine::Component {
public:
    float _fadeAlpha = 0.5f;

    static void Register();

    void OnMenuOpen();
    void OnMenuClose();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::UICanvasGroup> _canvasGroup;
    engine::Connection _opened;
    engine::Connection _closed;
};

}  // namespace Skivra::UI
