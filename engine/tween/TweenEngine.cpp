/*
 * Keeps a list of tweens and steps them once per Update, each by its own clock. The list shares
 * ownership, so a tween lives on while listed even if the caller drops the pointer Start returned.
 * Tweens that are done leave the list at the end of Update.
 */
#include "engine/tween/TweenEngine.h"

#include <algorithm>

#include "engine/tween/CustomProperty.h"

namespace engine {

TweenEngine& TweenEngine::Main() {
    static TweenEngine engine;
    return engine;
}

std::shared_ptr<Tween> TweenEngine::Start(std::shared_ptr<Tween> tween) {
    if (!tween) return tween;
    if (!Contains(*tween)) _tweens.push_back(tween);
    tween->Play();
    return tween;
}

std::shared_ptr<Tween> TweenEngine::Float(float duration, float from, float to,
                                          std::function<void(float)> set, EaseType ease) {
    auto tween = std::make_shared<Tween>(duration);
    tween->Emplace<FloatProperty>(from, to, std::move(set));
    tween->SetEase(ease);
    return Start(std::move(tween));
}

bool TweenEngine::Contains(const Tween& tween) const {
    return std::any_of(_tweens.begin(), _tweens.end(),
                       [&](const std::shared_ptr<Tween>& t) { return t.get() == &tween; });
}

void TweenEngine::Update(float gameDeltaTime, float realDeltaTime) {
    // Callbacks may start, kill or let go of tweens; walk a copy so none of that disturbs the
    // walk, and keep each tween alive while it steps.
    const std::vector<std::shared_ptr<Tween>> snapshot = _tweens;
    for (const std::shared_ptr<Tween>& tween : snapshot) {
        // A callback earlier in this walk may have completed or killed it.
        if (tween->done()) continue;
        // Advance makes this check too, but not for a paused tween, and Manual tweens aren't
        // advanced here; checking first lets both leave the list once their target is gone.
        if (!tween->Valid()) {
            tween->Kill();
            continue;
        }
        switch (tween->clock()) {
            case TweenClock::Game:
                tween->Advance(gameDeltaTime);
                break;
            case TweenClock::Real:
                tween->Advance(realDeltaTime);
                break;
            case TweenClock::Manual:
                break;
        }
    }
    // Works on the live list, so tweens added by callbacks during the walk stay unless they are
    // already done.
    std::erase_if(_tweens, [](const std::shared_ptr<Tween>& t) { return t->done(); });
}

void TweenEngine::KillAll() {
    std::vector<std::shared_ptr<Tween>> tweens;
    // Empties the list first; the local vector keeps the tweens alive until each has been killed.
    tweens.swap(_tweens);
    for (const std::shared_ptr<Tween>& tween : tweens) tween->Kill();
}

}  // namespace engine
