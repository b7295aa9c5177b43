#pragma once

#include <cstdint>
#include <random>

#include "engine/math/Vector.h"

namespace engine {

// A seedable source of uniform numbers. The same seed gives the same sequence on every
// machine: the engine does its own conversions instead of the library's distributions,
// whose output the standard leaves open.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint32_t seed = 5489u) : _engine(seed) {}

    void Seed(std::uint32_t seed) { _engine.seed(seed); }

    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform in [min, max], both ends included (min and max may come in either order).
    float Range(float min, float max);
    // Uniform in [min, max): max is excluded, and min comes back when min equals max. With
    // min above max the range runs the other way: (max, min].
    int Range(int min, int max);
    // Uniform over the disc of radius 1 (edge included).
    Vector2 InsideUnitCircle();

private:
    std::uint32_t Next() { return static_cast<std::uint32_t>(_engine()); }
    // Uniform in [0, bound) without modulo bias; bound > 0.
    std::uint32_t Below(std::uint32_t bound);

    std::mt19937 _engine;
};

// The game's one generator. It starts from a seed of the system's entropy; `--seed N` and
// tests call InitState to make runs repeatable.
class Random {
public:
    static void InitState(std::uint32_t seed) { Generator().Seed(seed); }
    static float value() { return Generator().Value(); }
    static float Range(float min, float max) { return Generator().Range(min, max); }
    static int Range(int min, int max) { return Generator().Range(min, max); }
    static Vector2 insideUnitCircle() { return Generator().InsideUnitCircle(); }

    static RandomGenerator& Generator();
};

}  // namespace engine
