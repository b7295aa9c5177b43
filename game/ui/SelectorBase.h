#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Signal.h"
#include "game/foundation/Enum.h"
#include "game/foundation/Pair.h"

namespace engine {
class UIButton;
class UILabel;
class UISlider;
}  // namespace engine

namespace Skivra::UI {

// A value chosen with a left and a right button (the options screens' selectors).
class SelectorBase : public engine::Component {
public:
    engine::Handle<engine::UIButton> LeftBtn;
    engine::Handle<engine::UIButton> RightBtn;

    void SetBtnsEnabled(bool isEnabled);
    // One step left (-1) or right (+1).
    virtual void Shift(int direction) = 0;
    void OnLeftClick() { Shift(-1); }
    void OnRightClick() { Shift(1); }

    void Awake() override { OnCreated(); }

protected:
    // Binds the buttons.
    virtual void OnCreated();
};

// Steps through a list of shown texts, each carrying a value, wrapping at both ends.
class LabelSelector : public SelectorBase {
public:
    using Entry = Pair<std::string, std::any>;

    engine::Handle<engine::UILabel> Label;
    engine::Signal<const std::string&, const std::any&> OnValueChangedSignal;

    static void Register();

    void Initialize(std::vector<Entry> values);
    // One entry per value of E in declaration order (those the validator refuses left out).
    template <class E>
    void FromEnum(const std::function<std::string(E)>& toString,
                  const std::function<bool(E)>& validator = {}) {
        std::vector<Entry> values;
        for (const auto& entry : BrimoLib::Extensions::EnumNames<E>::Entries)
            if (!validator || validator(entry.Value))
                values.emplace_back(toString(entry.Value), std::any(entry.Value));
        Initialize(std::move(values));
    }
    void Shift(int i) override;
    void SetValue(int idx, bool notifyChange);
    // The first entry shown as key; one error line and no change when there is none.
    void SelectByKey(const std::string& key, bool notifyChange);

    int Index() const { return _idx; }
    const std::string& Key() const;
    const std::any& Data() const;

private:
    int _idx = 0;
    std::vector<Entry> _values;
};

// A slider moved in steps by the two buttons.
class SliderSelector : public SelectorBase {
public:
    engine::Handle<engine::UISlider> Bar;
    float Step = 0.1f;
    engine::Signal<float> OnValueChangedSignal;

    static void Register();

    float Value() const;
    void Shift(int direction) override;
    // notifyChange false: shown without running the change handlers.
    void SetValue(float value, bool notifyChange = true);
    void OnSliderChange();

protected:
    void OnCreated() override;
};

}  // namespace Skivra::UI
