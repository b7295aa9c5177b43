/*
 * Puts colliders into the Box2D world and keeps them in step with their fields and transforms.
 * Attach finds a Rigidbody2D's body or makes a static one, then BuildFixtures has the type's
 * BuildShapes hand over shapes, each of which becomes a fixture. Sync later compares the present
 * state with what RememberFields stored and calls Reshape on a difference; Detach takes the
 * fixtures out again. A non-null _body marks a collider as attached, and the guards in Attach,
 * Detach and Sync rest on that.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}

// Twice the signed area of the triangle o, a, b: positive when the path turns left at a, zero when
// the three lie on one line. (0, 0), (1, 0), (0, 1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum, positive for a counter-clockwise outline. j trails i and starts at the last point,
// which brings in the closing edge; an empty outline skips the loop and gives 0.
float SignedArea(const std::vector<Vector2>& p) {
    float area = 0;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        area += p[j].x * p[i].y - p[i].x * p[j].y;
    return area * 0.5f;
}

// Box2D asserts on polygons whose points weld together or lie on one line.
bool BuildablePolygon(const b2Vec2* p, int count) {
    if (count < 3 || count > b2_maxPolygonVertices) return false;
    // Compares each pair, not just neighbours, since corners apart in the order can still lie
    // within the weld distance.
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j)
            if (b2DistanceSquared(p[i], p[j]) < 4 * b2_linearSlop * b2_linearSlop) return false;
    float twiceArea = 0;
    for (int i = 0; i < count; ++i) twiceArea += b2Cross(p[i], p[(i + 1) % count]);
    // The absolute value accepts either winding, because a mirroring scale turns a
    // counter-clockwise outline clockwise.
    return std::abs(twiceArea) > 1e-4f;
}

// Convex when the corners turn one way, whichever way the first real turn goes; nearly flat
// corners have no say. A five-pointed star drawn in one stroke also turns one way throughout, so
// CrossesItself has to rule it out first.
bool IsConvex(const std::vector<Vector2>& p) {
    const std::size_t n = p.size();
    float sign = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float c = Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]);
        if (std::abs(c) < 1e-7f) continue;
        if (sign == 0) sign = c;
        if ((c > 0) != (sign > 0)) return false;
    }
    return true;
}

// Each segment's ends must lie strictly on opposite sides of the other, so touching at an end or
// overlapping along one line is no crossing. (0, 0)-(2, 2) and (0, 2)-(2, 0) give -4, 4 and 4, -4:
// they cross.
bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    const float d1 = Cross(c, d, a), d2 = Cross(c, d, b);
    const float d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Whether two edges of the closed outline that do not share a corner cross.
bool CrossesItself(const std::vector<Vector2>& p) {
    const std::size_t n = p.size();
    // Starting at i + 2 skips the next edge, which shares a corner. A square leaves just the pairs
    // 0-2 and 1-3. The cost grows with the square of the point count.
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    return false;
}

// Expects a, b, c counter-clockwise; a clockwise triangle would reject its own inside. Points on
// the border count as inside, so they stop an ear from being cut.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a simple polygon. False if no ear can be found (the outline crosses itself).
bool Triangulate(std::vector<Vector2> poly, std::vector<std::array<Vector2, 3>>& out) {
    // The ear tests assume counter-clockwise order. poly is a copy, so neither this nor the
    // erasing below touches the collider's points.
    if (SignedArea(poly) < 0) std::reverse(poly.begin(), poly.end());
    while (poly.size() > 3) {
        bool clipped = false;
        const std::size_t n = poly.size();
        for (std::size_t i = 0; i < n && !clipped; ++i) {
            // Adding n before subtracting 1 keeps the unsigned index from wrapping: corner 0 has n
            // - 1 as its predecessor.
            const Vector2 a = poly[(i + n - 1) % n], b = poly[i], c = poly[(i + 1) % n];
            if (Cross(a, b, c) <= 0) continue;  // a reflex or flat corner is no ear
            bool empty = true;
            for (std::size_t k = 0; k < n && empty; ++k) {
                // The ear's own corners lie on its border and would count as inside.
                if (k == i || k == (i + n - 1) % n || k == (i + 1) % n) continue;
                if (InTriangle(poly[k], a, b, c)) empty = false;
            }
            if (!empty) continue;
            out.push_back({a, b, c});
            // Cutting off the tip makes a and c neighbours. Each round removes one point or
            // returns, so the loop ends.
            poly.erase(poly.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) {
            // Only flat corners left: drop one and go on; anything else is no simple polygon.
            bool dropped = false;
            for (std::size_t i = 0; i < poly.size() && !dropped; ++i) {
                const std::size_t m = poly.size();
                if (std::abs(Cross(poly[(i + m - 1) % m], poly[i], poly[(i + 1) % m])) < 1e-7f) {
                    poly.erase(poly.begin() + static_cast<std::ptrdiff_t>(i));
                    dropped = true;
                }
            }
            // `out` may already hold some triangles here; the caller has to discard them.
            if (!dropped) return false;
        }
    }
    // A flat remainder is left out but is still a success, so n points can yield fewer than n - 2
    // triangles.
    if (poly.size() == 3 && Cross(poly[0], poly[1], poly[2]) > 0)
        out.push_back({poly[0], poly[1], poly[2]});
    return true;
}

// Puts `from` into `to` when both are of one kind that can change in place; a chain can
// only be left as it is, when nothing in it changed.
bool CopyShapeInto(const b2Shape& from, b2Shape& to) {
    // Equal type tags are what make the casts below valid.
    if (from.GetType() != to.GetType()) return false;
    switch (from.GetType()) {
        case b2Shape::e_circle:
            static_cast<b2CircleShape&>(to) = static_cast<const b2CircleShape&>(from);
            return true;
        // A polygon shape keeps its corners in fixed arrays, so the corner count may change in
        // place, say from 4 to 5.
        case b2Shape::e_polygon:
            static_cast<b2PolygonShape&>(to) = static_cast<const b2PolygonShape&>(from);
            return true;
        case b2Shape::e_edge:
            static_cast<b2EdgeShape&>(to) = static_cast<const b2EdgeShape&>(from);
            return true;
        case b2Shape::e_chain: {
            const auto& a = static_cast<const b2ChainShape&>(from);
            const auto& b = static_cast<const b2ChainShape&>(to);
            // A chain owns its vertex array through a raw pointer, so plain assignment would leave
            // two shapes owning one array. Hence it is just compared, the counts first so that the
            // loop stays within both arrays.
            if (a.m_count != b.m_count) return false;
            for (int i = 0; i < a.m_count; ++i)
                if (!(a.m_vertices[i] == b.m_vertices[i])) return false;
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

Collider2D::~Collider2D() {
    // Covers destruction while still attached. Detach calls none of the virtual shape methods,
    // whose overrides are gone by now, and leaves _system set for the next line.
    Detach();
    if (_system) _system->ForgetCollider(*this);
}

void Collider2D::OnEnable() {
    Attach();
}

void Collider2D::OnDisable() {
    Detach();
}

void Collider2D::LogShapeError(const std::string& problem) const {
    Log::Error(typeName() + " on " + gameObject().name() + ": " + problem);
}

Rigidbody2D* Collider2D::FindBody() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        // A body that is out of the world or in another system is passed over, and the search goes
        // on upwards, so a disabled body on this object lets one on a parent take over.
        for (Rigidbody2D* rb : t->gameObject().GetComponents<Rigidbody2D>())
            if (rb->inWorld() && rb->_system == _system) return rb;
    }
    return nullptr;
}

void Collider2D::Attach() {
    if (_body) return;
    PhysicsSystem* system = PhysicsSystem::Current();
    if (!system) return;
    // _system outlives Detach, so a collider enabled again under a new system still has the old
    // one to sign off from.
    if (_system && _system != system) _system->ForgetCollider(*this);
    _system = system;
    // The tag must be filled before BuildFixtures, which passes it along with each fixture. Its
    // layer is also what Sync compares with to notice a change.
    _tag.id = static_cast<std::uint64_t>(GetInstanceID());
    _tag.layer = gameObject().layer();
    _tag.owner = this;

    if (Rigidbody2D* rb = FindBody()) {
        _rigidbody = rb;
        _body = rb->_body;
        // Detach removes this entry again, so the body's list holds no collider that has left.
        rb->_colliders.push_back(this);
    } else {
        // The body starts at the pose recorded here, which Sync later checks the transform
        // against. Scale is not part of it; that reaches the shape through ComputeToBody.
        _synced.Read(transform());
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = {_synced.position.x, _synced.position.y};
        def.angle = _synced.radians();
        _body = _system->world().CreateBody(def);
        _ownsBody = true;
    }
    _system->AddCollider(*this);
    // A failed build leaves the collider attached without fixtures; a later change of its fields
    // makes Sync try again.
    BuildFixtures();
    if (_rigidbody) _rigidbody->UpdateMass();
    // What sleeps where the shape appeared must meet it.
    _system->world().WakeAround(_body);
}

void Collider2D::Detach() {
    if (!_body) return;
    PhysicsWorld& world = _system->world();
    // Fixtures go while their body still exists, and before UpdateMass, so the mass no longer
    // counts them.
    for (b2Fixture* f : _fixtures) world.DestroyFixture(f);
    _fixtures.clear();
    if (_ownsBody) {
        world.DestroyBody(_body);
    } else if (_rigidbody) {
        auto& list = _rigidbody->_colliders;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        _rigidbody->UpdateMass();
    }
    _body = nullptr;
    _rigidbody = nullptr;
    _ownsBody = false;
    _system->RemoveCollider(*this);
}

Affine2D Collider2D::ComputeToBody() const {
    const Transform* bodyTransform = _rigidbody ? &_rigidbody->transform() : &transform();
    Affine2D toBody;
    // Climbs from the collider to just below the body, putting each parent's map on the left so
    // that the child's applies first. On a static body of its own the loop does not run and just
    // the scale remains.
    for (const Transform* t = &transform(); t && t != bodyTransform; t = t->parent()) {
        const Vector3 p = t->localPosition();
        const Vector3 s = t->localScale();
        toBody = Affine2D::Local({p.x, p.y}, t->localEulerAngles().z, s.x, s.y) * toBody;
    }
    // A Box2D body has position and angle but no scale, so the scale goes into the shape, last.
    // Under a body scaled by 2, the point (0.5, 0) of an unrotated, unscaled child at (1, 0) goes
    // to (1.5, 0), then (3, 0).
    const Vector3 s = bodyTransform->lossyScale();
    return Affine2D::Scale(s.x, s.y) * toBody;
}

void Collider2D::BuildFixtures() {
    const Affine2D toBody = ComputeToBody();
    b2FixtureDef def;
    def.friction = friction;
    def.restitution = bounciness;
    def.isSensor = isTrigger;
    def.density = 1;
    PhysicsWorld& world = _system->world();
    BuildShapes(toBody, _body->GetAngle(), [&](const b2Shape& shape) {
        // The shape is a local of BuildShapes and the pointer holds just for this call; Box2D
        // clones the shape into the fixture.
        def.shape = &shape;
        _fixtures.push_back(world.CreateFixture(_body, def, _tag));
    });
    // Done even when the build failed, so Sync does not repeat the attempt and its error line
    // until something changes.
    RememberFields(toBody);
}

void Collider2D::Sync(bool poses) {
    if (!_body) return;
    PhysicsWorld& world = _system->world();
    // Just for a static body of its own; with a Rigidbody2D the pose is that body's business.
    if (poses && _ownsBody && _synced.TeleportIfMoved(*_body, transform())) world.WakeMoved(_body);
    if (gameObject().layer() != _tag.layer) world.SetLayer(_body, _tag, gameObject().layer());
    // Friction and bounciness can be set on the live fixtures, so they need no rebuild.
    if (friction != _builtFriction || bounciness != _builtBounciness) {
        for (b2Fixture* f : _fixtures) {
            f->SetFriction(friction);
            f->SetRestitution(bounciness);
        }
        _builtFriction = friction;
        _builtBounciness = bounciness;
        world.WakeAround(_body);  // what rests on it may slide or bounce now
    }
    // Without a transform written since the last sync, the map to the body is as it was.
    const Affine2D toBody = poses ? ComputeToBody() : _builtToBody;
    if (toBody == _builtToBody && offset == _builtOffset && isTrigger == _builtTrigger &&
        !ShapeFieldsChanged())
        return;
    Reshape(toBody);
    world.WakeAround(_body);
}

void Collider2D::Reshape(const Affine2D& toBody) {
    // A new shape of the same kinds goes into the fixtures as they are, so contacts carry on:
    // a plane that flips inside a trigger stays inside it.
    if (isTrigger == _builtTrigger) {
        // Counts the fixtures that took their new shape; shapes and fixtures pair up by order.
        std::size_t next = 0;
        bool inPlace = true;
        const bool built = BuildShapes(toBody, _body->GetAngle(), [&](const b2Shape& shape) {
            if (inPlace && next < _fixtures.size() &&
                CopyShapeInto(shape, *_fixtures[next]->GetShape())) {
                ++next;
            } else {
                // After the first mismatch the remaining shapes are ignored. Fixtures already
                // changed do no harm, as the rebuild below replaces the whole set.
                inPlace = false;
            }
        });
        // Comparing the counts catches a build with fewer shapes: with 4 fixtures and 3 new
        // triangles, next stops at 3 and the collider is rebuilt.
        if (built && inPlace && next == _fixtures.size()) {
            // Writing into a shape leaves the bounds of the old one in the broad phase; setting
            // the same pose again makes Box2D recompute them.
            _body->SetTransform(_body->GetPosition(), _body->GetAngle());  // refresh bounds
            RememberFields(toBody);
            if (_rigidbody) _rigidbody->UpdateMass();
            return;
        }
        if (!built) {
            // Nothing valid to build (logged): the collider has no shape until mended.
            for (b2Fixture* f : _fixtures) _system->world().DestroyFixture(f);
            _fixtures.clear();
            RememberFields(toBody);
            if (_rigidbody) _rigidbody->UpdateMass();
            return;
        }
    }
    // Reached when isTrigger changed, or when the shapes differ in kind or number, as after a
    // failed build that left no fixtures. The list must be empty first, since BuildFixtures
    // appends to it.
    PhysicsWorld& world = _system->world();
    for (b2Fixture* f : _fixtures) world.DestroyFixture(f);
    _fixtures.clear();
    BuildFixtures();
    if (_rigidbody) _rigidbody->UpdateMass();
}

// Whatever Sync compares has to be stored here or in RememberShapeFields; a field left out would
// look changed at each sync and reshape the collider every time.
void Collider2D::RememberFields(const Affine2D& toBody) {
    _builtToBody = toBody;
    _builtOffset = offset;
    _builtTrigger = isTrigger;
    _builtFriction = friction;
    _builtBounciness = bounciness;
    RememberShapeFields();
}

bool BoxCollider2D::BuildShapes(const Affine2D& toBody, float, const AddShape& add) {
    // Written as !(x > 0) so that NaN is refused too.
    if (!(size.x > 0) || !(size.y > 0)) {
        LogShapeError("size must be positive");
        return false;
    }
    const Vector2 h = size * 0.5f;
    // Corners in counter-clockwise order, so a size of (2, 1) runs from (-1, -0.5) to (1, -0.5),
    // (1, 0.5) and (-1, 0.5).
    const Vector2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    b2Vec2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = ToB2(toBody.Apply(offset + corners[i]));
    // Tested after mapping, so a fair size under a tiny scale is refused as well.
    if (!BuildablePolygon(p, 4)) {
        LogShapeError("the box is too small to collide");
        return false;
    }
    b2PolygonShape shape;
    shape.Set(p, 4);
    add(shape);
    return true;
}

bool CircleCollider2D::BuildShapes(const Affine2D& toBody, float, const AddShape& add) {
    const float r = radius * std::max(toBody.ScaleX(), toBody.ScaleY());
    // The comparison refuses NaN and the second test infinity; both look at the scaled radius.
    if (!(r > b2_linearSlop) || !std::isfinite(r)) {
        LogShapeError("radius must be positive");
        return false;
    }
    b2CircleShape shape;
    shape.m_p = ToB2(toBody.Apply(offset));
    shape.m_radius = r;
    add(shape);
    return true;
}

bool PolygonCollider2D::BuildShapes(const Affine2D& toBody, float, const AddShape& add) {
    if (points.size() < 3) {
        LogShapeError("a polygon needs at least 3 points");
        return false;
    }
    // Must come first: comparisons with NaN are false, so such points would slip through the tests
    // below.
    for (const Vector2& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            LogShapeError("points must be finite numbers");
            return false;
        }
    // Comes before the area and convexity tests, which mean little for a crossing outline: the two
    // halves of a figure of eight cancel out.
    if (CrossesItself(points)) {
        LogShapeError("the polygon's outline crosses itself");
        return false;
    }
    if (std::abs(SignedArea(points)) < 1e-6f) {
        LogShapeError("the polygon has no area");
        return false;
    }
    auto addPolygon = [&](const Vector2* local, int count) {
        // Room for b2_maxPolygonVertices points, so callers must keep count within that: the
        // convex branch checks it, and triangles have 3.
        b2Vec2 p[b2_maxPolygonVertices];
        for (int i = 0; i < count; ++i) p[i] = ToB2(toBody.Apply(offset + local[i]));
        if (!BuildablePolygon(p, count)) return;  // a sliver too thin to matter
        b2PolygonShape shape;
        shape.Set(p, count);
        add(shape);
    };
    // Convexity and the cut into triangles are judged on the unmapped points, so a new scale or a
    // flip gives the same pieces, and Reshape can update them in place unless one becomes too
    // thin.
    if (IsConvex(points) && points.size() <= b2_maxPolygonVertices) {
        addPolygon(points.data(), static_cast<int>(points.size()));
        return true;
    }
    std::vector<std::array<Vector2, 3>> triangles;
    if (!Triangulate(points, triangles)) {
        LogShapeError("the polygon's outline crosses itself");
        return false;
    }
    for (const auto& t : triangles) addPolygon(t.data(), 3);
    return true;
}

bool EdgeCollider2D::BuildShapes(const Affine2D& toBody, float bodyAngle, const AddShape& add) {
    std::vector<b2Vec2> line;
    for (const Vector2& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            LogShapeError("points must be finite numbers");
            return false;
        }
        // Measured from the last point kept, not the last one read, so a run of tiny steps is
        // thinned out rather than lost.
        const b2Vec2 q = ToB2(toBody.Apply(offset + p));
        // Box2D asserts on points closer than its tolerance: such points add nothing.
        if (line.empty() || b2DistanceSquared(line.back(), q) > 4 * b2_linearSlop * b2_linearSlop)
            line.push_back(q);
    }
    if (line.size() < 2) {
        LogShapeError("a line needs at least 2 distinct points");
        return false;
    }
    if (twoSided) {
        // n points give n - 1 separate edges, each a fixture of its own.
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            b2EdgeShape edge;
            edge.SetTwoSided(line[i], line[i + 1]);
            add(edge);
        }
        return true;
    }
    // Solid on the right of the direction of travel: run right to left in the world, so the
    // solid side is up.
    const float c = std::cos(bodyAngle), s = std::sin(bodyAngle);
    // The x of a point turned by the body's angle. The body's position is left out because it
    // would shift both ends alike.
    auto worldX = [&](b2Vec2 p) { return c * p.x - s * p.y; };
    // At angle 0 the default line from (-0.5, 0) to (0.5, 0) is reversed to run from 0.5 to -0.5.
    // Ends at equal x keep their order.
    if (worldX(line.front()) < worldX(line.back())) std::reverse(line.begin(), line.end());
    b2ChainShape chain;
    // The last two arguments are the neighbours Box2D uses to smooth collisions at the ends; an
    // open line has none, so its own end points stand in.
    chain.CreateChain(line.data(), static_cast<int>(line.size()), line.front(), line.back());
    add(chain);
    return true;
}

namespace {

// The fields the collider types share, listed once; T is the concrete type being registered. The
// _built values are left out, being mere records of the last build.
template <class T>
void ColliderFields(Fields<T>& f) {
    f.Field("offset", &Collider2D::offset);
    f.Field("isTrigger", &Collider2D::isTrigger);
    f.Field("friction", &Collider2D::friction);
    f.Field("bounciness", &Collider2D::bounciness);
}

}  // namespace

void BoxCollider2D::Register() {
    Registry::Register<BoxCollider2D>("BoxCollider2D", [](Fields<BoxCollider2D>& f) {
        ColliderFields(f);
        f.Field("size", &BoxCollider2D::size);
    });
}

void CircleCollider2D::Register() {
    Registry::Register<CircleCollider2D>("CircleCollider2D", [](Fields<CircleCollider2D>& f) {
        ColliderFields(f);
        f.Field("radius", &CircleCollider2D::radius);
    });
}

void PolygonCollider2D::Register() {
    Registry::Register<PolygonCollider2D>("PolygonCollider2D", [](Fields<PolygonCollider2D>& f) {
        ColliderFields(f);
        f.Field("points", &PolygonCollider2D::points);
    });
}

void EdgeCollider2D::Register() {
    Registry::Register<EdgeCollider2D>("EdgeCollider2D", [](Fields<EdgeCollider2D>& f) {
        ColliderFields(f);
        f.Field("points", &EdgeCollider2D::points);
        f.Field("twoSided", &EdgeCollider2D::twoSided);
    });
}

}  // namespace engine
