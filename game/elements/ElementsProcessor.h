#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/elements/PlayableElement.h"

namespace Skivra {

// A level component that acts on a group of elements: the designer's list, or, when that is
// empty, the elements on its own object and below it.
class ElementsProcessor : public engine::Component {
public:
    std::vector<engine::Handle<PlayableElement>> Targets;

    static void Register();

    void Start() override { ValidateTargets(); }

    // Drops missing entries (order kept); an empty list is then collected.
    virtual void ValidateTargets();
    // The playable elements on the active objects of this object and its children, in
    // hierarchy order.
    virtual void CollectTargets();
};

}  // namespace Skivra
