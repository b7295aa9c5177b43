/*
 * Keeps the saved skin index in step with the hangar's choices and tells the two views what to
 * redraw. The constructor subscribes to plane changes and colours the buttons for the current
 * plane; both views are held by pointer and must outlive this object.
 */
#include "game/plane/SkinSelector.h"

#include "game/data/SaveData.h"

namespace Skivra {

SkinSelector::SkinSelector(ISkinSelectorView& view, IPlaneSelectorView& planeSelector)
    : _view(&view), _planeSelctor(&planeSelector) {
    SaveData& save = SaveData::Instance();
    _planeSelected = save.OnPlaneSelectedSignal.Connect(this, &SkinSelector::OnPlaneSelected);
    _view->ColorSkinButtons(save.SelectedPlane);
}

SkinSelector::~SkinSelector() {
    Dispose();
}

void SkinSelector::Dispose() {
    _planeSelected.Disconnect();
}

void SkinSelector::TrySelectSkinIdx(int skinIdx) {
    SaveData& save = SaveData::Instance();
    if (skinIdx == save.PlaneSkinIdx) return;
    save.PlaneSkinIdx = skinIdx;
    UpdatePicture();
}

void SkinSelector::UpdatePicture() {
    _planeSelctor->UpdateSelectedPicture(SaveData::Instance().PlaneSkinIdx);
}

void SkinSelector::OnPlaneSelected(PlaneType planeType) {
    SaveData& save = SaveData::Instance();
    // The picture is reloaded only when the index really changes.
    if (save.PlaneSkinIdx != 0) {
        save.PlaneSkinIdx = 0;
        UpdatePicture();
    }
    _view->ColorSkinButtons(planeType);
}

}  // namespace Skivra
