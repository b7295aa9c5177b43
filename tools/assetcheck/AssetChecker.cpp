/*
 * Checks that the game's assets load and that the sprites, sounds and localisation keys they name
 * exist, stopping at the first fault. Run points the shared engine libraries at the given folders,
 * loads the localisation table, then reads the JSON files once to note which field holds which
 * string. After that it loads templates, data assets and scenes through the engine itself and
 * turns the first warning or error logged into a fault, using those notes to find the field. The
 * Walk functions serve both passes: without check they index strings, with check they look names
 * up.
 */
#include "tools/assetcheck/AssetChecker.h"

#include <unistd.h>

#include <algorithm>
#include <system_error>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Application.h"
#include "engine/core/DataDir.h"
#include "engine/core/Files.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/host/EngineSystems.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UISprite.h"
#include "game/data/SkinsSettings.h"

namespace skivra_tools {
namespace {

// Serves both as the path below the asset folder and as the file name shown in faults.
constexpr const char* kTableFile = "text/localisation.csv";

std::string Quote(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// The JSON files under dir, as paths relative to it without ".json", in order.
std::vector<std::string> JsonFilesUnder(const std::filesystem::path& dir) {
    std::vector<std::string> found;
    std::error_code ec;
    // A missing folder gives an empty list, so assets without scenes, for instance, are not a
    // fault here.
    if (!std::filesystem::is_directory(dir, ec)) return found;
    // With the error code, a failed step ends the walk with what was found so far instead of
    // throwing.
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        std::filesystem::path rel = std::filesystem::relative(it->path(), dir);
        // Drops the extension, so "UI/Panel.json" becomes "UI/Panel", the form Resources::Load
        // takes. The generic string keeps forward slashes, which later code searches for.
        rel.replace_extension();
        found.push_back(rel.generic_string());
    }
    // Directory order is not fixed; sorting makes the first fault the same on each run.
    std::sort(found.begin(), found.end());
    return found;
}

// The asset a missing-asset log line of the engine names ("Sprite not found: X"), if any.
std::optional<std::string> NamedInLine(std::string_view line) {
    // An empty after means that the name runs to the end of the line.
    struct Pattern {
        std::string_view before, after;
    };
    static constexpr Pattern patterns[] = {
        {"Sprite not found: ", ""},
        {"No sprites found in ", ""},
        {"No sound \"", "\""},
        {"No sounds in folder \"", "\""},
        {"Localisation key not found: ", ""},
    };
    for (const Pattern& p : patterns) {
        // The search is case-sensitive. A load error that says no sound "UI/Clik" in lower case
        // does not match and is placed by its file name in FaultOfLog instead.
        const std::size_t at = line.find(p.before);
        if (at == std::string_view::npos) continue;
        std::string_view rest = line.substr(at + p.before.size());
        if (!p.after.empty()) {
            // Cuts at the closing quote, so No sound "UI/Clik" yields UI/Clik. A line without that
            // quote is left to the remaining patterns.
            const std::size_t end = rest.find(p.after);
            if (end == std::string_view::npos) continue;
            rest = rest.substr(0, end);
        }
        return std::string(rest);
    }
    return std::nullopt;
}

// Every warning and error a load logged.
std::vector<std::string> Problems(const engine::LogCapture& log) {
    // Keeps the order of logging, which matters because FaultOfLog judges by the first line alone.
    std::vector<std::string> lines;
    for (const auto& line : log.Lines())
        if (line.Level != engine::LogLevel::Info) lines.push_back(line.Text);
    return lines;
}

// Leaves the user's data directory alone: scenes that awake may write preferences or saves.
class ScratchDataDir {
public:
    // The process id in the name keeps two checkers running at the same time out of each other's
    // folder. The override has to come before Reload, so that the preferences are read from the
    // scratch folder and not from the user's.
    ScratchDataDir()
        : _dir(std::filesystem::temp_directory_path() /
               ("skivra-assetcheck-" + std::to_string(::getpid()))) {
        engine::DataDir::SetOverride(_dir);
        engine::Prefs::Reload();
    }
    ~ScratchDataDir() {
        // Takes the error code so that a failed removal stays quiet; an exception leaving a
        // destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    // A copy would remove the folder while the first object still uses it.
    ScratchDataDir(const ScratchDataDir&) = delete;
    ScratchDataDir& operator=(const ScratchDataDir&) = delete;

private:
    std::filesystem::path _dir;
};

}  // namespace

// Fields whose names are looked up directly after a load. SpriteRenderer.sprite is not listed, as
// a bad name there shows up in the log of the load and is placed through the string index. Add a
// row for a field whose missing asset the load does not report.
const std::vector<AssetField>& AssetFields() {
    static const std::vector<AssetField> fields = {
        {"UISprite", "spriteName", AssetKind::AtlasSprite},
        {"UIButton", "normalSprite", AssetKind::AtlasSprite},
        {"UIButton", "hoverSprite", AssetKind::AtlasSprite},
        {"UIButton", "pressedSprite", AssetKind::AtlasSprite},
        {"UIButton", "disabledSprite", AssetKind::AtlasSprite},
        {"UITexture", "texturePath", AssetKind::Sprite},
        {"UILocalize", "key", AssetKind::LocalisationKey},
    };
    return fields;
}

// Files under resources that have their own loader and are not templates. The path must be spelled
// as JsonFilesUnder returns it, without ".json", or the file would be loaded as a template.
const std::vector<DataAsset>& DataAssets() {
    static const std::vector<DataAsset> assets = {
        {"SkinsSettings", [] { return Skivra::SkinsSettings::Load().has_value(); }},
    };
    return assets;
}

// Joins the parts that are not empty with ": ", as in "resources/UI/Panel.json: Panel:
// UISprite.spriteName: no UI atlas sprite ...". A fault without a file starts straight with its
// place or problem.
std::string AssetFault::Text() const {
    std::string text;
    for (const std::string* part : {&File, &Where, &Problem}) {
        if (part->empty()) continue;
        if (!text.empty()) text += ": ";
        text += *part;
    }
    return text;
}

AssetChecker::AssetChecker(AssetCheckSettings settings) : _settings(std::move(settings)) {}

std::optional<AssetFault> AssetChecker::Run() {
    // A checker can run again: the index and the counters start afresh. After a fault the counters
    // show how far the run came, including the item that failed.
    _strings.clear();
    _templates = _dataAssets = _scenes = _keys = 0;
    const std::pair<const std::filesystem::path*, const char*> trees[] = {
        {&_settings.SpritesDir, "sprites"}, {&_settings.SoundsDir, "sounds"}};
    // Checked before anything loads, because without these trees the assets' sprite or sound names
    // would be reported one at a time as missing, hiding the real cause.
    for (const auto& [dir, what] : trees) {
        std::error_code ec;
        if (!std::filesystem::is_directory(*dir, ec))
            return AssetFault{"", "",
                              std::string("no generated ") + what + " tree at " + dir->string() +
                                  " (build the " + what + " target first)"};
    }
    // These are shared engine objects, so the folders stay set after Run returns. They must be set
    // before the first load and before LookUp, which asks the same libraries.
    engine::Resources::SetAssetDir(_settings.AssetDir.string());
    engine::Resources::Clear();
    engine::SpriteLibrary::Shared().SetRoot(_settings.SpritesDir);
    engine::AudioClipLibrary::Shared().SetRoot(_settings.SoundsDir);

    // Comes before the templates and scenes because their localisation keys are looked up in the
    // table loaded here.
    if (auto fault = CheckTable()) return fault;

    // Every file is read first, so that a fault found while one file loads another can
    // point at the field that named it.
    const std::vector<std::string> templates = JsonFilesUnder(_settings.AssetDir / "resources");
    const std::vector<std::string> scenes = JsonFilesUnder(_settings.AssetDir / "scenes");
    // Keyed by the path below the asset folder with ".json". A file that did not parse has no
    // entry.
    std::map<std::string, Json> read;
    auto readFile = [&](const std::string& file) {
        const engine::TextReadResult text = engine::Files::ReadAllText(_settings.AssetDir / file);
        std::optional<Json> parsed =
            engine::ParseJsonText<Json>(text.text, engine::Resources::MaxJsonDepth);
        if (!parsed) return;  // the engine's load says what is wrong
        // "scenes/" has 7 characters and ".json" has 5, so the cut below turns "scenes/Test.json"
        // into "Test".
        if (file.starts_with("scenes/") && parsed->is_object() && parsed->contains("format")) {
            // A compact scene (a level record): its objects are what its format builds. A
            // record that does not build is reported by the scene's load.
            engine::SceneRead expanded =
                engine::SceneManager::ReadScene(file.substr(7, file.size() - 12));
            if (!expanded.json) return;
            parsed = std::move(expanded.json);
        }
        // Stored before the walk, so the second pass sees the same JSON, with a compact scene
        // already expanded.
        Json& json = read[file] = std::move(*parsed);
        if (file.starts_with("resources/")) {
            // "resources/" and ".json" take 10 + 5 = 15 characters, which leaves "UI/Panel" of
            // "resources/UI/Panel.json". The last part, "Panel", is the root's name; without a
            // slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is used.
            const std::string path = file.substr(10, file.size() - 15);
            WalkObject(file, json, "", true, path.substr(path.rfind('/') + 1), false);
        } else if (json.is_object() && json.contains("objects") && json["objects"].is_array()) {
            for (const Json& entry : json["objects"]) WalkObject(file, entry, "", false, "", false);
        }
    };
    // Templates are indexed before scenes, and the index keeps the first place of a string, so a
    // name used in both is traced to the template. Data assets are left out, as they hold no
    // objects to walk.
    for (const std::string& path : templates)
        if (std::none_of(DataAssets().begin(), DataAssets().end(),
                         [&](const DataAsset& a) { return a.Path == path; }))
            readFile("resources/" + path + ".json");
    for (const std::string& name : scenes) readFile("scenes/" + name + ".json");

    // Follows the sorted list, with data assets in their place among the templates. A file that
    // did not parse is passed on as null JSON: the engine's load reports it, and the walk skips
    // it.
    for (const std::string& path : templates) {
        const std::string file = "resources/" + path + ".json";
        const auto data = std::find_if(DataAssets().begin(), DataAssets().end(),
                                       [&](const DataAsset& a) { return a.Path == path; });
        if (auto fault = data != DataAssets().end()
                             ? CheckDataAsset(*data)
                             : CheckTemplate(path, read.count(file) ? read[file] : Json()))
            return fault;
    }
    // Lives until Run returns, so it outlasts the Application that CheckScene makes for each
    // scene.
    ScratchDataDir scratch;
    for (const std::string& name : scenes) {
        const std::string file = "scenes/" + name + ".json";
        if (auto fault = CheckScene(name, read.count(file) ? read[file] : Json())) return fault;
    }
    return std::nullopt;
}

std::optional<AssetFault> AssetChecker::CheckTable() {
    const engine::TextReadResult text = engine::Files::ReadAllText(_settings.AssetDir / kTableFile);
    if (!text) return AssetFault{kTableFile, "", text.message};
    engine::Localization& table = engine::Localization::Main();
    {
        // The inner scope ends the capture once the load has been judged; the key checks below
        // work on the table and not on the log.
        engine::LogCapture log;
        table.Load(text.text, kTableFile);
        if (auto fault = FaultOfLog(kTableFile, Problems(log))) return fault;
    }
    // A key needs text in each language of the table: with the row "Ok,OK," under
    // KEY,English,Russian the fault reads: key "Ok" has no Russian text.
    for (const std::string& key : table.Keys()) {
        ++_keys;
        for (const std::string& language : table.languages())
            if (!table.HasText(key, language))
                return AssetFault{kTableFile, "",
                                  "key " + Quote(key) + " has no " + language + " text"};
    }
    return std::nullopt;
}

std::optional<AssetFault> AssetChecker::CheckTemplate(const std::string& path, const Json& json) {
    const std::string file = "resources/" + path + ".json";
    ++_templates;
    {
        engine::LogCapture log;
        const engine::Template* loaded = engine::Resources::Load(path);
        // The log is judged before the null result, since its line says what went wrong while
        // "does not load" is the last resort.
        if (auto fault = FaultOfLog(file, Problems(log))) return fault;
        if (!loaded) return AssetFault{file, "", "does not load"};
    }
    // A load without complaint can still name an atlas sprite or a key that does not exist, so the
    // fields are looked up now.
    return WalkObject(file, json, "", true, path.substr(path.rfind('/') + 1), true);
}

std::optional<AssetFault> AssetChecker::CheckDataAsset(const DataAsset& asset) {
    const std::string file = "resources/" + asset.Path + ".json";
    ++_dataAssets;
    // The capture has to exist before the loader runs. A loader that succeeds but logs a warning
    // still counts as a fault.
    engine::LogCapture log;
    const bool loaded = asset.Load();
    if (auto fault = FaultOfLog(file, Problems(log))) return fault;
    if (!loaded) return AssetFault{file, "", "does not load"};
    return std::nullopt;
}

std::optional<AssetFault> AssetChecker::CheckScene(const std::string& name, const Json& json) {
    const std::string file = "scenes/" + name + ".json";
    ++_scenes;
    // A new Application for each scene keeps the objects of one scene out of the next one's load.
    engine::Application app;
    {
        // Starts before the engine systems are added, so a warning from their setup is also
        // reported against this scene.
        engine::LogCapture log;
        engine::AddEngineSystems(app, engine::HostSettings{});
        const bool loaded = app.scenes().LoadSceneNow(name);
        if (auto fault = FaultOfLog(file, Problems(log))) return fault;
        if (!loaded) return AssetFault{file, "", "does not load"};
    }
    // Null JSON, from a scene that did not parse or expand, falls through here; the load above is
    // then the sole check.
    if (json.is_object() && json.contains("objects") && json["objects"].is_array())
        for (const Json& entry : json["objects"])
            if (auto fault = WalkObject(file, entry, "", false, "", true)) return fault;
    return std::nullopt;
}

std::optional<AssetFault> AssetChecker::FaultOfLog(const std::string& file,
                                                   const std::vector<std::string>& lines) const {
    if (lines.empty()) return std::nullopt;
    // Later lines are often consequences of the first, and the checker reports a single fault
    // anyway.
    const std::string& line = lines.front();
    // A line about a missing asset: point at the field that names it.
    if (const std::optional<std::string> named = NamedInLine(line)) {
        // The place can be in another file than the one being loaded. "Sprite not found:
        // Props/Gone" leads to "Crate (1): SpriteRenderer.sprite" in scenes/Test.json if that
        // field was the first to hold the string. A name that is not in the index goes on to the
        // checks below.
        auto it = _strings.find(*named);
        if (it != _strings.end()) return AssetFault{it->second.File, it->second.Where, line};
    }
    // The engine's load errors start with the file they are about, relative to resources/
    // for templates ("Units/Tank.json: Tank/Turret: Gun.Cooldown: ...").
    const std::size_t colon = line.find(".json: ");
    if (colon != std::string::npos) {
        // The match is 7 characters long: 5 for ".json", kept in the name, and 2 for ": ", dropped
        // from the rest. "Units/Tank.json: Tank/Turret: ..." splits into "Units/Tank.json" and
        // "Tank/Turret: ...".
        const std::string named = line.substr(0, colon + 5);
        const std::string rest = line.substr(colon + 7);
        std::error_code ec;
        if (named.starts_with("scenes/")) return AssetFault{named, "", rest};
        // The name has to be a real file under resources, so a line that merely has ".json: "
        // somewhere in its text does not produce a made-up path.
        if (std::filesystem::exists(_settings.AssetDir / "resources" / named, ec))
            return AssetFault{"resources/" + named, "", rest};
    }
    // Removes a leading file name, which Text would otherwise print twice. Lines that fit none of
    // the forms are kept whole and blamed on the file being loaded.
    if (line.starts_with(file + ": ")) return AssetFault{file, "", line.substr(file.size() + 2)};
    return AssetFault{file, "", line};
}

std::optional<AssetFault> AssetChecker::WalkObject(const std::string& file, const Json& entry,
                                                   const std::string& parentPath, bool templateRoot,
                                                   const std::string& templateName, bool check) {
    // Also ends the walk for the null JSON that stands for an unreadable file.
    if (!entry.is_object()) return std::nullopt;
    // The name shown in faults: a template's root takes the file's name even if it has a "name"
    // field; another object takes its own name, then the last part of its template's path
    // ("Props/Crate" gives "Crate"), then this default.
    std::string name = "GameObject";
    if (templateRoot) {
        name = templateName;
    } else if (entry.contains("name") && entry["name"].is_string()) {
        name = entry["name"].get<std::string>();
    } else if (entry.contains("template") && entry["template"].is_string()) {
        const std::string path = entry["template"].get<std::string>();
        name = path.substr(path.rfind('/') + 1);
    }
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;

    if (auto it = entry.find("components"); it != entry.end() && it->is_array()) {
        // The whole entry goes along with the component, because a UILocalize may have to look at
        // the label beside it.
        for (const Json& component : *it) {
            if (!component.is_object() || !component.contains("type") ||
                !component["type"].is_string())
                continue;
            if (auto fault = WalkComponent(file, path, component["type"].get<std::string>(),
                                           component, entry, check))
                return fault;
        }
    }
    if (auto it = entry.find("override"); it != entry.end() && it->is_object()) {
        // With the instance at "Tank", the key "Turret:Gun" gives the type "Gun" at "Tank/Turret",
        // and a plain "Gun" stays at "Tank". Null JSON is passed as the entry, which turns off the
        // label rule: an override does not show the other components.
        for (const auto& [key, fields] : it->items()) {
            // "Type" for the instance's root, "Child/Path:Type" below it.
            const std::size_t colon = key.rfind(':');
            const std::string type = colon == std::string::npos ? key : key.substr(colon + 1);
            const std::string where =
                colon == std::string::npos ? path : path + "/" + key.substr(0, colon);
            if (auto fault = WalkComponent(file, where, type, fields, Json(), check)) return fault;
        }
    }
    if (auto it = entry.find("children"); it != entry.end() && it->is_array()) {
        // The path grows on the way down, as in "Panel/Caption", and the first fault below ends
        // the walk.
        for (const Json& child : *it)
            if (auto fault = WalkObject(file, child, path, false, "", check)) return fault;
    }
    return std::nullopt;
}

std::optional<AssetFault> AssetChecker::WalkComponent(const std::string& file,
                                                      const std::string& objectPath,
                                                      const std::string& type, const Json& fields,
                                                      const Json& entry, bool check) {
    if (!fields.is_object()) return std::nullopt;
    for (const auto& [field, value] : fields.items()) {
        // These two describe the component itself and name no asset. Indexing "type" would let a
        // component's type pass for the place of an asset with the same name.
        if (field == "type" || field == "enabled") continue;
        const std::string where = objectPath + ": " + type + "." + field;
        // The first pass takes strings from all other fields, not just those in AssetFields,
        // because a log line may name an asset from a field without a rule.
        if (!check) {
            IndexStrings(value, file, where);
            continue;
        }
        for (const AssetField& rule : AssetFields()) {
            if (rule.Type != type || rule.Field != field) continue;
            // A rule covers a single name or a list of names. Other kinds of value give no names
            // and pass here.
            std::vector<std::string> names;
            if (value.is_string()) names.push_back(value.get<std::string>());
            if (value.is_array())
                for (const Json& v : value)
                    if (v.is_string()) names.push_back(v.get<std::string>());
            for (const std::string& n : names)
                if (auto problem = LookUp(rule.Kind, n)) return AssetFault{file, where, *problem};
        }
    }
    // A UILocalize without a key takes its label's text as the key.
    if (check && type == "UILocalize" && entry.is_object() &&
        (!fields.contains("key") || fields["key"] == "")) {
        // An object with a UILabel "Cancel" and a UILocalize whose key is "" needs the key
        // "Cancel"; if it is missing, the fault points at UILabel.text, where the name is written.
        // An empty label text passes, since LookUp takes it as naming nothing.
        for (const Json& other : entry.value("components", Json::array())) {
            if (!other.is_object()) continue;
            const std::string otherType = other.value("type", "");
            if ((otherType != "UILabel" && otherType != "TextMesh") || !other.contains("text") ||
                !other["text"].is_string())
                continue;
            const std::string key = other["text"].get<std::string>();
            if (auto problem = LookUp(AssetKind::LocalisationKey, key))
                return AssetFault{file, objectPath + ": " + otherType + ".text", *problem};
        }
    }
    return std::nullopt;
}

void AssetChecker::IndexStrings(const Json& value, const std::string& file,
                                const std::string& where) {
    if (value.is_string()) {
        // emplace does not replace an entry, so a string used in several fields keeps the first
        // place read. That makes the reported place depend on the reading order in Run.
        _strings.emplace(value.get<std::string>(), Place{file, where});
    } else if (value.is_array()) {
        // The place grows with the nesting: for a field at "A: B.c" holding ["x", {"d": "y"}], "x"
        // is filed under "A: B.c[0]" and "y" under "A: B.c[1].d".
        for (std::size_t i = 0; i < value.size(); ++i)
            IndexStrings(value[i], file, where + "[" + std::to_string(i) + "]");
    } else if (value.is_object()) {
        for (const auto& [key, member] : value.items())
            IndexStrings(member, file, where + "." + key);
    }
}

// Returns the problem's text, or nullopt when the name is found. It asks the shared libraries and
// the table, so it needs the setup and CheckTable from Run to have gone first.
std::optional<std::string> AssetChecker::LookUp(AssetKind kind, const std::string& name) const {
    if (name.empty()) return std::nullopt;  // names nothing
    switch (kind) {
        case AssetKind::Sprite:
            if (engine::SpriteLibrary::Shared().Find(name)) return std::nullopt;
            return "no sprite " + Quote(name) + " in " + _settings.SpritesDir.string();
        case AssetKind::AtlasSprite:
            if (engine::SpriteLibrary::Shared().Find(engine::UISprite::AtlasPath(name)))
                return std::nullopt;
            // Shows the full file path that was expected, since the bare atlas name does not tell
            // where the image should lie.
            return "no UI atlas sprite " + Quote(name) + " (" +
                   (_settings.SpritesDir / engine::UISprite::AtlasPath(name)).string() + ".png)";
        case AssetKind::Sound:
            if (engine::AudioClipLibrary::Shared().Find(name)) return std::nullopt;
            return "no sound " + Quote(name) + " in " + _settings.SoundsDir.string();
        case AssetKind::LocalisationKey:
            if (engine::Localization::Main().Exists(name)) return std::nullopt;
            return "no localisation key " + Quote(name) + " in " + kTableFile;
    }
    // Reached just for a value outside the cases above, which counts as no problem. A new
    // AssetKind needs its own case, or its names would pass unchecked.
    return std::nullopt;
}

}  // namespace skivra_tools
