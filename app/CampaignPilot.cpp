/*
 * Runs the campaign unattended, one EndFrame call at a time. A change of active scene restarts the
 * step and frame counters. In "Main" a sequence of steps plans the purchases, carries them out
 * through the shop and hangar views and starts the next level, and in a "Level ..." scene the code
 * waits for the end panel or a time limit and counts the win or loss. The two halves meet in
 * _attempt, which Plan begins, Buy and the Start step fill in and InLevel completes, so a scene
 * change must leave it alone. A mismatch goes through Fault and the run carries on, while Finish
 * ends it.
 */
#include "app/CampaignPilot.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Signal.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/data/GameSettings.h"
#include "game/data/SaveData.h"
#include "game/foundation/BombItems.h"
#include "game/foundation/Enum.h"
#include "game/level/LevelRecord.h"
#include "game/level/ProjectUtils.h"
#include "game/ui/CampaignPanelView.h"
#include "game/ui/GameEndPanelView.h"
#include "game/ui/ItemsSection.h"
#include "game/ui/LevelsManager.h"
#include "game/ui/MainMenuPanelView.h"
#include "game/ui/PaymentConfirmationPanelView.h"
#include "game/ui/PlanePropertyView.h"
#include "game/ui/PlaneSelectorView.h"
#include "game/ui/PurchaseAmountConfirmationView.h"
#include "game/ui/ShopSection.h"
#include "game/ui/ShopSlotView.h"
#include "game/ui/ShopView.h"
#include "game/ui/YesNoDialogView.h"

namespace skivra_app {
namespace {

using Skivra::BombType;
using Skivra::ConsumableType;
using Skivra::Purchase;
using Skivra::SaveData;
namespace UI = Skivra::UI;

// Frames (1/60 s) the pilot leaves the screens between its steps: the menu's toast pays its
// reward half a second after the menu starts, and a screen that opens builds its slots.
constexpr long kSettleFrames = 90;
// 15 is a multiple of kBuyFrames, so the first purchase on a screen falls exactly on frame 15 of
// its step and later ones on 18, 21 and so on. With 16 here the first would wait until 18.
constexpr long kScreenFrames = 15;
// Used as a divisor in the frame test, so it must not be zero.
constexpr long kBuyFrames = 3;
// The level-end screen counts up its rewards before the pilot accepts it.
constexpr long kEndScreenFrames = 90;

template <typename T>
std::string NameOf(T value) {
    return std::string(BrimoLib::Extensions::Enum<T>::Name(value));
}

// Reads the number after the last space: "Level 12" gives 12. A name without a space, or whose
// last word is no number or overflows an int, gives 0. Plan compares the result with _lastLevel,
// so 0 does not count as beyond a positive last level.
int LevelNumber(const std::string& name) {
    const std::size_t space = name.rfind(' ');
    if (space == std::string::npos) return 0;
    try {
        return std::stoi(name.substr(space + 1));
    } catch (...) {
        return 0;
    }
}

// The stock as the report shows it.
engine::Json Stock(const SaveData& s) {
    // Made an object explicitly, so an empty stock of bombs is reported as {} and not as null.
    engine::Json bombs = engine::Json::object();
    for (const auto& [type, amount] : s.BombsAmount) bombs[NameOf(type)] = amount;
    return {{"money", s.Money}, {"repairs", s.Repairs},   {"fuel", s.Fuel},
            {"bombs", bombs},   {"level", s.PlayerLevel}, {"plane", NameOf(s.SelectedPlane)}};
}

// Looked up again on each call, so no pointer is kept across a scene change. The result may be
// null and callers must check it.
UI::CampaignPanelView* Campaign() {
    return engine::FindObjectOfType<UI::CampaignPanelView>(true);
}

// Finds the view of a menu mode as a T: first the view itself, as the campaign's list knows it
// only by its base type, then a component inside it. An entry with no view or no T does not end
// the search; null means no campaign panel or no match.
template <typename T>
T* MenuView(::MenuMode mode) {
    UI::CampaignPanelView* campaign = Campaign();
    if (!campaign) return nullptr;
    for (const UI::MenuData& entry : campaign->Menus)
        if (entry.Mode == mode)
            if (UI::MenuBase* view = entry.View.get()) {
                if (auto* own = dynamic_cast<T*>(view)) return own;
                if (T* inside = view->GetComponentInChildren<T>(true)) return inside;
            }
    return nullptr;
}

// Fuel and repairs have slots of their own, while the other items are found by the type of their
// bomb view. On null, Plan leaves the item out of its minimum levels and Buy refuses the purchase.
UI::CommonSlotView* ItemSlot(ConsumableType item) {
    auto* shop = MenuView<UI::ShopView>(::MenuMode::Shop);
    UI::ItemsSection* items = shop ? shop->_itemsSection.get() : nullptr;
    if (!items) return nullptr;
    if (item == ConsumableType::Fuel) return items->Fuel.get();
    if (item == ConsumableType::Rapairs) return items->Repairs.get();
    for (const UI::BombViewData& bomb : items->_bombs)
        if (UI::ConsumableSlotView* view = bomb.View.get(); view && view->Type == item) return view;
    return nullptr;
}

// The dialogs of a kind that are open now.
template <class T>
std::vector<T*> Open() {
    // Without a world the list is empty, which makes Opened report that no dialog came up.
    engine::World* world = engine::World::Current();
    return world ? world->FindObjectsOfType<T>() : std::vector<T*>();
}

// The dialog of a kind that a click opened: one that was not open before it (a dialog closed
// earlier may linger until the end of its frame).
template <class T>
T* Opened(const std::vector<T*>& before) {
    // The earlier dialogs are compared by address and not read through, so one destroyed since the
    // click does no harm here. The list must be taken before the click, or the new dialog would
    // count as old.
    for (T* dialog : Open<T>())
        if (std::find(before.begin(), before.end(), dialog) == before.end()) return dialog;
    return nullptr;
}

// A refusal the shop showed (too low a level, too little money): read and closed.
bool CloseRefusal() {
    // Finding no dialog is normal: Buy calls this for its refusals, also where the shop showed
    // nothing, and ignores the result.
    auto* refusal = engine::FindObjectOfType<UI::YesNoDialogView>();
    if (!refusal) return false;
    refusal->OnYesClick();
    return true;
}

// A type with no entry counts as 0, so a missing entry and a stored zero compare equal.
int BombsOf(const SaveData& s, ConsumableType item) {
    for (const auto& [type, amount] : s.BombsAmount)
        if (type == Skivra::BombOf(item)) return amount;
    return 0;
}

int CountOf(const SaveData& s, ConsumableType item) {
    if (item == ConsumableType::Fuel) return s.Fuel;
    if (item == ConsumableType::Rapairs) return s.Repairs;
    return BombsOf(s, item);
}

// What the money did while a purchase ran, from the record's money signal: the sum of its
// falls (the charges) and of its rises (the menu's lessons pay for a first plane bought).
class MoneyWatch {
public:
    // Each signal is measured against the last amount heard: 500, then 300, then 350 gives charged
    // 200 and granted 50. The handler holds this, so the watch must stay at its address while
    // connected.
    explicit MoneyWatch(SaveData& save)
        : _last(save.Money), _connection(save.OnMoneyChangedSignal.Connect([this](int money) {
              (money < _last ? charged : granted) += std::abs(money - _last);
              _last = money;
          })) {}

    int charged = 0;
    int granted = 0;

private:
    int _last;
    // Declared last, so the sums and _last are set before the handler can run, and the connection
    // is destroyed before them.
    engine::Connection _connection;
};

}  // namespace

// At least one try is allowed: with a limit of 0, Plan would find 0 losses >= 0 and stop before
// the first flight.
CampaignPilot::CampaignPilot(int lastLevel, int maxTries)
    : _lastLevel(lastLevel), _maxTries(std::max(1, maxTries)) {}

void CampaignPilot::EndFrame() {
    engine::World* world = engine::World::Current();
    if (_finished || !world) return;
    const std::string& scene = world->scenes().GetActiveScene().name();
    // A new scene is recognised by its name. The run alternates between the menu and a level, so
    // each of those loads shows as a change. _plan, _losses and _attempt are kept for the scene
    // that follows.
    if (scene != _scene) {
        _scene = scene;
        _sceneFrames = 0;
        _step = Step::Arrive;
        _stepFrame = 0;
        _levelEnded = false;
    }
    // The first frame of a scene counts as 1, so the tests on exact frame numbers in InMenu each
    // match once per visit.
    ++_sceneFrames;
    if (scene == "Main")
        InMenu();
    else if (scene.rfind("Level ", 0) == 0)
        InLevel();
}

void CampaignPilot::InMenu() {
    // Frames since the current step began; steps set _stepFrame when they hand over to the next.
    const long here = _sceneFrames - _stepFrame;
    switch (_step) {
        case Step::Arrive:
            // Clicks once, on frame 45, and only if the campaign menu is not showing already. That
            // leaves another 45 frames before Plan looks at the map and the slots.
            if (_sceneFrames == kSettleFrames / 2)
                if (auto* menu = engine::FindObjectOfType<UI::MainMenuPanelView>();
                    menu && menu->CurrentMenu != ::MenuMode::Campaign)
                    menu->OnCampaignClick();
            if (_sceneFrames >= kSettleFrames) Plan();
            return;
        case Step::OpenShop:
            if (UI::CampaignPanelView* campaign = Campaign()) campaign->OnShopClick();
            _step = Step::ShopItems;
            _stepFrame = _sceneFrames;
            return;
        case Step::ShopItems:
            if (here < kScreenFrames || here % kBuyFrames != 0) return;
            // False means either that the plan is used up or that its next purchase belongs to the
            // hangar; both move on to the hangar.
            if (!BuyNext(false)) {
                if (UI::CampaignPanelView* campaign = Campaign()) campaign->OnHangarClick();
                _step = Step::HangarWork;
                _stepFrame = _sceneFrames;
            }
            return;
        case Step::HangarWork:
            if (here < kScreenFrames || here % kBuyFrames != 0) return;
            if (!BuyNext(true)) {
                if (UI::CampaignPanelView* campaign = Campaign()) campaign->OnMapClick();
                _step = Step::Start;
                _stepFrame = _sceneFrames;
            }
            return;
        case Step::Start: {
            if (here < kScreenFrames) return;
            const SaveData& save = SaveData::Instance();
            // Taken before the battle click, so that nothing the start of the level does enters
            // the shopping figures.
            _attempt["after_shopping"] = Stock(save);
            engine::Log::Info("Campaign: " + _nextLevel + " try " +
                              std::to_string(_attempt.value("try", 1)) + ": shopping " +
                              std::to_string(_attempt["before_shopping"]["money"].get<int>()) +
                              " -> " + std::to_string(save.Money) + " money, " +
                              std::to_string(_attempt["bought"].size()) + " purchases, flying " +
                              NameOf(save.SelectedPlane));
            // The purchases were planned for _nextLevel, so the map must still offer it. If
            // another level starts instead, InLevel sees the different name and begins a new
            // attempt record.
            auto* map = engine::FindObjectOfType<UI::LevelsManager>();
            const UI::LevelView* current = map ? map->CurrentLevel() : nullptr;
            if (!current || current->Level() != _nextLevel)
                Fault("the campaign map no longer offers " + _nextLevel);
            if (UI::CampaignPanelView* campaign = Campaign()) campaign->OnToBattleClick();
            // The start saved the record: the file holds what the shop and hangar did.
            CheckSavedRecord();
            // Wait has no case of its own in InMenu, so nothing more is clicked until the scene
            // change returns the step to Arrive.
            _step = Step::Wait;
            Publish();
            return;
        }
        default:
            return;
    }
}

void CampaignPilot::Plan() {
    // Set first, so that the early returns through Finish leave no step to run.
    _step = Step::Wait;
    SaveData& save = SaveData::Instance();
    if (save.NewLevelReached) Fault("the menu did not pay the new player level's money");
    const std::string last = "Level " + std::to_string(_lastLevel);
    if (save.IsLevelPassed(last)) return Finish(last + " is passed");
    auto* map = engine::FindObjectOfType<UI::LevelsManager>();
    const UI::LevelView* current = map ? map->CurrentLevel() : nullptr;
    if (!current) return Finish("the campaign map offers no level");
    _nextLevel = current->Level();
    const int number = LevelNumber(_nextLevel);
    if (number > _lastLevel) return Finish(_nextLevel + " is beyond " + last);
    // A level with no entry yet starts at 0. With a limit of 3, counts 0, 1 and 2 are flown as
    // tries 1, 2 and 3, and a count of 3 ends the run. A victory sets the count back to 0.
    const int tries = _losses[_nextLevel];
    if (tries >= _maxTries)
        return Finish(_nextLevel + " was lost " + std::to_string(tries) + " times in a row");

    Skivra::LevelRecord record;
    const std::optional<std::string> text =
        engine::Resources::ReadText("scenes/" + _nextLevel + ".json");
    // Parsing is told not to throw: bad text gives a discarded value. A file that is not there
    // gives a null value, which is left to LevelRecord::Read to judge. After the fault, planning
    // goes on with whatever the record holds.
    const engine::Json json = text ? engine::Json::parse(*text, nullptr, false) : engine::Json();
    if (json.is_discarded() || Skivra::LevelRecord::Read(_nextLevel, json, record))
        Fault("the record of " + _nextLevel + " could not be read");

    std::map<ConsumableType, int> minLevels;
    for (ConsumableType item :
         {ConsumableType::Bomb1, ConsumableType::Bomb2, ConsumableType::Bomb3,
          ConsumableType::Bomb4, ConsumableType::Rapairs, ConsumableType::Fuel})
        if (const UI::CommonSlotView* slot = ItemSlot(item)) minLevels[item] = slot->MinLevel;
    const auto state =
        Skivra::ShoppingState::From(save, record.Goal, record.Era, std::move(minLevels));
    _plan = Skivra::PlanShopping(state);
    // Goes with the new plan: an index left from the previous one would skip purchases.
    _next = 0;

    _attempt = {{"level", _nextLevel},
                {"try", tries + 1},
                {"goal", NameOf(record.Goal)},
                {"before_shopping", Stock(save)},
                {"bought", engine::Json::array()}};
    _step = Step::OpenShop;
    _stepFrame = _sceneFrames;
}

// Does at most one purchase per call. Both screens share _next, and each is visited once, shop
// first, so the plan must list its shop purchases before its upgrades and selections. With Item,
// Plane, Upgrade the shop does two, gets false on the third, and the hangar carries on from there.
bool CampaignPilot::BuyNext(bool inHangar) {
    while (_next < _plan.size()) {
        const Purchase& p = _plan[_next];
        const bool hangarWork =
            p.What == Purchase::Kind::Upgrade || p.What == Purchase::Kind::Select;
        if (hangarWork != inHangar) return false;
        // Moved on before buying, so a refused purchase is not tried again and the steps cannot
        // stall on it.
        ++_next;
        Buy(p);
        return true;
    }
    return false;
}

void CampaignPilot::Buy(const Purchase& p) {
    SaveData& save = SaveData::Instance();
    const int money = save.Money;
    // Must exist before the first click, or a charge made by that click would be missed.
    const MoneyWatch watch(save);
    const std::string what = p.Describe();
    // For a purchase that could not go through: callers return its result, which leaves Buy before
    // the money balance check and before the entry in "bought". A plain Fault below only records
    // the mismatch, and the purchase still counts as made.
    auto refused = [&](const std::string& why) {
        CloseRefusal();
        Fault(what + " was planned and not done: " + why);
    };
    switch (p.What) {
        case Purchase::Kind::Item: {
            const int had = CountOf(save, p.Item);
            UI::CommonSlotView* slot = ItemSlot(p.Item);
            if (!slot) return refused("the shop has no slot for it");
            const auto open = Open<UI::PurchaseAmountConfirmationView>();
            slot->OnSlotClick();
            auto* dialog = Opened(open);
            if (!dialog) return refused("the shop opened no quantity dialog");
            dialog->SetValue(p.Amount);
            if (dialog->CurrentValue() != p.Amount)
                Fault(what + ": the quantity dialog offers at most " +
                      std::to_string(dialog->MaxValue()));
            // Read back from the dialog, so the checks follow what is really accepted. If 5 were
            // planned, the dialog holds 3 and the stock was 2, the stock must become 5 and the
            // charge 3 times the price.
            const int amount = dialog->CurrentValue();
            dialog->OnAccept();
            // The record is read in the same frame, so this relies on OnAccept completing the
            // purchase before it returns.
            if (CountOf(save, p.Item) != had + amount)
                Fault(what + ": the stock went from " + std::to_string(had) + " to " +
                      std::to_string(CountOf(save, p.Item)));
            if (watch.charged != amount * slot->Price)
                Fault(what + ": " + std::to_string(watch.charged) + " was charged for " +
                      std::to_string(amount) + " at " + std::to_string(slot->Price));
            break;
        }
        case Purchase::Kind::Plane: {
            auto* shop = MenuView<UI::ShopView>(::MenuMode::Shop);
            UI::PlanesSection* planes = shop ? shop->_planesView.get() : nullptr;
            UI::PlaneShopSlotView* slot = planes ? planes->SlotOf(p.Plane) : nullptr;
            if (!slot) return refused("the shop has no slot for it");
            const auto open = Open<UI::PaymentConfirmationPanelView>();
            slot->OnSlotClick();
            auto* dialog = Opened(open);
            if (!dialog) return refused("the shop opened no payment dialog");
            dialog->OnYesClick();
            if (!save.HasPlane(p.Plane) || save.SelectedPlane != p.Plane)
                Fault(what + ": bought but not owned and chosen");
            // Compares the charges alone, not the change in money. A plane that costs 500 and
            // earns 200 on the way lowers the money by only 300, yet charged is still 500.
            if (watch.charged != p.Cost)
                Fault(what + ": " + std::to_string(watch.charged) + " was charged, not " +
                      std::to_string(p.Cost));
            break;
        }
        case Purchase::Kind::Select: {
            auto* hangar = MenuView<UI::PlaneSelectorView>(::MenuMode::Hangar);
            if (!hangar) return refused("there is no hangar");
            // One arrow click per plane at most, so the loop ends even if the wanted plane does
            // not come up. The test comes before the click, so a plane already showing is left in
            // place.
            for (std::size_t i = 0; i < hangar->Planes().size(); ++i) {
                if (hangar->GetSelectedPlaneType() == p.Plane) break;
                hangar->OnRightArrowClick();
            }
            // Asks the record, not the hangar view, because the level flies what the record has
            // selected.
            if (save.SelectedPlane != p.Plane) Fault(what + ": the hangar did not choose it");
            break;
        }
        case Purchase::Kind::Upgrade: {
            auto* hangar = MenuView<UI::PlaneSelectorView>(::MenuMode::Hangar);
            // The upgrade button acts on the plane the hangar shows, so the plan has to select
            // that plane before upgrading it.
            if (!hangar || hangar->GetSelectedPlaneType() != p.Plane)
                return refused("the hangar shows another plane");
            // The property's enum value is the index into PropertyViews, so the order of the two
            // must agree.
            UI::PlanePropertyView* view =
                hangar->PropertyViews[static_cast<std::size_t>(p.Property)].get();
            const Skivra::PlaneData* data = save.GetPlaneData(p.Plane);
            if (!view || !data) return refused("the hangar has no such upgrade");
            const int had = data->GetUpgradeValue(p.Property);
            view->OnBtnClik();
            // Fetched again after the click, so the check does not depend on the earlier pointer
            // still being good.
            data = save.GetPlaneData(p.Plane);
            if (!data || data->GetUpgradeValue(p.Property) != had + 1)
                return refused("the upgrade level did not go up by one");
            if (watch.charged != p.Cost)
                Fault(what + ": " + std::to_string(watch.charged) + " was charged, not " +
                      std::to_string(p.Cost));
            break;
        }
    }
    // Catches money that changed without a signal. From 1000, with 300 charged and 50 granted, 750
    // must be left: 1000 - 750 equals 300 - 50.
    if (money - save.Money != watch.charged - watch.granted)
        Fault(what + ": the money went from " + std::to_string(money) + " to " +
              std::to_string(save.Money) + " without saying so");
    if (watch.granted > 0) {
        engine::Log::Info("Campaign: " + what + " earned " + std::to_string(watch.granted));
        // Added up over the whole attempt; the key is absent until a purchase earns something.
        _attempt["granted"] = _attempt.value("granted", 0) + watch.granted;
    }
    _attempt["bought"].push_back(what);
}

void CampaignPilot::InLevel() {
    engine::Application* app = engine::Application::Current();
    if (_step == Step::Arrive) {
        _step = Step::Wait;
        // Keeps the record that Plan prepared if it names this level. Otherwise, as when the run
        // starts directly in a level, a bare one is made with no shopping in it.
        if (!_attempt.is_object() || _attempt.value("level", "") != _scene)
            _attempt = {{"level", _scene}, {"try", _losses[_scene] + 1}};
        // Read on arrival, because a victory marks the level passed, and a first win could then no
        // longer be told from a repeat.
        _passedBefore = SaveData::Instance().IsLevelPassed(_scene);
        _stepFrame = _sceneFrames;
    }
    auto* panel = engine::FindObjectOfType<UI::GameEndPanelView>();
    // The panel stays up for many frames; _levelEnded makes sure the result is counted once.
    if (!_levelEnded && panel && app) {
        _levelEnded = true;
        _endFrame = _sceneFrames;
        const engine::Json level = app->reportExtras().value("level", engine::Json::object());
        const std::string outcome = level.value("outcome", "unknown");
        for (const char* key : {"outcome", "time", "plane", "money_before", "money_after",
                                "total_money", "mission_money", "player_level"})
            if (level.contains(key)) _attempt[key] = level[key];
        // The rewards must explain the whole change: from 100 to 350 needs a total of 250. Values
        // missing from the report count as 0.
        if (level.value("money_after", 0) - level.value("money_before", 0) !=
            level.value("total_money", 0))
            Fault(_scene + ": the level added " +
                  std::to_string(level.value("money_after", 0) - level.value("money_before", 0)) +
                  " money, its rewards were " + std::to_string(level.value("total_money", 0)));
        // The level's own reward is paid on its first victory only, and that victory is kept.
        const bool firstWin = outcome == "victory" && !_passedBefore;
        const int reward = firstWin ? Skivra::GameSettings::GetLevelReward(_scene).second : 0;
        if (level.value("mission_money", 0) != reward)
            Fault(_scene + ": the mission paid " + std::to_string(level.value("mission_money", 0)) +
                  ", not " + std::to_string(reward));
        if (outcome == "victory" && !SaveData::Instance().IsLevelPassed(_scene))
            Fault(_scene + ": won but not marked passed");
        // Any other outcome is a loss, including "unknown" when the level reported none.
        if (outcome == "victory")
            _losses[_scene] = 0;
        else
            ++_losses[_scene];
        _attempts.push_back(_attempt);
        engine::Log::Info("Campaign: " + _scene + " " + outcome + " in " +
                          std::to_string(level.value("time", 0.0f)) + " s with " +
                          level.value("plane", std::string("none")) + ", money " +
                          std::to_string(level.value("money_after", 0)));
        Publish();
    }
    // Tests for the exact frame, so the panel is accepted once and not again while the menu loads.
    if (_levelEnded && panel && _sceneFrames - _endFrame == kEndScreenFrames)
        panel->OnAcceptClick();
    // A level that does not end is left through the menu, as a player would give up on it.
    const float flown = static_cast<float>(_sceneFrames - _stepFrame) / 60.0f;
    // The limit of 900 seconds is 54000 frames after arrival, and the next frame exceeds it.
    // Setting _levelEnded keeps a panel that appears later from counting the same flight twice.
    if (!_levelEnded && flown > MaxLevelSeconds) {
        _levelEnded = true;
        _attempt["outcome"] = "abandoned";
        _attempt["time"] = flown;
        ++_losses[_scene];
        _attempts.push_back(_attempt);
        engine::Log::Info("Campaign: " + _scene + " abandoned after " + std::to_string(flown) +
                          " s");
        Publish();
        Skivra::ProjectUtils::LoadMainMenu();
    }
}

void CampaignPilot::CheckSavedRecord() {
    const SaveData& game = SaveData::Instance();
    // A separate copy read from the file, so the game's own record is not replaced by the
    // comparison.
    const SaveData file = SaveData::Load(true);
    std::vector<std::string> differ;
    if (file.Money != game.Money) differ.push_back("money");
    if (file.Repairs != game.Repairs) differ.push_back("repairs");
    if (file.Fuel != game.Fuel) differ.push_back("fuel");
    // Compared type by type through BombsOf and not as whole containers, so a zero entry on one
    // side only is no difference.
    for (ConsumableType item : {ConsumableType::Bomb1, ConsumableType::Bomb2, ConsumableType::Bomb3,
                                ConsumableType::Bomb4})
        if (BombsOf(file, item) != BombsOf(game, item)) differ.push_back(NameOf(item));
    if (file.Planes != game.Planes) differ.push_back("planes");
    if (file.SelectedPlane != game.SelectedPlane) differ.push_back("selected plane");
    for (const std::string& d : differ)
        Fault("the progress file's " + d + " differs from the game's");
}

// Does not stop the caller: code after a call still runs unless it returns by itself. Publishing
// at once gets the fault into the report even if the run ends early.
void CampaignPilot::Fault(const std::string& what) {
    engine::Log::Warning("Campaign fault: " + what);
    _faults.push_back(what);
    Publish();
}

void CampaignPilot::Finish(const std::string& why) {
    // From here EndFrame does nothing, so no step runs in frames that pass before the application
    // stops.
    _finished = true;
    engine::Log::Info("Campaign: the run ends: " + why);
    if (engine::Application* app = engine::Application::Current()) {
        app->reportExtras()["campaign_end"] = why;
        app->reportExtras()["campaign_final"] = Stock(SaveData::Instance());
    }
    Publish();
    engine::Application::Quit();
}

// Replaces both lists whole, so repeated calls add no duplicates. An attempt enters _attempts only
// when its level ends, so one still being prepared or flown is not in the report. Without an
// application nothing is written, and the lists are kept for the next call.
void CampaignPilot::Publish() {
    if (engine::Application* app = engine::Application::Current()) {
        app->reportExtras()["campaign"] = _attempts;
        app->reportExtras()["campaign_faults"] = _faults;
    }
}

}  // namespace skivra_app
