/*
 * Fills the shop's slots with price, level, picture and values, and decides which clicks get
 * announced. A click runs down the overrides of OnSlotClick: a plane slot stops it when the plane
 * is owned, the common slot checks level and money, and the base dispatches the signal. Labels are
 * written from Price and MinLevel, so whatever sets those two has to run before InitLabels. A
 * plane slot needs Initialize to learn its plane; Refresh then brings price and picture in line
 * with the save again.
 */
#include "game/ui/ShopSlotView.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/math/Format.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UILocalize.h"
#include "engine/ui/UISprite.h"
#include "game/data/GameSettings.h"
#include "game/data/SaveData.h"
#include "game/foundation/Enum.h"
#include "game/foundation/SignalProvider.h"
#include "game/level/Debugger.h"
#include "game/plane/Airplane.h"
#include "game/ui/DialogsManager.h"
#include "game/ui/YesNoDialogView.h"

namespace Skivra::UI {

namespace {

// The values a plane slot shows, in order.
constexpr std::array<PlaneProperty, 4> SlotProperties{PlaneProperty::Armor, PlaneProperty::Fuel,
                                                      PlaneProperty::Speed,
                                                      PlaneProperty::Maneuverability};

}  // namespace

// --- ShopSlotView ---------------------------------------------------------------------------

void ShopSlotView::Register() {
    engine::Registry::Register<ShopSlotView>("ShopSlotView", [](engine::Fields<ShopSlotView>& f) {
        f.Message("OnSlotClick", &ShopSlotView::OnSlotClick);
    });
}

void ShopSlotView::Awake() {
    // The member pointer names the base method, but the call is virtual, so the button reaches the
    // override of the slot's own class.
    if (auto* button = GetComponent<engine::UIButton>())
        button->onClick.Add(this, &ShopSlotView::OnSlotClick);
    OnCreated();
}

void ShopSlotView::OnSlotClick() {
    // The slot passes itself along, so one listener can serve many slots and still know which was
    // clicked.
    OnClickSingal.Dispatch(*this);
}

// --- CommonSlotView -------------------------------------------------------------------------

void CommonSlotView::Register() {
    engine::Registry::Register<CommonSlotView>(
        "CommonSlotView", [](engine::Fields<CommonSlotView>& f) {
            // The base class's fields come in through Inherit; list here just what this class
            // adds.
            f.Inherit<ShopSlotView>();
            f.Field("Price", &CommonSlotView::Price);
            f.Field("MinLevel", &CommonSlotView::MinLevel);
            f.Field("PriceLabel", &CommonSlotView::PriceLabel);
            f.Field("LevelLabel", &CommonSlotView::LevelLabel);
            f.Field("Icon", &CommonSlotView::Icon);
            f.Field("NameLabel", &CommonSlotView::NameLabel);
        });
}

void CommonSlotView::OnCreated() {
    InitLabels();
    // The level label is put together here, so it follows a change of language itself.
    _languageUpdated = SignalProvider::OnLanguageUpdatedSignal.Connect([this] { InitLabels(); });
}

void CommonSlotView::OnDestroy() {
    // The connected lambda holds a bare this, so it must be cut before the slot is gone, or the
    // next change of language would call into a dead object.
    _languageUpdated.Disconnect();
}

// Runs at creation and again at each change of language, so it must give the same result however
// often it is called. It reads nothing but the current Price and MinLevel: level 0 hides the level
// label, price 0 the price label.
void CommonSlotView::InitLabels() {
    if (engine::UILabel* level = LevelLabel.get()) {
        level->SetText(engine::FormatList(
            "{0} {1}", {engine::Localization::Main().Get("LevelLabel"), MinLevel}));
        level->gameObject().SetActive(MinLevel > 0);
    }
    if (engine::UILabel* price = PriceLabel.get()) {
        price->SetText(std::to_string(Price));
        price->gameObject().SetActive(Price != 0);
    }
}

void CommonSlotView::OnSlotClick() {
    // Debug mode announces the click with neither the level nor the money checked.
    if (Debugo::Debugger::IsDebugMode()) {
        ShopSlotView::OnSlotClick();
        return;
    }
    const SaveData& save = SaveData::Instance();
    // The level is tested first, so a player short of both is told about the level. Reaching it
    // exactly is enough: level 5 passes a MinLevel of 5.
    if (save.PlayerLevel < MinLevel)
        ShowAbortDialog("LevelNotEnough");
    else if (save.HasMoney(Price))
        ShopSlotView::OnSlotClick();
    else
        ShowAbortDialog("FinancesNotEnoughtLabel");
}

void CommonSlotView::ShowAbortDialog(const std::string& titleKey) {
    if (auto* dialog = DialogsManager::Show<YesNoDialogView>(GUIElements::YesNoPanel))
        dialog->Initialize(titleKey, nullptr, YesNoDialogView::Mode::YesOnly);
}

// --- ConsumableSlotView ---------------------------------------------------------------------

void ConsumableSlotView::Register() {
    engine::Registry::Register<ConsumableSlotView>("ConsumableSlotView",
                                                   [](engine::Fields<ConsumableSlotView>& f) {
                                                       f.Inherit<CommonSlotView>();
                                                       f.Field("Type", &ConsumableSlotView::Type);
                                                   });
}

void ConsumableSlotView::OnCreated() {
    // The price has to be known first, because the base OnCreated writes it into the label.
    InitPrice();
    CommonSlotView::OnCreated();
}

void ConsumableSlotView::InitPrice() {
    const auto& prices = GameSettings::ConsumablePrices();
    auto price = prices.find(Type);
    // A type the table does not list gets price 0, which InitLabels shows as no price at all.
    Price = price != prices.end() ? price->second : 0;
}

// --- SlotPropertyView -----------------------------------------------------------------------

void SlotPropertyView::Register() {
    engine::Registry::Register<SlotPropertyView>(
        "SlotPropertyView", [](engine::Fields<SlotPropertyView>& f) {
            f.Field("ValueLabel", &SlotPropertyView::ValueLabel);
            f.Field("PropertyLabel", &SlotPropertyView::PropertyLabel);
        });
}

void SlotPropertyView::Initialize(PlaneProperty prop, float value) {
    if (engine::UILabel* label = ValueLabel.get()) label->SetText(engine::ShortestFloatText(value));
    if (engine::UILabel* label = PropertyLabel.get()) {
        // The translation key is the property's enum text with "Label" added, so a new property
        // needs an entry under that key.
        const std::string key = BrimoLib::Extensions::Enum<PlaneProperty>::ToString(prop) + "Label";
        // A UILocalize gets the key itself. Without one the text is looked up once, here, and
        // nothing in this class renews it when the language changes.
        if (auto* localize = label->gameObject().GetComponent<engine::UILocalize>())
            localize->SetKey(key);
        else
            label->SetText(engine::Localization::Main().Get(key));
    }
}

void SlotPropertyView::MarkUnavailable() {
    for (engine::UILabel* label : {ValueLabel.get(), PropertyLabel.get()})
        if (label) label->color = GameSettings::NotAvailableColor;
}

// --- PlaneShopSlotView ----------------------------------------------------------------------

void PlaneShopSlotView::Register() {
    engine::Registry::Register<PlaneShopSlotView>(
        "PlaneShopSlotView", [](engine::Fields<PlaneShopSlotView>& f) {
            f.Inherit<CommonSlotView>();
            f.Field("TutorHighlight", &PlaneShopSlotView::TutorHighlight);
            f.Field("PropertySample", &PlaneShopSlotView::PropertySample);
            f.Field("ProperyGrid", &PlaneShopSlotView::ProperyGrid);
            f.Field("PType", &PlaneShopSlotView::PType);
        });
}

std::string PlaneShopSlotView::IconName(PlaneType pType, bool owned, bool available) {
    std::string name = BrimoLib::Extensions::Enum<PlaneType>::ToString(pType);
    // Grey needs both conditions: an owned plane keeps its normal picture even if the player's
    // level is below its minimum.
    if (!owned && !available) name += "Gray";
    return name;
}

bool PlaneShopSlotView::IsOwned() const {
    // Asked of the save each time and not kept, so a purchase counts from the next call on.
    return SaveData::Instance().GetPlaneData(PType) != nullptr;
}

// Meant to run once per slot: a second call would add another four property copies beside the
// first ones. Use Refresh for later changes.
void PlaneShopSlotView::Initialize(PlaneType pType) {
    PType = pType;
    const std::string path = "Planes/" + BrimoLib::Extensions::Enum<PlaneType>::ToString(pType);
    const engine::Template* plane = engine::Resources::Load(path);
    // The values are read straight from the template's root; no plane is created for it. If the
    // template or its Airplane is missing, the error is logged and the slot is still built, with 0
    // for the four values.
    const Airplane* airplane = plane ? plane->root().GetComponent<Airplane>() : nullptr;
    if (!airplane) engine::Log::Error("The shop slot of " + path + " has no plane template");

    const auto& planes = GameSettings::Planes();
    auto settings = planes.find(pType);
    MinLevel = settings != planes.end() ? settings->second.MinLevel : 0;
    // Settled here and not in Refresh, so a later rise in level does not change it. A plane
    // without settings has MinLevel 0.
    _isAvailable = SaveData::Instance().PlayerLevel >= MinLevel;

    if (engine::GameObject* sample = PropertySample.get()) {
        engine::UIGrid* grid = ProperyGrid.get();
        for (PlaneProperty prop : SlotProperties) {
            // The sample is cloned once per property, into the grid or, without one, beside the
            // sample. The copies are switched on one by one and the sample is hidden at the end.
            engine::GameObject* copy = engine::Instantiate(
                *sample, grid ? &grid->transform() : sample->transform().parent());
            copy->SetActive(true);
            if (auto* view = copy->GetComponent<SlotPropertyView>()) {
                view->Initialize(prop, airplane ? airplane->PropertyToValue(prop, 0) : 0.0f);
                if (!_isAvailable) view->MarkUnavailable();
            }
        }
        sample->SetActive(false);
        if (grid) grid->Reposition();
    }
    // Refresh sets Price and InitLabels prints it, so the order matters.
    Refresh();
    InitLabels();
}

void PlaneShopSlotView::Refresh() {
    const bool owned = IsOwned();
    const auto& planes = GameSettings::Planes();
    auto settings = planes.find(PType);
    // An owned plane's price becomes 0 as well as its label being hidden; otherwise InitLabels
    // would show the label again at the next change of language.
    Price = owned || settings == planes.end() ? 0 : settings->second.CommonPrice;
    if (engine::UILabel* price = PriceLabel.get()) price->gameObject().SetActive(!owned);
    engine::UISprite* icon = Icon.get();
    if (!icon) return;
    // The box the designer gave the icon; every picture is fitted into it.
    if (_iconWidth <= 0) {
        // Measured on the first call alone, because SetDimensions below overwrites the icon's size
        // and a later reading would give the fitted picture, not the box.
        _iconWidth = icon->width;
        _iconHeight = icon->height;
    }
    icon->SetSprite(IconName(PType, owned, _isAvailable));
    icon->MakePixelPerfect();
    float w = icon->width, h = icon->height;
    // Shrinks to the box and keeps the proportions, never enlarging. With a box of 100 x 80, a
    // picture of 200 x 180 first becomes 100 x 90, then the height test makes it about 89 x 80.
    // The second step can only reduce the width, so the first limit still holds.
    if (w > _iconWidth && w > 0) {
        h *= _iconWidth / w;
        w = _iconWidth;
    }
    if (h > _iconHeight && h > 0) {
        w *= _iconHeight / h;
        h = _iconHeight;
    }
    icon->SetDimensions(w, h);
}

void PlaneShopSlotView::OnSlotClick() {
    // The highlight goes out at the first click, even one that is then refused.
    if (engine::GameObject* highlight = TutorHighlight.get()) highlight->SetActive(false);
    // Must come before the common checks, since debug mode would announce the click on an owned
    // plane too.
    if (IsOwned()) return;
    CommonSlotView::OnSlotClick();
}

}  // namespace Skivra::UI
