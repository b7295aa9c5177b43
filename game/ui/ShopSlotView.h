#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "game/foundation/GameEnums.h"

namespace engine {
class GameObject;
class UIGrid;
class UILabel;
class UILocalize;
class UISprite;
}  // namespace engine

namespace Skivra::UI {

// A slot of the shop: its button's click runs OnSlotClick, which by default announces the
// click on OnClickSingal.
class ShopSlotView : public engine::Component {
public:
    engine::Signal<ShopSlotView&> OnClickSingal;

    static void Register();

    virtual void OnSlotClick();

    void Awake() override;

protected:
    // After the button is bound, when the slot comes to life.
    virtual void OnCreated() {}
};

// A slot with a price and a player level it needs. A click opens the purchase only when the
// level and the money are there; otherwise a message says which is missing.
class CommonSlotView : public ShopSlotView {
public:
    int Price = 0;
    // The player level the slot needs; 0: none.
    int MinLevel = 0;
    engine::Handle<engine::UILabel> PriceLabel;
    engine::Handle<engine::UILabel> LevelLabel;
    engine::Handle<engine::UISprite> Icon;
    // The item's name (optional); the purchase dialog repeats it.
    engine::Handle<engine::UILocalize> NameLabel;

    static void Register();

    // "Level N" (hidden without a level), the price (hidden when there is none).
    void InitLabels();
    void OnSlotClick() override;
    // The yes-only message dialog with that title key.
    static void ShowAbortDialog(const std::string& titleKey);

    void OnDestroy() override;

protected:
    void OnCreated() override;

private:
    engine::Connection _languageUpdated;
};

// A consumable sold per unit at the price of the price table.
class ConsumableSlotView : public CommonSlotView {
public:
    ConsumableType Type = ConsumableType::Fuel;

    static void Register();

    void InitPrice();

protected:
    void OnCreated() override;
};

// One of a plane's four main values in its shop slot.
class SlotPropertyView : public engine::Component {
public:
    engine::Handle<engine::UILabel> ValueLabel;
    engine::Handle<engine::UILabel> PropertyLabel;

    static void Register();

    void Initialize(PlaneProperty prop, float value);
    void MarkUnavailable();
};

// A plane for sale: its picture (grey while the player's level is too low), its base armour,
// fuel, speed and manoeuvrability, its price and level. An owned plane's slot shows no price
// and ignores clicks.
class PlaneShopSlotView : public CommonSlotView {
public:
    engine::Handle<engine::GameObject> TutorHighlight;
    engine::Handle<engine::GameObject> PropertySample;
    engine::Handle<engine::UIGrid> ProperyGrid;
    PlaneType PType = PlaneType::Plane2;

    static void Register();

    void Initialize(PlaneType pType);
    void Refresh();
    void OnSlotClick() override;

    bool IsAvailable() const { return _isAvailable; }
    bool IsOwned() const;
    // The icon's sprite for an owned or available plane, and the grey one otherwise.
    static std::string IconName(PlaneType pType, bool owned, bool available);

private:
    bool _isAvailable = false;
    float _iconWidth = 0;
    float _iconHeight = 0;
};

}  // namespace Skivra::UI
