#include "game/elements/ElementsProcessor.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "game/elements/PlayableElement.h"

namespace Skivra {

void ElementsProcessor::ValidateTargets() {
    std::erase_if(Targets, [](const auto& t) { return !t; });
    if (Targets.empty()) CollectTargets();
}

void ElementsProcessor::CollectTargets() {
    Targets.clear();
    for (PlayableElement* e : GetComponentsInChildren<PlayableElement>()) Targets.emplace_back(e);
}

void ElementsProcessor::Start() {
    ValidateTargets();
}

void ElementsProcessor::Register() {
    engine::Registry::Register<ElementsProcessor>(
        "ElementsProcessor", [](engine::Fields<ElementsProcessor>& f) {
            f.Field("Targets", &ElementsProcessor::Targets);
        });
}

}  // namespace Skivra
