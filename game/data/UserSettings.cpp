/*
 * Keeps the device options in one lazily loaded object and moves them to and from a plain JSON
 * file. On loading, RecordFile builds the record, Validate then corrects values out of range, and
 * initial settings stand in when no record can be had. Setters change memory only and the volume
 * ones notify listeners; the file is written by Save, which the first-start language choice calls
 * itself. ToJson and ReadJson must agree on member names and on which enumerations are stored as
 * names and which as numbers.
 */
#include "game/data/UserSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DataDir.h"
#include "engine/core/Log.h"
#include "game/data/DefaultInputProfiles.h"
#include "game/data/GameSettings.h"
#include "game/data/JsonReader.h"
#include "game/data/RecordFile.h"

namespace {

using Json = nlohmann::ordered_json;
using BrimoLib::Extensions::Enum;

// The holder is a function-local static, created on first call and empty until Instance fills it.
// Instance and ForgetInstance share it through the returned reference.
std::unique_ptr<UserSettings>& CurrentSettings() {
    static std::unique_ptr<UserSettings> settings;
    return settings;
}

// The mode and key codes are stored by name but the event by number, so renumbering KeyEvent would
// change the meaning of existing files. A profile without bindings still gets an empty Keys array.
Json ProfileToJson(const UserSettings::Profile& profile) {
    Json p = Json::object();
    p["Mode"] = Enum<InputMode>::ToString(profile.Mode);
    p["Sense"] = static_cast<double>(profile.Sense);
    Json keys = Json::array();
    if (profile.KeyBind) {
        for (const auto& bind : *profile.KeyBind) {
            Json k = Json::object();
            k["Event"] = static_cast<int>(bind.Event);
            k["Code"] = std::string(engine::KeyCodeName(bind.Code));
            keys.push_back(std::move(k));
        }
    }
    p["Keys"] = std::move(keys);
    return p;
}

// Mode has to be read before Keys, because the lambda captures it to choose the default binding
// for an unknown key. Each call starts from a new Profile, so members absent from the file keep
// that type's initial values.
bool ReadProfile(JsonReader& reader, std::shared_ptr<UserSettings::Profile>& profile) {
    profile = std::make_shared<UserSettings::Profile>();
    reader.Read("Mode", profile->Mode);
    reader.Read("Sense", profile->Sense);
    std::vector<BrimoLib::Settings::KeyBind<KeyEvent>> binds;
    const InputMode mode = profile->Mode;
    reader.ReadObjectArray(
        "Keys", binds, [mode](JsonReader& k, BrimoLib::Settings::KeyBind<KeyEvent>& bind) {
            // A binding of an action the game does not have binds nothing.
            if (const Json* event = k.Member("Event")) {
                // The event is settled before the code below, since the fallback key is looked up
                // by bind.Event.
                const JsonReader::Outcome read = k.ParseEnumNumber(*event, bind.Event);
                if (!read.used) return k.Warn("Event", read.problem + "; the binding is left out");
            }
            // A key the engine does not know (a name from another version, say) falls back
            // to the default binding of the action.
            const Json* code = k.Member("Code");
            // An absent Code leaves the binding's initial key without a warning. The string test
            // comes first because get_ref throws on another type.
            if (code &&
                (!code->is_string() ||
                 !engine::TryParseKeyCode(code->get_ref<const std::string&>(), bind.Code))) {
                bind.Code = DefaultInputProfiles::Create(mode)->GetKey(bind.Event);
                k.Warn("Code", "unknown key code " + JsonReader::Describe(*code) +
                                   "; the default binding " +
                                   std::string(engine::KeyCodeName(bind.Code)) + " is used");
            }
            return true;
        });
    profile->BindKeys(std::move(binds));
    return true;
}

// Tells the caller whether the value had to move: 1.4 in the range 0 to 1 becomes 1 and gives
// true, while 0.5 stays and gives false. Validate uses the answer to report the member's name.
bool ClampInto(float& value, float lo, float hi) {
    const float clamped = std::clamp(value, lo, hi);
    if (clamped == value) return false;
    value = clamped;
    return true;
}

}  // namespace

UserSettings& UserSettings::Instance() {
    std::unique_ptr<UserSettings>& settings = CurrentSettings();
    if (!settings) settings = std::make_unique<UserSettings>(Load());
    return *settings;
}

// References obtained earlier from Instance dangle after this, and changes that were not saved are
// lost.
void UserSettings::ForgetInstance() {
    CurrentSettings().reset();
}

std::filesystem::path UserSettings::FilePath() {
    return engine::DataDir::Path() / "jolvosettings.dat";
}

UserSettings UserSettings::Load() {
    const std::filesystem::path path = FilePath();
    RecordFile::Result<UserSettings> result = RecordFile::Load<UserSettings>(path, false);
    const std::string what = "Settings file " + path.string();
    if (result.status == RecordFile::Status::Loaded) {
        UserSettings settings = std::move(*result.record);
        // Only the record was moved out of result, so its warnings are still there to log.
        // Validate runs while the arguments are evaluated, so settings is already corrected when
        // it is returned.
        RecordFile::LogLoad(result, what, settings.Validate());
        return settings;
    }
    if (result.status == RecordFile::Status::Unreadable) {
        // Moving the file aside keeps the next Save, which writes to the same path, from
        // overwriting what the user had. An empty path means the move failed.
        const std::filesystem::path aside = RecordFile::KeepAside(path);
        engine::Log::Warning(what + " cannot be read (" + result.problem + "); " +
                             (aside.empty() ? std::string("it could not be moved aside")
                                            : "kept as " + aside.string()) +
                             ", using the initial settings");
    }
    // Reached after an unreadable file and also, without a log line, when there was nothing to
    // load.
    return CreateNew();
}

void UserSettings::Save() {
    const engine::FileResult written = RecordFile::Save(FilePath(), *this, false);
    // A settings file the user made read-only is their choice: the options stay in memory.
    if (written.error == engine::FileError::AccessDenied) return;
    if (!written) engine::Log::Error("Could not save the settings: " + written.message);
}

// The value is stored before the dispatch, so a listener that calls SoundVolume() already sees the
// new one. It is stored as given; the range 0 to 1 is applied by Validate.
void UserSettings::SetSoundVolume(float value) {
    _soundVolume = value;
    OnSoundVolumeChangedSignal.Dispatch(value);
}

void UserSettings::SetMusicVolume(float value) {
    _musicVolume = value;
    OnMusicVolumeChanged.Dispatch(value);
}

// Hue runs from 0 to 1, and 0 is reserved for no tint. One third, for example, gives pure green.
engine::Color UserSettings::GetCursorColor() const {
    if (CursorColorHue > 0) return engine::Color::HSVToRGB(CursorColorHue, 1, 1);
    return engine::Color::white();
}

void UserSettings::AddInputProfile(std::shared_ptr<Profile> profile) {
    InputProfiles.push_back(std::move(profile));
}

// Undefined marks that no language has been chosen yet. Setting either language ends that state,
// so later calls return false without saving again. The system name must match "Russian" exactly.
bool UserSettings::ChooseLanguageOnFirstStart(std::string_view systemLanguage) {
    if (Language != Lanuages::Undefined) return false;
    Language = systemLanguage == "Russian" ? Lanuages::Russian : Lanuages::English;
    Save();
    return true;
}

Json UserSettings::ToJson() const {
    Json j = Json::object();
    j["Resolution"] = Json{{"width", Resolution.width}, {"height", Resolution.height}};
    j["FullscreenMode"] = FullscreenMode;
    j["InputMode"] = Enum<::InputMode>::ToString(InputMode);
    Json profiles = Json::array();
    // Empty pointers are skipped because ProfileToJson needs a profile to dereference.
    for (const auto& profile : InputProfiles)
        if (profile) profiles.push_back(ProfileToJson(*profile));
    j["InputProfiles"] = std::move(profiles);
    j["Language"] = Enum<Lanuages>::ToString(Language);
    j["Difficulty"] = static_cast<int>(Difficulty);
    j["CursorScale"] = static_cast<double>(CursorScale);
    j["CursorColorHue"] = static_cast<double>(CursorColorHue);
    j["SoundVolume"] = static_cast<double>(_soundVolume);
    j["MusicVolume"] = static_cast<double>(_musicVolume);
    return j;
}

void UserSettings::ReadJson(JsonReader& reader) {
    // The screen size chosen in the options, restored at the next start (its refresh rate is
    // not stored: the display's own is used).
    if (const Json* resolution = reader.Member("Resolution")) {
        if (resolution->is_object()) {
            // The nested reader collects its own warnings, so they are passed on to the outer
            // reader below; otherwise they would vanish with it.
            JsonReader size(*resolution, "Resolution");
            size.Read("width", Resolution.width);
            size.Read("height", Resolution.height);
            for (const std::string& warning : size.warnings()) reader.Warn("Resolution", warning);
        } else {
            reader.Warn("Resolution", "expected an object, got " +
                                          JsonReader::Describe(*resolution) +
                                          "; no stored resolution");
        }
    }
    reader.Read("FullscreenMode", FullscreenMode);
    reader.Read("InputMode", InputMode);
    reader.ReadObjectArray("InputProfiles", InputProfiles, ReadProfile);
    reader.Read("Language", Language);
    // Stored as its number; a number the game does not know is corrected by Validate.
    std::int32_t level = static_cast<std::int32_t>(Difficulty);
    // The cast is made only after a successful read, so an unusable member leaves the current
    // difficulty in place.
    if (reader.Read("Difficulty", level)) Difficulty = static_cast<Skivra::DifficultyLevel>(level);
    reader.Read("CursorScale", CursorScale);
    reader.Read("CursorColorHue", CursorColorHue);
    reader.Read("SoundVolume", _soundVolume);
    reader.Read("MusicVolume", _musicVolume);
}

// Works on the members directly and sends no signals, so listeners do not hear of a corrected
// volume. Load calls it before the settings are handed out.
std::vector<std::string> UserSettings::Validate() {
    std::vector<std::string> fixed;
    if (!Enum<Skivra::DifficultyLevel>::IsDefined(Difficulty)) {
        Difficulty = Skivra::DifficultyLevel::Normal;
        fixed.push_back("Difficulty");
    }
    // Half a size is no size: the screen mode is then left as the system has it.
    if ((Resolution.width > 0) != (Resolution.height > 0) || Resolution.width < 0 ||
        Resolution.height < 0) {
        // A stored 1920 by 0 ends up here because only one side is positive, and two negative
        // sides are caught by the sign tests. 0 by 0 passes, as it means that none was chosen.
        Resolution = {};
        fixed.push_back("Resolution");
    }
    if (ClampInto(_soundVolume, 0, 1)) fixed.push_back("SoundVolume");
    if (ClampInto(_musicVolume, 0, 1)) fixed.push_back("MusicVolume");
    if (ClampInto(CursorScale, 0.1f, 3)) fixed.push_back("CursorScale");
    if (ClampInto(CursorColorHue, 0, 1)) fixed.push_back("CursorColorHue");
    for (const auto& profile : InputProfiles) {
        if (ClampInto(profile->Sense, 0, 3)) {
            fixed.push_back("InputProfiles");
            break;
        }
    }
    return fixed;
}
