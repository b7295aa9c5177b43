#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider2D;
class Component;
class GameObject;
class Rigidbody2D;

// The physics module's part in the frame. In each fixed step it moves bodies whose
// transforms were written, steps the Box2D world and writes the bodies' poses back into
// their transforms; after the step it delivers the contacts Box2D reported to both sides:
//   triggers:  OnTriggerEnter2D, OnTriggerStay2D (every step while touching, from the step
//              they meet), OnTriggerExit2D
//   solid:     OnCollisionEnter2D, OnCollisionStay2D, OnCollisionExit2D
// Handlers may destroy, deactivate, spawn and change velocities: the world is not stepping
// then, and contacts that end because of it are delivered after the next step. A collider
// that leaves the world (disabled, deactivated, body not simulated) ends its contacts, and the
// other side hears of it, unless the leaver was destroyed meanwhile.
//
// One system is current at a time (the latest made); components join its world.
class PhysicsSystem : public EngineSystem {
public:
    explicit PhysicsSystem(const PhysicsSettings& settings);
    PhysicsSystem();  // with the game's settings, assets/config/physics.json
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    static PhysicsSystem* Current();
    void FixedStep(float dt) override;
    void AfterFixedStep() override;

    // The parts of FixedStep, for queries and tests.
    void SyncTransforms();
    void Step(float dt);
    void DispatchContacts();

    PhysicsWorld& world() { return _world; }
    std::size_t bodyCount() const { return _bodies.size(); }
    std::size_t colliderCount() const { return _attached.size(); }

private:
    friend class Collider2D;
    friend class Rigidbody2D;

    struct PairKey {
        std::uint64_t low, high;
        auto operator<=>(const PairKey&) const = default;
    };

    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void ForgetCollider(Collider2D& collider);  // it is being destroyed
    Collider2D* Find(std::uint64_t id) const;

    void DeliverTrigger(int hook, Collider2D& receiver, Collider2D& other);
    void DeliverCollision(int hook, Collider2D& receiver, Collider2D& other,
                          const ContactEvent* begin);
    // The objects whose components hear of the receiver's contacts: its own, and its body's
    // when that is another one. Returns how many.
    static int Receivers(Collider2D& receiver, GameObject* (&out)[2]);
    // Whether an enabled component there overrides the hook (a ComponentHooks bit).
    static bool Listens(Collider2D& receiver, std::uint8_t hook);
    template <class Call>
    void Deliver(Collider2D& receiver, Call&& call);

    PhysicsSystem* _previous = nullptr;
    PhysicsWorld _world;
    std::vector<Rigidbody2D*> _bodies;                      // in the order they joined
    std::vector<Collider2D*> _attached;                     // colliders in the world
    std::unordered_map<std::uint64_t, Collider2D*> _known;  // every collider that joined
    std::map<PairKey, bool> _reported;  // pairs whose enter was delivered -> is a trigger
    std::vector<std::pair<int, Rigidbody2D*>> _writeOrder;
    std::vector<Component*> _receivers;
    // Transform::writeCount() when the poses were last brought into the world.
    std::uint64_t _syncedWrites = ~std::uint64_t{0};
};

}  // namespace engine
