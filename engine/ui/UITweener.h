#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/ui/EventList.h"

namespace engine {

// Once plays to the end and stops; Loop starts over; PingPong turns round at each end.
enum class UITweenStyle { Once, Loop, PingPong };

// The base of the interface's tweens: a component that, while enabled, moves its factor from
// 0 to 1 (playing forward) or from 1 to 0 (in reverse) over `duration` seconds after `delay`,
// eases it with `method` and shows the value for it. Real time by default, so menus animate
// while the game is paused; ignoreTimeScale false puts it on game time.
//
// A tween advances once per frame, in its Update, starting with the frame after it was played:
// playing shows the value at the current factor at once, and a Once tween that reaches its end
// shows the end value, disables itself and runs onFinished, in that order. Stopping a tween is
// disabling it; its factor stays where it was.
class UITweener : public Component {
public:
    float duration = 1;
    float delay = 0;
    UITweenStyle style = UITweenStyle::Once;
    EaseType method = EaseType::Linear;
    bool ignoreTimeScale = true;
    int tweenGroup = 0;
    EventList onFinished;

    // 0 … 1: how far from the start it is.
    float tweenFactor() const { return _factor; }
    void SetTweenFactor(float f) { _factor = f < 0 ? 0 : (f > 1 ? 1 : f); }
    // +1 while playing forward, -1 in reverse.
    float direction() const { return _direction; }

    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    // Plays the other way from where it is.
    void Toggle() { Play(_direction < 0); }
    // Back to the start of the way it plays (factor 0 forward, 1 in reverse), shown at once;
    // the delay counts again.
    void ResetToBeginning();
    // Shows the value at a factor.
    void Sample(float factor, bool isFinished);
    // Jumps to the end of the way it plays, as if it had run.
    void Finish();

    // Make the current value the start or the end.
    virtual void SetStartToCurrentValue() = 0;
    virtual void SetEndToCurrentValue() = 0;

    // The tween whose onFinished is running (null outside it).
    static UITweener* current() { return _current; }

    // The T on go (added when missing), set to play once forward from its start over duration:
    // the common way to start a one-off tween from code. A duration of 0 or less shows the end
    // at once and leaves the tween stopped.
    template <class T>
    static T& Begin(GameObject& go, float duration);

    void Update() override;

    static void Register();

protected:
    UITweener() = default;
    // Shows the eased factor (BackOut may overshoot 0 … 1).
    virtual void OnUpdate(float eased, bool isFinished) = 0;

private:
    void Advance(float dt);
    void Finished();

    float _factor = 0;
    float _direction = 1;
    float _delayLeft = 0;
    bool _delayArmed = false;
    long _playFrame = -1;
    static UITweener* _current;
};

template <class T>
T& UITweener::Begin(GameObject& go, float duration) {
    T* t = go.GetComponent<T>();
    if (!t) t = &go.AddComponent<T>();
    t->duration = duration;
    t->style = UITweenStyle::Once;
    t->_factor = 0;
    t->_direction = 1;
    if (duration <= 0) {
        t->Sample(1, true);
        t->SetEnabled(false);
    } else {
        t->Play(true);
    }
    return *t;
}

}  // namespace engine
