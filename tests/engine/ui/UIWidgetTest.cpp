/*
 * Tests widgets in a running app: buttons, localised labels, screen anchors, inherited alpha,
 * aspect ratio and dialogs built from JSON templates. Components are added in code or by a
 * template, then driven by pointer frames, messages, language changes or plain frames, and the
 * results are read from the sprites, labels and transforms they affect. The language table is one
 * shared object, so a change reaches the labels on show at once and would outlast its test if it
 * weren't put back.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/core/Resources.h"
#include "engine/ui/Localization.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIKeyNavigation.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UILocalize.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "tests/engine/ui/UITestFixture.h"
#include "tests/support/MemoryResources.h"

namespace engine::testing {
namespace {

class UIWidgetTest : public UITest {
protected:
    // Some tests switch the shared table to Russian, so English is put back for whatever runs
    // next.
    void TearDown() override {
        Localization::Main().SetLanguage("English");
        UITest::TearDown();
    }
    UIButton& Button(const std::string& name, float x, float y) {
        GameObject* go = Child(name, x, y);
        UISprite& sprite = go->AddComponent<UISprite>();
        sprite.spriteName = "Button";
        sprite.width = 100;
        sprite.height = 40;
        go->AddComponent<UICollider>();
        UIButton& b = go->AddComponent<UIButton>();
        b.hoverSprite = "ButtonHover";
        b.pressedSprite = "ButtonPressed";
        b.disabledSprite = "ButtonDisabled";
        // The sprite names were filled in after the button was added, so its look is refreshed by
        // hand.
        b.UpdateVisuals();
        return b;
    }
    static const std::string& SpriteOf(const UIButton& b) {
        return b.GetComponent<UISprite>()->spriteName;
    }
};

TEST_F(UIWidgetTest, AButtonShowsItsStateAndClicksOnlyWhenEnabled) {
    UIButton& b = Button("Buy", 0, 0);
    std::vector<std::string> log;
    b.onClick.Add([&] {
        log.push_back("click");
        EXPECT_EQ(UIButton::current(), &b);
    });
    b.onHoverOver.Add([&] { log.push_back("over"); });
    b.onHoverOut.Add([&] { log.push_back("out"); });
    EXPECT_EQ(SpriteOf(b), "Button");

    // The last argument says whether the pointer is pressed. A click comes on release, not on
    // press, and the release leaves the pointer over the button, so it returns to hover without a
    // second "over".
    PointerFrame(0, 0, false);
    EXPECT_EQ(SpriteOf(b), "ButtonHover");
    EXPECT_EQ(b.state(), UIButton::State::Hover);
    PointerFrame(0, 0, true);
    EXPECT_EQ(SpriteOf(b), "ButtonPressed");
    EXPECT_EQ(b.GetComponent<UISprite>()->color, b.pressedColor);
    PointerFrame(0, 0, false);
    EXPECT_EQ(SpriteOf(b), "ButtonHover");
    PointerFrame(300, 0, false);
    EXPECT_EQ(SpriteOf(b), "Button");
    EXPECT_EQ(log, (std::vector<std::string>{"over", "click", "out"}));

    // Disabled: its sprite and colour, its collider off, no clicks from pointer or message.
    log.clear();
    b.SetIsEnabled(false);
    EXPECT_FALSE(b.isEnabled());
    EXPECT_FALSE(b.GetComponent<UICollider>()->enabled());
    EXPECT_EQ(SpriteOf(b), "ButtonDisabled");
    EXPECT_EQ(b.GetComponent<UISprite>()->color, b.disabledColor);
    // Two ways in, each needing its own stop: with the collider off the pointer has nothing to
    // hit, while a message goes straight to the button, which has to refuse it.
    Click(0, 0);
    b.SendMessage("OnClick");
    EXPECT_TRUE(log.empty());

    // Enabled again, a shortcut key's "OnClick" message clicks it as the pointer would.
    b.SetIsEnabled(true);
    EXPECT_EQ(SpriteOf(b), "Button");
    EXPECT_TRUE(b.SendMessage("OnClick"));
    EXPECT_EQ(log, (std::vector<std::string>{"click"}));
}

TEST_F(UIWidgetTest, AFadeKeepsItsAlphaWhenTheButtonChangesColour) {
    UIButton& b = Button("Fading", 0, 0);
    UISprite& s = *b.GetComponent<UISprite>();
    // A fade and the button's tint write to the same colour. The tint must change only red, green
    // and blue, or hovering over a half-faded button would make it jump to opaque.
    s.SetAlpha(0.3f);
    PointerFrame(0, 0, false);
    EXPECT_FLOAT_EQ(s.color.a, 0.3f);
    EXPECT_FLOAT_EQ(s.color.r, b.hoverColor.r);
}

TEST_F(UIWidgetTest, AButtonComesBackToTheColourItWasAuthoredWith) {
    GameObject* go = Child("Green");
    // Kept inactive until the colour is set, so the button finds the authored green when it starts
    // and takes that as its normal colour.
    go->SetActive(false);
    UISprite& s = go->AddComponent<UISprite>();
    s.color = {0.2f, 0.8f, 0.3f, 1};
    s.width = s.height = 50;
    go->AddComponent<UICollider>();
    UIButton& b = go->AddComponent<UIButton>();
    go->SetActive(true);
    EXPECT_EQ(s.color, Color(0.2f, 0.8f, 0.3f, 1));
    PointerFrame(0, 0, false);
    EXPECT_EQ(s.color, b.hoverColor);
    PointerFrame(200, 0, false);
    EXPECT_EQ(s.color, Color(0.2f, 0.8f, 0.3f, 1));
}

TEST_F(UIWidgetTest, ALocalisedLabelFollowsTheLanguageAndItsKey) {
    Localization& table = Localization::Main();
    ASSERT_TRUE(table.SetLanguage("English"));
    GameObject* go = Child("Title");
    UILabel& label = go->AddComponent<UILabel>();
    // Adding the localiser to an inactive object leaves time to set its key; switching the object
    // on then fills in the label.
    go->SetActive(false);
    UILocalize& loc = go->AddComponent<UILocalize>();
    loc.key = "OkLabel";
    go->SetActive(true);
    EXPECT_EQ(label.text, "OK");
    table.SetLanguage("Russian");
    EXPECT_EQ(label.text, "ОК");
    loc.SetKey("FinancesNotEnoughtLabel");
    EXPECT_EQ(label.text, "Недостаточно денег");

    // Hidden while the language changes, it catches up when shown again.
    go->SetActive(false);
    table.SetLanguage("English");
    EXPECT_EQ(label.text, "Недостаточно денег");
    go->SetActive(true);
    EXPECT_EQ(label.text, "Not enough money");

    // An empty key takes the label's authored text as its key.
    GameObject* other = Child("Other");
    other->AddComponent<UILabel>().text = "YesLabel";
    // The key has to be stored when it's taken, because the label's text is then overwritten with
    // the translation and could no longer serve as one.
    other->AddComponent<UILocalize>();
    table.SetLanguage("Russian");
    EXPECT_EQ(other->GetComponent<UILabel>()->text, "Да");
    EXPECT_EQ(other->GetComponent<UILocalize>()->key, "YesLabel");
}

TEST_F(UIWidgetTest, ALocalisedLabelsFormatRunsOnEveryLocalisation) {
    Localization& table = Localization::Main();
    ASSERT_TRUE(table.SetLanguage("English"));
    GameObject* go = Child("Hint");
    UILabel& label = go->AddComponent<UILabel>();
    go->SetActive(false);
    UILocalize& loc = go->AddComponent<UILocalize>();
    loc.key = "OkLabel";
    // Shared with the label, which outlives this test's body.
    const auto filling = std::make_shared<std::string>("1");
    // The lambda reads the string at each call, so changing *filling alone shows nothing until the
    // label is localised again.
    loc.format = [filling](const std::string& text) { return text + " " + *filling; };
    go->SetActive(true);
    EXPECT_EQ(label.text, "OK 1");
    // What it fills in is asked again on a language change and on a new key.
    *filling = "2";
    table.SetLanguage("Russian");
    EXPECT_EQ(label.text, "ОК 2");
    *filling = "3";
    loc.SetKey("YesLabel");
    EXPECT_EQ(label.text, "Да 3");
    *filling = "4";
    // Neither language nor key changes here, so the new value is picked up by asking directly.
    loc.Localize();
    EXPECT_EQ(label.text, "Да 4");
}

TEST_F(UIWidgetTest, AnAnchorPinsToTheScreenUntilSwitchedOff) {
    GameObject* go = Child("Panel");
    UIAnchor& anchor = go->AddComponent<UIAnchor>();
    // The view is 1280 by 720 around the origin, so its top left is (-640, 360), and the offset of
    // (10, -20) gives (-630, 340).
    anchor.side = AnchorSide::TopLeft;
    anchor.pixelOffset = {10, -20};
    app->Frame(1.0 / 60);
    EXPECT_NEAR(go->transform().position().x, -630, 1e-3f);
    EXPECT_NEAR(go->transform().position().y, 340, 1e-3f);
    // A shake moves the panel while its anchor is off; switched on it pins it back.
    anchor.SetEnabled(false);
    go->transform().SetPosition({-600, 300, 0});
    app->Frame(1.0 / 60);
    EXPECT_NEAR(go->transform().position().x, -600, 1e-3f);
    anchor.SetEnabled(true);
    app->Frame(1.0 / 60);
    EXPECT_NEAR(go->transform().position().x, -630, 1e-3f);

    anchor.side = AnchorSide::Center;
    // A relative offset is a share of the screen: 0.25 * 1280 = 320 to the right of the centre.
    anchor.relativeOffset = {0.25f, 0};
    anchor.pixelOffset = {};
    // The anchor places the object in the next frame, then disables itself.
    anchor.runOnlyOnce = true;
    app->Frame(1.0 / 60);
    EXPECT_NEAR(go->transform().position().x, 320, 1e-3f);
    EXPECT_FALSE(anchor.enabled());
}

TEST_F(UIWidgetTest, ColourAndAlphaComeDownThroughPanelsAndGroups) {
    GameObject* outer = Child("Outer");
    outer->AddComponent<UIPanel>().alpha = 0.5f;
    GameObject* inner = Child("Inner", 0, 0, outer);
    inner->AddComponent<UICanvasGroup>().alpha = 0.5f;
    UIWidget& w = Child("W", 0, 0, inner)->AddComponent<UIWidget>();
    w.color = {1, 0.5f, 0.25f, 0.8f};
    // Alphas multiply down the tree, 0.8 * 0.5 * 0.5 = 0.2, while red, green and blue stay the
    // widget's own.
    const Color c = w.finalColor();
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 0.2f);
}

TEST_F(UIWidgetTest, AWidgetKeepsItsAspectRatio) {
    UIWidget& w = Child("W")->AddComponent<UIWidget>();
    w.keepAspectRatio = AspectRatioSource::BasedOnWidth;
    // The ratio is width over height: a width of 300 gives a height of 150, and a height of 40 a
    // width of 80.
    w.aspectRatio = 2;
    w.SetWidth(300);
    EXPECT_FLOAT_EQ(w.height, 150);
    w.keepAspectRatio = AspectRatioSource::BasedOnHeight;
    w.SetHeight(40);
    EXPECT_FLOAT_EQ(w.width, 80);
    // A pivot of (0, 1) is the top left corner, so the rectangle hangs below it, from y -40 to 0.
    w.pivot = {0, 1};
    EXPECT_EQ(w.localRect(), Rect(0, -40, 80, 40));
}

// Templates are stored in files under "resources/" with a ".json" ending, and Resources::Load
// takes the path without either.
class UITemplateTest : public UIWidgetTest {
protected:
    ::test::MemoryResources files;
};

TEST_F(UITemplateTest, ADialogTemplateBuildsUnderItsParentOnTheUILayer) {
    files["resources/Prefabs/UI/TestPanel.json"] = R"({
        "name": "TestPanel", "position": [5, 6, 0], "scale": [2, 2, 1],
        "components": [
            { "type": "UIPanel", "depth": 3, "clipping": true, "clipRegion": [-10, -10, 20, 20] },
            { "type": "TweenAlpha", "from": 0, "to": 1, "duration": 0.2, "method": "CubicOut",
              "style": "PingPong", "onFinished": [ { "target": "#Buttons/Yes", "method": "OnClick" } ] } ],
        "children": [
            { "name": "Title", "components": [
                { "type": "UILabel", "text": "title", "fontSize": 76, "alignment": "Left",
                  "color": "#ff000080", "pivot": [0, 1], "wrap": true },
                { "type": "UILocalize", "key": "SaveRemovalConfirmation" } ] },
            { "name": "Buttons", "components": [
                { "type": "UIGrid", "cellWidth": 120, "arrangement": "Horizontal" } ],
              "children": [
                { "name": "Yes", "components": [
                    { "type": "UISprite", "spriteName": "Button", "spriteType": "Simple",
                      "width": 100, "height": 40, "depth": 2 },
                    { "type": "UICollider" },
                    { "type": "UIButton", "hoverColor": [1, 1, 0] },
                    { "type": "UIKeyNavigation", "startsSelected": true, "onLeft": "#Buttons/No",
                      "constraint": "Horizontal" } ] },
                { "name": "No", "components": [ { "type": "UIWidget" } ] } ] } ] })";
    const Template* t = Resources::Load("Prefabs/UI/TestPanel");
    ASSERT_NE(t, nullptr);
    GameObject* container = Child("Dialogs");
    // AddChild drops the template's own position (5, 6, 0) and scale of 2, and sets the UI layer
    // on descendants too, as the check on Yes, two levels down, shows.
    GameObject* dialog = UITools::AddChild(*container, *t);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->transform().parent(), &container->transform());
    EXPECT_EQ(dialog->transform().localPosition(), Vector3());
    EXPECT_EQ(dialog->transform().localScale(), Vector3::one());
    EXPECT_EQ(dialog->transform().Find("Buttons/Yes")->gameObject().layer(), kUILayer);

    const UIPanel* panel = dialog->GetComponent<UIPanel>();
    EXPECT_EQ(panel->depth, 3);
    EXPECT_EQ(panel->clipRegion, Rect(-10, -10, 20, 20));
    const TweenAlpha* fade = dialog->GetComponent<TweenAlpha>();
    EXPECT_EQ(fade->method, EaseType::CubicOut);
    EXPECT_EQ(fade->style, UITweenStyle::PingPong);
    const UILabel* title = dialog->transform().Find("Title")->gameObject().GetComponent<UILabel>();
    EXPECT_EQ(title->fontSize, 76);
    EXPECT_EQ(title->alignment, TextAlignment::Left);
    // In #ff000080 the last pair is alpha: 0x80 is 128 of 255.
    EXPECT_NEAR(title->color.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(title->text, Localization::Main().Get("SaveRemovalConfirmation"));

    GameObject* yes = &dialog->transform().Find("Buttons/Yes")->gameObject();
    GameObject* no = &dialog->transform().Find("Buttons/No")->gameObject();
    EXPECT_EQ(yes->GetComponent<UISprite>()->depth, 2);
    // The template gives three numbers, so alpha is filled in as 1.
    EXPECT_EQ(yes->GetComponent<UIButton>()->hoverColor, Color(1, 1, 0, 1));
    // The # path is looked up from the dialog's root, and it finds No although No comes after Yes
    // in the template.
    EXPECT_EQ(yes->GetComponent<UIKeyNavigation>()->onLeft.get(), no);
    EXPECT_EQ(UICamera::controllerNavigationObject(), yes);  // it starts selected

    // The tween's authored callback clicks the dialog's own Yes button.
    int clicks = 0;
    yes->GetComponent<UIButton>()->onClick.Add([&] { ++clicks; });
    // A ping-pong tween doesn't finish by itself, so its callbacks are run by hand. The cast is
    // needed because fade was fetched as const.
    const_cast<TweenAlpha*>(fade)->onFinished.Execute();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UITemplateTest, AnUnknownEnumNameIsALoadError) {
    files["resources/UI/Bad.json"] = R"({ "name": "Bad", "components": [
        { "type": "UIGrid", "arrangement": "Diagonal" } ] })";
    // A name the enum doesn't have fails the whole template instead of falling back to a default
    // arrangement.
    EXPECT_EQ(Resources::Load("UI/Bad"), nullptr);
}

}  // namespace
}  // namespace engine::testing
