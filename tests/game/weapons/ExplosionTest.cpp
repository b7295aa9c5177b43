/*
 * Checks what a blast does to the things around it, and how the visible effects get their size and
 * return to the pool. The blast is one call that takes a centre, a radius, a layer mask, a damage
 * and a force: health changes before it returns, while a push shows up in the velocity only after
 * a physics step, so those tests run a few frames first. Later tests follow a size from a bomb or
 * placeholder to the effect it spawns. The last one checks how the pieces of a wreck scatter.
 */
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/GameTestKit.h"
#include "game/elements/PushAround.h"
#include "game/weapons/Bomb.h"
#include "game/weapons/Explosion.h"
#include "game/weapons/MakeExplosion.h"

namespace Skivra::testing {
namespace {

class ExplosionTest : public PlayTest {
protected:
    // A blast looks only at these layers, so an object meant to be in its reach must be on one of
    // them.
    static engine::LayerMask Mask() {
        return engine::LayerMask::GetMask({"Enemy", "Building", "Tree", "Wreck"});
    }
    // A free dynamic body with no gravity, so only the blast moves it.
    static SceneElement& Loose(SceneElement& e) {
        auto* body = e.GetComponent<engine::Rigidbody2D>();
        body->bodyType = engine::RigidbodyType2D::Dynamic;
        body->gravityScale = 0;
        // A mass other than 1 shows that the push is divided by it. The element itself is
        // returned, so the call can wrap its creation.
        body->mass = 2;
        return e;
    }
};

TEST_F(ExplosionTest, ABlastHurtsWhatIsInRangeAndPushesNothingWithoutForce) {
    SceneElement& near = Loose(MakeTarget("Soldier", {0.5f, 0}, {0.2f, 0.2f}));
    // A building, because that is a kind a blast does push. With a force of 0 its speed must stay
    // exactly zero.
    SceneElement& house = Loose(
        MakeTarget("House", {-0.6f, 0}, {0.4f, 0.4f}, "Building", 100, SceneElementType::Building));
    SceneElement& far = MakeTarget("Far", {3, 0}, {0.2f, 0.2f});
    // Radius 1: the first two overlap it and lose the full 10 although their distances differ,
    // while the far one begins at 2.9.
    ProjectUtils::MakeExplosion({0, 0}, 1, Mask(), 10, 0);
    EXPECT_EQ(near.Health, 90);
    EXPECT_EQ(house.Health, 90);
    EXPECT_EQ(far.Health, 100);
    Frames(3);
    EXPECT_EQ(house.CachedRigidbody()->velocity(), engine::Vector2());
}

TEST_F(ExplosionTest, BuildingsAndWrecksArePushedStraightAwayForOneStepOnly) {
    // Placed on the diagonal, so a push straight away from the centre has equal x and y parts.
    SceneElement& house = Loose(MakeTarget("House", {0.6f, 0.6f}, {0.4f, 0.4f}, "Building", 100,
                                           SceneElementType::Building));
    SceneElement& wreck = Loose(MakeTarget("Wreck", {-0.9f, 0}, {0.4f, 0.4f}, "Wreck"));
    wreck.gameObject().SetTag("Mockup");
    SceneElement& soldier = Loose(MakeTarget("Soldier", {0, -0.5f}, {0.2f, 0.2f}));
    ProjectUtils::MakeExplosion({0, 0}, 1.5f, Mask(), 1, 4);
    Frames(3);  // past the next physics step
    const engine::Vector2 v = house.CachedRigidbody()->velocity();
    EXPECT_NEAR(v.x, v.y, 1e-4) << "straight away from the blast";
    // A force of 4 on 2 kg for one step of 0.02 s.
    EXPECT_NEAR(v.magnitude(), 4 / 2.0f * 0.02f, 1e-4);
    EXPECT_NEAR(wreck.CachedRigidbody()->velocity().x, -0.04f, 1e-4) << "the same push, no falloff";
    EXPECT_EQ(soldier.CachedRigidbody()->velocity(), engine::Vector2()) << "units are not pushed";
    // About five more physics steps. A force that was still applied would add 0.04 in each, so an
    // unchanged speed proves it acted once.
    Frames(6);
    EXPECT_NEAR(house.CachedRigidbody()->velocity().magnitude(), 0.04f, 1e-4) << "once";
}

TEST_F(ExplosionTest, AnElementIsHitOncePerColliderInTheBlast) {
    SceneElement& tank = MakeTarget("Tank", {0, 0}, {0.5f, 0.5f});
    // A second collider on the same object. The blast goes through colliders and does not merge
    // them by owner, so 5 damage lands twice and leaves 90.
    tank.gameObject().AddComponent<engine::CircleCollider2D>().radius = 0.2f;
    ProjectUtils::MakeExplosion({0.2f, 0}, 1, Mask(), 5, 0);
    EXPECT_EQ(tank.Health, 90);
}

TEST_F(ExplosionTest, ThePlayersPlaneIsNeverHurtByABlast) {
    // Despite its name this is a scene element, here to prove that the blast really reached this
    // spot: 100 damage takes all its health.
    PlayableElement& plane = MakeTarget("Plane", {0, 0}, {1, 0.4f}, "Enemy");
    // A playable element that is not a scene element, as the plane is.
    engine::GameObject* go = engine::CreateGameObject("Player");
    // On a layer the mask includes and overlapping the centre, so what spares the player is its
    // type and not its layer or position.
    go->SetLayer(Layer("Enemy"));
    go->AddComponent<engine::BoxCollider2D>().size = {1, 1};
    auto& player = go->AddComponent<PlayableElement>();
    player.MaxHealth = 50;
    player.SetHealth(50);
    ProjectUtils::MakeExplosion({0, 0}, 2, Mask(), 100, 1);
    EXPECT_EQ(player.Health, 50);
    EXPECT_FALSE(plane.IsAlive()) << "the scene element beside it took the blast";
}

TEST_F(ExplosionTest, TheBombsSizeOverridesTheEffectsRandomSize) {
    Bomb& bomb =
        *PoolManager::Get<Bomb>(&Load("Bombs/Bomb1"), PoolManager::Container::None, true, false);
    engine::GameObject* effect = bomb.SpawnExplosion(engine::Vector3{1, 2, 0});
    ASSERT_NE(effect, nullptr);
    // The bomb's 1.5 lies outside the 0.8 to 1.2 that the effect below draws from, so it cannot be
    // a lucky roll.
    EXPECT_FLOAT_EQ(effect->GetComponent<engine::ParticleSystem>()->startSizeMultiplier, 1.5f);

    // Spawned alone, the effect draws its size from its range.
    for (int i = 0; i < 20; ++i) {
        engine::GameObject* e = PoolManager::Get(&Load("Effects/ExplosionSmall"),
                                                 PoolManager::Container::None, true, false);
        const float size = e->GetComponent<engine::ParticleSystem>()->startSizeMultiplier;
        EXPECT_GE(size, 0.8f);
        EXPECT_LE(size, 1.2f);
        // Given back so that later rounds get used effects again, which must draw a new size each
        // time they are taken out.
        PoolManager::Add(*e);
    }
}

TEST_F(ExplosionTest, AnEffectWithoutParticlesScalesItself) {
    engine::GameObject* go = engine::CreateGameObject("Puff");
    auto& explosion = go->AddComponent<Explosion>();
    // With no particle system to take the size, the object's own scale carries it, equally on the
    // three axes.
    explosion.SetSize(2);
    EXPECT_EQ(go->transform().localScale(), (engine::Vector3{2, 2, 2}));
}

TEST_F(ExplosionTest, APlaceholderBecomesOneOfItsEffectsAndGoesBack) {
    AddTemplate("Test/Boom", R"({"name": "Boom", "components": [
        {"type": "ParticleSystem"}, {"type": "Explosion"}]})");
    // A single candidate makes the random choice certain.
    AddTemplate("Test/Marker", R"({"name": "Marker", "components": [
        {"type": "ExplosionPlaceholder", "Explosions": ["Test/Boom"]}]})");
    auto* marker = PoolManager::Get<ExplosionPlaceholder>(
        &Load("Test/Marker"), PoolManager::Container::None, true, false);
    marker->transform().SetPosition({4, 1, 0});
    // Position and size are set before the first frame, because that is when the placeholder
    // spawns its effect and hands both on.
    marker->SetSize(3);
    Frames(1);
    EXPECT_TRUE(PoolManager::Contains(marker->gameObject()));
    // Cleared on the way back, or the next user of this placeholder would inherit the 3.
    EXPECT_EQ(marker->Size, 0);
    engine::GameObject* boom = nullptr;
    engine::World::Current()->ForEachObject([&](engine::GameObject& go) {
        if (go.name() == "Boom" && go.activeInHierarchy()) boom = &go;
    });
    ASSERT_NE(boom, nullptr);
    EXPECT_EQ(boom->transform().position(), (engine::Vector3{4, 1, 0}));
    EXPECT_FLOAT_EQ(boom->GetComponent<engine::ParticleSystem>()->startSizeMultiplier, 3);
}

TEST_F(ExplosionTest, APlaceholderWithNothingToShowSaysSoOnceAndGoesBack) {
    AddTemplate("Test/Empty",
                R"({"name": "Empty", "components": [{"type": "ExplosionPlaceholder"}]})");
    auto* a = PoolManager::Get<ExplosionPlaceholder>(&Load("Test/Empty"),
                                                     PoolManager::Container::None, true, false);
    auto* b = PoolManager::Get<ExplosionPlaceholder>(&Load("Test/Empty"),
                                                     PoolManager::Container::None, true, false);
    // Several frames, so that a placeholder that stayed active and tried again would log more than
    // once: two of them over three frames could give six lines.
    Frames(3);
    EXPECT_TRUE(PoolManager::Contains(a->gameObject()));
    EXPECT_TRUE(PoolManager::Contains(b->gameObject()));
    int lines = 0;
    for (const auto& line : log.Lines()) lines += line.Text == "No explosion prefab found";
    EXPECT_EQ(lines, 2) << "one line each, not one a frame";
}

TEST_F(ExplosionTest, WreckPiecesFanOutAroundStraightDown) {
    engine::GameObject* wreck = engine::CreateGameObject("Wreck");
    // Kept inactive while it is put together, so the push starts only when all five pieces are in
    // place.
    wreck->SetActive(false);
    std::vector<engine::Rigidbody2D*> bodies;
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* piece = engine::CreateGameObject("Piece", &wreck->transform());
        auto& body = piece->AddComponent<engine::Rigidbody2D>();
        body.gravityScale = 0;
        piece->AddComponent<PlayableElement>();
        bodies.push_back(&body);
    }
    auto& push = wreck->AddComponent<PushAround>();
    push.AutoStart = true;
    wreck->SetActive(true);
    Frames(1);  // starts: validates, pushes with no shift
    // The same fan as a fragmentation bomb's: piece i leaves at -68 + 34 x i degrees. Without
    // gravity nothing bends it, so the tolerance can be far tighter.
    const float expected[] = {-68, -34, 0, 34, 68};
    for (int i = 0; i < 5; ++i) {
        const engine::Vector2 v = bodies[i]->velocity();
        EXPECT_NEAR(engine::Vector2::SignedAngle(engine::Vector2::down(), v), expected[i], 0.01f);
        EXPECT_NEAR(v.magnitude(), 2, 1e-4) << "SpreadForce on 1 kg";
        // Pieces are detached as they are pushed; as children they would be carried along by any
        // movement of the wreck.
        EXPECT_EQ(bodies[i]->transform().parent(), nullptr) << "each piece goes its own way";
    }
}

}  // namespace
}  // namespace Skivra::testing
