#include "game/input/EscapeProcessor.h"

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "game/input/IEscClosable.h"

namespace Skivra {

void EscapeProcessor::Handle(std::span<const QueuedEvent> evs) {
    if (!AnyKeyDown(evs, _keyMap)) return;
    // Found first, closed after: a closing dialog may switch others off or destroy them.
    std::vector<engine::Handle<engine::Component>> open;
    for (UI::IEscClosable* closable : engine::FindObjectsOfType<UI::IEscClosable>()) {
        auto* c = dynamic_cast<engine::Component*>(closable);
        if (!c || !c->isActiveAndEnabled()) continue;
        if (closable->CapturesEscape()) return;
        open.emplace_back(c);
    }
    for (const engine::Handle<engine::Component>& c : open)
        if (auto* closable = dynamic_cast<UI::IEscClosable*>(c.get())) closable->Close();
}

}  // namespace Skivra
