#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Keyframes.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

// A number picked uniformly between min and max for each particle (equal: a constant).
struct MinMax {
    float min = 0;
    float max = 0;
    constexpr MinMax() = default;
    constexpr MinMax(float v) : min(v), max(v) {}  // NOLINT: a constant reads like a number
    constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
};

// A number ("startSize": 0.5) or a range ("startSize": [0.3, 0.6]) in templates.
template <>
struct FieldCodec<MinMax> {
    static bool Read(const Json& value, MinMax& out, FieldContext& ctx);
};

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
};

enum class ParticleSpace { Local, World };
// Where particles start and which way they fly: from a point, from inside a circle of
// shapeRadius, or from anywhere inside a box of shapeBox metres centred on the object (in
// world space it stays upright and unscaled however the object turns), along the object's up
// direction spread over shapeAngle degrees (a circle throws all round).
enum class ParticleShape { Cone, Circle, Box };

// Smoke, fire, sparks, muzzle flashes: particles emitted over time and in bursts, each with
// its own lifetime, speed, size, rotation and colour, fading by colorOverLifetime and
// shrinking or growing by sizeOverLifetime (both over the particle's life, 0 … 1), falling
// with gravityModifier × 9.81, swaying across by swaySpeed (a sine of swayFrequency, each
// particle in its own phase). World-space particles stay where they were emitted when the
// emitter moves on; local ones move with it.
//
// A box with wrapInShape keeps its particles: one that crosses an edge of the box comes back
// in at the opposite edge. A world-space box that moves with the camera (falling snow, rain)
// thus stays full with a fixed number of particles however far the camera goes, and the
// particles still stand still in the world while it moves.
class ParticleSystem : public Renderer {
public:
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    MinMax startLifetime{5};
    MinMax startSpeed{5};
    MinMax startSize{1};
    float startSizeMultiplier = 1;  // the game scales every new particle by this
    MinMax startRotation{0};        // degrees
    float rotationSpeed = 0;        // degrees per second
    Color startColor = Color::white();
    float gravityModifier = 0;
    ParticleSpace simulationSpace = ParticleSpace::Local;
    int maxParticles = 1000;
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25;
    float shapeRadius = 0;
    Vector2 shapeBox{1, 1};  // Box: width and height in metres
    bool wrapInShape = false;
    MinMax swaySpeed{0};      // metres per second across the fall, at the sine's peak
    MinMax swayFrequency{0};  // sways a second
    std::vector<ColorKey> colorOverLifetime;
    std::vector<Keyframe> sizeOverLifetime;
    SpritePtr sprite;  // a soft disc when none
    BlendMode blend = BlendMode::Alpha;
    std::uint32_t randomSeed = 0;  // 0: from the object, so runs repeat

    // Starts (or resumes) emitting, here and in the children's systems.
    void Play(bool withChildren = true);
    // Stops emitting; the particles alive live out their lives (or go at once with clear).
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    void Emit(int count);

    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _playing && _emitting; }
    bool isStopped() const { return !_playing && _particles.empty(); }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    float time() const { return _time; }

    // Advances the system by dt seconds (the render system does this every frame). Without
    // drawn, nothing will ever draw it: a wrapped box's particles (whose bounds are the box,
    // wherever they are) then only age and are born, without moving; the rest move as ever.
    void Simulate(float dt, bool drawn = true);
    // Advances every enabled system by its clock's frame time.
    static void SimulateAll(float deltaTime, float unscaledDeltaTime, bool drawn = true);

    bool GetBounds(RenderBounds& bounds) const override;
    void Draw(const RenderContext& context) override;
    void OnEnable() override;
    void OnDisable() override;
    ~ParticleSystem() override;

    // The default particle picture.
    static SpritePtr SoftDisc();

    static void Register();

private:
    struct Particle {
        Vector3 position;  // world or local, by simulationSpace
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        float rotation = 0;
        float swaySpeed = 0;
        float swayRate = 0;  // radians a second
        float swayPhase = 0;
        Color color;
    };
    float Pick(const MinMax& range);
    void SpawnOne();
    Vector3 ToWorld(Vector3 p) const;
    // The box's centre where its particles live (world or local, by simulationSpace).
    Vector3 BoxCentre() const;
    void Wrap(Particle& p, Vector3 centre) const;
    template <class F>
    void ForSelfAndChildren(bool withChildren, F f);

    std::vector<Particle> _particles;
    std::mt19937 _rng;
    bool _seeded = false;
    bool _playing = false;
    bool _emitting = false;
    bool _listed = false;
    bool _awakePending = false;
    float _time = 0;  // into the current cycle
    float _emitDebt = 0;
};

}  // namespace engine
