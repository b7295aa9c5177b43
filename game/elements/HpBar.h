#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "game/elements/HealthVisualizer.h"

namespace Skivra {

class PlayableElement;

// A health bar above an element: hidden until the element's health first changes, then
// following it. It goes away with the element, when its object is disabled.
class HpBar : public engine::Component {
public:
    engine::Handle<HealthVisualizer> Bar;
    // May be preset by the designer.
    engine::Handle<PlayableElement> Target;

    void Initialize(PlayableElement* element);

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Register();

private:
    void OnHealthChanged(float health);

    engine::Connection _healthListener;
};

}  // namespace Skivra
