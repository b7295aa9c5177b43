#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/CameraFollower.h"

#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

using test::RenderTest;

class ParticleSystemTest : public RenderTest {
protected:
    ParticleSystem& MakeBurst(int count, float lifetime) {
        auto& p = Spawn("Sparks", {0, 0, 0})->AddComponent<ParticleSystem>();
        p.playOnAwake = false;
        p.looping = false;
        p.duration = 1;
        p.rateOverTime = 0;
        p.bursts = {{0, count}};
        p.startLifetime = lifetime;
        p.startSpeed = 0;
        p.startSize = 1;
        return p;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
};

TEST_F(ParticleSystemTest, BurstEmitsThenEveryParticleExpires) {
    auto& p = MakeBurst(12, 0.5f);
    Frames(3);
    EXPECT_EQ(p.particleCount(), 0);  // not playing yet
    EXPECT_TRUE(p.isStopped());
    p.Play();
    EXPECT_TRUE(p.isPlaying());
    Frame();
    EXPECT_EQ(p.particleCount(), 12);
    EXPECT_GT(At(render->lastFrame(), {0, 0, 0}).r, 100);  // drawn
    Frames(25);                                            // 26 frames ≈ 0.43 s: still alive
    EXPECT_EQ(p.particleCount(), 12);
    Frames(10);  // past 0.5 s
    EXPECT_EQ(p.particleCount(), 0);
    Frames(40);  // past its one-second duration: done
    EXPECT_FALSE(p.isPlaying());
    EXPECT_TRUE(p.isStopped());
    EXPECT_LT(At(render->lastFrame(), {0, 0, 0}).r, 10);
}

TEST_F(ParticleSystemTest, RateEmitsOverTimeUpToTheCap) {
    auto& p = Spawn("Smoke", {0, 0, 0})->AddComponent<ParticleSystem>();
    p.rateOverTime = 30;
    p.startLifetime = 10;
    p.maxParticles = 1000;
    Frames(60);  // one second, playing on awake
    EXPECT_NEAR(p.particleCount(), 30, 1);
    p.maxParticles = 40;
    Frames(60);
    EXPECT_EQ(p.particleCount(), 40);
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOutAndPlayRestarts) {
    auto& p = MakeBurst(5, 1.0f);
    p.looping = true;
    p.Play();
    Frame();
    p.Stop();
    EXPECT_FALSE(p.isEmitting());
    EXPECT_FALSE(p.isPlaying());
    EXPECT_EQ(p.particleCount(), 5);
    p.Play();  // stop + play: from the start, so the burst fires again
    Frame();
    EXPECT_EQ(p.particleCount(), 10);
    p.Stop(true, true);
    EXPECT_EQ(p.particleCount(), 0);
}

TEST_F(ParticleSystemTest, LoopingFiresTheBurstEveryCycle) {
    auto& p = MakeBurst(3, 10);
    p.looping = true;
    p.duration = 0.5f;
    p.Play();
    Frames(61);  // a little over one second: cycles starting at 0, 0.5 and 1.0
    EXPECT_EQ(p.particleCount(), 9);
}

TEST_F(ParticleSystemTest, StartSizeMultiplierScalesNewParticles) {
    auto& p = MakeBurst(1, 10);
    p.startSizeMultiplier = 3;
    p.Play();
    const test::PixelBox ink = test::InkBounds(Frame(), kBackground, 10);
    // A three-unit disc: about 60 pixels across (its soft rim fades out before the edge).
    EXPECT_GT(ink.x1 - ink.x0, 40);
    EXPECT_LE(ink.x1 - ink.x0, 62);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindLocalOnesFollow) {
    for (ParticleSpace space : {ParticleSpace::World, ParticleSpace::Local}) {
        auto& p = MakeBurst(1, 10);
        p.simulationSpace = space;
        p.Play();
        Frame();
        p.transform().SetPosition({4, 0, 0});
        const Image& frame = Frame();
        const bool atStart = At(frame, {0, 0, 0}).r > 100;
        const bool atNew = At(frame, {4, 0, 0}).r > 100;
        EXPECT_EQ(atStart, space == ParticleSpace::World);
        EXPECT_EQ(atNew, space == ParticleSpace::Local);
        p.gameObject().SetActive(false);
    }
}

TEST_F(ParticleSystemTest, GravityAndColourOverLifeShapeTheFlight) {
    auto& p = MakeBurst(1, 2);
    p.gravityModifier = 1;
    p.colorOverLifetime = {{0, Color(1, 1, 1, 1)}, {1, Color(1, 1, 1, 0)}};
    p.Play();
    Frames(60);  // a second of falling from rest: about 4.9 units
    RenderBounds b;
    ASSERT_TRUE(p.GetBounds(b));
    EXPECT_NEAR((b.rect.yMin + b.rect.yMax) / 2, -4.9f, 0.3f);
    p.transform().SetPosition({0, 4.9f, 0});  // local particles follow: bring it into view
    const Image& frame = Frame();
    int brightest = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            brightest = std::max<int>(brightest, frame.AtScreen(x, y).r);
    // Half its life gone: about half as bright as it started.
    EXPECT_GT(brightest, 90);
    EXPECT_LT(brightest, 145);
}

TEST_F(ParticleSystemTest, PlayReachesTheChildrenUnlessTold) {
    auto& parent = MakeBurst(2, 10);
    GameObject* child = app->world().CreateGameObject("Child", &parent.transform());
    auto& inner = child->AddComponent<ParticleSystem>();
    inner.playOnAwake = false;
    inner.rateOverTime = 0;
    inner.bursts = {{0, 4}};
    parent.Play(false);
    EXPECT_FALSE(inner.isPlaying());
    parent.Play();
    EXPECT_TRUE(inner.isPlaying());
    Frame();
    EXPECT_EQ(inner.particleCount(), 4);
}

// A weather box: particles fill an upright box round the object and, wrapping at its edges,
// stay inside it and keep their number while the box moves on and the particles fall.
TEST_F(ParticleSystemTest, AWrappingBoxKeepsItsParticlesAsItMoves) {
    auto& p = MakeBurst(300, 1e6f);
    p.simulationSpace = ParticleSpace::World;
    p.shape = ParticleShape::Box;
    p.shapeBox = {20, 10};
    p.wrapInShape = true;
    p.shapeAngle = 0;
    p.startSpeed = 3;
    p.startSize = 0.4f;
    p.transform().SetRotationZ(200);  // falls down and a little to the right; the box stays upright
    p.Play();
    Frame();
    RenderBounds b;
    ASSERT_TRUE(p.GetBounds(b));
    EXPECT_NEAR(b.rect.xMax - b.rect.xMin, 20, 1);
    EXPECT_NEAR(b.rect.yMax - b.rect.yMin, 10, 1);

    // Far away, as with a cut of the camera, and then along at 30 units a second for 2 s.
    p.transform().SetPosition({500, -200, 0});
    Frame();
    for (int i = 0; i < 120; ++i) {
        p.transform().SetPosition({500 + 0.5f * static_cast<float>(i), -200, 0});
        Frame();
    }
    EXPECT_EQ(p.particleCount(), 300);
    // Nothing left behind: drawn near the box's centre, and the old place is empty.
    p.transform().SetPosition({0, 0, 0});
    Frame();
    ASSERT_TRUE(p.GetBounds(b));
    EXPECT_NEAR((b.rect.xMin + b.rect.xMax) / 2, 0, 1e-3);
    const Image& frame = Frame();
    int lit = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (frame.AtScreen(x, y).r > 60) ++lit;
    // 300 particles over 200 square units, the camera sees 144 of them: about 200 discs of
    // 8 pixels across; far fewer lit pixels would mean they piled up at an edge or were lost.
    EXPECT_GT(lit, 1500);
}

// Where nothing ever draws, a wrapped box's particles skip their motion but are born, age and
// die just as when drawn, with the same bounds; other systems still move.
TEST_F(ParticleSystemTest, UndrawnWeatherKeepsItsCountAndBoundsOthersStillMove) {
    const auto make = [this](bool wrap) -> ParticleSystem& {
        auto& p = MakeBurst(0, 0.5f);
        p.simulationSpace = ParticleSpace::World;
        p.shape = ParticleShape::Box;
        p.shapeBox = {20, 10};
        p.wrapInShape = wrap;
        p.looping = true;
        p.rateOverTime = 200;
        p.startLifetime = MinMax(0.2f, 0.6f);
        p.startSpeed = 3;
        p.swaySpeed = 1;
        p.swayFrequency = 2;
        p.randomSeed = 7;
        p.Play();
        return p;
    };
    ParticleSystem& drawn = make(true);
    ParticleSystem& undrawn = make(true);
    ParticleSystem& smoke = make(false);
    RenderBounds before;
    for (int i = 0; i < 5; ++i) smoke.Simulate(1 / 60.0f, false);
    ASSERT_TRUE(smoke.GetBounds(before));
    for (int i = 0; i < 90; ++i) {
        drawn.Simulate(1 / 60.0f, true);
        undrawn.Simulate(1 / 60.0f, false);
        smoke.Simulate(1 / 60.0f, false);
        ASSERT_EQ(drawn.particleCount(), undrawn.particleCount()) << "frame " << i;
    }
    EXPECT_GT(undrawn.particleCount(), 50);
    RenderBounds a, b, after;
    ASSERT_TRUE(drawn.GetBounds(a));
    ASSERT_TRUE(undrawn.GetBounds(b));
    EXPECT_EQ(a.rect.xMin, b.rect.xMin);
    EXPECT_EQ(a.rect.yMax, b.rect.yMax);
    ASSERT_TRUE(smoke.GetBounds(after));
    EXPECT_GT(after.rect.yMax, before.rect.yMax + 0.5f);  // flying up at 3 units a second
}

// Particles the camera cannot see are not sent to be drawn.
TEST_F(ParticleSystemTest, ParticlesOutOfViewAreNotDrawn) {
    auto& p = MakeBurst(400, 1e6f);
    p.shape = ParticleShape::Box;
    p.shapeBox = {160, 9};  // ten views wide
    p.Play();
    Frame();
    const std::size_t drawn = render->drawList().size();
    EXPECT_GT(drawn, 15u);
    EXPECT_LT(drawn, 80u);
}

// A swaying particle wanders across its fall and back: over a whole sway it ends where it
// would without the sway.
TEST_F(ParticleSystemTest, SwayMovesParticlesToAndFroAcross) {
    auto& p = MakeBurst(1, 100);
    p.swaySpeed = 2;
    p.swayFrequency = 0.5f;  // one sway in two seconds
    p.Play();
    float low = 0, high = 0;
    for (int i = 0; i < 120; ++i) {
        Frame();
        RenderBounds b;
        ASSERT_TRUE(p.GetBounds(b));
        const float x = (b.rect.xMin + b.rect.xMax) / 2;
        low = std::min(low, x);
        high = std::max(high, x);
        if (i == 119) {
            EXPECT_NEAR(x, 0, 0.08f);
        }
    }
    // A sine of 2 units a second over a second each way: up to 4 / pi apart.
    EXPECT_GT(high - low, 0.6f);
    EXPECT_LT(high - low, 1.35f);
}

// A follower keeps its object over the main camera, at its own depth (and height, unless it
// follows y too).
TEST_F(ParticleSystemTest, ACameraFollowerRidesWithTheMainCamera) {
    GameObject* both = Spawn("Both", {0, 0, 5});
    GameObject* across = Spawn("Across", {0, 2, 3});
    both->AddComponent<CameraFollower>().offset = {1, -1};
    across->AddComponent<CameraFollower>().followY = false;
    camera->transform().SetPosition({40, 7, -10});
    Frame();
    const Vector3 a = both->transform().position(), b = across->transform().position();
    EXPECT_FLOAT_EQ(a.x, 41);
    EXPECT_FLOAT_EQ(a.y, 6);
    EXPECT_FLOAT_EQ(a.z, 5);
    EXPECT_FLOAT_EQ(b.x, 40);
    EXPECT_FLOAT_EQ(b.y, 2);
    EXPECT_FLOAT_EQ(b.z, 3);
}

}  // namespace
}  // namespace engine
