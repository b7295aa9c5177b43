/*
 * Runs the hangar's row of skin buttons, by mouse and by pad. Both end in SkinBtn::OnClick, whose
 * signal leads to OnColorBtnClick, which hands the index to the SkinSelector and then redraws the
 * markers from the save. Awake collects the buttons and creates the selector; OnEnable needs those
 * buttons to build the pad's callbacks, and OnDisable drops the pad's processor again.
 */
#include "game/ui/SkinSelectorView.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"
#include "game/data/SaveData.h"
#include "game/input/InputDispatcher.h"
#include "game/plane/SkinHelper.h"
#include "game/ui/PlaneSelectorView.h"
#include "game/ui/SkinSelectionProcessor.h"

namespace Skivra::UI {

// --- SkinBtn --------------------------------------------------------------------------------

void SkinBtn::Register() {
    engine::Registry::Register<SkinBtn>("SkinBtn", [](engine::Fields<SkinBtn>& f) {
        f.Field("SkinIdx", &SkinBtn::SkinIdx);
        f.Field("ChosenMarker", &SkinBtn::ChosenMarker);
        f.Message("OnClick", &SkinBtn::OnClick);
    });
}

void SkinBtn::Initialize(int skinIdx) {
    SkinIdx = skinIdx;
    engine::Transform& t = transform();
    // The sprite is taken from the first child; with no child or no sprite there, SetColor does
    // nothing.
    if (t.childCount() > 0)
        _sprite = engine::Handle<engine::UISprite>(
            t.GetChild(0)->gameObject().GetComponent<engine::UISprite>());
    // Initialize may run again when the buttons are set up anew; a second binding would make one
    // click count twice.
    if (!_bound)
        if (auto* button = GetComponent<engine::UIButton>()) {
            button->onClick.Add(this, &SkinBtn::OnClick);
            _bound = true;
        }
}

void SkinBtn::OnClick() {
    OnClickSignal.Dispatch(SkinIdx);
}

void SkinBtn::SetColor(engine::Color color) {
    if (engine::UISprite* sprite = _sprite.get()) sprite->color = color;
}

void SkinBtn::UpdateColor(PlaneType planeType) {
    SetColor(SkinHelper::GetColorForSkin(planeType, SkinIdx));
}

void SkinBtn::SetChosen(bool chosen) {
    if (engine::GameObject* marker = ChosenMarker.get()) marker->SetActive(chosen);
}

// --- SkinSelectorView -----------------------------------------------------------------------

SkinSelectorView::SkinSelectorView() = default;
// Defined here because the header only forward-declares SkinSelectionProcessor, and unique_ptr
// needs the full type to delete it.
SkinSelectorView::~SkinSelectorView() = default;

void SkinSelectorView::Register() {
    engine::Registry::Register<SkinSelectorView>("SkinSelectorView",
                                                 [](engine::Fields<SkinSelectorView>&) {});
}

void SkinSelectorView::Awake() {
    Initalize();
}

void SkinSelectorView::Initalize() {
    SetupBtns();
    auto* planes = engine::FindObjectOfType<PlaneSelectorView>(true);
    if (!planes) {
        engine::Log::Error("The skin buttons have no hangar plane strip to paint");
        return;
    }
    _skinSlector = std::make_unique<SkinSelector>(*this, *planes);
}

void SkinSelectorView::SetupBtns() {
    _skinBtns.clear();
    engine::Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        auto* btn = t.GetChild(i)->gameObject().GetComponent<SkinBtn>();
        if (!btn) continue;
        // Counts the buttons found, not the children, so other children leave no gap: button,
        // label, button get 0 and 1.
        const int idx = static_cast<int>(_skinBtns.size());
        btn->Initialize(idx);
        // Clearing first leaves one handler after a repeated setup. It also removes listeners
        // added from elsewhere.
        btn->OnClickSignal.Clear();
        btn->OnClickSignal.Add([this, idx](int) { OnColorBtnClick(idx); });
        _skinBtns.emplace_back(btn);
    }
}

void SkinSelectorView::OnEnable() {
    MarkChosenSkin();
    auto* dispatcher = engine::FindObjectOfType<BrimoLib::InputTools::InputDispatcher>();
    if (!dispatcher) return;
    std::vector<std::function<void()>> callbacks;
    for (const auto& btn : _skinBtns)
        callbacks.emplace_back([btn] {
            // The callback holds a handle, not a pointer, so a button that has gone is skipped.
            if (SkinBtn* b = btn.get()) b->OnClick();
        });
    _selector = std::make_unique<::UI::MainMenu::Hangar::SkinSelectionProcessor>(
        *dispatcher, std::move(callbacks));
}

void SkinSelectorView::OnDisable() {
    if (_selector) _selector->Dispose();
    _selector.reset();
}

void SkinSelectorView::OnDestroy() {
    if (_skinSlector) _skinSlector->Dispose();
    _skinSlector.reset();
}

void SkinSelectorView::OnColorBtnClick(int idx) {
    if (_skinSlector) _skinSlector->TrySelectSkinIdx(idx);
    // The marker is read back from the save and not taken from idx, so it shows the skin the save
    // holds, whatever the attempt led to.
    MarkChosenSkin();
}

// Called whenever another plane is chosen, after the skin went back to the first.
void SkinSelectorView::ColorSkinButtons(PlaneType planeType) {
    UpdateColors(planeType);
    MarkChosenSkin();
}

void SkinSelectorView::MarkChosenSkin() {
    const int chosen = SaveData::Instance().PlaneSkinIdx;
    for (const auto& btn : _skinBtns)
        if (SkinBtn* b = btn.get()) b->SetChosen(b->SkinIdx == chosen);
}

void SkinSelectorView::UpdateColors(PlaneType planeType) {
    for (const auto& btn : _skinBtns)
        if (SkinBtn* b = btn.get()) b->UpdateColor(planeType);
}

}  // namespace Skivra::UI
