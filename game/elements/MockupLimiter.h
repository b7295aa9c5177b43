#pragma once

#include <deque>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "game/elements/PlayableElement.h"
#include "game/foundation/GameEnums.h"

namespace Skivra {

// Keeps at most a set number of wrecks of each class in the level: registering one more
// than the limit kills the oldest.
class MockupLimiter : public engine::Component {
public:
    struct Limit {
        GarbageType Type = GarbageType::Buildings;
        int Value = 0;
    };

    std::vector<Limit> _limits;

    static void Register();

    void Start() override;
    void OnDestroy() override { Deactivate(); }

    void RegisterGarbage(GarbageType type, const std::vector<PlayableElement*>& elements);
    // Stops listening and forgets every queue.
    void Deactivate();

    // The limit of the first entry for the class; 0 when there is none.
    int GetLimit(GarbageType type) const;
    std::size_t QueuedCount(GarbageType type) const;

private:
    void Add(GarbageType type, const std::vector<PlayableElement*>& elements);
    void Trim(GarbageType type);

    std::map<GarbageType, std::deque<engine::Handle<PlayableElement>>> _queues;
    engine::Connection _registration;
};

}  // namespace Skivra
