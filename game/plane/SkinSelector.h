#pragma once

#include "engine/core/Signal.h"
#include "game/foundation/GameEnums.h"

namespace Skivra {

// What the hangar's skin buttons show; the hangar screen implements it.
class ISkinSelectorView {
public:
    virtual ~ISkinSelectorView() = default;
    // Colours the skin buttons for a plane.
    virtual void ColorSkinButtons(PlaneType planeType) = 0;
};

// What the skin choice needs of the hangar's plane strip; the hangar screen implements it.
class IPlaneSelectorView {
public:
    virtual ~IPlaneSelectorView() = default;
    // Gives the card at the selected index the skin and reloads its picture.
    virtual void UpdateSelectedPicture(int skinIdx) = 0;
};

// The hangar's skin choice: one skin index in the progress for whichever plane is selected,
// back to 0 whenever another plane is chosen.
class SkinSelector {
public:
    SkinSelector(ISkinSelectorView& view, IPlaneSelectorView& planeSelector);
    ~SkinSelector();
    SkinSelector(const SkinSelector&) = delete;
    SkinSelector& operator=(const SkinSelector&) = delete;

    void TrySelectSkinIdx(int skinIdx);
    void Dispose();

private:
    void OnPlaneSelected(PlaneType planeType);
    void UpdatePicture();

    ISkinSelectorView* _view;
    IPlaneSelectorView* _planeSelctor;
    engine::Connection _planeSelected;
};

}  // namespace Skivra
