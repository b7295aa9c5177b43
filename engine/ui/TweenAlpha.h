#pragma once

#include "engine/math/Color.h"
#include "engine/ui/UITweener.h"

namespace engine {

// Fades what its object shows: the alpha of its widget (a label's text alpha too), else its
// panel, else its canvas group, else its text mesh. A subclass may read and write another
// alpha by overriding value and SetValue.
class TweenAlpha : public UITweener {
public:
    float from = 1;
    float to = 1;

    virtual float value() const;
    virtual void SetValue(float alpha);

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

    static void Register();

protected:
    void OnUpdate(float eased, bool) override { SetValue(from + (to - from) * eased); }
};

// Tints its object's widget (or text mesh) from one colour to another.
class TweenColor : public UITweener {
public:
    Color from = Color::white();
    Color to = Color::white();

    Color value() const;
    void SetValue(Color c);

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

    static void Register();

protected:
    void OnUpdate(float eased, bool) override { SetValue(from + (to - from) * eased); }
};

}  // namespace engine
