#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Signal.h"
#include "game/data/IAchiever.h"
#include "game/data/OrderedMap.h"
#include "game/data/PlaneData.h"
#include "game/foundation/GameEnums.h"

class JsonReader;

namespace Skivra {

// The player's progress: money, experience and level, the consumables carried between
// levels, the owned planes and the choices made in the hangar, the passed levels and a few
// one-time flags of the interface. There is one record per process, reached through
// Instance(). Every change the player would miss after a restart saves the whole record at
// once, and most of them announce the new value on a signal.
//
// The data members are listed in the order the save file stores them; the signals are not
// stored. Copying a record copies its data only: the signals of the copy have no listeners,
// and assigning over a record keeps the listeners of its signals.
class SaveData {
public:
    bool IsHealthTooltipShown = false;
    bool IsFuelTooltipShown = false;
    bool IntroShown = false;
    // Levels won at least once, in the order first won.
    std::vector<std::string> PassedLevels;
    std::string LastPlayedLevel = "Level 1";
    // Bombs carried per kind. The base bomb is unlimited and has no entry.
    OrderedMap<BombType, std::int32_t> BombsAmount{
        {BombType::Bomb1, 30},
        {BombType::Bomb2, 0},
        {BombType::Bomb3, 0},
        {BombType::BombPremium, 2},
    };
    engine::Signal<std::int32_t> OnFuelChangedSignal;
    engine::Signal<std::int32_t> OnRepairsChangedSignal;
    // Set on every level-up; the level-end toast clears it when it pays the bonus.
    bool NewLevelReached = false;
    bool GameEndToastShown = false;
    std::int32_t Money = 150;
    std::int32_t PlayerLevel = 1;
    // Experience gathered toward the next level; each level-up takes its threshold off.
    float PlayerExpirience = 0;
    engine::Signal<std::int32_t> OnMoneyChangedSignal;
    engine::Signal<std::int32_t> OnLevelChangedSignal;
    engine::Signal<float> OnExpChangedSignal;
    std::int32_t Repairs = 5;
    std::int32_t Fuel = 5;
    PlaneType SelectedPlane = PlaneType::Plane1;
    engine::Signal<PlaneType> OnPlaneSelectedSignal;
    // The chosen skin; one value for whichever plane is selected.
    std::int32_t PlaneSkinIdx = 0;
    BombType SelectedBomb = BombType::BombBase;
    engine::Signal<BombType, std::int32_t> OnBombsChangedSignal;
    // Dispatched when a switch operation changes the selection.
    engine::Signal<BombType> OnBombSwitchedSignal;
    // Dispatched by SpendBomb; the HUD's bomb toggles follow this one.
    engine::Signal<BombType> OnBombSwitchedSignal_2;
    // One record per owned plane, in order of acquisition. Pointers handed out by
    // GetPlaneData stay valid until a plane is added or the record is reloaded.
    std::vector<PlaneData> Planes;

    SaveData() = default;
    SaveData(const SaveData&) = default;
    SaveData& operator=(const SaveData&) = default;

    // The current record; the first read loads it from the save file (or starts a fresh one).
    static SaveData& Instance();
    // Drops the current record from memory, listeners and all, so the next Instance() reads
    // the save file again (a fresh start: tests, another data directory).
    static void ForgetInstance();
    // How many saves were asked for since the process started (every Save(true) counts).
    static std::uint64_t SavesRequested();

    // Planes.
    void SelectPlane(PlaneType planeType);
    bool HasPlane(PlaneType pType) const;
    void AddPlaneToCollection(PlaneType pType);
    PlaneData* GetSelectedPlaneData();
    const PlaneData* GetSelectedPlaneData() const;
    PlaneData* GetPlaneData(PlaneType type);
    const PlaneData* GetPlaneData(PlaneType type) const;

    // Experience and level.
    float GetExpTillLevel(int level) const;
    float GetExpTillNextLevel() const;
    float GetExpProgress() const;
    void AddExp(float value);

    // Repair kits and fuel refills.
    bool UseRepair();
    void AddRepairs(int value);
    bool UseFuel();
    void AddFuel(int value);

    // Bombs.
    int GetActiveBombAmount() const;
    bool IsBaseBombSelected() const;
    bool HasBombs(BombType bombType) const;
    bool SpendBomb(BombType bombType);
    // Steps the selection by +1 or -1 through the kinds that have bombs.
    void SwitchBomb(int direction);
    void SwitchBomb(BombType bombType);
    void AddBombs(BombType bt, int amount);

    // Money.
    bool SpendMoney(int value);
    void AddMoney(int i);
    bool HasMoney(int price) const;

    // Levels and flags.
    void MarkLevelPassed(const std::string& levelName);
    bool IsLevelPassed(std::string_view sceneName) const;
    void MarkIntroShown();

    // Persistence. The progress file is "jolvosave.sav" in the data directory: the record's
    // indented JSON, enciphered and Base64-encoded.
    static std::filesystem::path FilePath();
    // The record in the save file. A missing file gives a fresh record; a file that cannot
    // be read is kept aside (one log line) and a fresh record is used, so the next save does
    // not destroy what the player had. Members that cannot be used keep their initial values
    // (one warning each); values out of range are brought back into range. When the cipher
    // configuration is unusable the file is left where it is, the run plays on a fresh record
    // without saving, and that is said once (the log, and a message to the player).
    static SaveData Load(bool flag);
    // False when the progress cannot be enciphered (the cipher configuration is missing or
    // unusable): saves then write nothing, neither the file nor the cloud copy.
    static bool CanSave();
    // Gives a fresh record its first plane.
    void Initialize();
    // Writes the current record (enciphered when flag is set), then mirrors it to the cloud.
    // Every caller passes true. The frame never waits on the disk: the text is made at once
    // and the file replaced on the background writer (engine/core/BackgroundWriter.h), the
    // newest save winning; reading the file back waits for it, and quitting flushes.
    static void Save(bool flag);
    // Writes this record to the file only; a failure is logged (in a later frame) and the
    // record stays as it is.
    void SaveLocal(bool flag);
    // The text Save would write (none when the cipher configuration is unusable).
    std::optional<std::string> GetJSONSave(bool flag) const;
    // Reads the file again into the current record. The record is updated in place, so every
    // listener of its signals stays subscribed.
    static void Reload();
    // Deletes the file, starts a fresh record and saves it.
    static void Reset();

    // The stored form: members in declaration order, enumerations by name, no signals.
    nlohmann::ordered_json ToJson() const;
    void ReadJson(JsonReader& reader);
    // Brings values read from a file or the cloud back into range (the level 1 ... 30,
    // counts not negative, owned first plane, selection among the owned planes, skin among
    // the three, passed levels only the campaign's, each once). Returns the names of the
    // members it changed.
    std::vector<std::string> Validate();

    // The cloud copy has replaced this record: the next local save first keeps the old
    // file as "jolvosave.sav.before-cloud".
    void MarkReplacedByCloud() { _keepLocalBeforeCloud = true; }

private:
    // The achievement service, when one is registered.
    static std::shared_ptr<IAchiever> Achiever();

    int BombCount(BombType bombType) const;

    bool _keepLocalBeforeCloud = false;
};

}  // namespace Skivra
