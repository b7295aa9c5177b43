/*
 * Drives the hangar screen inside the real menu scene and checks it from both ends: what the
 * labels, bars, cards and markers show, and what ends up in the save data. Tests fill the shared
 * SaveData first, open the hangar through the campaign, then call the click handlers directly.
 * Expected numbers are worked out separately from each plane's template and the GameSettings
 * constants, so a wrong formula on the screen side shows up as a mismatch. The last test sends
 * scripted pad input by frame number instead, so its table of checks must stay in step with the
 * script.
 */
#include <gtest/gtest.h>
#include <filesystem>

#include "engine/core/BackgroundWriter.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Format.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIKeyNavigation.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UILocalize.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "game/data/GameSettings.h"
#include "game/data/MockupAchievementManager.h"
#include "game/data/SaveData.h"
#include "game/foundation/ServiceLocator.h"
#include "game/plane/Airplane.h"
#include "game/plane/SkinHelper.h"
#include "game/ui/CampaignPanelView.h"
#include "game/ui/CampaignScreenTest.h"
#include "game/ui/MainMenuPanelView.h"
#include "game/ui/MenuTutorialHooks.h"
#include "game/ui/PlanePropertyView.h"
#include "game/ui/PlaneSelectorView.h"
#include "game/ui/SkinSelectorView.h"
#include "game/ui/YesNoDialogView.h"

namespace {

using namespace Skivra;
using Skivra::UI::PlanePropertyView;
using Skivra::UI::PlaneSelectorView;

// The loops below run over this list, so a property missing here is left out of the price,
// achievement and column checks without any failure.
constexpr PlaneProperty AllProperties[] = {PlaneProperty::Armor,
                                           PlaneProperty::Fuel,
                                           PlaneProperty::Speed,
                                           PlaneProperty::Maneuverability,
                                           PlaneProperty::BombDamage,
                                           PlaneProperty::BombAttackSpeed,
                                           PlaneProperty::MachinegunDamage,
                                           PlaneProperty::RocketDamage};

// The hangar of the real menu scene, opened from the campaign as a player opens it.
class HangarTest : public Skivra::testing::CampaignScreenTest {
protected:
    // Replaces the owned planes with fresh entries, which start at upgrade step 0. It changes the
    // save only: call it before OpenHangar, or follow it with hangar->Refresh() when the screen is
    // already open.
    void Own(std::initializer_list<PlaneType> planes, PlaneType selected) {
        SaveData& save = SaveData::Instance();
        save.Planes.clear();
        for (PlaneType p : planes) save.Planes.emplace_back(p);
        save.SelectedPlane = selected;
    }
    // A failed ASSERT leaves this helper only, not the test that called it, so the test would go
    // on with a hangar that is null or not set up.
    void OpenHangar() {
        OpenCampaignScreen(MenuMode::Hangar);
        hangar = engine::FindObjectOfType<PlaneSelectorView>();
        ASSERT_NE(hangar, nullptr);
        ASSERT_TRUE(hangar->Initialized());
    }
    // The enum's number is the index, so PropertyViews has to keep the order of PlaneProperty.
    // Valid only after OpenHangar has set the pointer.
    PlanePropertyView& View(PlaneProperty p) {
        return *hangar->PropertyViews[static_cast<std::size_t>(p)].get();
    }
    static std::string ValueText(PlanePropertyView& v) { return v.Level->text; }
    // Reads the base values from the plane's template rather than from the hangar, which keeps the
    // expected numbers independent of the screen under test.
    static const Airplane& Template(PlaneType type) {
        const engine::Template* t = engine::Resources::Load(
            "Planes/" + BrimoLib::Extensions::Enum<PlaneType>::ToString(type));
        return *t->root().GetComponent<Airplane>();
    }
    PlaneSelectorView* hangar = nullptr;
};

// The flight values follow the upgrade scales of the tuning table; the weapons the plane's own
// rule; the bomb rate is shown as drops per second; every step costs 50 + 20 x the plane type.
TEST_F(HangarTest, EveryPlaneShowsItsValuesAndPricesAtSteps0To2AndRefusesAThirdStep) {
    SaveData& save = SaveData::Instance();
    // Plane1 has the number 0, so the loop after this adds the other ten kinds and the strip holds
    // eleven planes in the order of the enum.
    Own({PlaneType::Plane1}, PlaneType::Plane1);
    for (int t = 1; t <= 10; ++t) save.Planes.emplace_back(static_cast<PlaneType>(t));
    // Enough for every purchase below. Planes 0 to 3 take 14 steps each and planes 4 to 10 take
    // 16, at 50 to 250 a step, which comes to 25760. A refusal in this test is therefore never
    // about money.
    save.Money = 100000;
    OpenHangar();
    for (int t = 0; t <= 10; ++t) {
        // The strip follows the enum, so one press to the right reaches the next type, and none is
        // needed for the first. The loop ends only if the type is in the strip.
        const auto type = static_cast<PlaneType>(t);
        while (hangar->GetSelectedPlaneType() != type) hangar->OnRightArrowClick();
        ASSERT_EQ(save.SelectedPlane, type);
        const Airplane& plane = Template(type);
        // For example, plane type 4 pays 50 + 20 x 4 = 130 for a step, whichever property is
        // bought.
        const int price = GameSettings::PlaneProperyUpgradeMinPrice +
                          GameSettings::PlaneProperyUpgradeAdditionalPrice * t;
        // Planes numbered 0 to 3 carry no rockets, which makes RocketDamage the one property whose
        // availability depends on the plane.
        const bool hasRockets = t >= 4;
        for (PlaneProperty p : AllProperties) {
            PlanePropertyView& view = View(p);
            const bool available = p != PlaneProperty::RocketDamage || hasRockets;
            ASSERT_EQ(view.IsAvailable, available) << t << " " << static_cast<int>(p);
            // Armour and fuel grow by a share of the base value, speed and manoeuvrability by a
            // fixed amount per step. The bomb property is stored as an interval, so it is
            // inverted: 0.5 would show as 2 drops per second. The remaining weapons use the
            // plane's value as it is.
            const auto expectedAt = [&](int step) {
                const float L = static_cast<float>(step);
                switch (p) {
                    case PlaneProperty::Armor:
                        return plane.MaxHealth * (1 + L * GameSettings::HealthPropertyValueScale);
                    case PlaneProperty::Fuel:
                        return plane.MaxFuel * (1 + L * GameSettings::FuelPropertyValueScale);
                    case PlaneProperty::Speed:
                        return plane.MaxSpeed + L * GameSettings::SpeedPropertyValueScale;
                    case PlaneProperty::Maneuverability:
                        return plane.RotateSpeed + L * GameSettings::ManeuverabilityScale;
                    case PlaneProperty::BombAttackSpeed:
                        return 1 / plane.PropertyToValue(p, step);
                    default:
                        return plane.PropertyToValue(p, step);
                }
            };
            // Each pass checks the screen at the current step and then buys the next one, so the
            // purchase at the end of step 0 is what step 1 looks at.
            for (int step = 0; step <= 2; ++step) {
                const float expected = expectedAt(step);
                EXPECT_EQ(ValueText(view), engine::FormatOneDecimal(expected))
                    << "plane " << t << " property " << static_cast<int>(p) << " step " << step;
                if (available) {
                    EXPECT_EQ(view.Price->text, std::to_string(price));
                    EXPECT_EQ(view.Price->gameObject().activeSelf(), step < 2)
                        << "no price once the last step is bought";
                    // The bar is measured against the value at step 2, the last one. It is
                    // therefore full when fully upgraded and already partly filled at step 0.
                    EXPECT_NEAR(view.BarTarget(), expected / expectedAt(2), 1e-5f);
                } else {
                    EXPECT_FALSE(view.Price->gameObject().activeSelf());
                    EXPECT_EQ(view.BarTarget(), 0) << "no rockets: an empty bar, not 0/0";
                }
                // No purchase follows step 2, because the refusal is checked after the loop. A
                // property the plane lacks leaves after its first look, still at step 0.
                if (step == 2 || !available) break;
                const int money = save.Money;
                view.OnBtnClik();
                EXPECT_EQ(save.Money, money - price);
                EXPECT_EQ(save.GetPlaneData(type)->GetUpgradeValue(p), step + 1);
            }
            // The amount is read again here because the loop has spent money since its own copy
            // was taken.
            const int money = save.Money;
            view.OnBtnClik();  // a third step, or an upgrade the plane cannot have
            EXPECT_EQ(save.Money, money);
            // Calling the handler directly goes past the disabled button, so the handler itself
            // has to refuse the purchase as well.
            EXPECT_FALSE(view.Button->isEnabled());
            EXPECT_EQ(save.GetPlaneData(type)->GetUpgradeValue(p), available ? 2 : 0);
        }
    }
}

TEST_F(HangarTest, UpgradesCostThePlanesPriceAndStopWhenTheMoneyRunsOut) {
    SaveData& save = SaveData::Instance();
    Own({PlaneType::Plane1, PlaneType::Plane3}, PlaneType::Plane3);
    // A step for Plane3 costs 50 + 20 x 2 = 90, so 200 pays for both armour steps and leaves 20.
    save.Money = 200;
    OpenHangar();
    View(PlaneProperty::Armor).OnBtnClik();
    View(PlaneProperty::Armor).OnBtnClik();
    EXPECT_EQ(save.Money, 20);
    EXPECT_FALSE(View(PlaneProperty::Armor).Button->isEnabled());
    // The 20 left would not pay for another step, but a finished property does not raise the money
    // dialog. Only a click that is short of money does.
    EXPECT_EQ(DialogKey(), "");

    // 150 covers one step of 90 and leaves 60. The second click is 30 short, so it opens the
    // dialog and changes neither the money nor the step.
    save.Money = 150;
    View(PlaneProperty::Fuel).OnBtnClik();
    EXPECT_EQ(save.Money, 60);
    View(PlaneProperty::Fuel).OnBtnClik();
    EXPECT_EQ(DialogKey(), "FinancesNotEnoughtLabel");
    EXPECT_EQ(save.Money, 60);
    EXPECT_EQ(save.GetPlaneData(PlaneType::Plane3)->GetUpgradeValue(PlaneProperty::Fuel), 1);

    // What the screen shows is in the progress file already.
    const SaveData saved = SaveData::Load(true);
    // The test never saves by itself, so these values can only match if the purchases wrote the
    // progress. Fuel at 1 also shows that the refused click left no trace.
    EXPECT_EQ(saved.Money, 60);
    EXPECT_EQ(saved.GetPlaneData(PlaneType::Plane3)->GetUpgradeValue(PlaneProperty::Armor), 2);
    EXPECT_EQ(saved.GetPlaneData(PlaneType::Plane3)->GetUpgradeValue(PlaneProperty::Fuel), 1);
}

TEST_F(HangarTest, AnUpgradeEndsTheUpgradeLessonAndTellsTheTutorial) {
    SaveData::Instance().Money = 100;
    // Marks the lesson as running before the hangar opens. The purchase has to clear this flag and
    // set TutorPlaneUpgraded in its place.
    engine::Prefs::SetInt("TutorUpgradeStarted", 1);
    int told = 0;
    OpenHangar();
    // In place of the menu's own lesson handler, which fills the hook when it starts.
    Skivra::UI::MenuTutorialHooks::PlaneUpgraded = [&] { ++told; };
    View(PlaneProperty::Speed).OnBtnClik();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(engine::Prefs::GetInt("TutorPlaneUpgraded"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("TutorUpgradeStarted"), 0);
    // Reads the preferences again from the store, so the next check cannot be met by a value held
    // only in memory.
    engine::Prefs::Reload();
    EXPECT_EQ(engine::Prefs::GetInt("TutorPlaneUpgraded"), 1) << "written to the store";
}

// Counts one kind of report and inherits the mock's behaviour for the rest, so the upgrades run as
// usual while the test watches.
class CountingAchiever : public MockupAchievementManager {
public:
    void ReportAirplaneFullyUpgraded() override { ++fullyUpgraded; }
    int fullyUpgraded = 0;
};

TEST_F(HangarTest, TheLastUpgradeOfEveryAvailablePropertyReportsTheAchievement) {
    // Seven properties with two steps at 50 each cost 700, so money cannot stop the run before the
    // last upgrade.
    SaveData::Instance().Money = 10000;
    OpenHangar();  // Plane1: no rockets, seven properties to upgrade
    // After the scene's start, which registers the game's own service.
    auto achiever = std::make_shared<CountingAchiever>();
    BrimoLib::Services::ServiceLocator::Instance().Provide<IAchiever>(achiever);
    for (PlaneProperty p : AllProperties) {
        if (p == PlaneProperty::RocketDamage) continue;
        // Checked before each property is upgraded, so a report sent while even one property is
        // still untouched fails here. The single report may come only with the final purchases.
        EXPECT_EQ(achiever->fullyUpgraded, 0);
        View(p).OnBtnClik();
        View(p).OnBtnClik();
    }
    EXPECT_EQ(achiever->fullyUpgraded, 1);
}

TEST_F(HangarTest, TheStripWrapsRoundAndALonePlaneStaysSelected) {
    OpenHangar();
    // The save starts with one plane, so both arrows wrap onto the same card and the scroll
    // position must not move.
    ASSERT_EQ(hangar->Planes().size(), 1u);
    hangar->OnRightArrowClick();
    hangar->OnLeftArrowClick();
    EXPECT_EQ(hangar->SelectedPlaneIdx, 0);
    EXPECT_FLOAT_EQ(hangar->ScrollView->dragAmount().x, 0);

    Own({PlaneType::Plane1, PlaneType::Plane2, PlaneType::Plane5}, PlaneType::Plane5);
    // Own changes the save behind the hangar's back, and the strip shows the new planes only after
    // this rebuild.
    hangar->Refresh();
    ASSERT_EQ(hangar->Planes().size(), 3u);
    EXPECT_EQ(hangar->SelectedPlaneIdx, 2);
    // The scroll position runs from 0 at the first card to 1 at the last, and the third of three
    // cards is the last.
    EXPECT_FLOAT_EQ(hangar->ScrollView->dragAmount().x, 1);
    // A step right from index 2 goes round to 0, and the step left after it goes from 0 back to 2.
    // The save's selected plane has to follow both times.
    hangar->OnRightArrowClick();
    EXPECT_EQ(hangar->SelectedPlaneIdx, 0);
    EXPECT_EQ(SaveData::Instance().SelectedPlane, PlaneType::Plane1);
    hangar->OnLeftArrowClick();
    EXPECT_EQ(SaveData::Instance().SelectedPlane, PlaneType::Plane5);
}

TEST_F(HangarTest, PlanesBoughtMeanwhileAppearWhenTheHangarOpensAgain) {
    OpenHangar();
    campaign->OnMapClick();
    Frames(2);
    // The hangar is closed at this point, and the test calls no Refresh, so opening it again has
    // to pick up the new plane and the new selection.
    SaveData::Instance().AddPlaneToCollection(PlaneType::Plane2);
    SaveData::Instance().SelectPlane(PlaneType::Plane2);
    campaign->OnHangarClick();
    Frames(2);
    ASSERT_EQ(hangar->Planes().size(), 2u);
    EXPECT_EQ(hangar->GetSelectedPlaneType(), PlaneType::Plane2);
    // 70 is Plane2's price, 50 + 20 x 1. Plane1 would show 50, so this proves that the property
    // views changed plane together with the strip.
    EXPECT_EQ(View(PlaneProperty::Armor).Price->text, "70");
}

TEST_F(HangarTest, TheSkinStaysWithItsPlaneUntilAnotherPlaneIsChosen) {
    Own({PlaneType::Plane1, PlaneType::Plane2}, PlaneType::Plane1);
    OpenHangar();
    auto* skins = engine::FindObjectOfType<Skivra::UI::SkinSelectorView>();
    ASSERT_NE(skins, nullptr);
    ASSERT_EQ(skins->Buttons().size(), 3u);
    // Takes the card's place in the strip, which here matches the order given to Own: 0 is Plane1
    // and 1 is Plane2.
    const auto picture = [&](std::size_t card) {
        return hangar->Planes()[card].Texture()->texturePath;
    };
    // Which buttons show the chosen-skin marker.
    const auto marked = [&] {
        // One character per button, so a single comparison checks both that the right marker is on
        // and that the others are off. "..#" means that only the third skin is marked.
        std::string out;
        for (const auto& btn : skins->Buttons())
            out += btn->ChosenMarker && btn->ChosenMarker->activeSelf() ? '#' : '.';
        return out;
    };
    EXPECT_EQ(marked(), "#..");
    // The buttons take their colours from the selected plane, so the same button is compared again
    // with Plane2's colour at the end.
    EXPECT_EQ(skins->Buttons()[1]->Sprite()->color,
              SkinHelper::GetColorForSkin(PlaneType::Plane1, 1));

    skins->Buttons()[2]->OnClick();
    EXPECT_EQ(SaveData::Instance().PlaneSkinIdx, 2);
    EXPECT_EQ(marked(), "..#");
    // A backward search limited to position 0 finds only a match at the very start, so a result of
    // 0 means that the texture path begins with the skin's path, whatever follows it.
    EXPECT_EQ(picture(0).rfind(SkinHelper::SkinPath(PlaneType::Plane1, 2), 0), 0u) << picture(0);

    // Leaving and coming back keeps it, and the next save writes it.
    campaign->OnMapClick();
    Frames(2);
    campaign->OnHangarClick();
    Frames(2);
    EXPECT_EQ(picture(0).rfind(SkinHelper::SkinPath(PlaneType::Plane1, 2), 0), 0u) << picture(0);
    EXPECT_EQ(marked(), "..#");
    SaveData::Save(true);
    EXPECT_EQ(SaveData::Load(true).PlaneSkinIdx, 2);

    // The save keeps one skin index for the selected plane, not one per plane. Moving on resets it
    // to 0, and Plane1's card has to drop skin 2 as well.
    hangar->OnRightArrowClick();
    EXPECT_EQ(SaveData::Instance().PlaneSkinIdx, 0);
    EXPECT_EQ(marked(), "#..") << "another plane starts on its first skin";
    EXPECT_EQ(picture(0).rfind(SkinHelper::SkinPath(PlaneType::Plane1, 0), 0), 0u) << picture(0);
    EXPECT_EQ(picture(1).rfind(SkinHelper::SkinPath(PlaneType::Plane2, 0), 0), 0u) << picture(1);
    EXPECT_EQ(skins->Buttons()[1]->Sprite()->color,
              SkinHelper::GetColorForSkin(PlaneType::Plane2, 1));
}

TEST_F(HangarTest, FlightValuesFormTheLeftColumnAndWeaponsTheRight) {
    OpenHangar();
    // Armour and the machine gun stand for their columns: the other properties are compared with
    // these two positions.
    const float left = View(PlaneProperty::Armor).transform().position().x;
    const float right = View(PlaneProperty::MachinegunDamage).transform().position().x;
    EXPECT_LT(left, right);
    for (PlaneProperty p : AllProperties) {
        const bool weapon = PlaneSelectorView::DetachToRight().count(p) > 0;
        EXPECT_FLOAT_EQ(View(p).transform().position().x, weapon ? right : left)
            << static_cast<int>(p);
    }
    // Pairs sit side by side, row by row: Armor - MachinegunDamage, ..., Maneuverability -
    // BombAttackSpeed; the pad's left and right keys go across the pair.
    const std::pair<PlaneProperty, PlaneProperty> rows[] = {
        {PlaneProperty::Armor, PlaneProperty::MachinegunDamage},
        {PlaneProperty::Fuel, PlaneProperty::RocketDamage},
        {PlaneProperty::Speed, PlaneProperty::BombDamage},
        {PlaneProperty::Maneuverability, PlaneProperty::BombAttackSpeed}};
    // Starts above any real row, so the first comparison passes. From then on each row must lie
    // lower than the one before it.
    float previousY = 1e9f;
    for (const auto& [a, b] : rows) {
        const float y = View(a).transform().position().y;
        EXPECT_FLOAT_EQ(View(b).transform().position().y, y);
        EXPECT_LT(y, previousY);
        previousY = y;
        // The key link is checked from left to right, on the button that takes the focus rather
        // than on the view around it.
        auto* nav = View(a).Button->GetComponent<engine::UIKeyNavigation>();
        EXPECT_EQ(nav->onRight.get(), &View(b).Button->gameObject());
    }
    EXPECT_EQ(View(PlaneProperty::Armor).gameObject().name(), "ArmorView");
    EXPECT_EQ(View(PlaneProperty::Armor).Description->GetComponent<engine::UILocalize>()->key,
              "ArmorLabel");
}

}  // namespace

namespace {

// The pad: the bumpers step through the strip, X and Y through the skins.
TEST_F(HangarTest, ThePadsBumpersChooseThePlaneAndXAndYTheSkin) {
    // Script frames count from the start of the run; the hangar is open by frame 10.
    Script(
        "frame 0\npad add 0\n"
        "frame 20\npad 0 down RB\nframe 22\npad 0 up RB\n"    // Plane1 -> Plane2
        "frame 30\npad 0 down X\nframe 32\npad 0 up X\n"      // skin 1
        "frame 40\npad 0 down X\nframe 42\npad 0 up X\n"      // skin 2
        "frame 50\npad 0 down Y\nframe 52\npad 0 up Y\n"      // skin 1
        "frame 60\npad 0 down LB\nframe 62\npad 0 up LB\n"    // Plane1, skin back to 0
        "frame 70\npad 0 down LB\nframe 72\npad 0 up LB\n");  // wraps to Plane2
    Own({PlaneType::Plane1, PlaneType::Plane2}, PlaneType::Plane1);
    OpenHangar();
    SaveData& save = SaveData::Instance();
    // One checkpoint: the frame to run to, and the plane and skin the save must hold by then.
    struct Step {
        int untilFrame;
        PlaneType plane;
        int skin;
    };
    // The first press comes at frame 20, so a hangar that opens later would miss it and every
    // following checkpoint would be off by one press.
    ASSERT_LT(engine::Time::frameCount(), 20);
    // Each checkpoint lies five frames after a press and three after its release, well before the
    // next press. The expected skin falls to 0 at each change of plane.
    for (const Step& s : {Step{25, PlaneType::Plane2, 0}, Step{35, PlaneType::Plane2, 1},
                          Step{45, PlaneType::Plane2, 2}, Step{55, PlaneType::Plane2, 1},
                          Step{65, PlaneType::Plane1, 0}, Step{75, PlaneType::Plane2, 0}}) {
        // Script frames are absolute, so only the difference is run: from frame 25 to the
        // checkpoint at 35 it is 10 frames.
        Frames(s.untilFrame - static_cast<int>(engine::Time::frameCount()));
        const int frame = s.untilFrame;
        EXPECT_EQ(save.SelectedPlane, s.plane) << "frame " << frame;
        EXPECT_EQ(save.PlaneSkinIdx, s.skin) << "frame " << frame;
    }
}

}  // namespace
