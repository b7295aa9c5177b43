/*
 * Decides which target a new pointer belongs to and passes that pointer's later events to it. Down
 * picks the target and records the pointer, Drag and Up look it up by id, and Up forgets it.
 * Handlers may call back into the router, so each is called last, once the lists are up to date.
 */
#include "engine/input/Pointer.h"

#include <algorithm>

namespace engine {

void PointerRouter::Add(PointerTarget* target) {
    if (!target) return;
    for (const Slot& s : _targets)
        if (s.target == target) return;
    _targets.push_back({target, _added++});
}

// The pointer itself stays down without a target, so its drags and lift reach nobody.
void PointerRouter::Remove(PointerTarget* target) {
    std::erase_if(_targets, [&](const Slot& s) { return s.target == target; });
    for (Pointer& p : _pointers)
        if (p.target == target) p.target = nullptr;
}

const PointerRouter::Pointer* PointerRouter::Find(int id) const {
    for (const Pointer& p : _pointers)
        if (p.id == id) return &p;
    return nullptr;
}

PointerRouter::Pointer* PointerRouter::Find(int id) {
    for (Pointer& p : _pointers)
        if (p.id == id) return &p;
    return nullptr;
}

bool PointerRouter::Holds(const PointerTarget* target) const {
    for (const Pointer& p : _pointers)
        if (p.target == target) return true;
    return false;
}

PointerTarget* PointerRouter::TargetOf(int pointerId) const {
    const Pointer* p = Find(pointerId);
    return p ? p->target : nullptr;
}

void PointerRouter::Down(int pointerId, Vector2 position) {
    // A second down of a pointer already down means its lift got lost: lift it first.
    if (Find(pointerId)) Up(pointerId, position);

    PointerTarget* hit = nullptr;
    int bestOrder = 0;
    long bestAdded = -1;
    for (const Slot& s : _targets) {
        if (Holds(s.target) || !s.target->pointerEnabled() ||
            !s.target->pointerRect().Contains(position))
            continue;
        const int order = s.target->pointerOrder();
        // With three free targets under the point, of orders 0, 5 and 5 as added, the third wins:
        // 5 beats 0, then the later addition breaks the tie.
        if (!hit || order > bestOrder || (order == bestOrder && s.order > bestAdded)) {
            hit = s.target;
            bestOrder = order;
            bestAdded = s.order;
        }
    }
    _pointers.push_back({pointerId, hit, position, position});
    if (hit) hit->OnPointerDown({pointerId, position, {}, position});
}

void PointerRouter::Drag(int pointerId, Vector2 position) {
    Pointer* p = Find(pointerId);
    if (!p) return;
    const Vector2 delta = position - p->position;
    p->position = position;
    if (p->target) p->target->OnDrag({pointerId, position, delta, p->pressPosition});
}

void PointerRouter::Up(int pointerId, Vector2 position) {
    Pointer* p = Find(pointerId);
    if (!p) return;
    // Event and target are copied out first, because erasing makes p invalid.
    const PointerEvent e{pointerId, position, position - p->position, p->pressPosition};
    PointerTarget* target = p->target;
    std::erase_if(_pointers, [&](const Pointer& q) { return q.id == pointerId; });
    if (target) target->OnPointerUp(e);
}

void PointerRouter::LiftAll() {
    while (!_pointers.empty()) {
        // Starts again from the front each time, since a handler may change the list; p is a copy
        // because Up erases the entry.
        const Pointer p = _pointers.front();
        Up(p.id, p.position);
    }
}

}  // namespace engine
