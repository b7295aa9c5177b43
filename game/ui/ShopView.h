/*
 * Declares the shop dialog, which refers to its two sections by handle and owns the navigator
 * outright.
 */
#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "game/ui/BaseAnimatedDialog.h"
#include "game/ui/ShopNavigaor.h"

namespace Skivra::UI {

class ItemsSection;
class PlanesSection;

// The shop: the planes for sale above, the consumables below.
class ShopView : public BaseAnimatedDialog {
public:
    engine::Handle<PlanesSection> _planesView;
    engine::Handle<ItemsSection> _itemsSection;
    ::UI::MainMenu::Shop::ShopNavigaor::Settings _navigatorSettings;

    ShopView();
    ~ShopView() override;

    static void Register();

    // Null before Start, while the shop is disabled, and when there is no planes section.
    const ::UI::MainMenu::Shop::ShopNavigaor* Remapper() const { return _remapper.get(); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CreateRemapper();

    std::unique_ptr<::UI::MainMenu::Shop::ShopNavigaor> _remapper;
    // Set once in Start and not cleared again, so later enables rebuild the navigator.
    bool _started = false;
};

}  // namespace Skivra::UI
