#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflection.h"

namespace skivra_tools {

// What a field that is a plain string in its component names, so the checker can look it up.
// Sprite and sound fields typed as such are checked by the engine as it loads them.
enum class AssetKind {
    Sprite,           // a sprite path in the generated sprites tree ("Backgrounds/Autumn/Sky")
    AtlasSprite,      // a sprite of the UI atlas by name ("ButtonBuy" is sprites/ui/ButtonBuy)
    Sound,            // a clip path in the generated sounds tree ("UI/ButtonClick")
    LocalisationKey,  // a key of assets/text/localisation.csv
};

// One string field of a component type that names an asset.
struct AssetField {
    std::string Type;
    std::string Field;
    AssetKind Kind;
};

// The string fields of the engine's and the game's components that name assets. A new
// component whose string field names a sprite, sound or text key adds its line here.
const std::vector<AssetField>& AssetFields();

// A file under resources/ that is data read by its own loader, not a template.
struct DataAsset {
    std::string Path;            // "SkinsSettings" for resources/SkinsSettings.json
    std::function<bool()> Load;  // reads it as the game does; false (and a log line) if bad
};

// The game's data assets. A new one adds its line here; any other file under resources/
// must load as a template.
const std::vector<DataAsset>& DataAssets();

// The first fault found: where it is and what is wrong.
struct AssetFault {
    std::string File;     // relative to the asset directory: "resources/UI/Dialog.json"
    std::string Where;    // the object path and field: "Dialog/Ok: UILocalize.key"; may be empty
    std::string Problem;  // "no localisation key \"OkLable\""

    std::string Text() const;  // "resources/UI/Dialog.json: Dialog/Ok: UILocalize.key: ..."
};

struct AssetCheckSettings {
    std::filesystem::path AssetDir;    // holds resources/, scenes/, text/localisation.csv
    std::filesystem::path SpritesDir;  // the generated sprites tree
    std::filesystem::path SoundsDir;   // the generated sounds tree
};

// Loads every template under resources/ (and every data asset there through its loader) and
// every scene under scenes/ through the engine,
// which builds every object and component, resolves template, object and component
// references and reads sprite and sound fields; then looks up what plain string fields
// name (AssetFields) and checks that the localisation table reads cleanly with a text for
// every language. Anything the engine logs as a warning or an error while a file loads is a
// fault of that file; when the line names a sprite, sound or key, the fault points at the
// field that names it.
class AssetChecker {
public:
    explicit AssetChecker(AssetCheckSettings settings);

    // Checks in a fixed order (the table, templates by path, scenes by name) and stops at the
    // first fault. Points the engine's resources, sprites, sounds and localisation table at
    // the settings' folders.
    std::optional<AssetFault> Run();

    std::size_t templatesChecked() const { return _templates; }
    std::size_t dataAssetsChecked() const { return _dataAssets; }
    std::size_t scenesChecked() const { return _scenes; }
    std::size_t keysChecked() const { return _keys; }

private:
    // Where a string value stands in a file.
    struct Place {
        std::string File;
        std::string Where;
    };
    using Json = engine::Json;

    std::optional<AssetFault> CheckTable();
    std::optional<AssetFault> CheckTemplate(const std::string& path, const Json& json);
    std::optional<AssetFault> CheckDataAsset(const DataAsset& asset);
    std::optional<AssetFault> CheckScene(const std::string& name, const Json& json);
    // A fault for the first warning or error logged while `file` loaded, if any.
    std::optional<AssetFault> FaultOfLog(const std::string& file,
                                         const std::vector<std::string>& lines) const;

    // Walks an object entry, its overrides and its children. Without check it puts every
    // string of a component field into the index; with check it looks up the fields of
    // AssetFields and gives the first that names nothing.
    std::optional<AssetFault> WalkObject(const std::string& file, const Json& entry,
                                         const std::string& parentPath, bool templateRoot,
                                         const std::string& templateName, bool check);
    std::optional<AssetFault> WalkComponent(const std::string& file, const std::string& where,
                                            const std::string& type, const Json& fields,
                                            const Json& entry, bool check);
    void IndexStrings(const Json& value, const std::string& file, const std::string& where);
    std::optional<std::string> LookUp(AssetKind kind, const std::string& name) const;

    AssetCheckSettings _settings;
    std::map<std::string, Place> _strings;  // every string value of a component field
    std::size_t _templates = 0;
    std::size_t _dataAssets = 0;
    std::size_t _scenes = 0;
    std::size_t _keys = 0;
};

}  // namespace skivra_tools
