#pragma once

#include "engine/ui/UIKeyNavigation.h"

namespace BrimoLib::UI::Extensions {

// Key navigation that finds neighbours in a wider cone: a stop counts when the cosine between
// the pushed direction and the way to it is at least _detectionAngle (0.16 by default, about
// 81 degrees either side, where the toolkit asks for 0.707), so a slanted stick push still
// finds the next button.
class CustomUIKeyNavigation : public engine::UIKeyNavigation {
public:
    static void Register();

    float _detectionAngle = 0.16f;

    float DetectionAngle() const override { return _detectionAngle; }
};

}  // namespace BrimoLib::UI::Extensions
