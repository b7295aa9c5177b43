#pragma once

// A sound effect recipe: a fixed length, a stack of layers, an optional reverb, and whether the
// sound must loop seamlessly (the engine drone does).
//
//   { "length": 0.4, "loudness_db": -12, "loop": false,
//     "reverb": { "send": 0.2, "room": 0.5, "damp": 0.5 },
//     "layers": [ { "wave": "noise", "length": 0.3, "env": {...}, "filter": {...} } ] }

#include <nlohmann/json.hpp>

#include "tools/synth/Master.h"

namespace synth {

Rendered RenderEffect(const nlohmann::json& recipe, uint64_t seed);

}  // namespace synth
