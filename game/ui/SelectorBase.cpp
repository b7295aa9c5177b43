/*
 * Turns left and right clicks into steps of a value. Awake binds the buttons through OnCreated,
 * and a click reaches the derived class's Shift with -1 or 1. The label selector moves an index
 * through its entries, so it needs Initialize first, and signals the new text and value itself.
 * The slider selector only moves its bar and signals when the bar reports a change.
 */
#include "game/ui/SelectorBase.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"

namespace Skivra::UI {

namespace {

// The fields every selector shares.
template <class T>
void DescribeButtons(engine::Fields<T>& f) {
    f.Field("LeftBtn", &T::LeftBtn);
    f.Field("RightBtn", &T::RightBtn);
    f.Message("OnLeftClick", &T::OnLeftClick);
    f.Message("OnRightClick", &T::OnRightClick);
}

}  // namespace

void SelectorBase::OnCreated() {
    if (LeftBtn) LeftBtn->onClick.Add(this, &SelectorBase::OnLeftClick);
    if (RightBtn) RightBtn->onClick.Add(this, &SelectorBase::OnRightClick);
}

void SelectorBase::SetBtnsEnabled(bool isEnabled) {
    if (LeftBtn) LeftBtn->SetIsEnabled(isEnabled);
    if (RightBtn) RightBtn->SetIsEnabled(isEnabled);
}

void LabelSelector::Register() {
    engine::Registry::Register<LabelSelector>("LabelSelector",
                                              [](engine::Fields<LabelSelector>& f) {
                                                  DescribeButtons(f);
                                                  f.Field("Label", &LabelSelector::Label);
                                              });
}

void LabelSelector::Initialize(std::vector<Entry> values) {
    _values = std::move(values);
    // Starts at the first entry without telling listeners. For an empty list SetValue returns
    // early, so the label keeps its text.
    SetValue(0, false);
}

void LabelSelector::Shift(int i) {
    if (_values.empty()) return;
    const int count = static_cast<int>(_values.size());
    // Going past an end lands on the opposite end: with three entries, 2 + 1 = 3 becomes 0 and 0 -
    // 1 = -1 becomes 2. A larger step isn't carried over: 1 + 5 also becomes 0.
    int j = _idx + i;
    if (j < 0) j = count - 1;
    if (j >= count) j = 0;
    SetValue(j, true);
}

void LabelSelector::SetValue(int idx, bool notifyChange) {
    if (idx < 0 || idx >= static_cast<int>(_values.size())) return;
    _idx = idx;
    if (engine::UILabel* label = Label.get()) label->SetText(Key());
    // Sent even if the index is the same as before, as when Shift wraps around a single entry.
    if (notifyChange) OnValueChangedSignal.Dispatch(Key(), Data());
}

void LabelSelector::SelectByKey(const std::string& key, bool notifyChange) {
    for (std::size_t i = 0; i < _values.size(); ++i)
        if (_values[i].Key == key) {
            SetValue(static_cast<int>(i), notifyChange);
            return;
        }
    engine::Log::Error("Failed SelectByKey for " + gameObject().name() + ", key: " + key);
}

const std::string& LabelSelector::Key() const {
    // Static, because the method returns a reference that must outlive the call. A reference to a
    // real entry lasts only until Initialize replaces the list.
    static const std::string none;
    return _values.empty() ? none : _values[_idx].Key;
}

const std::any& LabelSelector::Data() const {
    static const std::any none;
    return _values.empty() ? none : _values[_idx].Value;
}

void SliderSelector::Register() {
    engine::Registry::Register<SliderSelector>("SliderSelector",
                                               [](engine::Fields<SliderSelector>& f) {
                                                   DescribeButtons(f);
                                                   f.Field("Bar", &SliderSelector::Bar);
                                                   f.Field("Step", &SliderSelector::Step);
                                               });
}

void SliderSelector::OnCreated() {
    // The base call binds the buttons; without it they would do nothing.
    SelectorBase::OnCreated();
    if (Bar) Bar->onChange.Add(this, &SliderSelector::OnSliderChange);
}

float SliderSelector::Value() const {
    return Bar ? Bar->value() : 0;
}

void SliderSelector::Shift(int direction) {
    // Leaves notifyChange at true, so the step reaches listeners through OnSliderChange. With Step
    // 0.1, a left click at 0.5 asks for 0.4.
    SetValue(Value() + Step * static_cast<float>(direction));
}

void SliderSelector::SetValue(float value, bool notifyChange) {
    if (Bar) Bar->Set(value, notifyChange);
}

void SliderSelector::OnSliderChange() {
    OnValueChangedSignal.Dispatch(Value());
}

}  // namespace Skivra::UI
