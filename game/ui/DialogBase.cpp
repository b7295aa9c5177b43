/*
 * Exposes Close as a message, so a dialog can be closed by name.
 */
#include "game/ui/DialogBase.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace Skivra::UI {

void DialogBase::Register() {
    engine::Registry::Register<DialogBase>("DialogBase", [](engine::Fields<DialogBase>& f) {
        f.Message("Close", &DialogBase::Close);
    });
}

void DialogBase::Close() {
    // Dispatched before the destroy call so that listeners run while the dialog still exists.
    OnCloseSignal.Dispatch();
    engine::Destroy(&gameObject());
}

}  // namespace Skivra::UI
