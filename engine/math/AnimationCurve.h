#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

// One key of a curve: the value at a time and the slopes arriving at and leaving it.
// An infinite slope holds the value as a step until the next key.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v, float in = 0, float out = 0)
        : time(t), value(v), inTangent(in), outTangent(out) {}
    constexpr bool operator==(const Keyframe&) const = default;
};

// A value over time through keys joined by cubic Hermite segments. Outside its keys the curve
// holds the first or last value; an empty curve reads 0.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Flat ends: value(u) = v0 + (v1 − v0)(3u² − 2u³) with u the fraction of t0 … t1.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float v);

    float Evaluate(float time) const;

    // Adds a key in time order and returns its index; a key at a time already taken is refused
    // (returns -1), so no two keys share a time.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    // Replaces key index with key (its value, tangents and time), keeping the keys in time
    // order; returns the key's new index, or -1 when index is out of range or the time is
    // taken by another key.
    int MoveKey(int index, Keyframe key);
    void RemoveKey(int index);

    const std::vector<Keyframe>& keys() const { return _keys; }
    int length() const { return static_cast<int>(_keys.size()); }
    const Keyframe& operator[](int i) const { return _keys[static_cast<std::size_t>(i)]; }

    bool operator==(const AnimationCurve&) const = default;

private:
    void Sort();

    std::vector<Keyframe> _keys;
};

}  // namespace engine
