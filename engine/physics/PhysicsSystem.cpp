/*
 * Runs the fixed step around the Box2D world and turns its contact events into component
 * callbacks. Step brings written transforms into the world, advances it and writes the new poses
 * back; DispatchContacts then drains the events and calls the handlers, outside the step. Events
 * name colliders by id, and _known maps those ids to pointers even after a collider has left the
 * world. _reported remembers the pairs whose Enter went out, which decides who gets Stay and
 * whether an End becomes an Exit.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <array>

#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

PhysicsSystem* current = nullptr;

// Chooses the handler to call; these are not the kHook bits that Listens takes.
enum Hook { Enter, Stay, Exit };

Vector2 ToVector(b2Vec2 v) {
    return {v.x, v.y};
}

// Box2D stores the user data as an integer, which here holds the address of the fixture's tag.
FixtureTag* TagOf(b2Fixture* f) {
    return reinterpret_cast<FixtureTag*>(f->GetUserData().pointer);
}

}  // namespace

// The system current so far is saved in the initializer list, before the body replaces it, so that
// the destructor can bring it back.
PhysicsSystem::PhysicsSystem(const PhysicsSettings& settings)
    : _previous(current), _world(settings) {
    RegisterPhysicsTypes();
    current = this;
}

PhysicsSystem::PhysicsSystem() : PhysicsSystem(PhysicsSettings::Project()) {}

PhysicsSystem::~PhysicsSystem() {
    // Components that outlive the system simply find themselves out of the world.
    for (Rigidbody2D* rb : _bodies) {
        rb->_body = nullptr;
        rb->_system = nullptr;
        rb->_colliders.clear();
    }
    // Walks _known rather than _attached, so colliders that joined and later left lose their
    // pointer to this system too. The world is a member and is destroyed only after this body has
    // run.
    for (auto& [id, c] : _known) {
        c->_body = nullptr;
        c->_rigidbody = nullptr;
        c->_ownsBody = false;
        c->_fixtures.clear();
        c->_system = nullptr;
    }
    // A system that is no longer the current one leaves the newer one in place.
    if (current == this) current = _previous;
}

PhysicsSystem* PhysicsSystem::Current() {
    return current;
}

void PhysicsSystem::FixedStep(float dt) {
    Step(dt);
}

void PhysicsSystem::AfterFixedStep() {
    DispatchContacts();
}

void PhysicsSystem::SyncTransforms() {
    // Poses are looked at only when some transform was written since the last look; the
    // designer fields every time (they are plain fields, written without notice).
    const bool poses = Transform::writeCount() != _syncedWrites;
    for (Rigidbody2D* rb : _bodies) rb->Sync(poses);
    // Colliders in creation order of joining; a rebuild may not add or remove colliders.
    for (Collider2D* c : _attached) c->Sync(poses);
    // Read again after the loops, so transform writes made by the Sync calls themselves do not
    // cause another look next time. The starting value of all ones makes the first call look at
    // the poses.
    _syncedWrites = Transform::writeCount();
}

void PhysicsSystem::Step(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0)) return;
    SyncTransforms();
    for (Rigidbody2D* rb : _bodies) rb->PrepareMoves(dt);
    _world.Step(dt);

    // Parents first, so a child body's world pose is written under its parent's new one.
    _writeOrder.clear();
    bool nested = false;
    for (Rigidbody2D* rb : _bodies) {
        // FinishStep stands first so that it runs for every body, including those that are not
        // simulated.
        if (!rb->FinishStep() || !rb->simulated) continue;
        int depth = 0;
        // Counts all ancestors, whether or not they have a body.
        for (const Transform* t = rb->transform().parent(); t; t = t->parent()) ++depth;
        nested = nested || depth > 0;
        _writeOrder.emplace_back(depth, rb);
    }
    // Without parents every depth is 0 and the joining order already serves. Otherwise depths 2,
    // 0, 1 become 0, 1, 2, and the stable sort keeps bodies of equal depth in joining order.
    if (nested)
        std::stable_sort(_writeOrder.begin(), _writeOrder.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [depth, rb] : _writeOrder) rb->WriteTransform();
    // A separate pass, so that reading back begins only once the whole hierarchy has its new
    // poses.
    for (auto& [depth, rb] : _writeOrder) rb->ReadBackTransform();
}

void PhysicsSystem::AddBody(Rigidbody2D& body) {
    _bodies.push_back(&body);
}

void PhysicsSystem::RemoveBody(Rigidbody2D& body) {
    _bodies.erase(std::remove(_bodies.begin(), _bodies.end(), &body), _bodies.end());
}

void PhysicsSystem::AddCollider(Collider2D& collider) {
    _attached.push_back(&collider);
    _known[collider._tag.id] = &collider;
}

// The entry in _known stays, so the End event that follows can still find the collider and deliver
// its Exit.
void PhysicsSystem::RemoveCollider(Collider2D& collider) {
    _attached.erase(std::remove(_attached.begin(), _attached.end(), &collider), _attached.end());
}

void PhysicsSystem::ForgetCollider(Collider2D& collider) {
    auto it = _known.find(collider._tag.id);
    if (it != _known.end() && it->second == &collider) _known.erase(it);
}

Collider2D* PhysicsSystem::Find(std::uint64_t id) const {
    auto it = _known.find(id);
    return it == _known.end() ? nullptr : it->second;
}

// Fills out[0] with the collider's own object and out[1] with the body's object, or null when that
// is the same one, so no component is called twice.
int PhysicsSystem::Receivers(Collider2D& receiver, GameObject* (&out)[2]) {
    out[0] = &receiver.gameObject();
    out[1] = nullptr;
    if (Rigidbody2D* rb = receiver.attachedRigidbody(); rb && &rb->gameObject() != out[0])
        out[1] = &rb->gameObject();
    return out[1] ? 2 : 1;
}

// Uses the same receivers and activity tests as Deliver, so a Stay is prepared only if some
// component would take it.
bool PhysicsSystem::Listens(Collider2D& receiver, std::uint8_t hook) {
    GameObject* targets[2];
    const int n = Receivers(receiver, targets);
    for (int i = 0; i < n; ++i) {
        if (!targets[i]->activeInHierarchy()) continue;
        for (const auto& c : targets[i]->components())
            if ((c->meta().hooks & hook) && c->isActiveAndEnabled()) return true;
    }
    return false;
}

// Calls every active component of the receiving objects. _receivers works as a stack shared by
// nested deliveries: with three components, the outer call owns entries 0 to 2 and a delivery
// started by a handler begins at 3, then cuts the list back to 3.
template <class Call>
void PhysicsSystem::Deliver(Collider2D& receiver, Call&& call) {
    GameObject* targets[2];
    const int n = Receivers(receiver, targets);
    for (int t = 0; t < n; ++t) {
        GameObject* go = targets[t];
        if (!go->activeInHierarchy()) continue;
        // A handler may add components to the object: call those that were there.
        const std::size_t mark = _receivers.size();
        for (const auto& c : go->components()) _receivers.push_back(c.get());
        const std::size_t end = _receivers.size();
        for (std::size_t i = mark; i < end; ++i) {
            // Fetched by index, since a nested delivery may make the vector reallocate. The
            // enabled test comes just before the call, so a component disabled by an earlier
            // handler is passed over.
            Component* c = _receivers[i];
            if (c->isActiveAndEnabled()) call(*c);
        }
        _receivers.resize(mark);
    }
}

void PhysicsSystem::DeliverTrigger(int hook, Collider2D& receiver, Collider2D& other) {
    Deliver(receiver, [&](Component& c) {
        if (hook == Enter)
            c.OnTriggerEnter2D(other);
        else if (hook == Stay)
            c.OnTriggerStay2D(other);
        else
            c.OnTriggerExit2D(other);
    });
}

// Builds the collision as the receiver sees it. Enter takes its data from the Begin event and Stay
// from the live contact, while Exit carries no contacts or velocity.
void PhysicsSystem::DeliverCollision(int hook, Collider2D& receiver, Collider2D& other,
                                     const ContactEvent* begin) {
    Collision2D collision;
    collision.collider = &other;
    collision.otherCollider = &receiver;
    collision.rigidbody = other.attachedRigidbody();
    collision.otherRigidbody = receiver.attachedRigidbody();
    if (begin) {
        // The event's normal runs from a to b, its velocity is b's minus a's.
        const bool receiverIsA = begin->a == receiver._tag.id;
        // The velocity must be the other side's minus the receiver's, and the normal must point
        // towards the receiver. If a moves at (5, 0) into a resting b, the event holds velocity
        // (-5, 0) and normal (1, 0): a gets (-5, 0) and (-1, 0), b gets (5, 0) and (1, 0).
        const float sign = receiverIsA ? 1.0f : -1.0f;
        collision.relativeVelocity = ToVector(begin->relativeVelocity) * sign;
        collision.contactCount = begin->pointCount;
        for (int i = 0; i < begin->pointCount; ++i)
            collision.contacts[i] = {ToVector(begin->points[i]), ToVector(begin->normal) * -sign};
    } else if (hook == Stay && receiver._body && other._body) {
        const b2Vec2 v = other._body->GetLinearVelocity() - receiver._body->GetLinearVelocity();
        collision.relativeVelocity = ToVector(v);
        if (b2Contact* contact = _world.TouchingContact(receiver._tag.id, other._tag.id)) {
            // Box2D orders the fixtures itself and its world normal runs from A to B, so the
            // receiver's side is found by comparing tags.
            const bool receiverIsA = TagOf(contact->GetFixtureA()) == &receiver._tag;
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            const float sign = receiverIsA ? 1.0f : -1.0f;
            collision.contactCount = contact->GetManifold()->pointCount;
            for (int i = 0; i < collision.contactCount; ++i)
                collision.contacts[i] = {ToVector(manifold.points[i]),
                                         ToVector(manifold.normal) * -sign};
        }
    }
    Deliver(receiver, [&](Component& c) {
        if (hook == Enter)
            c.OnCollisionEnter2D(collision);
        else if (hook == Stay)
            c.OnCollisionStay2D(collision);
        else
            c.OnCollisionExit2D(collision);
    });
}

void PhysicsSystem::DispatchContacts() {
    // Taken out as a whole before any handler runs, so this loop works on a list that handlers
    // cannot change.
    const std::vector<ContactEvent> events = _world.TakeEvents();
    for (const ContactEvent& e : events) {
        // Ordered by id, so 7 meeting 3 and 3 meeting 7 share the key {3, 7}.
        const PairKey key{std::min(e.a, e.b), std::max(e.a, e.b)};
        Collider2D* a = Find(e.a);
        Collider2D* b = Find(e.b);
        if (e.kind == ContactEvent::Kind::Begin) {
            // A side that left the world since (a handler earlier in this dispatch took it out)
            // meets nothing: its End comes with the next step and is dropped with it.
            if (!a || !b || !a->inWorld() || !b->inWorld()) continue;
            // A further Begin for a pair already reported gives no second Enter.
            if (!_reported.emplace(key, e.trigger).second) continue;
            if (e.trigger) {
                DeliverTrigger(Enter, *a, *b);
                DeliverTrigger(Enter, *b, *a);
            } else {
                DeliverCollision(Enter, *a, *b, &e);
                DeliverCollision(Enter, *b, *a, &e);
            }
        } else {
            auto it = _reported.find(key);
            // No Enter was delivered for this pair, so it gets no Exit.
            if (it == _reported.end()) continue;
            // The kind stored at Enter is used, so the Exit matches it. It is copied out because
            // the erase invalidates the iterator.
            const bool trigger = it->second;
            _reported.erase(it);
            if (!a || !b) continue;  // a destroyed side cannot be handed over
            if (trigger) {
                DeliverTrigger(Exit, *a, *b);
                DeliverTrigger(Exit, *b, *a);
            } else {
                DeliverCollision(Exit, *a, *b, nullptr);
                DeliverCollision(Exit, *b, *a, nullptr);
            }
        }
    }
    // Every pair still touching, entered in this step or before. A side with nobody
    // listening costs a look at its components and nothing more.
    for (const auto& [key, trigger] : _reported) {
        Collider2D* a = Find(key.low);
        Collider2D* b = Find(key.high);
        if (!a || !b || !a->inWorld() || !b->inWorld()) continue;
        if (trigger) {
            if (Listens(*a, kHookTriggerStay)) DeliverTrigger(Stay, *a, *b);
            if (Listens(*b, kHookTriggerStay)) DeliverTrigger(Stay, *b, *a);
        } else {
            if (Listens(*a, kHookCollisionStay)) DeliverCollision(Stay, *a, *b, nullptr);
            if (Listens(*b, kHookCollisionStay)) DeliverCollision(Stay, *b, *a, nullptr);
        }
    }
}

}  // namespace engine
