/*
 * Builds the hangar: a strip of plane cards made from the save data and a fixed set of property
 * views for the selected plane. Start creates the property views once, while Refresh throws the
 * cards away and builds them anew. SelectedPlaneIdx ties the parts together: it indexes the cards,
 * their pictures and the saved planes, which therefore share one order. Arrows and bumpers go
 * through Shift, which stores the choice in the save data, centers the card and sends the new
 * plane to the property views.
 */
#include "game/ui/PlaneSelectorView.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIKeyNavigation.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "game/data/GameSettings.h"
#include "game/data/SaveData.h"
#include "game/foundation/Enum.h"
#include "game/foundation/ServiceLocator.h"
#include "game/input/InputDispatcher.h"
#include "game/plane/Airplane.h"
#include "game/plane/SkinHelper.h"
#include "game/ui/BumpersNavigationProcessor.h"
#include "game/ui/PlanePropertyView.h"

namespace Skivra::UI {

// --- HangarAircraft -------------------------------------------------------------------------

HangarAircraft::HangarAircraft(engine::UITexture* texture, PlaneType planeType)
    : _texture(texture), _planeType(planeType) {}

// The index is stored even if no picture is found for it; UpdateSprite then logs a warning and the
// old picture stays.
void HangarAircraft::SetSkin(int skinIdx) {
    _skinIdx = skinIdx;
    UpdateSprite();
}

void HangarAircraft::UpdateSprite() {
    engine::UITexture* texture = _texture.get();
    if (!texture) return;
    const engine::SpritePtr sprite = SkinHelper::GetSprite(_planeType, _skinIdx);
    if (!sprite) {
        engine::Log::Warning("No hangar picture at " + SkinHelper::SkinPath(_planeType, _skinIdx));
        return;
    }
    texture->texturePath = sprite->name;
    // Called after the path has changed, so that the size is worked out for the new picture and
    // not for the one before.
    texture->MakePixelPerfect();
}

// --- PlaneSelectorView ----------------------------------------------------------------------

PlaneSelectorView::PlaneSelectorView() = default;
PlaneSelectorView::~PlaneSelectorView() = default;

// Position in a table of two columns: even positions are on the left, odd ones on the right, and
// position / 2 is the row. Fuel at 2 and RocketDamage at 3 thus share row 1. MapNavigation relies
// on this pairing.
const std::map<PlaneProperty, int>& PlaneSelectorView::SiblingsPositions() {
    static const std::map<PlaneProperty, int> positions{
        {PlaneProperty::Armor, 0},
        {PlaneProperty::MachinegunDamage, 1},
        {PlaneProperty::Fuel, 2},
        {PlaneProperty::RocketDamage, 3},
        {PlaneProperty::Speed, 4},
        {PlaneProperty::BombDamage, 5},
        {PlaneProperty::Maneuverability, 6},
        {PlaneProperty::BombAttackSpeed, 7},
    };
    return positions;
}

// These are the properties at the odd positions 1, 3, 5 and 7 of SiblingsPositions. The two tables
// have to change together, or a view would move to the right column from a place on the left.
const std::set<PlaneProperty>& PlaneSelectorView::DetachToRight() {
    static const std::set<PlaneProperty> right{
        PlaneProperty::BombDamage, PlaneProperty::BombAttackSpeed, PlaneProperty::MachinegunDamage,
        PlaneProperty::RocketDamage};
    return right;
}

void PlaneSelectorView::Register() {
    engine::Registry::Register<PlaneSelectorView>(
        "PlaneSelectorView", [](engine::Fields<PlaneSelectorView>& f) {
            f.Field("ScrollView", &PlaneSelectorView::ScrollView);
            f.Field("PlaneSample", &PlaneSelectorView::PlaneSample);
            f.Field("PlanesGrid", &PlaneSelectorView::PlanesGrid);
            f.Field("PropertyViewSample", &PlaneSelectorView::PropertyViewSample);
            f.Field("PropertiesGrid", &PlaneSelectorView::PropertiesGrid);
            f.Field("RightContainer", &PlaneSelectorView::RightContainer);
            f.Field("IngamePrefabs", &PlaneSelectorView::IngamePrefabs);
            f.Message("OnLeftArrowClick", &PlaneSelectorView::OnLeftArrowClick);
            f.Message("OnRightArrowClick", &PlaneSelectorView::OnRightArrowClick);
        });
}

void PlaneSelectorView::Start() {
    if (engine::UIGrid* grid = PlanesGrid.get())
        _centerOnChild = engine::Handle<engine::UICenterOnChild>(
            grid->gameObject().GetComponent<engine::UICenterOnChild>());
    InitalizeProperties();
    Refresh();
    // Set last: until then OnEnable must not refresh, because the property views do not exist yet.
    _initialized = true;
}

void PlaneSelectorView::OnEnable() {
    if (_initialized) Refresh();
    // Without a dispatcher there is no bumper navigation, but the arrow handlers still work. The
    // processor's callbacks capture this view, so OnDisable disposes of it and the next OnEnable
    // makes a new one.
    if (auto* dispatcher = engine::FindObjectOfType<BrimoLib::InputTools::InputDispatcher>())
        _navigator = std::make_unique<::UI::MainMenu::Shop::BumpersNavigationProcessor>(
            *dispatcher, [this] { Shift(-1); }, [this] { Shift(1); });
}

void PlaneSelectorView::OnDisable() {
    if (_navigator) _navigator->Dispose();
    _navigator.reset();
}

// The enum value is the index into PropertyViews, so the properties have to be numbered from 0
// without gaps. The result may be null.
PlanePropertyView* PlaneSelectorView::ViewAt(PlaneProperty prop) const {
    return PropertyViews[static_cast<std::size_t>(prop)].get();
}

void PlaneSelectorView::InitalizeProperties() {
    PlanePropertyView* sample = PropertyViewSample.get();
    if (!sample) {
        engine::Log::Error("The hangar has no property view sample");
        return;
    }
    // Without a grid the copies go next to the sample, under its parent.
    engine::Transform* table =
        PropertiesGrid ? &PropertiesGrid->transform() : sample->transform().parent();
    // The sample itself becomes the view of property 0, so copying starts at 1. All copies are
    // made before the first Initialize, which renames and rebinds the views.
    PropertyViews[0] = engine::Handle<PlanePropertyView>(sample);
    for (std::size_t p = 1; p < PropertyViews.size(); ++p) {
        engine::GameObject* copy = engine::Instantiate(sample->gameObject(), table);
        // The tutorial lights the sample's ring; the copies start dark whatever it showed.
        if (engine::Transform* ring = copy->transform().Find("TutorHighlight"))
            ring->gameObject().SetActive(false);
        PropertyViews[p] =
            engine::Handle<PlanePropertyView>(copy->GetComponent<PlanePropertyView>());
    }
    // Each property needs an entry in SiblingsPositions, as at() throws for a missing one. The
    // callback runs after each purchase to see whether the plane is now complete.
    for (std::size_t p = 0; p < PropertyViews.size(); ++p) {
        const auto prop = static_cast<PlaneProperty>(p);
        if (PlanePropertyView* view = PropertyViews[p].get())
            view->Initialize(prop, SiblingsPositions().at(prop), [this] { CheckFullUpgrade(); });
    }
    if (engine::UIGrid* grid = PropertiesGrid.get()) {
        grid->Reposition();
        // The table is laid out once: with the weapons moved to the right column, a later
        // layout would pack the flight values into two columns again.
        grid->SetEnabled(false);
    }
    // Pairs the buttons by their table position, not by their parent, so moving the weapons below
    // does not disturb the links.
    MapNavigation();
    if (engine::Transform* right = RightContainer.get()) {
        for (PlaneProperty prop : DetachToRight()) {
            PlanePropertyView* view = ViewAt(prop);
            if (!view) continue;
            engine::Transform& t = view->transform();
            t.SetParent(right, true);
            // Only x is reset, to line the views up in the right container; the height from the
            // finished layout is what keeps them level with their row.
            engine::Vector3 local = t.localPosition();
            local.x = 0;
            t.SetLocalPosition(local);
        }
    }
}

void PlaneSelectorView::MapNavigation() {
    std::array<engine::GameObject*, PropertiesCount> buttons{};
    for (const auto& [prop, position] : SiblingsPositions())
        if (PlanePropertyView* view = ViewAt(prop))
            if (view->Button)
                buttons[static_cast<std::size_t>(position)] = &view->Button->gameObject();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        auto* nav = buttons[i]->GetComponent<engine::UIKeyNavigation>();
        // Neighbors in a row differ only in the lowest bit: 4 is linked with 5 and 5 with 4. With
        // two columns, left and right both lead to the same partner. The number of slots must be
        // even, or i + 1 would leave the array for the last one.
        engine::GameObject* partner = buttons[i % 2 == 0 ? i + 1 : i - 1];
        if (!nav || !partner) continue;
        nav->onLeft = engine::Handle<engine::GameObject>(partner);
        nav->onRight = engine::Handle<engine::GameObject>(partner);
    }
}

// Rebuilds the cards from the save data and then updates the properties and the scroll position.
// CreatePlanes comes before SelectPlane because it sets the index that the latter reads.
void PlaneSelectorView::Refresh() {
    for (auto& card : _cards)
        if (engine::GameObject* go = card.get()) {
            // Out of the grid at once, so the new cards take their places this frame.
            go->SetActive(false);
            go->transform().SetParent(nullptr, false);
            engine::Destroy(go);
        }
    _cards.clear();
    CreatePlanes();
    SelectPlane();
}

void PlaneSelectorView::CreatePlanes() {
    _planes.clear();
    engine::GameObject* sample = PlaneSample.get();
    engine::UIGrid* grid = PlanesGrid.get();
    if (!sample || !grid) {
        engine::Log::Error("The hangar has no plane card sample or strip");
        return;
    }
    // The sample serves just as a pattern and stays hidden; each copy is switched on by itself.
    sample->SetActive(false);
    const SaveData& save = SaveData::Instance();
    int selected = 0;
    for (const PlaneData& plane : save.Planes) {
        engine::GameObject* card = engine::Instantiate(*sample, &grid->transform());
        card->SetActive(true);
        card->SetName(BrimoLib::Extensions::Enum<PlaneType>::ToString(plane.Type));
        // The size before the insertion is the index this card will get. If the saved selection is
        // not in the list, the first plane stays selected.
        if (plane.Type == save.SelectedPlane) selected = static_cast<int>(_planes.size());
        _cards.emplace_back(card);
        _planes.emplace_back(card->GetComponentInChildren<engine::UITexture>(), plane.Type);
        // Every card starts with skin 0; the saved skin index belongs to the selected plane alone
        // and is applied after the loop.
        _planes.back().SetSkin(0);
    }
    grid->Reposition();
    SelectedPlaneIdx = selected;
    if (!_planes.empty()) _planes[static_cast<std::size_t>(selected)].SetSkin(save.PlaneSkinIdx);
}

void PlaneSelectorView::SelectPlane() {
    UpdateProperties();
    if (engine::UIScrollView* scroll = ScrollView.get()) {
        scroll->InvalidateBounds();
        // The last index is at least 1, so a single plane gives 0 / 1 = 0 instead of a division by
        // zero. With five planes, index 2 scrolls to 2 / 4 = 0.5.
        const int last = std::max(static_cast<int>(_planes.size()) - 1, 1);
        scroll->SetDragAmount(static_cast<float>(SelectedPlaneIdx) / static_cast<float>(last), 1,
                              false);
    }
}

// Steps around the strip in a ring. With five planes, 4 + 1 = 5 becomes 0 and 0 - 1 = -1 becomes
// 4. A larger step over an end lands on the opposite end, not the remainder further. With one
// plane the index comes back to itself and nothing is saved or moved.
void PlaneSelectorView::Shift(int i) {
    const int n = static_cast<int>(_planes.size());
    if (n == 0) return;
    int j = SelectedPlaneIdx + i;
    if (j > n - 1) j = 0;
    if (j < 0) j = n - 1;
    if (j == SelectedPlaneIdx) return;
    ChangeSelectedPlane(j);
    if (engine::UICenterOnChild* center = _centerOnChild.get())
        if (engine::GameObject* card = _cards[static_cast<std::size_t>(j)].get())
            center->CenterOn(&card->transform());
    // Comes after ChangeSelectedPlane, since the properties are looked up through the new index.
    UpdateProperties();
}

void PlaneSelectorView::ChangeSelectedPlane(int idx) {
    if (SelectedPlaneIdx >= 0 && SelectedPlaneIdx < static_cast<int>(_planes.size()))
        _planes[static_cast<std::size_t>(SelectedPlaneIdx)].SetSkin(0);
    SelectedPlaneIdx = idx;
    // GetSelectedPlaneType reads SelectedPlaneIdx, so the index has to be set first or the
    // previous plane would be stored again.
    SaveData::Instance().SelectPlane(GetSelectedPlaneType());
}

void PlaneSelectorView::SetActivePlaneSkin(int skinIdx) {
    if (SelectedPlaneIdx >= 0 && SelectedPlaneIdx < static_cast<int>(_planes.size()))
        _planes[static_cast<std::size_t>(SelectedPlaneIdx)].SetSkin(skinIdx);
}

// Reads the save data's list directly, which works because CreatePlanes makes the cards in that
// order. An index outside the list falls back to the saved selection.
PlaneType PlaneSelectorView::GetSelectedPlaneType() const {
    const auto& planes = SaveData::Instance().Planes;
    if (SelectedPlaneIdx < 0 || SelectedPlaneIdx >= static_cast<int>(planes.size()))
        return SaveData::Instance().SelectedPlane;
    return planes[static_cast<std::size_t>(SelectedPlaneIdx)].Type;
}

// The pointer leads into a template owned elsewhere, and the property views keep it until their
// next refresh, so the templates must stay loaded that long. On null the views show zero values.
const Airplane* PlaneSelectorView::GetPlanePrefab() const {
    const PlaneType type = GetSelectedPlaneType();
    for (const engine::Template* prefab : IngamePrefabs)
        if (prefab)
            if (const auto* plane = prefab->root().GetComponent<Airplane>();
                plane && plane->Type == type)
                return plane;
    engine::Log::Error("The hangar has no in-game template of " +
                       BrimoLib::Extensions::Enum<PlaneType>::ToString(type));
    return nullptr;
}

void PlaneSelectorView::UpdateProperties() {
    const PlaneType type = GetSelectedPlaneType();
    const Airplane* plane = GetPlanePrefab();
    const auto& without = GameSettings::PlanesWithoutRockets();
    // Only the rocket property depends on the plane; the others are passed on as available for
    // every type.
    const bool hasRockets = std::find(without.begin(), without.end(), type) == without.end();
    for (std::size_t p = 0; p < PropertyViews.size(); ++p)
        if (PlanePropertyView* view = PropertyViews[p].get())
            view->Refresh(
                type, plane,
                hasRockets || static_cast<PlaneProperty>(p) != PlaneProperty::RocketDamage);
}

void PlaneSelectorView::CheckFullUpgrade() {
    const PlaneData* data = SaveData::Instance().GetPlaneData(GetSelectedPlaneType());
    if (!data) return;
    // Unavailable properties are skipped, so a plane without rockets can still count as fully
    // upgraded. The first available property below its last level ends the check.
    for (const auto& view : PropertyViews)
        if (view && view->IsAvailable && !data->IsMaxLevel(view->PlaneProp)) return;
    // The achievement service is optional; without it the full upgrade is simply not reported.
    if (auto achiever = BrimoLib::Services::ServiceLocator::Instance().Get<IAchiever>())
        achiever->ReportAirplaneFullyUpgraded();
}

}  // namespace Skivra::UI
