/*
 * Gathers the Register calls of the interface's components in one function, so that start-up code
 * needs a single call before anything looks these types up. Each call hands a type to its own
 * static Register; the two shown in full, for the yes/no dialog and the frame player, pass a name
 * and a list of fields to engine::Registry. The last statement is of another kind: it fills a
 * function hook through which level code opens dialogs. A new component has to be added here by
 * hand, with its header above, since nothing in this function discovers types by itself.
 */
#include "game/ui/UITypes.h"

#include "game/level/LevelUiHooks.h"
#include "game/ui/BaseAnimatedDialog.h"
#include "game/ui/BombsView.h"
#include "game/ui/BtnSound.h"
#include "game/ui/CampaignNavigationMapper.h"
#include "game/ui/CampaignPanelView.h"
#include "game/ui/CanvasControls.h"
#include "game/ui/CustomTweenAlpha.h"
#include "game/ui/DialogBase.h"
#include "game/ui/DialogsManager.h"
#include "game/ui/GameEndPanelView.h"
#include "game/ui/IngamePanelView.h"
#include "game/ui/LabelAnimator.h"
#include "game/ui/LabelCounterEffect.h"
#include "game/ui/LevelAutoPause.h"
#include "game/ui/LevelTimerView.h"
#include "game/ui/LevelView.h"
#include "game/ui/LevelsManager.h"
#include "game/ui/LocalizeTextMesh.h"
#include "game/ui/Localizer.h"
#include "game/ui/LowHealthIndicator.h"
#include "game/ui/MainMenuPanelView.h"
#include "game/ui/Marker.h"
#include "game/ui/MenuBase.h"
#include "game/ui/MobileControlsView.h"
#include "game/ui/OptionsSection.h"
#include "game/ui/PanelMenuBase.h"
#include "game/ui/PauseDialogView.h"
#include "game/ui/ProgressBarDuplicator.h"
#include "game/ui/ScrollingUVs.h"
#include "game/ui/SelectorBase.h"
#include "game/ui/StandaloneOptionsSection.h"
#include "game/ui/StartScreen.h"
#include "game/ui/StatsView.h"
#include "game/ui/ToastNotification.h"
#include "game/ui/ToastView.h"
#include "game/ui/TooltipKey.h"
#include "game/ui/TweenProgressBar.h"
#include "game/ui/UnscaledAnimationHelper.h"
#include "game/ui/VideoPlayer.h"
#include "game/ui/YesNoDialogView.h"
// Hangar and shop.
#include "game/ui/ItemsSection.h"
#include "game/ui/PaymentConfirmationPanelView.h"
#include "game/ui/PlanePropertyView.h"
#include "game/ui/PlaneSelectorView.h"
#include "game/ui/PurchaseAmountConfirmationView.h"
#include "game/ui/ShopSection.h"
#include "game/ui/ShopSlotView.h"
#include "game/ui/ShopView.h"
#include "game/ui/SkinSelectorView.h"

namespace Skivra {

void RegisterUITypes() {
    // DialogBase comes before YesNoDialogView, whose Register names it through Inherit. Keep a
    // base ahead of the types that inherit its fields when adding to the list.
    UI::MenuBase::Register();
    UI::BaseAnimatedDialog::Register();
    UI::PanelMenuBase::Register();
    UI::DialogBase::Register();
    UI::YesNoDialogView::Register();
    UI::MainMenuPanelView::Register();
    UI::CampaignPanelView::Register();
    UI::LevelView::Register();
    UI::LevelsManager::Register();
    UI::CampaignNavigationMapper::Register();
    UI::StartScreen::Register();
    // Declared in VideoPlayer.h, which has no header of its own name. The IVideoPlayer interface
    // beside it is abstract and has no Register, so only the concrete player is listed.
    UI::FrameSequencePlayer::Register();
    UI::BtnSound::Register();
    ::Localizer::Register();
    UI::LocalizeTextMesh::Register();
    UI::LocalizeCanvasText::Register();
    UI::LabelSelector::Register();
    UI::SliderSelector::Register();
    UI::TweenProgressBar::Register();
    UI::CustomTweenAlpha::Register();
    UI::ScrollingUVs::Register();
    UI::UnscaledAnimationHelper::Register();
    UI::GameEndPanelView::Register();
    UI::Marker::Register();
    UI::PlaneMarker::Register();
    UI::EndgameStatsSlot::Register();
    UI::LabelCounterEffect::Register();
    ::LabelAnimator::Register();
    UI::StatsView::Register();
    UI::IngamePanelView::Register();
    // Found without the UI prefix because the lookup starts in Skivra; LowHealthIndicator below is
    // the same. The two calls with a leading :: name types of the global namespace instead.
    ToastNotification::Register();
    UI::LevelTimerView::Register();
    UI::CanvasControls::Register();
    LowHealthIndicator::Register();
    UI::PauseDialogView::Register();
    UI::ToastView::Register();
    UI::Options::OptionsSection::Register();
    UI::Options::GamepadOptionsSection::Register();
    UI::Options::StandaloneOptionsSection::Register();
    UI::BombsView::Register();
    UI::TooltipKey::Register();
    UI::MobileControlsView::Register();
    UI::ProgressBarDuplicator::Register();
    UI::LevelAutoPause::Register();
    // Hangar and shop.
    UI::PlanePropertyView::Register();
    UI::PlaneSelectorView::Register();
    UI::SkinBtn::Register();
    UI::SkinSelectorView::Register();
    UI::ShopSlotView::Register();
    UI::CommonSlotView::Register();
    UI::ConsumableSlotView::Register();
    UI::SlotPropertyView::Register();
    UI::PlaneShopSlotView::Register();
    UI::ShopSection::Register();
    UI::PlanesSection::Register();
    UI::ItemsSection::Register();
    UI::ShopView::Register();
    UI::PaymentConfirmationPanelView::Register();
    UI::PurchaseAmountConfirmationView::Register();
    // The level calls through this pointer-like hook and so needs no include of DialogsManager.
    // The lambda captures nothing, so it holds no object that could go away, and a second call of
    // this function merely stores an equal one. Its result is whatever DialogsManager::Show
    // returns for the requested element.
    LevelUiHooks::ShowDialog = [](GUIElements gui) { return UI::DialogsManager::Show(gui); };
}

}  // namespace Skivra
