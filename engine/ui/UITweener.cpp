#include "engine/ui/UITweener.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

namespace engine {

UITweener* UITweener::_current = nullptr;

namespace {
constexpr float kEndTolerance = 1e-5f;
}  // namespace

void UITweener::Play(bool forward) {
    _direction = forward ? 1.0f : -1.0f;
    _delayLeft = delay;
    _delayArmed = true;
    _playFrame = Time::frameCount();
    if (!enabled()) SetEnabled(true);
    Sample(_factor, false);
}

void UITweener::ResetToBeginning() {
    _factor = _direction < 0 ? 1.0f : 0.0f;
    _delayLeft = delay;
    _delayArmed = true;
    Sample(_factor, false);
}

void UITweener::Sample(float factor, bool isFinished) {
    const float f = factor < 0 ? 0 : (factor > 1 ? 1 : factor);
    OnUpdate(Ease::Evaluate(method, f), isFinished);
}

void UITweener::Finish() {
    _factor = _direction < 0 ? 0.0f : 1.0f;
    Sample(_factor, true);
    Finished();
}

void UITweener::Update() {
    // The frame it was played in does not move it, wherever its Update falls in that frame.
    if (Time::frameCount() == _playFrame) return;
    Advance(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void UITweener::Advance(float dt) {
    if (!_delayArmed) {
        // Enabled without Play (authored on, or SetEnabled): the delay counts from now.
        _delayArmed = true;
        _delayLeft = delay;
    }
    if (_delayLeft > 0) {
        _delayLeft -= dt;
        if (_delayLeft > 0) return;
        dt = -_delayLeft;  // what is left of the frame after the delay
        _delayLeft = 0;
    }
    bool finished = false;
    if (duration <= 0) {
        _factor = _direction > 0 ? 1.0f : 0.0f;
        finished = style == UITweenStyle::Once;
        if (style == UITweenStyle::PingPong) _direction = -_direction;
    } else {
        _factor += dt / duration * _direction;
        switch (style) {
            case UITweenStyle::Once:
                // Steps that should add up to the whole way may fall short by a rounding
                // error; that still counts as there.
                if (_factor >= 1 - kEndTolerance && _direction > 0) {
                    _factor = 1;
                    finished = true;
                } else if (_factor <= kEndTolerance && _direction < 0) {
                    _factor = 0;
                    finished = true;
                }
                break;
            case UITweenStyle::Loop:
                _factor -= std::floor(_factor);  // 1.25 → 0.25, -0.25 → 0.75
                break;
            case UITweenStyle::PingPong:
                while (_factor > 1 || _factor < 0) {
                    if (_factor > 1) _factor = 2 - _factor;
                    if (_factor < 0) _factor = -_factor;
                    _direction = -_direction;
                }
                break;
        }
    }
    Sample(_factor, finished);
    if (finished) Finished();
}

void UITweener::Finished() {
    SetEnabled(false);
    UITweener* previous = _current;
    _current = this;
    onFinished.Execute();
    _current = previous;
}

void UITweener::Register() {
    Registry::Enum<UITweenStyle>("UITweenStyle", {{"Once", UITweenStyle::Once},
                                                  {"Loop", UITweenStyle::Loop},
                                                  {"PingPong", UITweenStyle::PingPong}});
    // What every kind of tween shares; each kind inherits it.
    Registry::Record<UITweener>("UITweener", [](Fields<UITweener>& f) {
        f.Field("duration", &UITweener::duration);
        f.Field("delay", &UITweener::delay);
        f.Field("style", &UITweener::style);
        f.Field("method", &UITweener::method);
        f.Field("ignoreTimeScale", &UITweener::ignoreTimeScale);
        f.Field("tweenGroup", &UITweener::tweenGroup);
        f.Field("onFinished", &UITweener::onFinished);
    });
}

}  // namespace engine
