/*
 * Keeps a list of target elements usable for derived components. Empty entries are removed first,
 * and only a list with nothing left is filled from the hierarchy, so a partly filled designer's
 * list is never topped up.
 */
#include "game/elements/ElementsProcessor.h"

#include <algorithm>
#include "engine/core/Reflection.h"

namespace Skivra {

void ElementsProcessor::ValidateTargets() {
    std::erase_if(Targets, [](const engine::Handle<PlayableElement>& t) { return !t; });
    if (Targets.empty()) CollectTargets();
}

void ElementsProcessor::CollectTargets() {
    Targets.clear();
    for (PlayableElement* element : GetComponentsInChildren<PlayableElement>())
        Targets.emplace_back(element);
}

void ElementsProcessor::Register() {
    engine::Registry::Register<ElementsProcessor>(
        "ElementsProcessor", [](engine::Fields<ElementsProcessor>& f) {
            f.Field("Targets", &ElementsProcessor::Targets);
        });
}

}  // namespace Skivra
