#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Signal.h"
#include "engine/math/Color.h"
#include "engine/render/Window.h"
#include "game/data/InputProfile.h"
#include "game/foundation/GameEnums.h"
#include "game/foundation/MenuEnums.h"

class JsonReader;

// The options of this device: volumes, difficulty, language, input mode with the key
// profiles, cursor size and tint, and the screen mode. They live in "jolvosettings.dat" in
// the data directory as plain indented JSON, loaded on first use and written when the
// options are applied.
class UserSettings {
public:
    using Profile = BrimoLib::Settings::InputProfile<KeyEvent>;

    engine::Signal<float> OnSoundVolumeChangedSignal;
    engine::Signal<float> OnMusicVolumeChanged;
    // Stored as width and height only (refresh rate 0 when read back); all zero: none chosen.
    engine::Resolution Resolution;
    bool FullscreenMode = true;
    ::InputMode InputMode = ::InputMode::Keyboard;
    // One profile per input mode (the first of a mode is the one used).
    std::vector<std::shared_ptr<Profile>> InputProfiles;
    Lanuages Language = Lanuages::Undefined;
    Skivra::DifficultyLevel Difficulty = Skivra::DifficultyLevel::Normal;
    float CursorScale = 0.65f;
    // 0 leaves the cursor untinted.
    float CursorColorHue = 0;

    // The current settings; the first use loads them.
    static UserSettings& Instance();
    // Drops the current settings from memory, so the next Instance() reads the file again (a
    // fresh start: tests, another data directory).
    static void ForgetInstance();
    static std::filesystem::path FilePath();
    // The settings in the file. No file, or an empty one, gives the initial values; a file
    // that cannot be read is kept aside with one log line and gives the initial values too.
    // Loading never writes the file.
    static UserSettings Load();
    static UserSettings CreateNew() { return UserSettings(); }

    // Writes the file. A file the system refuses to write (access denied) is left alone
    // without a word, and the settings stay in memory; any other failure is logged.
    void Save();

    float SoundVolume() const { return _soundVolume; }
    float MusicVolume() const { return _musicVolume; }
    // Store and announce the new volume; they do not save.
    void SetSoundVolume(float value);
    void SetMusicVolume(float value);

    // The hue at full saturation and value when one is chosen, otherwise white.
    engine::Color GetCursorColor() const;
    // Appends a profile; does not save.
    void AddInputProfile(std::shared_ptr<Profile> profile);

    // On the first start the language follows the device: Russian for a Russian system,
    // English for any other. The choice is saved at once. Returns false when a language was
    // chosen before (nothing changes then).
    bool ChooseLanguageOnFirstStart(std::string_view systemLanguage);

    // The stored form.
    nlohmann::ordered_json ToJson() const;
    void ReadJson(JsonReader& reader);
    // Brings values read from the file into range (volumes 0 ... 1, cursor scale 0.1 ... 3,
    // hue 0 ... 1, sensitivity 0 ... 3, a resolution with both sides or none). Returns the names of
    // the members it changed.
    std::vector<std::string> Validate();

private:
    float _soundVolume = 0.5f;
    float _musicVolume = 0.5f;
};
