/*
 * Queues registered wrecks by class, oldest first, and kills from the front when a queue is over
 * its limit. Start makes the queues and connects to the garbage signal; from then on each
 * registration adds its whole batch and trims once. Deactivate ends this by disconnecting before
 * it clears the queues.
 */
#include "game/elements/MockupLimiter.h"

#include "engine/core/Reflection.h"
#include "game/foundation/Enum.h"
#include "game/foundation/SignalProvider.h"

namespace Skivra {

void MockupLimiter::Start() {
    _queues.clear();
    for (GarbageType type : BrimoLib::Extensions::Enum<GarbageType>::GetEnumValues()) _queues[type];
    _registration =
        SignalProvider::RegisterGarbageSignal.Connect(this, &MockupLimiter::RegisterGarbage);
}

void MockupLimiter::RegisterGarbage(GarbageType type,
                                    const std::vector<PlayableElement*>& elements) {
    // The batch is added whole before trimming, so one larger than the limit loses its own first
    // elements too.
    Add(type, elements);
    Trim(type);
}

void MockupLimiter::Deactivate() {
    _registration.Disconnect();
    _queues.clear();
}

int MockupLimiter::GetLimit(GarbageType type) const {
    for (const Limit& limit : _limits)
        if (limit.Type == type) return limit.Value;
    // A class without an entry therefore keeps nothing: its wrecks are killed as soon as they are
    // registered.
    return 0;
}

std::size_t MockupLimiter::QueuedCount(GarbageType type) const {
    auto it = _queues.find(type);
    return it == _queues.end() ? 0 : it->second.size();
}

void MockupLimiter::Add(GarbageType type, const std::vector<PlayableElement*>& elements) {
    auto& queue = _queues[type];
    for (PlayableElement* element : elements) queue.emplace_back(element);
}

void MockupLimiter::Trim(GarbageType type) {
    auto& queue = _queues[type];
    // A negative limit is raised to 0 before the cast, which would otherwise turn it into a huge
    // unsigned number and stop all trimming.
    const std::size_t limit = static_cast<std::size_t>(std::max(GetLimit(type), 0));
    while (queue.size() > limit) {
        PlayableElement* oldest = queue.front().get();
        // Removed before the kill, so the queue is already up to date when the kill signal goes
        // out. With limit 2 and A, B, C queued, A goes. Entries already gone or inactive are
        // dropped without a kill, but until then they count towards the limit.
        queue.pop_front();
        if (oldest && oldest->gameObject().activeInHierarchy()) oldest->Kill();
    }
}

void MockupLimiter::Register() {
    engine::Registry::Record<Limit>("MockupLimiter.Limit", [](engine::Fields<Limit>& f) {
        f.Field("Type", &Limit::Type);
        f.Field("Value", &Limit::Value);
    });
    engine::Registry::Register<MockupLimiter>(
        "MockupLimiter",
        [](engine::Fields<MockupLimiter>& f) { f.Field("_limits", &MockupLimiter::_limits); });
}

}  // namespace Skivra
