/*
 * Pickups and trees are run through the world as the game uses them. A pickup comes from the pool,
 * is initialized with a kind, place, speed and value, and then meets a plane or the ground; the
 * outcome is read from the saved stock, the labels and explosions still active, and the plane's
 * health. Trees are spawned from a template with an upright and a bent child and are checked for
 * their random shape and for what a lethal hit does. Saved data and settings are singletons, so
 * stock is compared with a count read before the collision.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/data/SaveData.h"
#include "game/data/UserSettings.h"
#include "game/foundation/SignalProvider.h"
#include "game/units/CollectedValue.h"
#include "game/units/Consumable.h"
#include "game/units/SceneTree.h"
#include "game/units/UnitsTestKit.h"

namespace Skivra::testing {
namespace {

class PickupTest : public UnitsTest {
protected:
    PickupTest() {
        AddTemplate("Test/Label", R"({"name": "Label", "components": [
            {"type": "TextMesh", "text": ""},
            {"type": "TweenPosition", "duration": 0.8, "ignoreTimeScale": false, "enabled": false},
            {"type": "TweenAlpha", "from": 1, "to": 0, "duration": 0.8, "enabled": false},
            {"type": "CollectedValue", "Offset": 1.2}]})");
        AddTemplate("Test/Boom", R"({"name": "Boom"})");
        // Only Bomb2 and Mine have a sprite entry; the sprite test relies on Fuel having none.
        AddTemplate("Test/Pickup", R"({"name": "Pickup", "layer": "Pickup", "components": [
            {"type": "SpriteRenderer"},
            {"type": "Rigidbody2D", "gravityScale": 0},
            {"type": "CircleCollider2D", "radius": 0.3, "isTrigger": true},
            {"type": "Consumable", "FallSpeed": 0.6, "Type": "Bomb2", "Value": 2.5,
             "Explosion": "Test/Boom", "ValuePrefab": "Test/Label",
             "Sprites": [{"Type": "Bomb2", "Sprite": "Pickups/Bomb2"},
                         {"Type": "Mine", "Sprite": "Pickups/Mine"}]}]})");
    }
    // The object belongs to the pool. The reference stays useful after collection, because the
    // object is then switched off and kept, which is how the tests can still ask for its state.
    Consumable& Pickup(ConsumableType type, float value, engine::Vector3 at) {
        auto* pickup = PoolManager::Get<Consumable>(engine::Resources::Load("Test/Pickup"),
                                                    PoolManager::Container::None, true, false);
        pickup->Initialize(type, at, 0.6f, value);
        return *pickup;
    }
    // Collects matches by name and skips inactive ones, so objects resting in the pool don't count
    // as labels or explosions.
    static std::vector<engine::GameObject*> Active(const std::string& name) {
        std::vector<engine::GameObject*> out;
        engine::World::Current()->ForEachObject([&](engine::GameObject& go) {
            if (go.name() == name && go.activeInHierarchy()) out.push_back(&go);
        });
        return out;
    }
    static int Bombs(BombType type) { return SaveData::Instance().BombsAmount[type]; }
};

TEST_F(PickupTest, AmountsRoundHalvesToEvenAndEasyGivesFiveTimesTheBombs) {
    struct Case {
        ConsumableType type;
        float value;
        DifficultyLevel difficulty;
        int amount;
    };
    const Case cases[] = {
        {ConsumableType::Bomb2, 2.5f, DifficultyLevel::Normal, 2},
        {ConsumableType::Bomb2, 2.5f, DifficultyLevel::Easy, 12},  // 12.5 -> 12
        {ConsumableType::Bomb1, 3.5f, DifficultyLevel::Hard, 4},
        {ConsumableType::Bomb4, 0.5f, DifficultyLevel::Easy, 2},    // 2.5 -> 2
        {ConsumableType::Bomb3, 1.5f, DifficultyLevel::Easy, 8},    // 7.5 -> 8
        {ConsumableType::Rapairs, 2.5f, DifficultyLevel::Easy, 2},  // not scaled
        {ConsumableType::Fuel, 3.5f, DifficultyLevel::Easy, 4},
        {ConsumableType::Fuel, 1.4f, DifficultyLevel::VeryHard, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Consumable::CollectedAmount(c.type, c.value, c.difficulty), c.amount)
            << static_cast<int>(c.type) << " " << c.value;
}

TEST_F(PickupTest, ABombCrateFillsTheStockAndItsLabelRisesWithTheAmount) {
    UserSettings::Instance().Difficulty = DifficultyLevel::Easy;
    // Read before the plane exists, so the crate can't have been collected yet.
    const int before = Bombs(BombType::Bomb2);
    Consumable& crate = Pickup(ConsumableType::Bomb2, 2.5f, {0, 0.5f, 0});
    MakePlane({0, 0, 0});
    Frames(3);
    EXPECT_EQ(Bombs(BombType::Bomb2), before + 12);
    EXPECT_FALSE(crate.gameObject().activeSelf());  // gone into the pool
    EXPECT_TRUE(Active("Boom").empty());            // quietly

    auto labels = Active("Label");
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->GetComponent<engine::TextMesh>()->text, "+12");
    const float start = labels[0]->transform().position().y;
    Seconds(0.5f);
    // The label's offset is 1.2 over 0.8 s. A steady rise would cover about 0.75 in this half
    // second, so 0.3 leaves room for easing.
    EXPECT_GT(labels[0]->transform().position().y, start + 0.3f);
    // Together with the half second above this makes 0.9 s, just past the 0.8 s of the tween.
    Seconds(0.4f);
    EXPECT_FALSE(labels[0]->activeSelf());  // back to the pool when the rise ends
    // The pointer from the earlier search is still good, since the label was pooled and not
    // destroyed.
    EXPECT_TRUE(PoolManager::Contains(*labels[0]));
}

TEST_F(PickupTest, ARepairKitAndAFuelCanFillTheStockAndSave) {
    Pickup(ConsumableType::Rapairs, 1, {0, 0.5f, 0});
    Pickup(ConsumableType::Fuel, 2, {0, 0.5f, 0});
    // Both pickups are already in the scene, but the plane isn't, so these are still the untouched
    // amounts.
    const int repairs = SaveData::Instance().Repairs, fuel = SaveData::Instance().Fuel;
    MakePlane({0, 0, 0});
    Frames(3);
    EXPECT_EQ(SaveData::Instance().Repairs, repairs + 1);
    EXPECT_EQ(SaveData::Instance().Fuel, fuel + 2);
    std::vector<std::string> texts;
    for (auto* label : Active("Label"))
        texts.push_back(label->GetComponent<engine::TextMesh>()->text);
    // Both pickups sit at the same spot and the search promises no order for their labels, so the
    // texts are sorted before comparing.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"+1", "+2"}));
}

// For a mine the value is damage, not an amount: 40 brings the plane from 100 to 60. It shows an
// explosion where a crate shows a label, and the bomb stock must stay as it was.
TEST_F(PickupTest, AMineDamagesThePlaneAndExplodesGivingNothing) {
    const int before = Bombs(BombType::Bomb1);
    Consumable& mine = Pickup(ConsumableType::Mine, 40, {0, 0.5f, 0});
    PlayableElement& plane = MakePlane({0, 0, 0});
    Frames(3);
    EXPECT_FLOAT_EQ(plane.Health, 60);
    EXPECT_FALSE(mine.gameObject().activeSelf());
    EXPECT_EQ(Active("Boom").size(), 1u);
    EXPECT_TRUE(Active("Label").empty());
    EXPECT_EQ(Bombs(BombType::Bomb1), before);
}

TEST_F(PickupTest, APickupThatFallsOnTheGroundVanishesWithoutEffect) {
    engine::GameObject* ground = engine::CreateGameObject("Ground");
    // Inactive until tag, layer and size are in place, so that a pickup can't meet ground that
    // isn't marked as such yet.
    ground->SetActive(false);
    ground->SetTag(Constants::GroundTag);
    ground->SetLayer(Layer("Ground"));
    ground->AddComponent<engine::BoxCollider2D>().size = {20, 1};
    ground->SetActive(true);
    const int before = Bombs(BombType::Bomb2);
    // The ground's top is at y = 0.5 and the crate's lower edge starts at 0.9, so at 0.6 a second
    // it lands after roughly 0.7 s, inside the two seconds below.
    Consumable& crate = Pickup(ConsumableType::Bomb2, 3, {0, 1.2f, 0});
    Seconds(2);
    EXPECT_FALSE(crate.gameObject().activeSelf());
    EXPECT_EQ(Bombs(BombType::Bomb2), before);
    EXPECT_TRUE(Active("Label").empty());
}

TEST_F(PickupTest, TheSpriteFollowsTheKindAndAKindWithoutOneShowsNothing) {
    Consumable& pickup = Pickup(ConsumableType::Mine, 1, {0, 5, 0});
    auto* renderer = pickup.GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(renderer->sprite);
    // Kept as a copy to compare with, because SetType changes the renderer's sprite in place.
    const auto mine = renderer->sprite;
    pickup.SetType(ConsumableType::Bomb2);
    EXPECT_NE(renderer->sprite, mine);
    EXPECT_TRUE(renderer->sprite);
    // A kind without an entry must clear the sprite; otherwise the Bomb2 picture from the call
    // before would stay on a fuel can.
    pickup.SetType(ConsumableType::Fuel);
    EXPECT_FALSE(renderer->sprite);
    // It falls at the speed it was given.
    pickup.Fall(0.6f);
    Frames(2);
    EXPECT_NEAR(pickup.GetComponent<engine::Rigidbody2D>()->velocity().y, -0.6f, 1e-4);
}

// Sets up a tree with two looks: an upright child shown at first and a bent one that starts
// inactive and carries the animator. The tree finds them through the # references in its own
// template, so the names of the children and the references must agree.
class TreeTest : public UnitsTest {
protected:
    TreeTest() {
        AddTemplate("Test/Tree", R"({"name": "Tree", "components": [
            {"type": "SceneTree", "MaxHealth": 2, "ExpOnKill": 5, "MoneyOnKill": 5,
             "ScaleRange": [0.8, 1.3], "RotationMaxAngle": 8, "Sprite": "#Upright",
             "UniSprite": "#Bent", "Animator": "#Bent:Animator"}],
          "children": [
            {"name": "Upright", "components": [{"type": "SpriteRenderer"}]},
            {"name": "Bent", "active": false, "components": [{"type": "SpriteRenderer"},
              {"type": "Animator", "states": [
                {"name": "Still", "clip": {"length": 1}},
                {"name": "TreeMove", "clip": {"length": 1, "loop": false}}]}]}]})");
    }
};

TEST_F(TreeTest, ATreeGetsARandomSizeAndLeanWithinItsRanges) {
    SceneTree& tree = Spawn<SceneTree>("Test/Tree");
    for (int i = 0; i < 30; ++i) {
        // The same tree is initialized again and again, so a size or lean that built up on the
        // previous one would soon leave the ranges.
        tree.Initialize({static_cast<float>(i), 0, 2});
        const engine::Vector3 s = tree.transform().localScale();
        EXPECT_GE(s.x, 0.8f);
        EXPECT_LE(s.x, 1.3f);
        // Exact equality holds only if one roll serves all three axes; separate rolls would
        // stretch the tree.
        EXPECT_EQ(s.x, s.y);
        EXPECT_EQ(s.x, s.z);
        // Euler angles may come back as 357 for a lean of -3, and DeltaAngle turns that into the
        // signed value. The maximum angle of 8 is the whole spread, so the lean stays within 4 to
        // either side.
        const float lean = engine::Mathf::DeltaAngle(0, tree.transform().localEulerAngles().z);
        EXPECT_LE(std::abs(lean), 4.0f);
        EXPECT_EQ(tree.transform().position(), (engine::Vector3{static_cast<float>(i), 0, 2}));
    }
}

// Damage of 10 against a health of 2 would kill an ordinary element. The tree stays active,
// changes to its bent look and reports nothing, although its template names experience and money.
TEST_F(TreeTest, ALethalHitBendsTheTreeEveryTimeAndNeverCountsIt) {
    int reports = 0;
    auto counting = SignalProvider::OnElementKilledSignal.Connect(
        [&](SceneElementType, int, int) { ++reports; });
    SceneTree& tree = Spawn<SceneTree>("Test/Tree");
    tree.Initialize({0, 0, 0});
    for (int hit = 0; hit < 2; ++hit) {
        tree.Hit(10, {-1, 0});
        EXPECT_EQ(tree.Mode, TreeMode::Deformed);
        EXPECT_FALSE(tree.Sprite->activeSelf());
        EXPECT_TRUE(tree.UniSprite->activeSelf());
        EXPECT_EQ(tree.Animator->currentStateName(), "TreeMove");
        // Puts the animator back into another state, so the second round passes only if the new
        // hit starts the bend again.
        tree.Animator->Play("Still");
    }
    EXPECT_TRUE(tree.gameObject().activeSelf());
    EXPECT_EQ(reports, 0);
    tree.Initialize({0, 0, 0});  // upright again
    EXPECT_EQ(tree.Mode, TreeMode::Sprite);
    EXPECT_TRUE(tree.Sprite->activeSelf());
}

}  // namespace
}  // namespace Skivra::testing
