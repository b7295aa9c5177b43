/*
 * Starts the shop's two sections and keeps a navigator alive while the shop is enabled. Start
 * initializes the sections and then builds the navigator over the planes; OnDisable disposes of it
 * and a later OnEnable builds a new one.
 */
#include "game/ui/ShopView.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/ui/ItemsSection.h"
#include "game/ui/ShopSection.h"

namespace Skivra::UI {

ShopView::ShopView() = default;
ShopView::~ShopView() = default;

void ShopView::Register() {
    engine::Registry::Record<::UI::MainMenu::Shop::ShopNavigaor::Settings>(
        "ShopNavigaorSettings",
        [](engine::Fields<::UI::MainMenu::Shop::ShopNavigaor::Settings>& f) {
            f.Field("PlanesContainer",
                    &::UI::MainMenu::Shop::ShopNavigaor::Settings::PlanesContainer);
        });
    engine::Registry::Register<ShopView>("ShopView", [](engine::Fields<ShopView>& f) {
        f.Inherit<BaseAnimatedDialog>();
        f.Field("_planesView", &ShopView::_planesView);
        f.Field("_itemsSection", &ShopView::_itemsSection);
        f.Field("_navigatorSettings", &ShopView::_navigatorSettings);
    });
}

void ShopView::Start() {
    if (PlanesSection* planes = _planesView.get()) planes->Initialize();
    if (ItemsSection* items = _itemsSection.get()) items->Initialize();
    _started = true;
    // The sections' first page turn is not a move of the player's selection.
    CreateRemapper();
}

void ShopView::OnEnable() {
    // An enable that comes before Start is skipped, as the sections are not initialized yet; Start
    // then creates the navigator itself.
    if (_started) CreateRemapper();
}

void ShopView::OnDisable() {
    if (_remapper) _remapper->Dispose();
    _remapper.reset();
}

void ShopView::CreateRemapper() {
    PlanesSection* planes = _planesView.get();
    // Without a planes section there is nothing to navigate, and Remapper() stays null.
    if (!planes) return;
    _remapper = std::make_unique<::UI::MainMenu::Shop::ShopNavigaor>(*planes, _navigatorSettings);
    _remapper->Initialize();
}

}  // namespace Skivra::UI
