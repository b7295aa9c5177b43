#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// Runs the tweens started on it: every frame it advances each game-time tween by the scaled
// frame time and each real-time tween by the real frame time, and lets go of the tweens that
// have completed or were killed. Manual tweens stay listed (KillAll reaches them) but move only
// when their owner advances them. The game's tweens run on Main(), which the frame advances
// after the components' Update.
class TweenEngine {
public:
    static TweenEngine& Main();

    // Lists the tween and plays it. Starting a tween twice lists it once.
    std::shared_ptr<Tween> Start(std::shared_ptr<Tween> tween);
    // A new float tween from `from` to `to` over duration, started at once.
    std::shared_ptr<Tween> Float(float duration, float from, float to,
                                 std::function<void(float)> set, EaseType ease = EaseType::Linear);

    // One frame. A tween started from a callback during the frame first moves next frame.
    void Update(float gameDeltaTime, float realDeltaTime);
    // Kills every listed tween (no completion callbacks) and lets go of them.
    void KillAll();

    std::size_t count() const { return _tweens.size(); }
    bool Contains(const Tween& tween) const;

private:
    std::vector<std::shared_ptr<Tween>> _tweens;
};

}  // namespace engine
