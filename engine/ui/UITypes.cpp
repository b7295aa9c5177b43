/*
 * Runs the module's registrations in one fixed sequence: the types borrowed from the render and
 * tween modules, then the widgets, then the components that work with them. There is no run-once
 * flag here, so a second call repeats each registration and relies on the registry accepting that.
 */
#include "engine/ui/UITypes.h"

#include "engine/render/RenderTypes.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenTransform.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIEventTrigger.h"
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
#include "engine/ui/UITweener.h"
#include "engine/ui/UIWidget.h"

namespace engine {

void RegisterUiTypes() {
    // Widgets name the render module's enums (font style, alignment) and eases.
    RegisterRenderTypes();
    RegisterTweenTypes();
    // Bases before the kinds that inherit their fields.
    UIWidget::Register();
    UILabel::Register();
    UISprite::Register();
    UITexture::Register();
    UIPanel::Register();
    UICanvasGroup::Register();
    UIRoot::Register();
    UICollider::Register();
    UIAnchor::Register();
    UILocalize::Register();
    UIButton::Register();
    UIEventTrigger::Register();
    UIToggle::Register();
    UIGrid::Register();
    UITable::Register();
    UIScrollView::Register();
    UIDragScrollView::Register();
    UICenterOnChild::Register();
    UIKeyNavigation::Register();
    UICamera::Register();
    // Besides the shared fields such as duration and delay, this registers the UITweenStyle enum
    // that the style field uses, so it stays ahead of the tweens below that inherit them.
    UITweener::Register();
    TweenAlpha::Register();
    TweenColor::Register();
    TweenPosition::Register();
    TweenAnchoredPosition::Register();
    TweenPositionComponent::Register();
    TweenRotation::Register();
    TweenScale::Register();
    UIProgressBar::Register();
    UISlider::Register();
}

}  // namespace engine
