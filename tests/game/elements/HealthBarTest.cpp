/*
 * Checks how a scene element drives the health bar or the smoke attached to it. The fixture sets
 * up JSON templates, Spawn builds an element from them, and a test then hits it and steps frames
 * while reading the attached component. A hit changes the health, the health sets the bar's target
 * progress, and the drawn progress and alpha move towards their targets over the following frames.
 * The expected numbers rest on 60 frames a second, a Smooth of 0.5 progress per second and a fade
 * of 2 alpha per second.
 */
#include "engine/render/SpriteRenderer.h"
#include "game/GameTestKit.h"
#include "game/elements/DamageSmoke.h"
#include "game/elements/HpBar.h"
#include "game/elements/SceneElement.h"
#include "game/elements/SpriteBar.h"

namespace Skivra::testing {
namespace {

class HealthBarTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        // "#Fill" and "#Back" point at the children with those names, so renaming a child means
        // changing its reference too. The plain "#" of HpBar points at the object it sits on,
        // where the SpriteBar is.
        AddTemplate("Test/Bar", R"({"name": "Bar", "components": [
            {"type": "SpriteBar", "Ren": "#Fill", "Background": "#Back", "Smooth": 0.5},
            {"type": "HpBar", "Bar": "#"}],
          "children": [
            {"name": "Back", "components": [{"type": "SpriteRenderer", "sprite": "HealthBar/Background"}]},
            {"name": "Fill", "components": [{"type": "SpriteRenderer", "sprite": "HealthBar/Bar"}]}]})");
        AddTemplate("Test/Smoke", R"({"name": "Smoke", "components": [
            {"type": "DamageSmoke", "Particles": "#Puffs"}, {"type": "HpBar", "Bar": "#"}],
          "children": [{"name": "Puffs", "components": [{"type": "ParticleSystem"}]}]})");
        AddTemplate("Test/House", R"({"name": "House", "components": [
            {"type": "SceneElement", "MaxHealth": 10, "HealthBarPrefab": "Test/Bar",
             "HealthBarPosition": [0, 1.5]}]})");
    }
    // For another bar the default house is still built first and then destroyed, and e is pointed
    // at the new element before it is returned. The bar name goes into the JSON unescaped, so it
    // must not contain quotes. House2 sets no HealthBarPosition.
    SceneElement& Spawn(const char* bar = "Test/Bar") {
        engine::GameObject* go = engine::Instantiate(Load("Test/House"));
        auto* e = go->GetComponent<SceneElement>();
        if (std::string(bar) != "Test/Bar") {
            // Another bar: the element is made again with it.
            engine::Destroy(go);
            AddTemplate("Test/House2", R"({"name": "House2", "components": [
                {"type": "SceneElement", "MaxHealth": 10, "HealthBarPrefab": ")" +
                                           std::string(bar) + R"("}]})");
            go = engine::Instantiate(Load("Test/House2"));
            e = go->GetComponent<SceneElement>();
        }
        return *e;
    }
    static SpriteBar& BarOf(SceneElement& e) { return *e.GetComponentInChildren<SpriteBar>(true); }
    static float Step(SpriteBar& bar) { return bar.Ren->material().GetFloat("_Step", -1); }
};

TEST_F(HealthBarTest, TheBarHidesUntilTheFirstHitThenFadesInAndRunsAtSmooth) {
    SceneElement& house = Spawn();
    SpriteBar& bar = BarOf(house);
    EXPECT_EQ(bar.transform().localPosition(), (engine::Vector3{0, 1.5f, 0}));
    Frames(1);
    EXPECT_FALSE(bar.IsVisible()) << "hidden while the element is unhurt";
    EXPECT_EQ(Step(bar), 1);

    house.Hit(5);  // progress 1 -> 0.5
    EXPECT_TRUE(bar.IsVisible());
    EXPECT_EQ(bar.Ren->color.a, 0) << "fades in from nothing";
    Frames(15);  // 0.25 s
    EXPECT_NEAR(bar.Ren->color.a, 0.5f, 0.02f);
    EXPECT_NEAR(bar.Background->color.a, 0.5f, 0.02f);
    // 0.25 s at 0.5 a second takes 0.125 off the full bar, leaving 0.875, and the material's _Step
    // has to carry that same value.
    EXPECT_NEAR(bar.CurrentProgress, 1 - 0.25f * 0.5f, 0.01f);
    EXPECT_NEAR(Step(bar), bar.CurrentProgress, 1e-6);
    Frames(15);
    EXPECT_FLOAT_EQ(bar.Ren->color.a, 1);

    // Hit again: it keeps running, now towards the latest health, and stops there.
    house.Hit(3);  // 0.2
    Frames(60);
    EXPECT_NEAR(bar.CurrentProgress, 0.25f, 0.02f) << "0.75 - 1 s x 0.5";
    // Another second at full speed would take 0.25 down to -0.25, so this shows the bar stopping
    // at its target of 0.2.
    Frames(60);
    EXPECT_FLOAT_EQ(bar.CurrentProgress, 0.2f);

    // Healing runs it up.
    house.Hit(-5);  // 0.7
    EXPECT_EQ(bar.ProgressDirection, 1);
    // The way from 0.2 up to 0.7 takes one second; running two shows that it does not overshoot.
    Frames(120);
    EXPECT_FLOAT_EQ(bar.CurrentProgress, 0.7f);
}

TEST_F(HealthBarTest, HideFadesOutAndHideImmediateSwitchesOffOnTheNextFrame) {
    SceneElement& house = Spawn();
    SpriteBar& bar = BarOf(house);
    house.Hit(1);  // in the frame the bar was made, before it switched itself off
    EXPECT_EQ(bar.TargetAlpha, 1);
    // A full fade takes 30 frames, so after 40 the alpha is certain to be 1 when Hide starts.
    Frames(40);
    bar.Hide();
    ASSERT_FLOAT_EQ(bar.TargetAlpha, 0);
    Frames(1);
    ASSERT_TRUE(bar.IsVisible());
    ASSERT_NEAR(bar.Ren->color.a, 1 - 2.0f / 60, 1e-4);
    Frames(14);
    EXPECT_NEAR(bar.Ren->color.a, 0.5f, 0.02f);
    EXPECT_TRUE(bar.IsVisible());
    // This makes 31 frames since Hide, one more than the fade needs; the renderers are switched
    // off only once the alpha has run out.
    Frames(16);
    EXPECT_FALSE(bar.IsVisible());
    EXPECT_FALSE(bar.Background->enabled());

    house.Hit(1);
    Frames(40);
    bar.Hide();
    Frames(10);
    house.Hit(1);  // a hit while fading out fades it back in from where it was
    EXPECT_EQ(bar.TargetAlpha, 1);
    // No frame has run since the hit, so the alpha is still where ten frames of fading left it, at
    // about 0.667. A restart from 0 would fail here.
    EXPECT_NEAR(bar.Ren->color.a, 1 - 10 * 2.0f / 60, 1e-3);
    Frames(40);
    bar.HideImmediate();
    EXPECT_TRUE(bar.IsVisible());
    Frames(1);
    EXPECT_FALSE(bar.IsVisible());
}

TEST_F(HealthBarTest, ADeadElementsBarGoesAndComesBackStaleUntilTheNextHit) {
    SceneElement& house = Spawn();
    SpriteBar& bar = BarOf(house);
    house.Hit(4);
    Frames(90);
    house.Hit(100);  // dies: back to the pool, the bar hidden with it
    const float stale = bar.TargetProgress;
    EXPECT_EQ(stale, 0);
    // Coming back refills the health without telling the bar, so its target stays at the 0 of the
    // death until the next hit sets it to 9 / 10.
    house.gameObject().SetActive(true);  // the pool hands it out again
    Frames(2);
    EXPECT_EQ(house.Health, 10);
    EXPECT_FALSE(bar.IsVisible());
    EXPECT_EQ(bar.TargetProgress, stale);
    house.Hit(1);
    EXPECT_TRUE(bar.IsVisible());
    EXPECT_FLOAT_EQ(bar.TargetProgress, 0.9f);
}

TEST_F(HealthBarTest, DamageSmokeStartsWithTheFirstHitAndGoesWithTheElement) {
    SceneElement& house = Spawn("Test/Smoke");
    auto* smoke = house.GetComponentInChildren<DamageSmoke>(true);
    ASSERT_NE(smoke, nullptr);
    EXPECT_FALSE(smoke->Particles->activeSelf());
    house.Hit(2);
    EXPECT_TRUE(smoke->Particles->activeSelf());
    // Two hits of 2 leave 6 of 10 health; the second must not switch the running smoke off again.
    house.Hit(2);
    EXPECT_TRUE(smoke->Particles->activeSelf());
    house.Hit(100);
    EXPECT_FALSE(smoke->Particles->activeSelf());
}

}  // namespace
}  // namespace Skivra::testing
