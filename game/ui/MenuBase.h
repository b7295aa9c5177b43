#pragma once

#include "engine/core/Component.h"

namespace Skivra::UI {

// A view of a screen in its plain form: showing and hiding switch its object on and off,
// closing destroys it.
class MenuBase : public engine::Component {
public:
    static void Register();

    virtual void Hide();
    virtual void Close();
    virtual void Show();
    // Both only hide a plain view; an animated one tells them apart.
    virtual void HideForced();
    virtual void HideImmediate();
};

}  // namespace Skivra::UI
