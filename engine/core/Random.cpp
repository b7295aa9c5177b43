#include "engine/core/Random.h"

#include <cmath>

namespace engine {

float RandomGenerator::Value() {
    // 24 random bits over 2^24 − 1 steps: every float of the grid, 0 and 1 included.
    return static_cast<float>(Next() >> 8) / 16777215.0f;
}

float RandomGenerator::Range(float min, float max) {
    const float v = min + (max - min) * Value();
    // Rounding can step a hair past an end; keep the result inside.
    const float lo = min < max ? min : max;
    const float hi = min < max ? max : min;
    return v < lo ? lo : (v > hi ? hi : v);
}

std::uint32_t RandomGenerator::Below(std::uint32_t bound) {
    // Lemire's multiply-and-reject: the product's high half is uniform once the rare biased
    // low halves are thrown away.
    std::uint64_t m = static_cast<std::uint64_t>(Next()) * bound;
    std::uint32_t low = static_cast<std::uint32_t>(m);
    if (low < bound) {
        const std::uint32_t threshold = static_cast<std::uint32_t>(-bound) % bound;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(Next()) * bound;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::uint32_t>(m >> 32);
}

int RandomGenerator::Range(int min, int max) {
    if (min == max) return min;
    if (min < max) {
        const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(static_cast<std::int64_t>(min) + Below(span));
    }
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(min) - max);
    return static_cast<int>(static_cast<std::int64_t>(min) - Below(span));
}

Vector2 RandomGenerator::InsideUnitCircle() {
    // Radius by the square root so that equal areas are equally likely.
    const float r = std::sqrt(Value());
    const float a = Value() * 6.28318530717958647692f;
    return {r * std::cos(a), r * std::sin(a)};
}

RandomGenerator& Random::Generator() {
    static RandomGenerator generator{std::random_device{}()};
    return generator;
}

}  // namespace engine
