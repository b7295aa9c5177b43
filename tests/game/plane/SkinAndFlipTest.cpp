/*
 * Checks how a plane's look follows the save and its motion: sprite paths and colours, the frame
 * animation, the skin choice, and the flip when it turns left. The animation tests set the
 * selected plane and skin in the shared save first, then build a body whose setuper picks its
 * sprites from them. The flip tests give a body a velocity and let time run past the controller's
 * periodic look, so their durations are chosen around multiples of 0.25 s.
 */
#include <filesystem>

#include "engine/render/Animator.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "game/GameTestKit.h"
#include "game/plane/AnimationSetuper.h"
#include "game/plane/FlipController.h"
#include "game/plane/SkinHelper.h"
#include "game/plane/SkinSelector.h"

namespace Skivra::testing {
namespace {

class SkinAndFlipTest : public PlayTest {
protected:
    // An animated body as the plane templates carry one: renderer, a 0.5 s looping clip, setuper.
    template <class Setuper>
    Setuper& Animated(float clipLength = 0.5f) {
        engine::GameObject* go = engine::CreateGameObject("Body");
        // Kept inactive while it is assembled, so that when the object is switched on the setuper
        // finds the renderer, the animator and a state with a clip already in place.
        go->SetActive(false);
        go->AddComponent<engine::SpriteRenderer>();
        auto& animator = go->AddComponent<engine::Animator>();
        engine::AnimatorState state;
        state.name = "Fly";
        state.clip.length = clipLength;
        animator.states.push_back(state);
        auto& setuper = go->AddComponent<Setuper>();
        go->SetActive(true);
        return setuper;
    }
    static engine::SpritePtr Sprite(const std::string& path) {
        return engine::SpriteLibrary::Shared().Find(path);
    }
};

TEST_F(SkinAndFlipTest, SkinPathsAndColours) {
    EXPECT_EQ(SkinHelper::SkinPath(PlaneType::Plane4, 2), "PlaneSprites/Plane4/Skins/2");
    SaveData::Instance().SelectedPlane = PlaneType::Plane2;
    SaveData::Instance().PlaneSkinIdx = 1;
    EXPECT_EQ(SkinHelper::ActiveSkinPath(), "PlaneSprites/Plane2/Skins/1");
    // The flag decides whether the skin index enters the path: without it, skin 1 still gives the
    // bare propeller folder.
    EXPECT_EQ(SkinHelper::PropellerPath(PlaneType::Plane2, false, 1),
              "PlaneSprites/Plane2/Propeller/");
    EXPECT_EQ(SkinHelper::PropellerPath(PlaneType::Plane2, true, 1),
              "PlaneSprites/Plane2/Propeller/1");
    EXPECT_EQ(SkinHelper::GetSprite(PlaneType::Plane4, 2), Sprite("PlaneSprites/Plane4/Skins/2/0"));
    const engine::Color c = SkinHelper::GetColorForSkin(PlaneType::Plane1, 1);
    EXPECT_NE(c, engine::Color::white()) << "the asset's colour";
    // An index with no colour of its own falls back to white, which is why the check above insists
    // that a real skin is not white.
    EXPECT_EQ(SkinHelper::GetColorForSkin(PlaneType::Plane1, 7), engine::Color::white());
}

TEST_F(SkinAndFlipTest, ThePlaneCyclesItsSkinsFirstThreeSpritesThereAndBack) {
    SaveData::Instance().SelectedPlane = PlaneType::Plane2;
    SaveData::Instance().PlaneSkinIdx = 1;
    auto& body = Animated<AirplaneAnimationSetuper>();
    const std::string skin = "PlaneSprites/Plane2/Skins/1/";
    const std::vector<engine::SpritePtr> expected{Sprite(skin + "0"), Sprite(skin + "1"),
                                                  Sprite(skin + "2"), Sprite(skin + "1"),
                                                  Sprite(skin + "0")};
    // Guards the comparison below: if the sprites were missing, a list of nulls could match
    // another list of nulls.
    ASSERT_NE(expected[2], nullptr);
    EXPECT_EQ(body.Sprites(), expected);
    auto* renderer = body.GetComponent<engine::SpriteRenderer>();
    // Every 0.1 s of clip time the next frame shows; the 0.5 s clip loops.
    std::vector<engine::SpritePtr> shown;
    // Sixty frames are 1 s, two passes of the clip. Only changes are recorded, so the walk gives
    // about nine entries, 0 1 2 1 0 1 2 1 0, and the bound of eight leaves room for the last one.
    for (int f = 0; f < 60; ++f) {
        Frames(1);
        if (shown.empty() || shown.back() != renderer->sprite) shown.push_back(renderer->sprite);
    }
    ASSERT_GE(shown.size(), 8u);
    for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
        // 0,1,2,1 then the loop's 0,0 merge into one: the walk is 0 1 2 1 0 1 2 1 0 ...
        const int at = static_cast<int>(i % 4);
        // The merged walk repeats every four entries, so entry 5 maps to expected[1], the middle
        // sprite.
        EXPECT_EQ(shown[i], expected[at]) << i;
    }
    // The events are this animator's own: a second plane does not double them.
    auto& other = Animated<AirplaneAnimationSetuper>();
    // One event per entry of the five-sprite walk. Had both animators written into one shared
    // clip, ten would show here.
    EXPECT_EQ(other.GetComponent<engine::Animator>()->currentClip()->events.size(), 5u);
    EXPECT_EQ(body.GetComponent<engine::Animator>()->currentClip()->events.size(), 5u);
}

// Skin 2 is selected, yet the frames come straight from the propeller folder with no skin in the
// path. Two sprites are listed once each, without the there-and-back walk of the body.
TEST_F(SkinAndFlipTest, APropellerWithoutSkinsUsesTheSameFramesForEverySkin) {
    SaveData::Instance().SelectedPlane = PlaneType::Plane7;
    SaveData::Instance().PlaneSkinIdx = 2;
    auto& propeller = Animated<PropellerAnimationSetuper>(0.2f);
    EXPECT_EQ(propeller.Sprites(),
              (std::vector<engine::SpritePtr>{Sprite("PlaneSprites/Plane7/Propeller/0"),
                                              Sprite("PlaneSprites/Plane7/Propeller/1")}));
}

TEST_F(SkinAndFlipTest, FewerThanThreeSpritesRepeatWhatThereIs) {
    const std::filesystem::path root = dataDir() / "sprites";
    const std::filesystem::path folder = root / "PlaneSprites/Plane1/Skins/0";
    std::filesystem::create_directories(folder);
    engine::Image(4, 4, {255, 0, 0, 255}).SavePng((folder / "0.png").string());
    engine::Image(4, 4, {0, 255, 0, 255}).SavePng((folder / "1.png").string());
    engine::SpriteLibrary& library = engine::SpriteLibrary::Shared();
    // The sprite library is shared by the whole process, so its root is remembered here and put
    // back at the end. The checks in between are EXPECTs, which carry on after a failure; an
    // ASSERT would return early and leave later tests looking in this temporary folder.
    const std::filesystem::path previous = library.root();
    library.SetRoot(root);
    SaveData::Instance().SelectedPlane = PlaneType::Plane1;
    SaveData::Instance().PlaneSkinIdx = 0;
    auto& two = Animated<AirplaneAnimationSetuper>();
    const auto a = library.Find("PlaneSprites/Plane1/Skins/0/0");
    const auto b = library.Find("PlaneSprites/Plane1/Skins/0/1");
    // The five-step walk 0 1 2 1 0 keeps its length with two sprites: the missing third is
    // replaced by the first, giving a b a b a.
    EXPECT_EQ(two.Sprites(), (std::vector<engine::SpritePtr>{a, b, a, b, a}));
    SaveData::Instance().PlaneSkinIdx = 2;  // nothing there: not animated, no crash
    auto& none = Animated<AirplaneAnimationSetuper>();
    EXPECT_TRUE(none.Sprites().empty());
    // Lets the animator run for a while with no sprites to show.
    Frames(10);
    library.SetRoot(previous);
}

// --- the hangar's choice ------------------------------------------------------------------

struct FakeSkinView : ISkinSelectorView {
    // Records each call in order, so a test can check both how often the buttons were coloured and
    // for which plane.
    std::vector<PlaneType> coloured;
    void ColorSkinButtons(PlaneType p) override { coloured.push_back(p); }
};
struct FakePlaneStrip : IPlaneSelectorView {
    std::vector<int> pictures;
    void UpdateSelectedPicture(int skin) override { pictures.push_back(skin); }
};

TEST_F(SkinAndFlipTest, TheSkinChoiceIsPerSelectionAndStartsAtZero) {
    SaveData& save = SaveData::Instance();
    save.AddPlaneToCollection(PlaneType::Plane3);
    FakeSkinView view;
    FakePlaneStrip strip;
    // Construction alone colours the buttons once, for the plane currently selected.
    SkinSelector selector(view, strip);
    EXPECT_EQ(view.coloured, std::vector<PlaneType>{PlaneType::Plane1});
    selector.TrySelectSkinIdx(0);
    EXPECT_TRUE(strip.pictures.empty()) << "the same skin changes nothing";
    selector.TrySelectSkinIdx(2);
    EXPECT_EQ(save.PlaneSkinIdx, 2);
    EXPECT_EQ(strip.pictures, std::vector<int>{2});
    // Selecting another plane resets the skin from 2 to 0, and the selector passes this on to both
    // views without being called itself.
    save.SelectPlane(PlaneType::Plane3);
    EXPECT_EQ(save.PlaneSkinIdx, 0);
    EXPECT_EQ(strip.pictures, (std::vector<int>{2, 0}));
    EXPECT_EQ(view.coloured.back(), PlaneType::Plane3);
    selector.Dispose();
    save.SelectPlane(PlaneType::Plane1);
    // The two entries are from construction and from Plane3; selecting Plane1 after Dispose adds
    // none.
    EXPECT_EQ(view.coloured.size(), 2u) << "no longer listening";
}

// --- flips --------------------------------------------------------------------------------

class FlipTest : public SkinAndFlipTest {
protected:
    template <class Controller>
    Controller& Flying(engine::Vector2 velocity) {
        engine::GameObject* go = engine::CreateGameObject("Flier");
        go->SetActive(false);
        auto& body = go->AddComponent<engine::Rigidbody2D>();
        // Without gravity the body keeps the velocity it was given, so the direction seen at each
        // look is the one the test chose.
        body.gravityScale = 0;
        body.SetVelocity(velocity);
        auto& c = go->AddComponent<Controller>();
        go->SetActive(true);
        return c;
    }
};

TEST_F(FlipTest, APlaneFlyingLeftIsDrawnUprightEveryQuarterSecond) {
    auto& left = Flying<FlipControllerBase>({-3, 1});
    auto& up = Flying<FlipControllerBase>({0, 3});
    // An x scale other than 1 shows that the flip touches only the sign of y and leaves the rest
    // of the scale alone.
    left.transform().SetLocalScale({2, 1, 1});
    Seconds(0.2f);
    EXPECT_EQ(left.transform().localScale().y, 1) << "the first look comes after 0.25 s";
    Seconds(0.1f);
    EXPECT_EQ(left.transform().localScale(), (engine::Vector3{2, -1, 1}));
    EXPECT_EQ(up.transform().localScale().y, 1) << "straight up counts as right";
    left.CachedRigidbody()->SetVelocity({3, 0});
    // Runs from 0.3 s to 0.56 s, which takes in the look at 0.5 s where the new direction is
    // noticed.
    Seconds(0.26f);
    EXPECT_EQ(left.transform().localScale().y, 1);
}

TEST_F(FlipTest, TheAnimatedFlipSetsStraight) {
    engine::GameObject* go = engine::CreateGameObject("Flier");
    go->SetActive(false);
    go->AddComponent<engine::Rigidbody2D>().SetVelocity({-2, 0});
    auto& animator = go->AddComponent<engine::Animator>();
    // The parameter starts as true, so reading false later proves that the controller wrote it.
    animator.parameters.push_back({"Straight", engine::AnimatorParameterType::Bool, 1});
    go->AddComponent<AnimatedFlipController>();
    go->SetActive(true);
    Seconds(0.3f);
    EXPECT_FALSE(animator.GetBool("Straight"));
    EXPECT_EQ(go->transform().localScale().y, 1) << "the animation flips, not the scale";
}

TEST_F(FlipTest, TheTrailShowsForItsDurationAfterTheLastTurn) {
    auto& flier = Flying<TrailFlipController>({3, 0});
    engine::GameObject* trailGo = engine::CreateGameObject("Trail");
    auto& trail = trailGo->AddComponent<engine::ParticleSystem>();
    trail.playOnAwake = false;
    // Makes sure the trail is silent at the start, so that playing later can only come from a
    // turn.
    trail.Stop();
    flier.Particles = &trail;
    Seconds(0.6f);
    EXPECT_FALSE(trail.isPlaying()) << "no turn yet";
    flier.CachedRigidbody()->SetVelocity({-3, 0});
    // The turn made at 0.6 s is noticed at the 0.75 s look, and this check falls at 0.9 s.
    Seconds(0.3f);
    EXPECT_TRUE(trail.isPlaying());
    Seconds(1.0f);
    flier.CachedRigidbody()->SetVelocity({3, 0});  // back again within 2 s, seen at 2.0 s
    Seconds(1.8f);                                 // 3.7 s: 2.95 s after the first turn
    EXPECT_TRUE(trail.isPlaying()) << "2 s after the second turn, not the first";
    // Now at 4.3 s, past the 4.0 s at which the trail of the second turn, seen at 2.0 s, runs out.
    Seconds(0.6f);
    EXPECT_FALSE(trail.isPlaying());
}

}  // namespace
}  // namespace Skivra::testing
