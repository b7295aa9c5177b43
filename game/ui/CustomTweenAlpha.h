#pragma once

#include "engine/ui/TweenAlpha.h"

namespace Skivra::UI {

// Fades the world text on its object (its colour's alpha; 1 when the object has no text).
class CustomTweenAlpha : public engine::TweenAlpha {
public:
    static void Register();

    float value() const override;
    void SetValue(float alpha) override;
};

}  // namespace Skivra::UI
