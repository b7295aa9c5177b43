/*
 * Feeds a dispatcher's events to a handler from a coroutine on the shared routine runner. Each
 * round waits, checks that the queue still exists and calls OnUpdate, which hands the events to
 * Handle if the processor is active. The queue is held weakly, so a processor never keeps it
 * alive. The coroutine has only a raw pointer to the processor, so it must be stopped before the
 * processor goes, as Dispose and the destructor do.
 */
#include "game/input/InputEventProcessor.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/foundation/RoutineRunner.h"

namespace BrimoLib::InputTools {

using BrimoLib::Coroutines::RoutineRunner;

InputEventProcessor::InputEventProcessor(const IInputDispatcher& inputer, ProcessorWait wait)
    : _wait(wait), _events(inputer.Events()) {
    // The routine waits before its first OnUpdate, so Handle is not called while the derived class
    // is still being built.
    _updateRoutine = RoutineRunner::Instance().StartRoutine(UpdateRoutine(this, _wait, _events));
}

InputEventProcessor::~InputEventProcessor() {
    StopUpdates();
}

// Static, with the wait and the queue pointer copied into the coroutine, so the loop reads neither
// from self.
engine::Routine InputEventProcessor::UpdateRoutine(InputEventProcessor* self, ProcessorWait wait,
                                                   std::weak_ptr<const InputEventQueue> events) {
    while (true) {
        // After a timed wait the handler sees only the queue of that moment; events of the frames
        // between are gone.
        if (const auto* seconds = std::get_if<engine::WaitForSeconds>(&wait))
            co_await *seconds;
        else if (const auto* real = std::get_if<engine::WaitForSecondsRealtime>(&wait))
            co_await *real;
        else
            co_await engine::Wait::EndOfFrame();
        if (events.expired()) {
            engine::Log::Warning(
                "An input processor outlived its input dispatcher and was stopped; its owner "
                "should dispose it");
            co_return;
        }
        // Nothing of self is touched after this call: a handler may dispose the processor.
        self->OnUpdate();
    }
}

void InputEventProcessor::OnUpdate() {
    // The lock keeps the queue, and the span into it, alive until Handle returns, even if the
    // handler destroys the dispatcher.
    const std::shared_ptr<const InputEventQueue> queue = _events.lock();
    if (!queue || queue->Empty() || !IsActive()) return;
    Handle(queue->Events());
}

void InputEventProcessor::Dispose() {
    StopUpdates();
}

void InputEventProcessor::StopUpdates() {
    // At shutdown the runner may be gone first, so it is asked for only if it exists. Clearing the
    // routine lets Dispose and the destructor both come here.
    if (_updateRoutine && RoutineRunner::Exists())
        RoutineRunner::Instance().StopRoutine(_updateRoutine);
    _updateRoutine = {};
}

bool InputEventProcessor::IsRunning() const {
    return _updateRoutine.running();
}

// Returns copies in queue order, which stay valid after the queue is refilled.
std::vector<Events::KeyInputEvent> InputEventProcessor::GetKeys(std::span<const QueuedEvent> events,
                                                                EventType type) {
    std::vector<Events::KeyInputEvent> keys;
    for (const QueuedEvent& e : events)
        if (const Events::KeyInputEvent* key = Events::AsKey(e); key && key->Type == type)
            keys.push_back(*key);
    return keys;
}

// Held keys do not count, so one press answers true in a single frame. An empty key list gives
// false.
bool InputEventProcessor::AnyKeyDown(std::span<const QueuedEvent> events,
                                     std::span<const engine::KeyCode> keys) {
    return std::any_of(events.begin(), events.end(), [&](const QueuedEvent& e) {
        const Events::KeyInputEvent* key = Events::AsKey(e);
        return key && key->Type == EventType::KeyDown &&
               std::find(keys.begin(), keys.end(), key->Key) != keys.end();
    });
}

}  // namespace BrimoLib::InputTools
