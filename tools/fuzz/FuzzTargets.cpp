/*
 * Feeds arbitrary bytes to the readers of saves, settings, cloud data, templates, scenes and
 * preferences, and traps when something they accepted breaks a rule. Each target calls SetUp
 * first, so the process-wide Shared is built on the first run and reused afterwards. The record
 * targets return quietly on refused input; accepted input is validated, range-checked, written out
 * and read again. The template and scene targets pass their bytes through CurrentInput, which the
 * resource reader serves under two reserved paths.
 */
#include "tools/fuzz/FuzzTargets.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/DataDir.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/GameTypes.h"
#include "game/data/CloudSaveData.h"
#include "game/data/RecordFile.h"
#include "game/data/SaveData.h"
#include "game/data/UserSettings.h"

namespace skivra_fuzz {
namespace {

// The input as the files hold it.
std::string_view Text(const std::uint8_t* data, std::size_t size) {
    // The view copies nothing and is good only while the caller's buffer lives; the explicit size
    // keeps zero bytes inside the input.
    return {reinterpret_cast<const char*>(data), size};
}

// A property that must hold: a fault stops the run where the fuzzer sees it.
void Require(bool holds) {
    // A trap, unlike assert, stays in builds that define NDEBUG.
    if (!holds) __builtin_trap();
}

// The resource paths the template and scene targets read the input from; every other path
// (templates an input instances) comes from the real assets.
constexpr const char* kTemplatePath = "Fuzz/Input";
// Has to be the file the engine asks for when it loads kTemplatePath; if the two drift apart, the
// reader goes to disk and the input is not used.
constexpr const char* kTemplateFile = "resources/Fuzz/Input.json";
constexpr const char* kSceneName = "FuzzInput";
constexpr const char* kSceneFile = "scenes/FuzzInput.json";

// The reader lambda captures nothing and gets the input from here, so a target must assign it
// before it starts a load.
std::string& CurrentInput() {
    static std::string input;
    return input;
}

struct Shared {
    std::filesystem::path dataDir;
    // Member initialisers run before the constructor body, so the application already exists when
    // the log sink, data directory and reader are set.
    engine::Application app{engine::Application::Settings{true, 1.0 / 60}};

    Shared() {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        // The process id keeps fuzzers running side by side out of each other's scratch files.
        dataDir =
            std::filesystem::temp_directory_path() / ("skivra-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir);
        engine::DataDir::SetOverride(dataDir);
        Skivra::RegisterGameTypes();
        engine::Resources::SetReader([](const std::string& path) -> std::optional<std::string> {
            if (path == kTemplateFile || path == kSceneFile) return CurrentInput();
            engine::TextReadResult read =
                engine::Files::ReadAllText(engine::Resources::assetDir() + "/" + path);
            if (!read.ok()) return std::nullopt;
            return std::move(read.text);
        });
    }
    ~Shared() {
        // The error_code overload keeps a failed removal from throwing out of a destructor, which
        // would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }
};

Shared& SetUp() {
    static Shared shared;
    return shared;
}

// What every loaded progress must be, whatever the file held: in range, and saved as text
// that reads back to the same record.
void CheckProgress(Skivra::SaveData& record) {
    // The ranges below are demanded of the validated record, not of the one just parsed.
    record.Validate();
    Require(record.PlayerLevel >= 1 && record.PlayerLevel <= 30);
    Require(record.HasPlane(Skivra::PlaneType::Plane1));
    Require(record.HasPlane(record.SelectedPlane));
    Require(record.PassedLevels.size() <= 40);
    Require(record.Money >= 0 && record.Repairs >= 0 && record.Fuel >= 0);
    const std::optional<std::string> text = record.GetJSONSave(false);
    Require(text.has_value());
    RecordFile::Json json;
    std::string problem;
    Require(RecordFile::DecodeText(*text, false, json, problem) == RecordFile::Status::Loaded);
    RecordFile::Result<Skivra::SaveData> again = RecordFile::Parse<Skivra::SaveData>(json);
    Require(again.record.has_value() && again.warnings.empty());
    // Validating must settle in one pass: a saved record that still gave a second Validate
    // something to report would change on each load.
    Require(again.record->Validate().empty());
    Require(again.record->GetJSONSave(false) == text);
}

void ProgressFrom(std::string_view text, bool enciphered) {
    RecordFile::Json json;
    std::string problem;
    // Refusing the text is a proper outcome, and so is a parse without a record; only accepted
    // input has properties to check.
    if (RecordFile::DecodeText(text, enciphered, json, problem) != RecordFile::Status::Loaded)
        return;
    RecordFile::Result<Skivra::SaveData> result = RecordFile::Parse<Skivra::SaveData>(json);
    if (result.record) CheckProgress(*result.record);
}

void ProgressJson(const std::uint8_t* data, std::size_t size) {
    SetUp();
    ProgressFrom(Text(data, size), false);
}

void SaveFile(const std::uint8_t* data, std::size_t size) {
    SetUp();
    ProgressFrom(Text(data, size), true);
}

void Settings(const std::uint8_t* data, std::size_t size) {
    SetUp();
    RecordFile::Json json;
    std::string problem;
    if (RecordFile::DecodeText(Text(data, size), false, json, problem) !=
        RecordFile::Status::Loaded)
        return;
    RecordFile::Result<UserSettings> result = RecordFile::Parse<UserSettings>(json);
    if (!result.record) return;
    UserSettings& settings = *result.record;
    settings.Validate();
    Require(settings.SoundVolume() >= 0 && settings.SoundVolume() <= 1);
    Require(settings.MusicVolume() >= 0 && settings.MusicVolume() <= 1);
    const RecordFile::Json stored = settings.ToJson();
    // Parses the written JSON directly, without going through text, so this tests ToJson against
    // Parse alone.
    RecordFile::Result<UserSettings> again = RecordFile::Parse<UserSettings>(stored);
    Require(again.record.has_value() && again.warnings.empty());
    Require(again.record->Validate().empty());
    // Everything comes back as it was written, the screen size too.
    Require(again.record->ToJson() == stored);
}

void Cloud(const std::uint8_t* data, std::size_t size) {
    SetUp();
    const std::optional<Skivra::Google::CloudSaveData> cloud =
        Skivra::Google::CloudSaveData::Deserialize(std::vector<std::uint8_t>(data, data + size));
    if (!cloud) return;
    Skivra::SaveData save;
    cloud->ApplyTo(save);
    CheckProgress(save);
    // Compares two serialised forms rather than the input bytes, so accepted input that was laid
    // out differently still passes.
    const std::optional<Skivra::Google::CloudSaveData> again =
        Skivra::Google::CloudSaveData::Deserialize(cloud->Serialize());
    Require(again.has_value() && again->Serialize() == cloud->Serialize());
}

void Template(const std::uint8_t* data, std::size_t size) {
    SetUp();
    CurrentInput().assign(Text(data, size));
    // The path is the same for each input, so clearing comes first; a template kept from the
    // previous run could otherwise be returned in place of this one.
    engine::Resources::Clear();
    engine::Resources::Load(kTemplatePath);
}

void Scene(const std::uint8_t* data, std::size_t size) {
    Shared& shared = SetUp();
    CurrentInput().assign(Text(data, size));
    engine::Resources::Clear();
    // The result is dropped because a bad scene may be refused; what counts here is that checking
    // it returns.
    shared.app.world().scenes().CheckScene(kSceneName);
}

void Prefs(const std::uint8_t* data, std::size_t size) {
    const Shared& shared = SetUp();
    const std::filesystem::path file = shared.dataDir / "prefs.json";
    Require(engine::Files::WriteAllText(file, Text(data, size)).ok());
    // Constructing the store is the step under test: afterwards the file is either still in place
    // or moved aside under a new name.
    const engine::PrefsStore prefs(file);
    // Whatever the file held is still there: in place when it was read, else kept aside.
    std::filesystem::path held = file;
    if (!engine::Files::Exists(file)) {
        held.clear();
        // rfind from position 0 can match only at the start of the name, which makes it a prefix
        // test.
        for (const auto& entry : std::filesystem::directory_iterator(shared.dataDir))
            if (entry.path().filename().string().rfind("prefs.json.unreadable-", 0) == 0)
                held = entry.path();
    }
    Require(!held.empty());
    // Binary mode stops line-end translation, which would make the byte comparison fail on some
    // platforms.
    std::ifstream in(held, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Require(bytes == Text(data, size));
    std::error_code ignored;
    // Empties the scratch directory so that a copy kept aside in this run can't be taken for the
    // next run's.
    for (const auto& entry : std::filesystem::directory_iterator(shared.dataDir, ignored))
        std::filesystem::remove(entry.path(), ignored);
}

}  // namespace

const std::vector<Target>& Targets() {
    static const std::vector<Target> targets = {
        {"save-file", SaveFile}, {"progress-json", ProgressJson}, {"settings", Settings},
        {"cloud", Cloud},        {"template", Template},          {"scene", Scene},
        {"prefs", Prefs},
    };
    return targets;
}

// The pointer leads into the static table and stays valid until the process exits; an unknown name
// gives null.
const Target* FindTarget(std::string_view name) {
    for (const Target& t : Targets())
        if (t.name == name) return &t;
    return nullptr;
}

}  // namespace skivra_fuzz
