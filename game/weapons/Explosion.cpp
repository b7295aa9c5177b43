/*
 * A blast effect gets its size from a random draw when it is enabled or from an explicit SetSize
 * call. The placeholder stands in the scene until its first update, then puts a randomly picked
 * effect at its own position and returns to the pool. Both it and the effect come from pools, so
 * per-use state has to be set again for each activation.
 */
#include "game/weapons/Explosion.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "game/elements/PoolManager.h"
#include "game/foundation/EnumerableExtensions.h"

namespace Skivra {

void Explosion::Awake() {
    _particles = GetComponent<engine::ParticleSystem>();
}

void Explosion::OnEnable() {
    if (StartSizeRange.y > 0) SetSize(engine::Random::Range(StartSizeRange.x, StartSizeRange.y));
}

void Explosion::SetSize(float size) {
    if (_particles)
        _particles->startSizeMultiplier = size;
    else
        transform().SetLocalScale({size, size, size});
}

void ExplosionPlaceholder::Update() {
    const auto pick = BrimoLib::Extensions::EnumerableExtensions::PickRandom(Explosions);
    if (!pick || !*pick) {
        // Said once and back to the pool, rather than again every frame it stays out.
        engine::Log::Error("No explosion prefab found");
        ReturnToPool();
        return;
    }
    engine::GameObject* effect = PoolManager::Get(*pick, PoolManager::Container::None, true, false);
    if (effect) {
        effect->transform().SetPosition(transform().position());
        auto* explosion = effect->GetComponent<Explosion>();
        // Applied after the effect was obtained, so a requested size overrides any size already
        // drawn in Explosion::OnEnable.
        if (explosion && Size > 0) explosion->SetSize(Size);
    }
    // The marker is reused, so a size of 3 left here would also resize the next effect, even if no
    // size was asked for.
    Size = 0;
    ReturnToPool();
}

void Explosion::Register() {
    engine::Registry::Register<Explosion>("Explosion", [](engine::Fields<Explosion>& f) {
        f.Field("StartSizeRange", &Explosion::StartSizeRange);
    });
}

void ExplosionPlaceholder::Register() {
    engine::Registry::Register<ExplosionPlaceholder>(
        "ExplosionPlaceholder", [](engine::Fields<ExplosionPlaceholder>& f) {
            f.Inherit<BaseObject>();
            f.Field("Explosions", &ExplosionPlaceholder::Explosions);
            f.Field("Size", &ExplosionPlaceholder::Size);
        });
}

}  // namespace Skivra
