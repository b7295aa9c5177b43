/*
 * Wraps a Box2D world so that callers deal in colliders, known by their tags, rather than in
 * fixtures. During a step Box2D calls back into the filter, which asks the layer matrix, and into
 * the listener, which folds fixture contacts into one entry per pair of tags in _touching and
 * queues Begin and End events in _events until TakeEvents collects them. Methods that remove, move
 * or relayer fixtures also wake the neighbours, because Box2D skips pairs whose two sides both
 * sleep. The queries take candidates from Box2D, filter them by layer mask and answer with tags.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Null for a fixture whose user data was left at zero, so callers check before reading the id or
// layer.
FixtureTag* TagOf(b2Fixture* fixture) {
    return reinterpret_cast<FixtureTag*>(fixture->GetUserData().pointer);
}

}  // namespace

// Box2D asks this whenever two fixtures' boxes begin to overlap.
class PhysicsWorld::Filter : public b2ContactFilter {
public:
    explicit Filter(const PhysicsSettings& settings) : _settings(settings) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const FixtureTag* ta = TagOf(a);
        const FixtureTag* tb = TagOf(b);
        // Without tags there are no layers to look up; Box2D's own category, mask and group rule
        // decides.
        if (!ta || !tb) return b2ContactFilter::ShouldCollide(a, b);
        return _settings.Collides(ta->layer, tb->layer);
    }

private:
    // Refers to the world's own copy of the settings, so a change made by SetCollides counts from
    // the next check on.
    const PhysicsSettings& _settings;
};

class PhysicsWorld::Listener : public b2ContactListener {
public:
    explicit Listener(PhysicsWorld& world) : _world(world) {}
    void BeginContact(b2Contact* contact) override { _world.OnBegin(contact); }
    void EndContact(b2Contact* contact) override { _world.OnEnd(contact); }

private:
    PhysicsWorld& _world;
};

// The filter gets the member _settings, not the argument, which may be a temporary. Box2D keeps
// raw pointers to the filter and listener; both are declared before _world and therefore outlive
// it.
PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings)
    : _settings(settings),
      _filter(std::make_unique<Filter>(_settings)),
      _listener(std::make_unique<Listener>(*this)),
      _world(std::make_unique<b2World>(b2Vec2(settings.gravity.x, settings.gravity.y))) {
    _world->SetContactFilter(_filter.get());
    _world->SetContactListener(_listener.get());
    // Resting bodies sleep; whatever moves them or what they rest on wakes them (see Wake).
    _world->SetAllowSleeping(true);
}

// _touching and _events are declared after _world and so are destroyed before it; a callback
// during the world's own teardown would reach dead containers.
PhysicsWorld::~PhysicsWorld() {
    // Bodies still in the world go with it; nobody is left to hear about their contacts.
    _world->SetContactListener(nullptr);
}

void PhysicsWorld::SetCollides(int layerA, int layerB, bool collide) {
    _settings.SetCollides(layerA, layerB, collide);
    // Pairs that already touch are checked again in the next step, and Box2D looks at a pair
    // only while one side is awake: everything wakes.
    for (b2Body* body = _world->GetBodyList(); body; body = body->GetNext()) {
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    }
    WakeAll();
}

void PhysicsWorld::DestroyBody(b2Body* body) {
    if (!body) return;
    // The neighbours are found through the body's contact list, which is gone once the body is
    // destroyed.
    WakeTouching(body, nullptr);
    _world->DestroyBody(body);
}

b2Fixture* PhysicsWorld::CreateFixture(b2Body* body, b2FixtureDef def, FixtureTag& tag) {
    // The address is stored, not a copy, so the filter and the queries see a layer changed later
    // by SetLayer.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&tag);
    return body->CreateFixture(&def);
}

void PhysicsWorld::DestroyFixture(b2Fixture* fixture) {
    if (!fixture) return;
    b2Body* body = fixture->GetBody();
    // Both wake calls come first: the fixture's contacts, which lead to the neighbours, vanish
    // with it.
    WakeTouching(body, fixture);
    Wake(body);
    body->DestroyFixture(fixture);
}

void PhysicsWorld::Wake(b2Body* body) {
    if (body && body->GetType() != b2_staticBody) body->SetAwake(true);
}

void PhysicsWorld::WakeTouching(b2Body* body, const b2Fixture* fixture) {
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
        const b2Contact* c = e->contact;
        // The list also holds pairs whose boxes overlap while the shapes are still apart; these do
        // not rest on each other.
        if (!c->IsTouching()) continue;
        if (fixture && c->GetFixtureA() != fixture && c->GetFixtureB() != fixture) continue;
        Wake(e->other);
    }
}

void PhysicsWorld::WakeAround(b2Body* body) {
    if (!body) return;
    Wake(body);
    WakeTouching(body, nullptr);
    struct Query : b2QueryCallback {
        bool ReportFixture(b2Fixture* f) override {
            Wake(f->GetBody());
            // True asks Box2D to go on with the query; false would stop at the first body.
            return true;
        }
    } query;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child)
            _world->QueryAABB(&query, f->GetAABB(child));
}

void PhysicsWorld::WakeMoved(b2Body* body) {
    if (!body) return;
    if (body->GetType() == b2_staticBody) return WakeAround(body);
    Wake(body);
    // Moving a body leaves its contact list as the last step made it, so this still finds the
    // neighbours at the old place.
    WakeTouching(body, nullptr);
}

void PhysicsWorld::WakeAll() {
    for (b2Body* body = _world->GetBodyList(); body; body = body->GetNext()) Wake(body);
}

void PhysicsWorld::SetLayer(b2Body* body, FixtureTag& tag, int layer) {
    if (tag.layer == layer) return;
    tag.layer = layer;
    if (!body) return;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        // Other colliders on the same body have tags of their own and keep their layers.
        if (TagOf(f) == &tag) f->Refilter();
    }
    WakeAround(body);
}

void PhysicsWorld::Step(float dt) {
    // Written as !(dt > 0) so that NaN is refused along with zero and negative values.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    _world->Step(dt, VelocityIterations, PositionIterations);
}

// Sorts the ids just as OnBegin does, so (7, 3) and (3, 7) both look up {3, 7}. Box2D owns the
// contact and may free it in a later step or when a fixture goes, so callers must not keep the
// pointer.
b2Contact* PhysicsWorld::TouchingContact(std::uint64_t a, std::uint64_t b) const {
    auto it = _touching.find(PairKey{std::min(a, b), std::max(a, b)});
    return it == _touching.end() || it->second.empty() ? nullptr : it->second.front();
}

std::vector<ContactEvent> PhysicsWorld::TakeEvents() {
    std::vector<ContactEvent> out;
    out.swap(_events);
    return out;
}

void PhysicsWorld::OnBegin(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    const FixtureTag* ta = TagOf(fa);
    const FixtureTag* tb = TagOf(fb);
    // Two fixtures with the same tag are pieces of one collider, which does not touch itself.
    if (!ta || !tb || ta == tb) return;
    const PairKey key{std::min(ta->id, tb->id), std::max(ta->id, tb->id)};
    std::vector<b2Contact*>& touching = _touching[key];
    touching.push_back(contact);
    // Only the first fixture contact of a pair reports. A box sliding over a chain from one edge
    // to the next goes through sizes 1, 2 and 1 again: no second Begin, and no End until the list
    // is empty.
    if (touching.size() != 1) return;

    ContactEvent e;
    e.kind = ContactEvent::Kind::Begin;
    e.trigger = fa->IsSensor() || fb->IsSensor();
    // Fixture order, not the sorted order of the key, so that the normal below points from a
    // towards b.
    e.a = ta->id;
    e.b = tb->id;
    // Box2D computes no manifold for sensors, so triggers leave the contact fields at their
    // defaults.
    if (!e.trigger) {
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        e.pointCount = contact->GetManifold()->pointCount;
        for (int i = 0; i < e.pointCount; ++i) e.points[i] = manifold.points[i];
        e.normal = manifold.normal;
        // Taken from the linear velocities alone; the spin of the bodies is not included.
        e.relativeVelocity =
            fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity();
    }
    _events.push_back(e);
}

void PhysicsWorld::OnEnd(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    const FixtureTag* ta = TagOf(fa);
    const FixtureTag* tb = TagOf(fb);
    if (!ta || !tb || ta == tb) return;
    const PairKey key{std::min(ta->id, tb->id), std::max(ta->id, tb->id)};
    auto it = _touching.find(key);
    if (it == _touching.end()) return;
    std::vector<b2Contact*>& touching = it->second;
    touching.erase(std::remove(touching.begin(), touching.end(), contact), touching.end());
    if (!touching.empty()) return;
    // Dropping the empty entry keeps the map down to pairs that touch now. The iterator and the
    // reference into it are dead from here on.
    _touching.erase(it);

    ContactEvent e;
    e.kind = ContactEvent::Kind::End;
    e.trigger = fa->IsSensor() || fb->IsSensor();
    // The order follows the last contact to end, which can differ from that of the Begin event
    // when several fixtures were involved; match the two as an unordered pair.
    e.a = ta->id;
    e.b = tb->id;
    _events.push_back(e);
}

std::vector<FixtureTag*> PhysicsWorld::OverlapCircle(b2Vec2 center, float radius,
                                                     std::uint32_t mask) {
    std::vector<FixtureTag*> found;
    // A radius of 0 is allowed and tests a point. NaN fails the first comparison.
    if (!(radius >= 0) || !std::isfinite(radius) || !center.IsValid() || mask == 0) return found;

    b2CircleShape circle;
    circle.m_p = center;
    circle.m_radius = radius;
    b2AABB box;
    box.lowerBound = center - b2Vec2(radius, radius);
    box.upperBound = center + b2Vec2(radius, radius);
    b2Transform identity;
    identity.SetIdentity();

    // The broad phase reports a chain once per child edge near the box; test each fixture once.
    struct Query : b2QueryCallback {
        std::uint32_t mask;
        std::vector<b2Fixture*> fixtures;
        bool ReportFixture(b2Fixture* f) override {
            const FixtureTag* tag = TagOf(f);
            // Bit n of the mask stands for layer n: layer 5 passes if the mask contains 32.
            if (tag && ((mask >> tag->layer) & 1u)) fixtures.push_back(f);
            return true;
        }
    } query;
    query.mask = mask;
    _world->QueryAABB(&query, box);
    // Sorting by address only brings duplicates together for unique; the order of the result comes
    // from the sort by id below.
    std::sort(query.fixtures.begin(), query.fixtures.end());
    query.fixtures.erase(std::unique(query.fixtures.begin(), query.fixtures.end()),
                         query.fixtures.end());

    for (b2Fixture* f : query.fixtures) {
        const b2Shape* shape = f->GetShape();
        const b2Transform& xf = f->GetBody()->GetTransform();
        for (int child = 0; child < shape->GetChildCount(); ++child) {
            // Skips the exact test for children far from the circle, which matters for long
            // chains.
            if (!b2TestOverlap(f->GetAABB(child), box)) continue;
            // The circle is already in world coordinates, hence the identity; the shape is local
            // to its body.
            if (b2TestOverlap(&circle, 0, shape, child, identity, xf)) {
                found.push_back(TagOf(f));
                break;
            }
        }
    }
    // Ids are unique per collider, so after sorting, several fixtures of one collider stand side
    // by side and unique leaves one.
    std::sort(found.begin(), found.end(),
              [](const FixtureTag* x, const FixtureTag* y) { return x->id < y->id; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

std::optional<RayHit> PhysicsWorld::RayCast(b2Vec2 origin, b2Vec2 direction, float distance,
                                            std::uint32_t mask) {
    if (!origin.IsValid() || !direction.IsValid() || std::isnan(distance) || !(distance > 0))
        return std::nullopt;
    // Normalize scales the local copy to length 1 and returns the former length, so the caller's
    // vector length does not affect the reach.
    const float length = direction.Normalize();
    if (length < 1e-6f || mask == 0) return std::nullopt;
    // Turns an infinite distance into a finite end point, which Box2D needs.
    const float reach = std::min(distance, InfiniteRayLength);

    struct Ray : b2RayCastCallback {
        std::uint32_t mask;
        std::optional<RayHit> hit;
        // Fractions run from 0 to 1, so any start above 1 lets the first hit in.
        float best = 2.0f;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            FixtureTag* tag = TagOf(f);
            if (!tag || !((mask >> tag->layer) & 1u)) return -1.0f;  // skip, go on
            if (fraction < best) {
                best = fraction;
                hit = RayHit{tag, f, point, normal, 0};
            }
            return fraction;  // only nearer fixtures from here on
        }
    } ray;
    ray.mask = mask;
    _world->RayCast(&ray, origin, origin + reach * direction);
    // The fraction is relative to the whole ray: 0.25 on a ray of 8 m is a hit at 2 m.
    if (ray.hit) {
        // Box2D mixes both ends of a long ray into the point; measure from the origin instead.
        ray.hit->distance = ray.best * reach;
        ray.hit->point = origin + ray.hit->distance * direction;
    }
    return ray.hit;
}

}  // namespace engine
