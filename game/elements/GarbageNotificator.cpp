/*
 * Validates its targets once at the start, sends them out in a single garbage signal and then
 * disables itself. MockupLimiter is a listener to that signal and queues the elements under the
 * class sent with them.
 */
#include "game/elements/GarbageNotificator.h"

#include "engine/core/Reflection.h"
#include "game/foundation/SignalProvider.h"

namespace Skivra {

void GarbageNotificator::Start() {
    ValidateTargets();
    std::vector<PlayableElement*> elements;
    elements.reserve(Targets.size());
    // The list carries bare pointers for the dispatch only; MockupLimiter wraps each in a handle
    // before keeping it.
    for (const engine::Handle<PlayableElement>& target : Targets) elements.push_back(target.get());
    SignalProvider::RegisterGarbageSignal.Dispatch(_type, elements);
    SetEnabled(false);
}

void GarbageNotificator::Register() {
    engine::Registry::Register<GarbageNotificator>("GarbageNotificator",
                                                   [](engine::Fields<GarbageNotificator>& f) {
                                                       f.Inherit<ElementsProcessor>();
                                                       f.Field("_type", &GarbageNotificator::_type);
                                                   });
}

}  // namespace Skivra
