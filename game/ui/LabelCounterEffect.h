#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class DummyTimer;

namespace engine {
class UILabel;
}

namespace Skivra::UI {

// A number on a label that counts to a new value over AnimationDuration seconds. The number
// is the integer part of the way there, formatted into Mask ("{0}") when one is given.
class LabelCounterEffect : public engine::Component {
public:
    float AnimationDuration = 0.25f;
    std::string Mask;

    static void Register();

    // The label's number (0 when the text holds none).
    int CurrentValue() const;
    void SetValue(int value);
    void SetValueAnimated(int from, int to, bool useTimeScale);
    // Counts from the number shown. A count still running is stopped first, so two counts
    // never write the label in turn.
    void SetValueAnimated(int value, bool useTimeScale);
    bool IsCounting() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void Show(int value);
    void OnTick();

    engine::Handle<engine::UILabel> _label;
    std::shared_ptr<DummyTimer> _timer;
    int _from = 0;
    int _to = 0;
};

}  // namespace Skivra::UI
