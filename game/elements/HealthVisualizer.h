#pragma once

#include "engine/core/Component.h"

namespace Skivra {

// What an element's health bar shows its health with. The base shows nothing.
class HealthVisualizer : public engine::Component {
public:
    virtual void SetProgressImmediate(float /*healthProgress*/) {}
    virtual void HideImmediate() {}
    virtual void Show() {}
    virtual void SetProgress(float /*healthProgress*/) {}

    static void Register();
};

}  // namespace Skivra
