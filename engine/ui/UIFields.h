#pragma once

#include "engine/core/Reflection.h"
#include "engine/math/Rect.h"

namespace engine {

// A rectangle field written [x, y, width, height] (a widget's draw region, a panel's clip).
bool ReadRect(const Json& j, Rect& out, FieldContext& ctx);

}  // namespace engine
