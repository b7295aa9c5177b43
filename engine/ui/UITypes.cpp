// The UI module's entries in the reflection registry: what templates and scenes may say about
// widgets, buttons, layouts, navigation, tweens and localised labels.
#include "engine/ui/UITypes.h"

#include <string>

#include "engine/core/Reflection.h"
#include "engine/input/KeyCode.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenTransform.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIKeyNavigation.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UILocalize.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIToggle.h"
#include "engine/ui/UIWidget.h"

namespace engine {

namespace {

// [x, y, width, height].
bool ReadRect(const Json& j, Rect& out, FieldContext& ctx) {
    if (!j.is_array() || j.size() != 4) return ctx.Fail("expected [x, y, width, height]");
    for (const Json& v : j)
        if (!v.is_number()) return ctx.Fail("expected [x, y, width, height] as numbers");
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    return true;
}

bool ReadKey(const Json& j, KeyCode& out, FieldContext& ctx) {
    if (j.is_string() && TryParseKeyCode(j.get<std::string>(), out)) return true;
    if (j.is_number_integer() && IsKeyCode(j.get<int>())) {
        out = static_cast<KeyCode>(j.get<int>());
        return true;
    }
    return ctx.Fail("expected a key code name such as \"Return\"");
}

template <class T>
void WidgetFields(Fields<T>& f) {
    f.Field("width", &UIWidget::width);
    f.Field("height", &UIWidget::height);
    f.Field("pivot", &UIWidget::pivot);
    f.Field("depth", &UIWidget::depth);
    f.Field("color", &UIWidget::color);
    f.Field("keepAspectRatio", &UIWidget::keepAspectRatio);
    f.Field("aspectRatio", &UIWidget::aspectRatio);
    f.Field("drawRegion", &UIWidget::drawRegion, ReadRect);
}

template <class T>
void TweenerFields(Fields<T>& f) {
    f.Field("duration", &UITweener::duration);
    f.Field("delay", &UITweener::delay);
    f.Field("style", &UITweener::style);
    f.Field("method", &UITweener::method);
    f.Field("ignoreTimeScale", &UITweener::ignoreTimeScale);
    f.Field("tweenGroup", &UITweener::tweenGroup);
    f.Field("onFinished", &UITweener::onFinished);
}

void RegisterEnums() {
    Registry::Enum<UITrigger>("UITrigger", {{"OnClick", UITrigger::OnClick},
                                            {"OnHoverOver", UITrigger::OnHoverOver},
                                            {"OnHoverOut", UITrigger::OnHoverOut},
                                            {"OnPress", UITrigger::OnPress},
                                            {"OnRelease", UITrigger::OnRelease}});
    Registry::Enum<AspectRatioSource>("AspectRatioSource",
                                      {{"Free", AspectRatioSource::Free},
                                       {"BasedOnWidth", AspectRatioSource::BasedOnWidth},
                                       {"BasedOnHeight", AspectRatioSource::BasedOnHeight}});
    Registry::Enum<UISpriteType>(
        "UISpriteType", {{"Simple", UISpriteType::Simple}, {"Sliced", UISpriteType::Sliced}});
    Registry::Enum<FillDirection>("FillDirection", {{"LeftToRight", FillDirection::LeftToRight},
                                                    {"RightToLeft", FillDirection::RightToLeft},
                                                    {"BottomToTop", FillDirection::BottomToTop},
                                                    {"TopToBottom", FillDirection::TopToBottom}});
    Registry::Enum<GridArrangement>("GridArrangement", {{"Horizontal", GridArrangement::Horizontal},
                                                        {"Vertical", GridArrangement::Vertical}});
    Registry::Enum<ChildSorting>(
        "ChildSorting", {{"None", ChildSorting::None}, {"Alphabetic", ChildSorting::Alphabetic}});
    Registry::Enum<UITable::Direction>(
        "TableDirection", {{"Down", UITable::Direction::Down}, {"Up", UITable::Direction::Up}});
    Registry::Enum<ScrollMovement>("ScrollMovement",
                                   {{"Horizontal", ScrollMovement::Horizontal},
                                    {"Vertical", ScrollMovement::Vertical},
                                    {"Unrestricted", ScrollMovement::Unrestricted}});
    Registry::Enum<AnchorSide>("AnchorSide", {{"BottomLeft", AnchorSide::BottomLeft},
                                              {"Left", AnchorSide::Left},
                                              {"TopLeft", AnchorSide::TopLeft},
                                              {"Top", AnchorSide::Top},
                                              {"TopRight", AnchorSide::TopRight},
                                              {"Right", AnchorSide::Right},
                                              {"BottomRight", AnchorSide::BottomRight},
                                              {"Bottom", AnchorSide::Bottom},
                                              {"Center", AnchorSide::Center}});
    Registry::Enum<UIKeyNavigation::Constraint>(
        "NavigationConstraint", {{"None", UIKeyNavigation::Constraint::None},
                                 {"Vertical", UIKeyNavigation::Constraint::Vertical},
                                 {"Horizontal", UIKeyNavigation::Constraint::Horizontal},
                                 {"Explicit", UIKeyNavigation::Constraint::Explicit}});
    Registry::Enum<UITweenStyle>("UITweenStyle", {{"Once", UITweenStyle::Once},
                                                  {"Loop", UITweenStyle::Loop},
                                                  {"PingPong", UITweenStyle::PingPong}});
    Registry::Enum<TweenPositionComponent::Component>(
        "PositionComponent", {{"X", TweenPositionComponent::Component::X},
                              {"Y", TweenPositionComponent::Component::Y},
                              {"Z", TweenPositionComponent::Component::Z}});
}

void RegisterWidgets() {
    Registry::Register<UIWidget>("UIWidget", [](Fields<UIWidget>& f) { WidgetFields(f); });
    Registry::Register<UILabel>("UILabel", [](Fields<UILabel>& f) {
        WidgetFields(f);
        f.Field("text", &UILabel::text);
        f.Field("fontSize", &UILabel::fontSize);
        f.Field("fontStyle", &UILabel::fontStyle);
        f.Field("alignment", &UILabel::alignment);
        f.Field("wrap", &UILabel::wrap);
        f.Field("shrinkToFit", &UILabel::shrinkToFit);
    });
    Registry::Register<UISprite>("UISprite", [](Fields<UISprite>& f) {
        WidgetFields(f);
        f.Field("spriteName", &UISprite::spriteName);
        f.Field("spriteType", &UISprite::spriteType);
        f.Field("borderLeft", &UISprite::borderLeft);
        f.Field("borderBottom", &UISprite::borderBottom);
        f.Field("borderRight", &UISprite::borderRight);
        f.Field("borderTop", &UISprite::borderTop);
        f.Field("flipX", &UISprite::flipX);
        f.Field("flipY", &UISprite::flipY);
    });
    Registry::Register<UITexture>("UITexture", [](Fields<UITexture>& f) {
        WidgetFields(f);
        f.Field("texturePath", &UITexture::texturePath);
        f.Field("flipX", &UITexture::flipX);
        f.Field("flipY", &UITexture::flipY);
    });
    Registry::Register<UIPanel>("UIPanel", [](Fields<UIPanel>& f) {
        f.Field("alpha", &UIPanel::alpha);
        f.Field("depth", &UIPanel::depth);
        f.Field("clipping", &UIPanel::clipping);
        f.Field("clipRegion", &UIPanel::clipRegion, ReadRect);
        f.Field("clipOffset", &UIPanel::clipOffset);
    });
    Registry::Register<UICanvasGroup>("UICanvasGroup", [](Fields<UICanvasGroup>& f) {
        f.Field("alpha", &UICanvasGroup::alpha);
        f.Field("interactable", &UICanvasGroup::interactable);
        f.Field("blocksRaycasts", &UICanvasGroup::blocksRaycasts);
    });
    Registry::Register<UIRoot>("UIRoot");
    Registry::Register<UICollider>("UICollider", [](Fields<UICollider>& f) {
        f.Field("size", &UICollider::size);
        f.Field("center", &UICollider::center);
    });
    Registry::Register<UIAnchor>("UIAnchor", [](Fields<UIAnchor>& f) {
        f.Field("side", &UIAnchor::side);
        f.Field("relativeOffset", &UIAnchor::relativeOffset);
        f.Field("pixelOffset", &UIAnchor::pixelOffset);
        f.Field("runOnlyOnce", &UIAnchor::runOnlyOnce);
        f.Field("container", &UIAnchor::container);
    });
    Registry::Register<UILocalize>("UILocalize",
                                   [](Fields<UILocalize>& f) { f.Field("key", &UILocalize::key); });
}

void RegisterControls() {
    Registry::Register<UIButton>("UIButton", [](Fields<UIButton>& f) {
        f.Field("tweenTarget", &UIButton::tweenTarget);
        f.Field("normalSprite", &UIButton::normalSprite);
        f.Field("hoverSprite", &UIButton::hoverSprite);
        f.Field("pressedSprite", &UIButton::pressedSprite);
        f.Field("disabledSprite", &UIButton::disabledSprite);
        f.Field("useStateColors", &UIButton::useStateColors);
        f.Field("hoverColor", &UIButton::hoverColor);
        f.Field("pressedColor", &UIButton::pressedColor);
        f.Field("disabledColor", &UIButton::disabledColor);
        f.Field("onClick", &UIButton::onClick);
        f.Field("onHoverOver", &UIButton::onHoverOver);
        f.Field("onHoverOut", &UIButton::onHoverOut);
        // What a shortcut key sends to click the button as the pointer would.
        f.Message("OnClick", &UIButton::OnClick);
    });
    Registry::Register<UIEventTrigger>("UIEventTrigger", [](Fields<UIEventTrigger>& f) {
        f.Field("onHoverOver", &UIEventTrigger::onHoverOver);
        f.Field("onHoverOut", &UIEventTrigger::onHoverOut);
        f.Field("onPress", &UIEventTrigger::onPress);
        f.Field("onRelease", &UIEventTrigger::onRelease);
        f.Field("onClick", &UIEventTrigger::onClick);
        f.Field("onDragStart", &UIEventTrigger::onDragStart);
        f.Field("onDragEnd", &UIEventTrigger::onDragEnd);
        f.Field("onSelect", &UIEventTrigger::onSelect);
        f.Field("onDeselect", &UIEventTrigger::onDeselect);
    });
    Registry::Register<UIToggle>("UIToggle", [](Fields<UIToggle>& f) {
        f.Field("group", &UIToggle::group);
        f.Field("startsActive", &UIToggle::startsActive);
        f.Field("optionCanBeNone", &UIToggle::optionCanBeNone);
        f.Field("activeSprite", &UIToggle::activeSprite);
        f.Field("onChange", &UIToggle::onChange);
        f.Message("OnClick", &UIToggle::OnClick);
    });
    Registry::Register<UIGrid>("UIGrid", [](Fields<UIGrid>& f) {
        f.Field("arrangement", &UIGrid::arrangement);
        f.Field("cellWidth", &UIGrid::cellWidth);
        f.Field("cellHeight", &UIGrid::cellHeight);
        f.Field("maxPerLine", &UIGrid::maxPerLine);
        f.Field("pivot", &UIGrid::pivot);
        f.Field("hideInactive", &UIGrid::hideInactive);
        f.Field("sorting", &UIGrid::sorting);
        f.Field("onReposition", &UIGrid::onReposition);
    });
    Registry::Register<UITable>("UITable", [](Fields<UITable>& f) {
        f.Field("columns", &UITable::columns);
        f.Field("direction", &UITable::direction);
        f.Field("padding", &UITable::padding);
        f.Field("hideInactive", &UITable::hideInactive);
        f.Field("sorting", &UITable::sorting);
        f.Field("onReposition", &UITable::onReposition);
    });
    Registry::Register<UIScrollView>("UIScrollView", [](Fields<UIScrollView>& f) {
        f.Field("movement", &UIScrollView::movement);
        f.Field("restrictWithinPanel", &UIScrollView::restrictWithinPanel);
        f.Field("disableDragIfFits", &UIScrollView::disableDragIfFits);
        f.Field("scrollWheelFactor", &UIScrollView::scrollWheelFactor);
        f.Field("horizontalScrollBar", &UIScrollView::horizontalScrollBar);
        f.Field("verticalScrollBar", &UIScrollView::verticalScrollBar);
        f.Field("onDragStarted", &UIScrollView::onDragStarted);
        f.Field("onDragFinished", &UIScrollView::onDragFinished);
    });
    Registry::Register<UIDragScrollView>("UIDragScrollView", [](Fields<UIDragScrollView>& f) {
        f.Field("scrollView", &UIDragScrollView::scrollView);
    });
    Registry::Register<UICenterOnChild>("UICenterOnChild", [](Fields<UICenterOnChild>& f) {
        f.Field("springStrength", &UICenterOnChild::springStrength);
        f.Field("onCenter", &UICenterOnChild::onCenter);
    });
    Registry::Register<UIKeyNavigation>("UIKeyNavigation", [](Fields<UIKeyNavigation>& f) {
        f.Field("onUp", &UIKeyNavigation::onUp);
        f.Field("onDown", &UIKeyNavigation::onDown);
        f.Field("onLeft", &UIKeyNavigation::onLeft);
        f.Field("onRight", &UIKeyNavigation::onRight);
        f.Field("onClick", &UIKeyNavigation::onClick);
        f.Field("startsSelected", &UIKeyNavigation::startsSelected);
        f.Field("constraint", &UIKeyNavigation::constraint);
    });
    Registry::Register<UICamera>("UICamera", [](Fields<UICamera>& f) {
        f.Field("useMouse", &UICamera::useMouse);
        f.Field("useKeyboard", &UICamera::useKeyboard);
        f.Field("useTouch", &UICamera::useTouch);
        f.Field("navigationRepeatDelay", &UICamera::navigationRepeatDelay);
        f.Field("navigationRepeatInterval", &UICamera::navigationRepeatInterval);
        f.Field("eventReceiverMask", &UICamera::eventReceiverMask);
        f.Field("dragThreshold", &UICamera::dragThreshold);
        f.Field("clickThreshold", &UICamera::clickThreshold);
        f.Field("horizontalAxis", &UICamera::horizontalAxis);
        f.Field("verticalAxis", &UICamera::verticalAxis);
        f.Field("submitKey0", &UICamera::submitKey0, ReadKey);
        f.Field("submitKey1", &UICamera::submitKey1, ReadKey);
    });
}

void RegisterTweens() {
    Registry::Register<TweenAlpha>("TweenAlpha", [](Fields<TweenAlpha>& f) {
        TweenerFields(f);
        f.Field("from", &TweenAlpha::from);
        f.Field("to", &TweenAlpha::to);
    });
    Registry::Register<TweenColor>("TweenColor", [](Fields<TweenColor>& f) {
        TweenerFields(f);
        f.Field("from", &TweenColor::from);
        f.Field("to", &TweenColor::to);
    });
    Registry::Register<TweenPosition>("TweenPosition", [](Fields<TweenPosition>& f) {
        TweenerFields(f);
        f.Field("from", &TweenPosition::from);
        f.Field("to", &TweenPosition::to);
        f.Field("worldSpace", &TweenPosition::worldSpace);
    });
    Registry::Register<TweenAnchoredPosition>(
        "TweenAnchoredPosition", [](Fields<TweenAnchoredPosition>& f) {
            f.Inherit<TweenPosition>();
            f.Field("FromAnchor", &TweenAnchoredPosition::FromAnchor);
            f.Field("ToAnchor", &TweenAnchoredPosition::ToAnchor);
        });
    Registry::Register<TweenPositionComponent>(
        "TweenPositionComponent", [](Fields<TweenPositionComponent>& f) {
            TweenerFields(f);
            f.Field("TargetComponent", &TweenPositionComponent::TargetComponent);
            f.Field("From", &TweenPositionComponent::From);
            f.Field("To", &TweenPositionComponent::To);
            f.Field("worldSpace", &TweenPositionComponent::worldSpace);
        });
    Registry::Register<TweenRotation>("TweenRotation", [](Fields<TweenRotation>& f) {
        TweenerFields(f);
        f.Field("from", &TweenRotation::from);
        f.Field("to", &TweenRotation::to);
    });
    Registry::Register<TweenScale>("TweenScale", [](Fields<TweenScale>& f) {
        TweenerFields(f);
        f.Field("from", &TweenScale::from);
        f.Field("to", &TweenScale::to);
    });
}

}  // namespace

void RegisterUiTypes() {
    // Widgets name the render module's enums (font style, alignment) and eases.
    RegisterRenderTypes();
    RegisterTweenTypes();
    RegisterEnums();
    RegisterWidgets();
    RegisterControls();
    RegisterTweens();
    // Here, where the bar's stored value may be named.
    Registry::Register<UIProgressBar>("UIProgressBar", [](Fields<UIProgressBar>& f) {
        f.Field("value", &UIProgressBar::_value);
        f.Field("foregroundWidget", &UIProgressBar::foregroundWidget);
        f.Field("thumb", &UIProgressBar::thumb);
        f.Field("fillDirection", &UIProgressBar::fillDirection);
        f.Field("numberOfSteps", &UIProgressBar::numberOfSteps);
        f.Field("onChange", &UIProgressBar::onChange);
    });
    Registry::Register<UISlider>("UISlider",
                                 [](Fields<UISlider>& f) { f.Inherit<UIProgressBar>(); });
}

}  // namespace engine
