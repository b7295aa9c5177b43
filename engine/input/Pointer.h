#pragma once

#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

enum class PointerPhase { Down, Drag, Up };

// One step of a pointer (a touch finger, or the mouse with its left button). Positions are
// screen pixels from the bottom left.
struct PointerEvent {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;          // since the previous event of this pointer
    Vector2 pressPosition;  // where it went down
};

// Something on the screen that pointers can press: an on-screen control, later a widget.
// The router gives a pointer that goes down inside the target's rectangle to the target,
// which then gets that pointer's drags and its lift, wherever they happen.
class PointerTarget {
public:
    virtual ~PointerTarget() = default;

    // The pressable area in screen pixels.
    virtual Rect pointerRect() const = 0;
    // Targets with a higher order are hit first; among equals the one added last.
    virtual int pointerOrder() const { return 0; }
    // A target that says no now is passed over by new presses (a faded control).
    virtual bool pointerEnabled() const { return true; }

    virtual void OnPointerDown(const PointerEvent& /*e*/) {}
    virtual void OnDrag(const PointerEvent& /*e*/) {}
    virtual void OnPointerUp(const PointerEvent& /*e*/) {}
};

// Hands pointer events to targets. Each target holds at most one pointer at a time; a second
// finger landing on a held target goes to whatever lies beneath it. Targets may be added and
// removed from inside their handlers.
class PointerRouter {
public:
    // A pointer that is down.
    struct ActivePointer {
        int id;
        PointerTarget* target;  // null: pressed on nothing, or its target went away
        Vector2 position;
        Vector2 pressPosition;
    };

    void Add(PointerTarget* target);
    // A removed target gets no more events, not even the lift of a pointer it holds.
    void Remove(PointerTarget* target);

    void Down(int pointerId, Vector2 position);
    void Drag(int pointerId, Vector2 position);
    void Up(int pointerId, Vector2 position);
    // Lifts every pointer (the window lost focus).
    void LiftAll();

    bool IsDown(int pointerId) const { return Find(pointerId) != nullptr; }
    std::size_t pointerCount() const { return _pointers.size(); }
    // The target holding the pointer, or null (also for a pointer that missed every target).
    PointerTarget* TargetOf(int pointerId) const;
    std::size_t targetCount() const { return _targets.size(); }
    // The pointers that are down, in the order they went down.
    const std::vector<ActivePointer>& activePointers() const { return _pointers; }

private:
    using Pointer = ActivePointer;
    struct Slot {
        PointerTarget* target;
        long order;  // when it was added, so later additions are hit first
    };

    const Pointer* Find(int id) const;
    Pointer* Find(int id);
    bool Holds(const PointerTarget* target) const;

    std::vector<Slot> _targets;
    std::vector<Pointer> _pointers;
    long _added = 0;
};

}  // namespace engine
