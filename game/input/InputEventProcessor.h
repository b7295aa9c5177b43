#pragma once

#include <memory>
#include <span>
#include <variant>
#include <vector>

#include "engine/core/Routine.h"
#include "game/input/InputEvent.h"

namespace BrimoLib::InputTools {

// The wait between two updates of a processor: to the end of the frame (once a frame, after
// every component's update), or a time on the game or the real clock.
using ProcessorWait =
    std::variant<engine::WaitForEndOfFrame, engine::WaitForSeconds, engine::WaitForSecondsRealtime>;

// Looks at a dispatcher's events once per wait, on the persistent routine runner. Every
// processor sees every event of the frame; nothing consumes one.
//
// The owner disposes a processor when the screen object that made it goes (destroying the
// processor disposes it too). A processor whose dispatcher has gone, because its owner
// forgot to, stops by itself with one warning instead of reading a queue that is no more.
class InputEventProcessor {
public:
    using QueuedEvent = Events::QueuedEvent;
    using EventType = Events::InputEvent::EventType;

    virtual ~InputEventProcessor();
    InputEventProcessor(const InputEventProcessor&) = delete;
    InputEventProcessor& operator=(const InputEventProcessor&) = delete;

    // A subclass may read false to switch itself off; it is not handed events meanwhile.
    virtual bool IsActive() const { return _isActive; }
    const ProcessorWait& Wait() const { return _wait; }
    // Hands the frame's events to Handle when there are any and the processor is active.
    virtual void OnUpdate();
    // Stops the updates. Safe to call again.
    virtual void Dispose();
    // Whether updates still run.
    bool IsRunning() const;

    // The key events of one type, in queue order.
    static std::vector<Events::KeyInputEvent> GetKeys(std::span<const QueuedEvent> events,
                                                      EventType type);
    static std::vector<Events::KeyInputEvent> GetKeysDown(std::span<const QueuedEvent> events) {
        return GetKeys(events, EventType::KeyDown);
    }
    static std::vector<Events::KeyInputEvent> GetKeysPressed(std::span<const QueuedEvent> events) {
        return GetKeys(events, EventType::KeyPressed);
    }
    // Whether any of the keys went down in these events.
    static bool AnyKeyDown(std::span<const QueuedEvent> events,
                           std::span<const engine::KeyCode> keys);

protected:
    // Starts the updates on the routine runner at once; the first comes after the first wait.
    explicit InputEventProcessor(const IInputDispatcher& inputer,
                                 ProcessorWait wait = engine::WaitForEndOfFrame{});

    // All events of the frame, in queue order; valid for the call only.
    virtual void Handle(std::span<const QueuedEvent> evs) = 0;

private:
    static engine::Routine UpdateRoutine(InputEventProcessor* self, ProcessorWait wait,
                                         std::weak_ptr<const InputEventQueue> events);
    void StopUpdates();

    bool _isActive = true;
    ProcessorWait _wait;
    std::weak_ptr<const InputEventQueue> _events;
    engine::RoutineHandle _updateRoutine;
};

}  // namespace BrimoLib::InputTools
