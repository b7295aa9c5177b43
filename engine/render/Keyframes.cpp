#include "engine/render/Keyframes.h"

namespace engine {

namespace {
template <class Key, class Get>
auto Interpolate(const std::vector<Key>& keys, float time, Get get) {
    if (time <= keys.front().time) return get(keys.front());
    if (time >= keys.back().time) return get(keys.back());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            const float span = b.time - a.time;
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

}  // namespace engine
