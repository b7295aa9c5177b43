/*
 * Counts a label from one whole number to another while a timer runs. The label's own text holds
 * the current value: a new count reads its start from there, and OnTick writes each step back
 * through Show. At most one timer is kept, and SetValue, a new count and OnDestroy each dispose
 * the old one.
 */
#include "game/ui/LabelCounterEffect.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Reflection.h"
#include "engine/math/Format.h"
#include "engine/ui/UILabel.h"
#include "game/foundation/DummyTimer.h"
#include "game/foundation/TimerManager.h"

namespace Skivra::UI {

void LabelCounterEffect::Register() {
    engine::Registry::Register<LabelCounterEffect>(
        "LabelCounterEffect", [](engine::Fields<LabelCounterEffect>& f) {
            f.Field("AnimationDuration", &LabelCounterEffect::AnimationDuration);
            f.Field("Mask", &LabelCounterEffect::Mask);
        });
}

void LabelCounterEffect::Awake() {
    _label = engine::Handle<engine::UILabel>(GetComponent<engine::UILabel>());
}

void LabelCounterEffect::OnDestroy() {
    if (_timer) _timer->Dispose();
    _timer.reset();
}

// The whole text has to parse for the first return: "-15" gives -15, while "12 pts" stops before
// the end and goes on to FirstNumberIn.
int LabelCounterEffect::CurrentValue() const {
    if (!_label) return 0;
    // A plain number (minus included) reads as itself; a masked one by its first digits.
    const std::string& text = _label->text;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size()) return value;
    return engine::FirstNumberIn(text);
}

void LabelCounterEffect::Show(int value) {
    if (!_label) _label = engine::Handle<engine::UILabel>(GetComponent<engine::UILabel>());
    if (!_label) return;
    _label->SetText(Mask.empty() ? std::to_string(value) : engine::Format(Mask, value));
}

void LabelCounterEffect::SetValue(int value) {
    if (_timer) _timer->Dispose();
    _timer.reset();
    Show(value);
}

// The start is passed on through the label: SetValue writes it there and the other overload reads
// it back with CurrentValue.
void LabelCounterEffect::SetValueAnimated(int from, int to, bool useTimeScale) {
    SetValue(from);
    SetValueAnimated(to, useTimeScale);
}

void LabelCounterEffect::SetValueAnimated(int value, bool useTimeScale) {
    if (_timer) _timer->Dispose();
    // Read after the old timer is disposed, so a count interrupted at 14 goes on from 14 without a
    // jump.
    _from = CurrentValue();
    _to = value;
    _timer = TimerManager::CreateAndStart([this] { OnTick(); }, AnimationDuration, true, false,
                                          useTimeScale, engine::Handle<engine::Object>(this));
    _timer->OnTick = [this] { OnTick(); };
}

bool LabelCounterEffect::IsCounting() const {
    return _timer && _timer->IsRunning();
}

void LabelCounterEffect::OnTick() {
    // SetValue and OnDestroy drop the timer; without it there is no progress to read, and the
    // label keeps its text.
    if (!_timer) return;
    const float p = std::clamp(_timer->Progress(), 0.0f, 1.0f);
    // The cast drops the fraction: from 10 to 20 at a progress of 0.25 the sum is 12.5 and the
    // label shows 12. At 1 the full difference is added.
    Show(static_cast<int>(static_cast<float>(_from) + static_cast<float>(_to - _from) * p));
}

}  // namespace Skivra::UI
