#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "engine/physics/PhysicsSettings.h"

namespace engine {

// What a fixture's user data points at: the collider owning it, as the world sees it. A
// collider may own several fixtures (a concave polygon is cut into triangles, a two-sided edge
// line into segments); contacts and query results count per tag, never per fixture.
struct FixtureTag {
    std::uint64_t id = 0;   // unique per collider; query results come in increasing id order
    int layer = 0;          // 0..31; change it through PhysicsWorld::SetLayer
    void* owner = nullptr;  // the collider component; the world never looks inside
};

// A contact that began or ended, recorded while Box2D steps (its world is locked then) or
// while fixtures are removed, and handed out afterwards.
struct ContactEvent {
    enum class Kind : std::uint8_t { Begin, End };
    Kind kind = Kind::Begin;
    bool trigger = false;  // at least one side is a sensor
    std::uint64_t a = 0;   // tag ids of the two sides
    std::uint64_t b = 0;
    // Solid contacts that begin: where they touch, the normal from a towards b and the velocity
    // of b's body minus a's.
    int pointCount = 0;
    b2Vec2 points[b2_maxManifoldPoints] = {};
    b2Vec2 normal{0, 0};
    b2Vec2 relativeVelocity{0, 0};
};

struct RayHit {
    FixtureTag* tag = nullptr;
    b2Fixture* fixture = nullptr;
    b2Vec2 point{0, 0};
    b2Vec2 normal{0, 0};
    float distance = 0;
};

// A Box2D world with our 32-layer matrix as its contact filter, a queue of contact events, and
// the overlap and ray queries filtered by layer masks. Box2D's own queries ignore filters and
// report sensors; these filter by mask and report sensors too.
class PhysicsWorld {
public:
    // Rays asked for an infinite distance reach this far (metres), beyond any level.
    static constexpr float InfiniteRayLength = 100000.0f;
    static constexpr int VelocityIterations = 8;
    static constexpr int PositionIterations = 3;

    explicit PhysicsWorld(const PhysicsSettings& settings = PhysicsSettings());
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    b2World& box2d() { return *_world; }
    const PhysicsSettings& settings() const { return _settings; }
    void SetCollides(int layerA, int layerB, bool collide);

    b2Body* CreateBody(const b2BodyDef& def) { return _world->CreateBody(&def); }
    // Ends the body's contacts (End events are queued) and frees it with its fixtures. What
    // touched it wakes up, so nothing is left resting on air.
    void DestroyBody(b2Body* body);
    // The fixture's user data points at `tag`, which must outlive the fixture.
    b2Fixture* CreateFixture(b2Body* body, b2FixtureDef def, FixtureTag& tag);
    // Frees the fixture; its body and whatever touched the fixture wake up.
    void DestroyFixture(b2Fixture* fixture);

    // Sleeping. A body that has rested for half a second sleeps: the step leaves it out
    // until something wakes it. Box2D wakes bodies that solid contacts begin or end on, and
    // those pushed by a force or set moving; the engine wakes a body whenever it moves,
    // changes or joins it by other means, through these.
    //
    // The body itself (nothing for a static one).
    static void Wake(b2Body* body);
    // The body and every body touching it or overlapping its fixtures' bounds: for a static
    // body that appeared, moved, changed shape or layer, since Box2D would let a sleeping
    // body sit through a trigger or ground that came to it.
    void WakeAround(b2Body* body);
    // After a teleport: the body and what touched it where it was; for a static body also
    // what it overlaps where it is now (a moving body meets that by itself).
    void WakeMoved(b2Body* body);
    // Every body: after a change of gravity or of the collision matrix.
    void WakeAll();
    // Moves every fixture of `tag` on `body` to another layer. Pairs it leaves end in the next
    // step; pairs it joins begin within two (the broad phase pairs them after a step).
    void SetLayer(b2Body* body, FixtureTag& tag, int layer);

    // One step of dt seconds; nothing for dt <= 0 or not finite.
    void Step(float dt);

    // A touching Box2D contact between the fixtures of the two tags (either order), found in
    // constant time; null when they do not touch.
    b2Contact* TouchingContact(std::uint64_t a, std::uint64_t b) const;

    // The events queued since the last call, in the order they happened.
    std::vector<ContactEvent> TakeEvents();
    bool HasEvents() const { return !_events.empty(); }

    // Every tag with a fixture overlapping the circle whose layer is in `mask`, once each,
    // in increasing id order.
    std::vector<FixtureTag*> OverlapCircle(b2Vec2 center, float radius, std::uint32_t mask);
    // The closest fixture on a layer in `mask` that the ray meets within `distance` (infinity
    // allowed). Nothing for a zero direction or a distance that is not positive.
    std::optional<RayHit> RayCast(b2Vec2 origin, b2Vec2 direction, float distance,
                                  std::uint32_t mask);

private:
    class Filter;
    class Listener;
    struct PairKey {
        std::uint64_t low, high;
        bool operator==(const PairKey&) const = default;
    };
    struct PairKeyHash {
        std::size_t operator()(const PairKey& k) const {
            return std::hash<std::uint64_t>()(k.low * 0x9E3779B97F4A7C15ull ^ k.high);
        }
    };

    void OnBegin(b2Contact* contact);
    void OnEnd(b2Contact* contact);
    // Wakes the bodies touching `body` through `fixture` (any fixture when null).
    static void WakeTouching(b2Body* body, const b2Fixture* fixture);

    PhysicsSettings _settings;
    std::unique_ptr<Filter> _filter;
    std::unique_ptr<Listener> _listener;
    std::unique_ptr<b2World> _world;
    // Touching fixture contacts per pair of tags: a chain meets a box through several child
    // edges, and a cut polygon through several fixtures, but the pair begins and ends once.
    std::unordered_map<PairKey, std::vector<b2Contact*>, PairKeyHash> _touching;
    std::vector<ContactEvent> _events;
};

}  // namespace engine
