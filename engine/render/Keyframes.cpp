/*
 * Reads key lists from JSON and evaluates them at a given time along straight lines between
 * neighbouring keys. The readers refuse a list out of time order, and the evaluation relies on
 * that order to find the right pair. One template serves numbers and colours alike, with a getter
 * that picks the value out of the key.
 */
#include "engine/render/Keyframes.h"

namespace engine {

namespace {
// Needs at least one key, since it looks at front() and back() at once; both Evaluate functions
// return their fallback for an empty list first.
template <class Key, class Get>
auto Interpolate(const std::vector<Key>& keys, float time, Get get) {
    if (time <= keys.front().time) return get(keys.front());
    if (time >= keys.back().time) return get(keys.back());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            const float span = b.time - a.time;
            // For keys (0, 1) and (2, 5) at time 0.5, t is 0.25 and the result 1 + 4 * 0.25 = 2.
            const float t = span > 0 ? (time - a.time) / span : 1;
            return get(a) + (get(b) - get(a)) * t;
        }
    }
    return get(keys.back());
}
}  // namespace

float Evaluate(const std::vector<Keyframe>& keys, float time, float fallback) {
    if (keys.empty()) return fallback;
    return Interpolate(keys, time, [](const Keyframe& k) { return k.value; });
}

Color Evaluate(const std::vector<ColorKey>& keys, float time, Color fallback) {
    if (keys.empty()) return fallback;
    return Interpolate(keys, time, [](const ColorKey& k) { return k.color; });
}

bool ReadKeys(const Json& j, std::vector<Keyframe>& out, FieldContext& ctx) {
    if (!j.is_array()) return ctx.Fail("expected a list of keys");
    // Cleared before reading, so after a failure out holds the keys read so far, not its former
    // list.
    out.clear();
    for (const Json& k : j) {
        Keyframe key;
        if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number()) {
            key = {k[0].get<float>(), k[1].get<float>()};
        } else if (k.is_object() && k.contains("time") && k.contains("value") &&
                   k["time"].is_number() && k["value"].is_number()) {
            key = {k["time"].get<float>(), k["value"].get<float>()};
        } else {
            return ctx.Fail("expected a key: [time, value]");
        }
        // Equal times are allowed and make a step: with [1, 0] followed by [1, 5] between other
        // keys, time 1 still gives 0 and anything just later starts from 5.
        if (!out.empty() && key.time < out.back().time) return ctx.Fail("keys out of time order");
        out.push_back(key);
    }
    return true;
}

bool ReadColorKeys(const Json& j, std::vector<ColorKey>& out, FieldContext& ctx) {
    if (!j.is_array()) return ctx.Fail("expected a list of colour keys");
    out.clear();
    for (const Json& k : j) {
        ColorKey key;
        if (!k.is_array() || k.size() != 2 || !k[0].is_number()) {
            return ctx.Fail("expected a colour key: [time, colour]");
        }
        key.time = k[0].get<float>();
        if (!FieldCodec<Color>::Read(k[1], key.color, ctx)) return false;
        if (!out.empty() && key.time < out.back().time) return ctx.Fail("keys out of time order");
        out.push_back(key);
    }
    return true;
}

}  // namespace engine
