/*
 * Converts between RGB and hue, saturation and value by splitting the hue circle into six sectors,
 * and rounds a channel to a byte.
 */
#include "engine/math/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color Color::HSVToRGB(float h, float s, float v) {
    s = std::clamp(s, 0.0f, 1.0f);
    v = std::clamp(v, 0.0f, 1.0f);
    h = h - std::floor(h);  // wrap into [0, 1)
    const float sector = h * 6.0f;
    // A tiny negative hue can round up to exactly 1 when wrapped, making sector 6. Capped at 5, f
    // becomes 1 and the result is still red.
    const int i = std::min(static_cast<int>(sector), 5);
    const float f = sector - static_cast<float>(i);
    const float p = v * (1 - s);
    const float q = v * (1 - s * f);
    const float t = v * (1 - s * (1 - f));
    switch (i) {
        case 0:
            return {v, t, p, 1};
        case 1:
            return {q, v, p, 1};
        case 2:
            return {p, v, t, 1};
        case 3:
            return {p, q, v, 1};
        case 4:
            return {t, p, v, 1};
        default:
            return {v, p, q, 1};
    }
}

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
    const float hi = std::max({c.r, c.g, c.b});
    const float lo = std::min({c.r, c.g, c.b});
    const float d = hi - lo;
    v = hi;
    s = hi > 0 ? d / hi : 0;
    if (d <= 0) {
        h = 0;
        return;
    }
    float sector;
    if (hi == c.r)
        sector = (c.g - c.b) / d;
    else if (hi == c.g)
        sector = 2 + (c.b - c.r) / d;
    else
        sector = 4 + (c.r - c.g) / d;
    h = sector / 6.0f;
    // Reds with more blue than green land below zero: (1, 0, 0.5) gives sector -0.5, so h goes
    // from -0.083 to 0.917.
    if (h < 0) h += 1;
}

std::uint8_t Color::ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace engine
