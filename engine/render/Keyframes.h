#pragma once

#include <vector>

#include "engine/core/Reflection.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"

namespace engine {

// Lists of keys (engine/math's Keyframe; its tangents are not used here) are read as straight
// lines between the keys, the first and last values holding beyond the ends.

struct ColorKey {
    float time = 0;
    Color color = Color::white();
};

// Key lists as templates write them: [[time, value], ...] or [{"time": t, "value": v}, ...],
// and [[time, colour], ...], in time order.
bool ReadKeys(const Json& j, std::vector<Keyframe>& out, FieldContext& ctx);
bool ReadColorKeys(const Json& j, std::vector<ColorKey>& out, FieldContext& ctx);

// The keys must be in time order. An empty list gives the fallback.
float Evaluate(const std::vector<Keyframe>& keys, float time, float fallback = 1);
Color Evaluate(const std::vector<ColorKey>& keys, float time, Color fallback = Color::white());

}  // namespace engine
