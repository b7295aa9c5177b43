/*
 * Checks that, once RegisterUiTypes has run, the registry finds UI components, a button's message
 * and field, and enum values by the names that templates use for them.
 */
#include <gtest/gtest.h>

#include "engine/core/Reflection.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UITypes.h"

namespace engine {
namespace {

TEST(UITypes, EveryWidgetTweenAndEnumIsRegisteredUnderItsName) {
    RegisterUiTypes();
    RegisterUiTypes();  // twice does no harm
    // The name is streamed into the failure, since the line alone wouldn't tell which type is
    // missing.
    for (const char* name : {"UIWidget",
                             "UILabel",
                             "UISprite",
                             "UITexture",
                             "UIPanel",
                             "UICanvasGroup",
                             "UIRoot",
                             "UICollider",
                             "UIAnchor",
                             "UILocalize",
                             "UIButton",
                             "UIEventTrigger",
                             "UIToggle",
                             "UIProgressBar",
                             "UISlider",
                             "UIGrid",
                             "UITable",
                             "UIScrollView",
                             "UIDragScrollView",
                             "UICenterOnChild",
                             "UIKeyNavigation",
                             "UICamera",
                             "TweenAlpha",
                             "TweenColor",
                             "TweenPosition",
                             "TweenAnchoredPosition",
                             "TweenPositionComponent",
                             "TweenRotation",
                             "TweenScale"})
        EXPECT_NE(Registry::FindComponent(name), nullptr) << name;
    const ComponentType* button = Registry::Find<UIButton>();
    ASSERT_NE(button, nullptr);
    // Two tables, with names that differ only in case: the message is what SendMessage or a
    // template's callback calls, the field holds the callbacks that a click runs.
    EXPECT_NE(button->table.FindMessage("OnClick"), nullptr);
    EXPECT_NE(button->table.FindField("onClick"), nullptr);

    // Templates name eases as Ease::Name writes them.
    const EnumType* eases = Registry::FindEnum(typeid(EaseType));
    ASSERT_NE(eases, nullptr);
    for (EaseType t : Ease::kAll) {
        const long long* v = eases->Find(Ease::Name(t));
        // Find gives a pointer, so a missing name can be told from a value of 0. The value must
        // match too, or a template would get another curve than it names.
        ASSERT_NE(v, nullptr) << Ease::Name(t);
        EXPECT_EQ(*v, static_cast<long long>(t));
    }
    EXPECT_NE(Registry::FindEnum(typeid(UITrigger)), nullptr);
}

}  // namespace
}  // namespace engine
