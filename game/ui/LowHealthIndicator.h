#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "game/level/LevelUiHooks.h"

namespace engine {
class TweenAlpha;
class UIWidget;
}  // namespace engine

namespace Skivra {

// A red full-screen pulse while the plane's health is below a fifth of its maximum. It fades
// out when the health comes back above it.
class LowHealthIndicator : public engine::Component, public IPlaneView {
public:
    float ActivationThreshold = 0.2f;
    bool IsActive = false;

    static void Register();

    void Initialize(Airplane& plane) override;
    void SetActive(bool isActive);
    void SetTextureVisible(bool visible);
    void OnTweenFinished();
    bool TextureVisible() const;

    void Awake() override;

private:
    engine::Handle<engine::TweenAlpha> _tween;
    engine::Handle<engine::UIWidget> _texture;
    engine::Connection _healthConnection;
};

}  // namespace Skivra
