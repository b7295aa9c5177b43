/*
 * Emits, moves and draws particles. Enabled systems stand in one shared list that SimulateAll
 * walks; each step ages and moves the living particles, then adds new ones from bursts and the
 * steady rate, and Draw turns those in view into quads. Play and Stop mainly set flags that the
 * next step acts on. Positions are kept in world or local space by simulationSpace, and ToWorld
 * brings them together for bounds and drawing. Each system has its own random generator, seeded in
 * its first step, before anything is spawned.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kDegrees = Mathf::Deg2Rad;

// A function-local static is built on first use, so the order in which global objects are set up
// does not matter. The pointers do not own their systems: OnDisable and the destructor take them
// out.
std::vector<ParticleSystem*>& Listed() {
    static std::vector<ParticleSystem*> list;
    return list;
}
}  // namespace

// Built once, on the first call, and then shared by every system without a sprite.
SpritePtr ParticleSystem::SoftDisc() {
    static const SpritePtr disc = [] {
        const int size = 32;
        Image pixels(size, size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Maps pixel centres to -1 … 1: x = 0 gives -0.96875 and x = 31 gives 0.96875, so
                // the disc is symmetric about the middle.
                const float dx = (x + 0.5f) / size * 2 - 1;
                const float dy = (y + 0.5f) / size * 2 - 1;
                const float d = std::sqrt(dx * dx + dy * dy);
                const float a = std::clamp(1 - d, 0.0f, 1.0f);
                // Squaring softens the rim: halfway out a is 0.5, and the alpha is 0.25 * 255,
                // rounded to 64. The white leaves the colour to the particle.
                pixels.Set(x, y,
                           {255, 255, 255, static_cast<std::uint8_t>(std::lround(a * a * 255))});
            }
        }
        return Sprite::FromTexture(std::make_shared<Texture>(std::move(pixels), "soft disc"), size,
                                   "soft disc");
    }();
    return disc;
}

ParticleSystem::~ParticleSystem() {
    // Does nothing if OnDisable has already removed it; otherwise it keeps a dangling pointer out
    // of the list.
    std::erase(Listed(), this);
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // A system listed twice would be stepped twice a frame.
    if (!_listed) {
        Listed().push_back(this);
        _listed = true;
    }
    // Decided at the first step, so fields set right after the system is added still count.
    _awakePending = true;
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    std::erase(Listed(), this);
    _listed = false;
    _playing = false;
    _emitting = false;
    _particles.clear();
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        p._awakePending = false;
        // A system already emitting keeps its place in the cycle. One that was stopped or has run
        // out starts its cycle again from 0, and its living particles stay.
        if (p._playing && p._emitting) return;
        p._playing = true;
        p._emitting = true;
        p._time = 0;
        p._emitDebt = 0;
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForSelfAndChildren(withChildren, [clear](ParticleSystem& p) {
        // Also cancels a pending playOnAwake, or the first step would start the system again after
        // a Stop made right after enabling.
        p._awakePending = false;
        p._playing = false;
        p._emitting = false;
        if (clear) p._particles.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p._particles.clear(); });
}

float ParticleSystem::Pick(const MinMax& range) {
    // An equal or reversed range gives min without using up a random number; the distribution
    // below requires min not to exceed max.
    if (range.max <= range.min) return range.min;
    return std::uniform_real_distribution<float>(range.min, range.max)(_rng);
}

Vector3 ParticleSystem::ToWorld(Vector3 p) const {
    return simulationSpace == ParticleSpace::World ? p : transform().TransformPoint(p);
}

void ParticleSystem::SpawnOne() {
    // Particles over the limit are dropped, not put off: the caller has already counted them as
    // emitted.
    if (static_cast<int>(_particles.size()) >= std::max(0, maxParticles)) return;
    std::uniform_real_distribution<float> unit(0, 1);
    Particle p;
    // Start point: inside the upright box, or the circle of shapeRadius, around the object.
    Vector3 local{0, 0, 0};
    if (shape == ParticleShape::Box) {
        local = {(unit(_rng) - 0.5f) * shapeBox.x, (unit(_rng) - 0.5f) * shapeBox.y, 0};
    } else if (shapeRadius > 0) {
        const float a = unit(_rng) * 2 * Mathf::PI;
        // The square root spreads points evenly over the area: a draw of 0.25 gives half the
        // radius, and the circle inside that holds a quarter of the area. Without it they would
        // crowd at the centre.
        const float r = shapeRadius * std::sqrt(unit(_rng));
        local = {std::cos(a) * r, std::sin(a) * r, 0};
    }
    // Direction: the object's up, spread over shapeAngle; a circle throws all round.
    const float spread =
        shape == ParticleShape::Circle ? 360.0f : std::clamp(shapeAngle, 0.0f, 360.0f);
    // 90 degrees is up, and spread is the full width of the fan: with 60, angles run from 60 to
    // 120.
    const float angle = (90 + (unit(_rng) - 0.5f) * spread) * kDegrees;
    Vector3 direction{std::cos(angle), std::sin(angle), 0};
    const float speed = Pick(startSpeed);
    if (simulationSpace == ParticleSpace::World) {
        // A box adds only the object's position, which keeps it upright and unscaled; the other
        // shapes follow the whole transform.
        p.position = shape == ParticleShape::Box ? transform().position() + local
                                                 : transform().TransformPoint(local);
        direction = transform().TransformDirection(direction);
    } else {
        p.position = local;
    }
    p.velocity = direction * speed;
    // The lower limit keeps age / lifetime, used for bounds and drawing, from dividing by zero.
    p.lifetime = std::max(1e-3f, Pick(startLifetime));
    p.size = Pick(startSize) * startSizeMultiplier;
    p.rotation = Pick(startRotation);
    p.color = startColor;
    p.swaySpeed = Pick(swaySpeed);
    // Turns sways a second into radians a second: 0.5 becomes about 3.14.
    p.swayRate = Pick(swayFrequency) * 2 * Mathf::PI;
    p.swayPhase = unit(_rng) * 2 * Mathf::PI;
    _particles.push_back(p);
}

Vector3 ParticleSystem::BoxCentre() const {
    return simulationSpace == ParticleSpace::World ? transform().position() : Vector3{0, 0, 0};
}

void ParticleSystem::Wrap(Particle& p, Vector3 centre) const {
    // Moved by whole box sizes, so a particle far out (the box jumped with a cut of the
    // camera) lands inside at once, where the pattern would have it.
    const auto into = [](float& v, float c, float size) {
        // An axis without size has nothing to wrap into, and the division below needs a size above
        // zero.
        if (size <= 0) return;
        const float half = size * 0.5f;
        if (v >= c - half && v < c + half) return;
        // With centre 0 and size 10, v = 27 gives floor(32 / 10) = 3 and lands at -3, while v = -6
        // gives floor(-1 / 10) = -1 and lands at 4.
        v -= std::floor((v - (c - half)) / size) * size;
    };
    into(p.position.x, centre.x, shapeBox.x);
    into(p.position.y, centre.y, shapeBox.y);
}

void ParticleSystem::Emit(int count) {
    // A step of zero length seeds the generator before the first spawn and settles a pending
    // playOnAwake. The particles are then added whether or not the system is playing.
    if (!_seeded) Simulate(0);
    for (int i = 0; i < count; ++i) SpawnOne();
}

void ParticleSystem::Simulate(float dt, bool drawn) {
    if (!_seeded) {
        // Seeded once, so changing randomSeed after the first step has no effect. The unsigned
        // product wraps, and as the factor is odd, different IDs still give different seeds.
        _rng.seed(randomSeed != 0 ? randomSeed
                                  : static_cast<std::uint32_t>(GetInstanceID()) * 2654435761u);
        _seeded = true;
    }
    dt = std::max(0.0f, dt);
    if (_awakePending) {
        _awakePending = false;
        // Only this system: the children have their own pending flag and their own playOnAwake.
        if (playOnAwake) Play(false);
    }

    // The living age and move.
    std::erase_if(_particles, [dt](Particle& p) {
        // The dead go before emission, so their places under maxParticles are free for particles
        // born in the same step.
        p.age += dt;
        return p.age >= p.lifetime;
    });
    const bool wrap = shape == ParticleShape::Box && wrapInShape;
    // Unseen weather: where its flakes are shows nowhere, not even in its bounds.
    if (drawn || !wrap) {
        const Vector3 centre = BoxCentre();
        // Gravity acts along y of the space the particles live in, so local particles of a turned
        // object fall along its own down.
        const float fall = -kGravity * gravityModifier * dt;
        for (Particle& p : _particles) {
            p.velocity.y += fall;
            // Uses the velocity already changed by gravity: from rest, with gravityModifier 1 and
            // dt 0.1, the speed becomes 0.981 and the particle falls 0.0981.
            p.position += p.velocity * dt;
            // Sway shifts the position and leaves the velocity alone, so it does not build up in
            // the particle's speed.
            if (p.swaySpeed != 0)
                p.position.x += p.swaySpeed * std::sin(p.swayPhase + p.swayRate * p.age) * dt;
            p.rotation += rotationSpeed * dt;
            if (wrap) Wrap(p, centre);
        }
    }

    if (_playing && _emitting) {
        // A cycle of zero length would never use up the remaining time, and the loop below would
        // not end.
        const float cycle = std::max(1e-3f, duration);
        float left = dt;
        // Bursts and steady emission, one cycle at a time.
        while (true) {
            // A step may cross the end of a cycle: with duration 5, _time 4.9 and dt 0.3, the
            // first pass covers 4.9 to 5 and, when looping, the second covers 0 to 0.2.
            const float end = std::min(cycle, _time + left);
            for (const ParticleBurst& burst : bursts) {
                // The start counts and the end does not, so a burst on the border of two steps
                // fires once. A burst at time 0 fires in every cycle, one at duration or later in
                // none.
                if (burst.time >= _time && burst.time < end) {
                    for (int k = 0; k < burst.count; ++k) SpawnOne();
                }
            }
            _emitDebt += std::max(0.0f, rateOverTime) * (end - _time);
            // Whole particles are emitted and the fraction is carried over: at rate 10 and 60
            // steps a second the debt grows by about 0.167 a step, which gives a particle roughly
            // every sixth step.
            const int n = static_cast<int>(_emitDebt);
            _emitDebt -= n;
            for (int k = 0; k < n; ++k) SpawnOne();
            left -= end - _time;
            _time = end;
            if (_time < cycle) break;
            if (!looping) {
                // _playing stays set while particles are still alive; the check after the loop
                // clears it.
                _emitting = false;
                break;
            }
            _time = 0;
            if (left <= 0) break;
        }
    }
    // A finished, non-looping system stops once its last particle is gone.
    if (_playing && !_emitting && _particles.empty()) _playing = false;
}

void ParticleSystem::SimulateAll(float deltaTime, float unscaledDeltaTime, bool drawn) {
    // Walking a copy keeps the loop valid if the list changes during a step, and the _listed check
    // passes over systems disabled meanwhile.
    const std::vector<ParticleSystem*> snapshot = Listed();
    for (ParticleSystem* p : snapshot) {
        if (!p->_listed) continue;
        p->Simulate(p->useUnscaledTime ? unscaledDeltaTime : deltaTime, drawn);
    }
}

bool ParticleSystem::GetBounds(RenderBounds& bounds) const {
    // Without particles there is nothing to bound, and bounds is left as it was.
    if (_particles.empty()) return false;
    if (shape == ParticleShape::Box && wrapInShape) {
        // Its particles never leave the box: the box is the bounds, without a look at each,
        // widened by the longest side of the largest particle.
        const Vector3 c = ToWorld(BoxCentre());
        const float aspect =
            sprite && sprite->h > 0 ? static_cast<float>(sprite->w) / sprite->h : 1;
        const float margin = std::max(std::abs(startSize.min), std::abs(startSize.max)) *
                             std::abs(startSizeMultiplier) * std::max(1.0f, aspect);
        bounds.rect = {c.x - shapeBox.x * 0.5f - margin, c.y - shapeBox.y * 0.5f - margin,
                       c.x + shapeBox.x * 0.5f + margin, c.y + shapeBox.y * 0.5f + margin};
        bounds.z = c.z;
        return true;
    }
    bool first = true;
    for (const Particle& p : _particles) {
        const Vector3 c = ToWorld(p.position);
        const float r = std::abs(p.size) * Evaluate(sizeOverLifetime, p.age / p.lifetime) * 0.75f;
        if (first) {
            bounds.rect = {c.x - r, c.y - r, c.x + r, c.y + r};
            // The depth is that of the first particle; the others only widen the rectangle.
            bounds.z = c.z;
            first = false;
        } else {
            bounds.rect.xMin = std::min(bounds.rect.xMin, c.x - r);
            bounds.rect.yMin = std::min(bounds.rect.yMin, c.y - r);
            bounds.rect.xMax = std::max(bounds.rect.xMax, c.x + r);
            bounds.rect.yMax = std::max(bounds.rect.yMax, c.y + r);
        }
    }
    return true;
}

void ParticleSystem::Draw(const RenderContext& context) {
    if (_particles.empty()) return;
    const SpritePtr picture = sprite ? sprite : SoftDisc();
    // Also guards the divisions below by the height of the picture.
    if (!picture->texture || picture->w <= 0 || picture->h <= 0) return;
    const float texW = static_cast<float>(picture->texture->width());
    const float texH = static_cast<float>(picture->texture->height());
    const float u0 = picture->x / texW, u1 = (picture->x + picture->w) / texW;
    // Rows count from the top, but the quad begins with its bottom corners, so v0 is the lower
    // edge: a picture 32 high at y 0 of a texture 64 high has v0 = 0.5 and v1 = 0.
    const float v0 = (picture->y + picture->h) / texH, v1 = picture->y / texH;
    const float aspect = static_cast<float>(picture->w) / picture->h;
    const Color tint = _material.color();

    // One key from the object's own depth, so particles are not sorted against each other and are
    // added in the order they are stored.
    const SortKey key = KeyAt(context, transform().position().z);
    // What the camera sees, at the depth of the last particle looked at: particles outside
    // it are not sent (a weather box is much wider than the view).
    float viewZ = 0;
    ViewRect view;
    bool haveView = false;
    for (const Particle& p : _particles) {
        const float life = p.age / p.lifetime;
        // An empty colour list gives white and an empty size list 1, so a system without them
        // keeps its starting colour and size.
        const Color c = p.color * Evaluate(colorOverLifetime, life) * tint;
        if (c.a <= 0) continue;
        const float size = p.size * Evaluate(sizeOverLifetime, life);
        const Vector3 centre = ToWorld(p.position);
        // The view is worked out again only when the depth changes, which spares the work for
        // particles lying in one plane.
        if (!haveView || centre.z != viewZ) {
            viewZ = centre.z;
            view = context.projection.ViewAt(viewZ);
            haveView = true;
        }
        // The full longer side is more than half the diagonal, so no rotation can bring a skipped
        // quad into view: for size 1 and aspect 2, reach is 2 and the half diagonal about 1.12.
        const float reach = std::abs(size) * std::max(1.0f, aspect);
        if (centre.x + reach < view.xMin || centre.x - reach > view.xMax ||
            centre.y + reach < view.yMin || centre.y - reach > view.yMax)
            continue;
        const float hw = size * 0.5f * aspect, hh = size * 0.5f;
        const float cs = std::cos(p.rotation * kDegrees), sn = std::sin(p.rotation * kDegrees);
        // Half the width and half the height as turned vectors; the corners are the centre plus or
        // minus each. At 90 degrees ax points up and ay left. Only the centre went through
        // ToWorld, so the object's own rotation and scale do not alter the quad.
        const Vector3 ax{cs * hw, sn * hw, 0}, ay{-sn * hh, cs * hh, 0};
        const SDL_Color vc = ToVertexColor(c);
        // One quad each; all of a system's share its picture, so they go out in one call.
        const SDL_Vertex v[4] = {{context.ToTarget(centre - ax - ay), vc, {u0, v0}},
                                 {context.ToTarget(centre + ax - ay), vc, {u1, v0}},
                                 {context.ToTarget(centre + ax + ay), vc, {u1, v1}},
                                 {context.ToTarget(centre - ax + ay), vc, {u0, v1}}};
        context.list.AddQuad(key, picture->texture, blend, v);
    }
}

// On failure out keeps its value. A reversed pair such as [2, 1] is accepted, and Pick then gives
// 2 each time.
bool FieldCodec<MinMax>::Read(const Json& value, MinMax& out, FieldContext& ctx) {
    if (value.is_number()) {
        out = MinMax(value.get<float>());
        return true;
    }
    if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number()) {
        out = MinMax(value[0].get<float>(), value[1].get<float>());
        return true;
    }
    return ctx.Fail("expected a number or [min, max]");
}

void ParticleSystem::Register() {
    // The names given here and below are the ones templates write, so renaming one breaks the
    // templates that use it.
    Registry::Enum<ParticleSpace>(
        "ParticleSpace", {{"Local", ParticleSpace::Local}, {"World", ParticleSpace::World}});
    Registry::Enum<ParticleShape>("ParticleShape", {{"Cone", ParticleShape::Cone},
                                                    {"Circle", ParticleShape::Circle},
                                                    {"Box", ParticleShape::Box}});
    Registry::Enum<BlendMode>("BlendMode",
                              {{"Alpha", BlendMode::Alpha}, {"Additive", BlendMode::Additive}});
    Registry::Record<ParticleBurst>("ParticleBurst", [](Fields<ParticleBurst>& f) {
        f.Field("time", &ParticleBurst::time);
        f.Field("count", &ParticleBurst::count);
    });
    Registry::Register<ParticleSystem>("ParticleSystem", [](Fields<ParticleSystem>& f) {
        f.Inherit<Renderer>();
        f.Field("duration", &ParticleSystem::duration);
        f.Field("looping", &ParticleSystem::looping);
        f.Field("playOnAwake", &ParticleSystem::playOnAwake);
        f.Field("useUnscaledTime", &ParticleSystem::useUnscaledTime);
        f.Field("startLifetime", &ParticleSystem::startLifetime);
        f.Field("startSpeed", &ParticleSystem::startSpeed);
        f.Field("startSize", &ParticleSystem::startSize);
        f.Field("startSizeMultiplier", &ParticleSystem::startSizeMultiplier);
        f.Field("startRotation", &ParticleSystem::startRotation);
        f.Field("rotationSpeed", &ParticleSystem::rotationSpeed);
        f.Field("startColor", &ParticleSystem::startColor);
        f.Field("gravityModifier", &ParticleSystem::gravityModifier);
        f.Field("simulationSpace", &ParticleSystem::simulationSpace);
        f.Field("maxParticles", &ParticleSystem::maxParticles);
        f.Field("rateOverTime", &ParticleSystem::rateOverTime);
        f.Field("bursts", &ParticleSystem::bursts);
        f.Field("shape", &ParticleSystem::shape);
        f.Field("shapeAngle", &ParticleSystem::shapeAngle);
        f.Field("shapeRadius", &ParticleSystem::shapeRadius);
        f.Field("shapeBox", &ParticleSystem::shapeBox);
        f.Field("wrapInShape", &ParticleSystem::wrapInShape);
        f.Field("swaySpeed", &ParticleSystem::swaySpeed);
        f.Field("swayFrequency", &ParticleSystem::swayFrequency);
        // These two lists name their own readers, which check the time order that Evaluate relies
        // on.
        f.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime, ReadColorKeys);
        f.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime, ReadKeys);
        f.Field("sprite", &ParticleSystem::sprite);
        f.Field("blend", &ParticleSystem::blend);
        f.Field("randomSeed", &ParticleSystem::randomSeed);
    });
}

}  // namespace engine
