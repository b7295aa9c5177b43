#include "game/data/SaveData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <system_error>
#include <unordered_map>

#include "engine/core/BackgroundWriter.h"
#include "engine/core/DataDir.h"
#include "engine/core/Log.h"
#include "engine/math/Saturating.h"
#include "engine/platform/Platform.h"
#include "game/data/AES.h"
#include "game/data/GameSettings.h"
#include "game/data/GooCloudSaveManager.h"
#include "game/data/JsonReader.h"
#include "game/data/ProgressJson.h"
#include "game/data/RecordFile.h"
#include "game/foundation/ServiceLocator.h"

namespace Skivra {
namespace {

std::unique_ptr<SaveData>& CurrentRecord() {
    static std::unique_ptr<SaveData> record;
    return record;
}

std::uint64_t& SaveRequestCounter() {
    static std::uint64_t count = 0;
    return count;
}

constexpr int BombKindCount = 5;
// The hangar offers three skins for every plane.
constexpr int SkinsPerPlane = 3;

using Json = nlohmann::ordered_json;

// Whether the unusable cipher configuration has been reported since it became so.
bool& NoCipherReported() {
    static bool reported = false;
    return reported;
}

// Says once, in the log and to the player, that this run cannot read or write the progress.
void ReportNoCipher(const std::filesystem::path& path) {
    if (NoCipherReported()) return;
    NoCipherReported() = true;
    engine::Log::Error(
        "The progress cannot be loaded or saved in this run: the cipher "
        "configuration is unusable. " +
        path.string() + " is left as it is; playing without saving");
    engine::Platform::ShowMessage(
        "The game's configuration is damaged, so your progress can neither be loaded nor "
        "saved. You can play, but nothing you win will be kept. Your saved progress is "
        "untouched: reinstalling the game mends this.");
}

// The campaign's level names and their places in it, for looking a name up at once.
const std::unordered_map<std::string, std::size_t>& CampaignLevels() {
    static const std::unordered_map<std::string, std::size_t> levels = [] {
        std::unordered_map<std::string, std::size_t> map;
        for (const auto& entry : GameSettings::LevelsReward()) map.emplace(entry.first, map.size());
        return map;
    }();
    return levels;
}

}  // namespace

SaveData& SaveData::Instance() {
    std::unique_ptr<SaveData>& record = CurrentRecord();
    if (!record) record = std::make_unique<SaveData>(Load(true));
    return *record;
}

void SaveData::ForgetInstance() {
    CurrentRecord().reset();
}

std::shared_ptr<IAchiever> SaveData::Achiever() {
    return BrimoLib::Services::ServiceLocator::Instance().Get<IAchiever>();
}

std::uint64_t SaveData::SavesRequested() {
    return SaveRequestCounter();
}

// --- persistence --------------------------------------------------------------------------

std::filesystem::path SaveData::FilePath() {
    return engine::DataDir::Path() / "jolvosave.sav";
}

SaveData SaveData::Load(bool flag) {
    const std::filesystem::path path = FilePath();
    RecordFile::Result<SaveData> result = RecordFile::Load<SaveData>(path, flag);
    if (result.status == RecordFile::Status::NoCipher || (flag && !CanSave())) {
        // Not the file's fault: it stays where it is, for a run with a sound configuration.
        ReportNoCipher(path);
        SaveData fresh;
        fresh.Initialize();
        return fresh;
    }
    NoCipherReported() = false;
    if (result.status == RecordFile::Status::Loaded) {
        SaveData record = std::move(*result.record);
        RecordFile::LogLoad(result, "Progress file " + path.string(), record.Validate());
        return record;
    }
    if (result.status != RecordFile::Status::Missing) {
        const std::filesystem::path aside = RecordFile::KeepAside(path);
        engine::Log::Warning("Progress file " + path.string() + " cannot be read (" +
                             result.problem + "); " +
                             (aside.empty() ? std::string("it could not be moved aside")
                                            : "kept as " + aside.string()) +
                             ", starting a fresh record");
    }
    SaveData fresh;
    fresh.Initialize();
    return fresh;
}

bool SaveData::CanSave() {
    return AES::Settings().IsValid();
}

void SaveData::Initialize() {
    if (!HasPlane(PlaneType::Plane1)) Planes.emplace_back(PlaneType::Plane1);
}

void SaveData::Save(bool flag) {
    ++SaveRequestCounter();
    SaveData& record = Instance();
    // Without a cipher nothing is written, not even the cloud copy: the player's stored
    // progress must not be replaced by what this run started from.
    if (!CanSave()) return;
    record.SaveLocal(flag);
    if (Google::GooCloudSaveManager* cloud = Google::GooCloudSaveManager::Instance()) cloud->Save();
}

void SaveData::SaveLocal(bool flag) {
    if (flag && !CanSave()) return;  // said once, when the progress was loaded
    const std::filesystem::path path = FilePath();
    if (_keepLocalBeforeCloud) {
        _keepLocalBeforeCloud = false;
        std::error_code error;
        // The file as the latest save left it (once, after a cloud copy came in).
        engine::BackgroundWriter::Instance().Flush(path);
        if (std::filesystem::exists(path, error)) {
            const std::filesystem::path backup = path.string() + ".before-cloud";
            std::filesystem::copy_file(path, backup,
                                       std::filesystem::copy_options::overwrite_existing, error);
            if (error)
                engine::Log::Warning("Could not keep the local progress as " + backup.string() +
                                     ": " + error.message());
        }
    }
    // The frame pays for the text only; the file is replaced on the writer's thread.
    RecordFile::SaveInBackground(path, *this, flag, [](const engine::FileResult& written) {
        engine::Log::Error("Could not save the progress: " + written.message);
    });
}

std::optional<std::string> SaveData::GetJSONSave(bool flag) const {
    return RecordFile::GetJSONSave(*this, flag);
}

void SaveData::Reload() {
    Instance() = Load(true);
}

void SaveData::Reset() {
    const engine::FileResult deleted = RecordFile::Delete(FilePath());
    if (!deleted) engine::Log::Error("Could not remove the progress: " + deleted.message);
    Instance() = Load(true);
    Save(true);
}

Json SaveData::ToJson() const {
    return ProgressJson::Write(*this);
}

void SaveData::ReadJson(JsonReader& reader) {
    ProgressJson::Read(reader, *this);
}

std::vector<std::string> SaveData::Validate() {
    std::vector<std::string> fixed;
    const auto note = [&fixed](const char* name) {
        if (std::find(fixed.begin(), fixed.end(), name) == fixed.end()) fixed.push_back(name);
    };
    const auto atLeastZero = [&note](std::int32_t& value, const char* name) {
        if (value < 0) {
            value = 0;
            note(name);
        }
    };

    // A record without planes would leave the level without a plane to fly.
    if (!HasPlane(PlaneType::Plane1)) {
        Planes.insert(Planes.begin(), PlaneData(PlaneType::Plane1));
        note("Planes");
    }
    std::vector<PlaneData> planes;
    for (PlaneData& plane : Planes) {
        const bool duplicate =
            std::any_of(planes.begin(), planes.end(),
                        [&plane](const PlaneData& p) { return p.Type == plane.Type; });
        if (duplicate) {
            note("Planes");
            continue;
        }
        for (auto& [property, count] : plane.Upgrades) {
            const int clamped = std::clamp(count, 0, GameSettings::MaxUpgradeLevel);
            if (clamped != count) {
                count = clamped;
                note("Planes");
            }
        }
        planes.push_back(std::move(plane));
    }
    Planes = std::move(planes);
    if (!HasPlane(SelectedPlane)) {
        SelectedPlane = PlaneType::Plane1;
        note("SelectedPlane");
    }
    if (PlaneSkinIdx < 0 || PlaneSkinIdx >= SkinsPerPlane) {
        PlaneSkinIdx = 0;
        note("PlaneSkinIdx");
    }

    const int level = std::clamp(PlayerLevel, 1, GameSettings::MaxPlayerLevel);
    if (level != PlayerLevel) {
        PlayerLevel = level;
        note("PlayerLevel");
    }
    if (!std::isfinite(PlayerExpirience) || PlayerExpirience < 0) {
        PlayerExpirience = 0;
        note("PlayerExpirience");
    }
    if (PlayerLevel == GameSettings::MaxPlayerLevel &&
        PlayerExpirience != static_cast<float>(GameSettings::LevelExp().back())) {
        // The last level keeps the bar full.
        PlayerExpirience = static_cast<float>(GameSettings::LevelExp().back());
        note("PlayerExpirience");
    }

    atLeastZero(Money, "Money");
    atLeastZero(Repairs, "Repairs");
    atLeastZero(Fuel, "Fuel");
    // Every counted kind once, in the order the file lists them (a cloud copy may lack one);
    // the base bomb is unlimited and has no count.
    if (BombsAmount.Contains(BombType::BombBase)) note("BombsAmount");
    OrderedMap<BombType, std::int32_t> bombs;
    for (BombType kind :
         {BombType::Bomb1, BombType::Bomb2, BombType::Bomb3, BombType::BombPremium}) {
        const std::int32_t* count = BombsAmount.Find(kind);
        if (!count) note("BombsAmount");
        bombs.Set(kind, count ? *count : 0);
    }
    BombsAmount = std::move(bombs);
    for (auto& [kind, count] : BombsAmount) atLeastZero(count, "BombsAmount");

    // Only the campaign's levels can be passed, each once: the list stays short whatever the
    // file held.
    std::vector<std::string> passed;
    std::vector<bool> seen(CampaignLevels().size(), false);
    for (std::string& name : PassedLevels) {
        const auto level = CampaignLevels().find(name);
        if (level == CampaignLevels().end() || seen[level->second]) {
            note("PassedLevels");
            continue;
        }
        seen[level->second] = true;
        passed.push_back(std::move(name));
    }
    PassedLevels = std::move(passed);
    return fixed;
}

// --- planes -------------------------------------------------------------------------------

void SaveData::SelectPlane(PlaneType planeType) {
    SelectedPlane = planeType;
    OnPlaneSelectedSignal.Dispatch(planeType);
}

bool SaveData::HasPlane(PlaneType pType) const {
    return std::any_of(Planes.begin(), Planes.end(),
                       [pType](const PlaneData& p) { return p.Type == pType; });
}

void SaveData::AddPlaneToCollection(PlaneType pType) {
    if (HasPlane(pType)) return;
    Planes.emplace_back(pType);
    Save(true);
}

PlaneData* SaveData::GetSelectedPlaneData() {
    return GetPlaneData(SelectedPlane);
}

const PlaneData* SaveData::GetSelectedPlaneData() const {
    return GetPlaneData(SelectedPlane);
}

PlaneData* SaveData::GetPlaneData(PlaneType type) {
    for (PlaneData& p : Planes)
        if (p.Type == type) return &p;
    return nullptr;
}

const PlaneData* SaveData::GetPlaneData(PlaneType type) const {
    for (const PlaneData& p : Planes)
        if (p.Type == type) return &p;
    return nullptr;
}

// --- experience ---------------------------------------------------------------------------

float SaveData::GetExpTillLevel(int level) const {
    if (level < 2) return 0;
    return static_cast<float>(
        GameSettings::LevelExp()[std::min(level, GameSettings::MaxPlayerLevel) - 2]);
}

float SaveData::GetExpTillNextLevel() const {
    return GetExpTillLevel(PlayerLevel + 1);
}

float SaveData::GetExpProgress() const {
    return PlayerExpirience / GetExpTillNextLevel();
}

void SaveData::AddExp(float value) {
    const auto& levelExp = GameSettings::LevelExp();
    if (std::isnan(value)) {
        engine::Log::Warning("AddExp: not a number of experience; nothing added");
        return;
    }
    // Experience stops at the largest float rather than becoming infinite.
    constexpr float Largest = std::numeric_limits<float>::max();
    PlayerExpirience = std::clamp(PlayerExpirience + value, -Largest, Largest);
    for (;;) {
        if (PlayerLevel >= GameSettings::MaxPlayerLevel) {
            // The last level keeps the bar full.
            PlayerLevel = GameSettings::MaxPlayerLevel;
            PlayerExpirience = static_cast<float>(levelExp.back());
            break;
        }
        // A level below 1 can only come from a damaged file; it counts as level 1.
        const int index = std::clamp(PlayerLevel, 1, GameSettings::MaxPlayerLevel - 1) - 1;
        const float need = static_cast<float>(levelExp[index]);
        if (PlayerExpirience < need) break;
        NewLevelReached = true;
        PlayerLevel = std::min(PlayerLevel + 1, GameSettings::MaxPlayerLevel);
        OnLevelChangedSignal.Dispatch(PlayerLevel);
        Save(true);
        PlayerExpirience -= need;
    }
    // No save here: the level end saves right after through AddMoney.
    OnExpChangedSignal.Dispatch(PlayerExpirience);
}

// --- repairs and fuel ---------------------------------------------------------------------

bool SaveData::UseRepair() {
    if (Repairs <= 0) return false;
    Repairs -= 1;
    Save(true);
    OnRepairsChangedSignal.Dispatch(Repairs);
    return true;
}

void SaveData::AddRepairs(int value) {
    Repairs = engine::SaturatingAdd(Repairs, value);
    Save(true);
    OnRepairsChangedSignal.Dispatch(Repairs);
}

bool SaveData::UseFuel() {
    if (Fuel <= 0) return false;
    Fuel -= 1;
    Save(true);
    OnFuelChangedSignal.Dispatch(Fuel);
    return true;
}

void SaveData::AddFuel(int value) {
    Fuel = engine::SaturatingAdd(Fuel, value);
    Save(true);
    OnFuelChangedSignal.Dispatch(Fuel);
}

// --- bombs --------------------------------------------------------------------------------

int SaveData::BombCount(BombType bombType) const {
    const std::int32_t* count = BombsAmount.Find(bombType);
    return count ? *count : 0;
}

int SaveData::GetActiveBombAmount() const {
    if (IsBaseBombSelected()) return 1;
    return BombCount(SelectedBomb);
}

bool SaveData::IsBaseBombSelected() const {
    return SelectedBomb == BombType::BombBase;
}

bool SaveData::HasBombs(BombType bombType) const {
    if (bombType == BombType::BombBase) return true;
    return BombCount(bombType) > 0;
}

bool SaveData::SpendBomb(BombType bombType) {
    if (bombType == BombType::BombBase) {
        OnBombSwitchedSignal_2.Dispatch(BombType::BombBase);
        return true;
    }
    if (BombCount(bombType) <= 0) return false;
    const std::int32_t left = --BombsAmount[bombType];
    OnBombsChangedSignal.Dispatch(bombType, left);
    if (bombType == SelectedBomb && left <= 0) {
        SwitchBomb(-1);
        OnBombSwitchedSignal_2.Dispatch(SelectedBomb);
    }
    Save(true);
    return true;
}

void SaveData::SwitchBomb(int direction) {
    // Only the sign counts: a zero step could never leave an empty kind.
    if (direction == 0) {
        engine::Log::Warning("SwitchBomb needs a direction of +1 or -1");
        return;
    }
    const int step = direction > 0 ? 1 : -1;
    int idx = static_cast<int>(SelectedBomb);
    // The base bomb is always selectable, so the walk ends within one round.
    do {
        idx += step;
        if (idx >= BombKindCount)
            idx = 0;
        else if (idx < 0)
            idx = BombKindCount - 1;
    } while (idx != 0 && BombCount(static_cast<BombType>(idx)) <= 0);
    SelectedBomb = static_cast<BombType>(idx);
    OnBombSwitchedSignal.Dispatch(SelectedBomb);
    Save(true);
}

void SaveData::SwitchBomb(BombType bombType) {
    if (bombType != BombType::BombBase && BombCount(bombType) <= 0) return;
    SelectedBomb = bombType;
    OnBombSwitchedSignal.Dispatch(bombType);
    Save(true);
}

void SaveData::AddBombs(BombType bt, int amount) {
    if (bt == BombType::BombBase) {
        engine::Log::Error("AddBombs: the base bomb is unlimited and has no count");
        return;
    }
    BombsAmount[bt] = engine::SaturatingAdd(BombsAmount[bt], amount);
    Save(true);
    OnBombsChangedSignal.Dispatch(bt, BombsAmount[bt]);
}

// --- money --------------------------------------------------------------------------------

bool SaveData::SpendMoney(int value) {
    if (Money < value) return false;
    Money = engine::SaturatingSub(Money, value);
    OnMoneyChangedSignal.Dispatch(Money);
    Save(true);
    return true;
}

void SaveData::AddMoney(int i) {
    Money = engine::SaturatingAdd(Money, i);
    Save(true);
    OnMoneyChangedSignal.Dispatch(Money);
    // Reported on every such call, not only the first time.
    if (Money > 5000) {
        if (const auto achiever = Achiever()) achiever->Report5KGold();
    }
}

bool SaveData::HasMoney(int price) const {
    return Money >= price;
}

// --- levels and flags ---------------------------------------------------------------------

void SaveData::MarkLevelPassed(const std::string& levelName) {
    if (IsLevelPassed(levelName)) return;
    PassedLevels.push_back(levelName);
    Save(true);
}

bool SaveData::IsLevelPassed(std::string_view sceneName) const {
    // A loaded list holds each of the forty campaign levels once at most (Validate), so this
    // walk is short whatever the file held.
    return std::find(PassedLevels.begin(), PassedLevels.end(), sceneName) != PassedLevels.end();
}

void SaveData::MarkIntroShown() {
    if (IntroShown) return;
    IntroShown = true;
    Save(true);
}

}  // namespace Skivra
