#pragma once

#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace Skivra::UI {

// A modal dialog made on demand: closing announces itself, then destroys the dialog.
class DialogBase : public engine::Component {
public:
    engine::Signal<> OnCloseSignal;

    static void Register();

    virtual void Close();
};

}  // namespace Skivra::UI
