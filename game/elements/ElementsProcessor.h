#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Skivra {

class PlayableElement;

// A level component over a group of elements: the designer's list without its empty
// entries, or, when none remain, every playable element on its own active objects.
class ElementsProcessor : public engine::Component {
public:
    std::vector<engine::Handle<PlayableElement>> Targets;

    virtual void ValidateTargets();
    virtual void CollectTargets();

    void Start() override;

    static void Register();
};

}  // namespace Skivra
