#pragma once

#include <array>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Resources.h"
#include "game/foundation/GameEnums.h"
#include "game/plane/SkinSelector.h"

namespace engine {
class GameObject;
class Transform;
class UICenterOnChild;
class UIGrid;
class UIScrollView;
class UITexture;
}  // namespace engine

namespace UI::MainMenu::Shop {
class BumpersNavigationProcessor;
}

namespace Skivra {
class Airplane;
}

namespace Skivra::UI {

class PlanePropertyView;

// The picture of one owned plane on its hangar card, in one of its skins.
class HangarAircraft {
public:
    HangarAircraft(engine::UITexture* texture, PlaneType planeType);

    void SetSkin(int skinIdx);
    // The first sprite of the plane's skin folder, at its own pixel size.
    void UpdateSprite();

    PlaneType Type() const { return _planeType; }
    int SkinIdx() const { return _skinIdx; }
    engine::UITexture* Texture() const { return _texture.get(); }

private:
    engine::Handle<engine::UITexture> _texture;
    PlaneType _planeType;
    int _skinIdx = 0;
};

// The hangar: a strip of the owned planes (arrows and bumpers step through it and choose the
// plane to fly), the eight properties of the chosen plane with their upgrades, flight values
// in the left column and weapons in the right one.
class PlaneSelectorView : public engine::Component, public IPlaneSelectorView {
public:
    static constexpr int PropertiesCount = 8;

    engine::Handle<engine::UIScrollView> ScrollView;
    engine::Handle<engine::GameObject> PlaneSample;
    engine::Handle<engine::UIGrid> PlanesGrid;
    engine::Handle<PlanePropertyView> PropertyViewSample;
    engine::Handle<engine::UIGrid> PropertiesGrid;
    engine::Handle<engine::Transform> RightContainer;
    std::vector<const engine::Template*> IngamePrefabs;
    int SelectedPlaneIdx = 0;
    std::array<engine::Handle<PlanePropertyView>, PropertiesCount> PropertyViews;

    // Property -> position in the table (pairs side by side: 0-1, 2-3, 4-5, 6-7).
    static const std::map<PlaneProperty, int>& SiblingsPositions();
    // The weapon properties, shown in the right column.
    static const std::set<PlaneProperty>& DetachToRight();

    PlaneSelectorView();
    ~PlaneSelectorView() override;

    static void Register();

    void InitalizeProperties();
    void Refresh();
    void CreatePlanes();
    void SelectPlane();
    void UpdateProperties();
    void CheckFullUpgrade();
    void MapNavigation();
    const Airplane* GetPlanePrefab() const;
    PlaneType GetSelectedPlaneType() const;
    void OnLeftArrowClick() { Shift(-1); }
    void OnRightArrowClick() { Shift(1); }
    void Shift(int i);
    void ChangeSelectedPlane(int idx);
    void SetActivePlaneSkin(int skinIdx);

    // The skin choice redraws the selected card.
    void UpdateSelectedPicture(int skinIdx) override { SetActivePlaneSkin(skinIdx); }

    const std::vector<HangarAircraft>& Planes() const { return _planes; }
    bool Initialized() const { return _initialized; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    PlanePropertyView* ViewAt(PlaneProperty prop) const;

    std::vector<HangarAircraft> _planes;
    std::vector<engine::Handle<engine::GameObject>> _cards;
    std::unique_ptr<::UI::MainMenu::Shop::BumpersNavigationProcessor> _navigator;
    engine::Handle<engine::UICenterOnChild> _centerOnChild;
    bool _initialized = false;
};

}  // namespace Skivra::UI
