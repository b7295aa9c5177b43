/*
 * Detaches each target and pushes it along its own direction of an evenly stepped fan. PushAll can
 * be called with an extra force shared by all pieces, or runs from Start without one when
 * AutoStart is set.
 */
#include "game/elements/PushAround.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "game/elements/PlayableElement.h"
#include "game/foundation/VectorExtensions.h"

namespace Skivra {

using BrimoLib::Extensions::VectorExtensions;

void PushAround::PushAll(engine::Vector2 shiftForce) {
    const int n = static_cast<int>(Targets.size());
    if (n == 0) return;
    // With 4 targets and 170 degrees the step is 42.5, and the pieces leave at -85, -42.5, 0 and
    // 42.5 degrees from down; with 5 the step is 34 and the fan runs from -68 to 68.
    const float step = SpreadAngle / static_cast<float>(n);
    engine::Vector2 d = VectorExtensions::Rotate(engine::Vector2::down(),
                                                 -step * std::floor(static_cast<float>(n) / 2))
                            .normalized();
    for (const auto& target : Targets) {
        PlayableElement* piece = target.get();
        if (!piece) continue;
        piece->transform().SetParent(nullptr);
        piece->Push(shiftForce + d * SpreadForce, engine::ForceMode2D::Impulse);
        d = VectorExtensions::Rotate(d, step);
    }
}

void PushAround::Start() {
    ElementsProcessor::Start();
    if (AutoStart) PushAll({0, 0});
}

void PushAround::Register() {
    engine::Registry::Register<PushAround>("PushAround", [](engine::Fields<PushAround>& f) {
        f.Inherit<ElementsProcessor>();
        f.Field("SpreadAngle", &PushAround::SpreadAngle);
        f.Field("SpreadForce", &PushAround::SpreadForce);
        f.Field("AutoStart", &PushAround::AutoStart);
    });
}

}  // namespace Skivra
