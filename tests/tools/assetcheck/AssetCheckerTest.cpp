/*
 * Builds a small asset folder with matching sprite and sound trees in a temporary directory and
 * runs AssetChecker over it. The fixture writes the clean set before a test starts; the tests then
 * overwrite or remove parts of it and look at the fault that Run returns. One table-driven test
 * breaks a single file at a time and puts it back, so its cases stay independent. The others check
 * the counters, the order in which faults are found, and the message for a sprite or sound tree
 * that is not there.
 */
#include "tools/assetcheck/AssetChecker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Resources.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteLibrary.h"
#include "game/GameTypes.h"
#include "tests/support/TempDir.h"

namespace skivra_tools {
namespace {

// A small asset folder that passes: a UI panel template, a crate template, a scene that
// places a crate and a table with one key, beside a sprite tree and a sound tree.
const std::map<std::string, std::string>& CleanFiles() {
    // Keys are paths below the asset folder, and the table-driven test uses them again to restore
    // a file. The raw strings need the j delimiter: the scene holds "Crate (1)", whose closing
    // bracket and quote would end a plain raw string early.
    static const std::map<std::string, std::string> files = {
        {"resources/UI/Panel.json", R"j({
            "components": [
                {"type": "UISprite", "spriteName": "Button"},
                {"type": "UIButton", "normalSprite": "Button", "tweenTarget": "#"},
                {"type": "UILocalize", "key": "Ok"},
                {"type": "AudioSource", "clip": "UI/Click"}],
            "children": [{"name": "Caption", "components": [
                {"type": "UILabel", "text": "Ok"}, {"type": "UILocalize"}]}]})j"},
        {"resources/Props/Crate.json", R"j({
            "components": [{"type": "SpriteRenderer", "sprite": "Props/Box"}]})j"},
        {"resources/SkinsSettings.json", R"j({"_settings": []})j"},
        {"scenes/Test.json", R"j({"objects": [
            {"template": "Props/Crate", "name": "Crate (1)", "position": [1, 2, 0],
             "override": {"SpriteRenderer": {"order": 2}}},
            {"name": "Label", "components": [{"type": "TextMesh", "text": "Ok"},
                                             {"type": "UILocalize"}]}]})j"},
        {"text/localisation.csv", "KEY,English,Russian\nOk,OK,ОК\n"},
    };
    return files;
}

// Opening the stream truncates the file, so the same call creates a file, breaks it or restores
// it. Binary mode keeps the line ends exactly as the test spells them.
void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A short 16-bit mono PCM WAV file.
void WriteWav(const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    // These two helpers write a value's bytes in host order, which gives the little-endian fields
    // WAV wants on a little-endian machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t samples = 64;
    out << "RIFF";
    // The RIFF size counts what follows this field: 36 bytes of remaining header plus the samples.
    // Here that is 36 + 64 * 2 = 164, for a file of 172 bytes.
    u32(36 + samples * 2);
    out << "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(22050);
    // Bytes per second: 22050 samples of 2 bytes each make 44100. This and the block size of 2
    // below must change together with the sample width or the channel count.
    u32(22050 * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(samples * 2);
    // A rising ramp that ends at 63 * 300 = 18900, so no sample passes the signed 16-bit limit of
    // 32767.
    for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>(i * 300));
}

class AssetCheckerTest : public ::testing::Test {
protected:
    // GoogleTest calls this once before the first test of the suite, not before each test, so the
    // registered types are shared by the tests here.
    static void SetUpTestSuite() { Skivra::RegisterGameTypes(); }

    // Runs for each test on a fresh fixture with its own root, so a file broken by one test is not
    // seen by the next.
    void SetUp() override {
        settings.AssetDir = root / "assets";
        settings.SpritesDir = root / "sprites";
        settings.SoundsDir = root / "sounds";
        for (const auto& [file, text] : CleanFiles()) WriteText(settings.AssetDir / file, text);
        // The two sprites match the two ways the clean set names one: the crate's renderer uses
        // the path "Props/Box", while the panel uses the bare atlas name "Button", which the
        // checker turns into a path through UISprite::AtlasPath.
        for (const char* sprite : {"Props/Box.png", "ui/Button.png"}) {
            std::filesystem::create_directories((settings.SpritesDir / sprite).parent_path());
            ASSERT_TRUE(engine::Image(8, 8, {200, 100, 50, 255})
                            .SavePng((settings.SpritesDir / sprite).string()));
        }
        // The panel's AudioSource names this clip as "UI/Click": the path below the sounds folder
        // without its extension.
        WriteWav(settings.SoundsDir / "UI/Click.wav");
    }

    // A new checker is made for each call, but the engine libraries it points at are shared, so
    // Run has to set them up again each time. Use a named checker instead when a test needs the
    // counters.
    std::optional<AssetFault> Check() {
        AssetChecker checker(settings);
        return checker.Run();
    }

    // The checker points the shared asset folders here; the test main points them back.
    ::test::TempDir root{"skivra-assetcheck-test"};
    AssetCheckSettings settings;
};

TEST_F(AssetCheckerTest, CleanAssetsPassAndEveryFileIsCounted) {
    AssetChecker checker(settings);
    const std::optional<AssetFault> fault = checker.Run();
    // The fault is dereferenced in the message alone, and GoogleTest evaluates that just when the
    // expectation fails, which is when a fault exists.
    EXPECT_FALSE(fault) << fault->Text();
    // Panel and Crate. SkinsSettings.json lies under resources too, but it is listed as a data
    // asset, so it goes to the next counter instead of making this 3.
    EXPECT_EQ(checker.templatesChecked(), 2u);
    EXPECT_EQ(checker.dataAssetsChecked(), 1u);
    EXPECT_EQ(checker.scenesChecked(), 1u);
    // The table has the single key "Ok". A key counts once however many languages it has, so the
    // English and Russian columns do not make it 2.
    EXPECT_EQ(checker.keysChecked(), 1u);
}

// Each case breaks one file of the clean set and names the fault's file, its place (object
// path and field) and a part of the problem.
TEST_F(AssetCheckerTest, FirstFaultNamesTheFileAndTheField) {
    // The file must be a key of CleanFiles, because the loop restores it from there. The fault's
    // file is given apart from it, since a fault can point at another file than the one whose load
    // reported it.
    struct Case {
        const char* name;
        std::string file;
        std::string text;
        std::string faultFile;
        std::string where;    // empty: the engine's line carries the place
        std::string problem;  // a part of the problem
    };
    // Leaves the components array open, so a case that starts with it has to close both the array
    // and the object with "]}".
    const std::string panelHead = R"j({"components": [)j";
    const std::vector<Case> cases = {
        {"sprite of a renderer", "resources/Props/Crate.json",
         R"j({"components": [{"type": "SpriteRenderer", "sprite": "Props/Bx"}]})j",
         "resources/Props/Crate.json", "Crate: SpriteRenderer.sprite",
         "Sprite not found: Props/Bx"},
        {"UI atlas sprite", "resources/UI/Panel.json",
         panelHead + R"j({"type": "UISprite", "spriteName": "Buton"}]})j",
         "resources/UI/Panel.json", "Panel: UISprite.spriteName", "no UI atlas sprite \"Buton\""},
        {"button state sprite", "resources/UI/Panel.json",
         panelHead + R"j({"type": "UIButton", "hoverSprite": "ButtonHover"}]})j",
         "resources/UI/Panel.json", "Panel: UIButton.hoverSprite",
         "no UI atlas sprite \"ButtonHover\""},
        {"localisation key", "resources/UI/Panel.json",
         panelHead + R"j({"type": "UILocalize", "key": "Okk"}]})j", "resources/UI/Panel.json",
         "Panel: UILocalize.key", "no localisation key \"Okk\""},
        {"label text as the key", "resources/UI/Panel.json",
         R"j({"children": [{"name": "Caption", "components": [
             {"type": "UILabel", "text": "Cancel"}, {"type": "UILocalize", "key": ""}]}]})j",
         "resources/UI/Panel.json", "Panel/Caption: UILabel.text",
         "no localisation key \"Cancel\""},
        {"sound", "resources/UI/Panel.json",
         panelHead + R"j({"type": "AudioSource", "clip": "UI/Clik"}]})j", "resources/UI/Panel.json",
         "", "AudioSource.clip: no sound \"UI/Clik\""},
        {"object reference", "resources/UI/Panel.json",
         panelHead + R"j({"type": "UIButton", "tweenTarget": "#Nowhere"}]})j",
         "resources/UI/Panel.json", "", "UIButton.tweenTarget"},
        {"unknown field", "resources/Props/Crate.json",
         R"j({"components": [{"type": "SpriteRenderer", "sprit": "Props/Box"}]})j",
         "resources/Props/Crate.json", "", "sprit"},
        {"template of a scene entry", "scenes/Test.json",
         R"j({"objects": [{"template": "Props/Nothing"}]})j", "scenes/Test.json", "",
         "\"Props/Nothing\""},
        {"override in a scene", "scenes/Test.json",
         R"j({"objects": [{"template": "Props/Crate", "name": "Crate (1)",
             "override": {"SpriteRenderer": {"sprite": "Props/Gone"}}}]})j",
         "scenes/Test.json", "Crate (1): SpriteRenderer.sprite", "Sprite not found: Props/Gone"},
        {"key of a label in a scene", "scenes/Test.json",
         R"j({"objects": [{"name": "Title", "components": [
             {"type": "TextMesh", "text": "Titel"}, {"type": "UILocalize"}]}]})j",
         "scenes/Test.json", "Title: TextMesh.text", "Titel"},
        {"unknown component type", "scenes/Test.json",
         R"j({"objects": [{"name": "X", "components": [{"type": "Tnak"}]}]})j", "scenes/Test.json",
         "", "Tnak"},
        {"number out of range in a template", "resources/Props/Crate.json",
         R"j({"position": [1e400, 0, 0]})j", "resources/Props/Crate.json", "",
         "not valid JSON: a number out of range"},
        {"number out of range in a scene", "scenes/Test.json",
         R"j({"objects": [{"position": [0, -1e999, 0]}]})j", "scenes/Test.json", "",
         "a number out of range"},
        {"children nested far too deep", "resources/Props/Crate.json",
         [] {
             // Builds 50,000 objects inside one another, each with a children array, so the JSON
             // itself nests 100,000 deep. The brackets balance, which leaves the depth as the
             // reason to refuse it rather than a syntax error.
             std::string deep;
             for (int i = 0; i < 50000; ++i) deep += R"j({"children": [)j";
             for (int i = 0; i < 50000; ++i) deep += "]}";
             return deep;
         }(),
         "resources/Props/Crate.json", "", "nested deeper than"},
        {"data asset", "resources/SkinsSettings.json", R"j({"_settings": [{"Plane": "Plane99"}]})j",
         "resources/SkinsSettings.json", "", "_settings[0].Plane"},
        {"missing translation", "text/localisation.csv", "KEY,English,Russian\nOk,OK,\n",
         "text/localisation.csv", "", "key \"Ok\" has no Russian text"},
        {"broken table", "text/localisation.csv", "KEY,English,Russian\n\"Ok,OK,ОК\n",
         "text/localisation.csv", "", "line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the whole file, so the case's text has to be a complete file and not just the
        // changed field.
        WriteText(settings.AssetDir / c.file, c.text);
        const std::optional<AssetFault> fault = Check();
        // The clean text goes back before anything is asserted. A failed EXPECT lets the loop go
        // on, and the next case must then find its own file as the one broken file.
        WriteText(settings.AssetDir / c.file, CleanFiles().at(c.file));
        // Has to be an ASSERT, because the lines below read through the optional.
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->File, c.faultFile) << fault->Text();
        // Where stays empty when the fault was taken from an engine line that begins with its file
        // name; the place is then inside the problem text.
        if (!c.where.empty()) {
            EXPECT_EQ(fault->Where, c.where) << fault->Text();
        }
        // Searches the joined text rather than Problem alone, so an expected part matches whether
        // the place came from the checker or from the engine's line.
        EXPECT_NE(fault->Text().find(c.problem), std::string::npos) << fault->Text();
    }
    // Shows that the restoring worked and that no state from the broken loads lingers in the
    // shared libraries to fail a good set.
    EXPECT_FALSE(Check()) << "the clean set is whole again";
}

TEST_F(AssetCheckerTest, TemplatesComeInPathOrderBeforeScenes) {
    // Three files are broken at once, so the result depends on the order alone. "Props/Crate"
    // sorts before "UI/Panel", and both are checked before the scene, though the scene is written
    // first here.
    WriteText(settings.AssetDir / "scenes/Test.json", R"j({"objects": [{"template": "Nope"}]})j");
    WriteText(settings.AssetDir / "resources/UI/Panel.json",
              R"j({"components": [{"type": "UILocalize", "key": "Nope"}]})j");
    WriteText(settings.AssetDir / "resources/Props/Crate.json",
              R"j({"components": [{"type": "SpriteRenderer", "sprite": "Nope"}]})j");
    const std::optional<AssetFault> fault = Check();
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->File, "resources/Props/Crate.json") << fault->Text();
}

TEST_F(AssetCheckerTest, MissingGeneratedTreesAreNamed) {
    // The folder is removed after SetUp made it. Run looks at both trees before it reads an asset,
    // so the fault is about the tree and not about the panel's missing click sound.
    std::filesystem::remove_all(settings.SoundsDir);
    const std::optional<AssetFault> fault = Check();
    ASSERT_TRUE(fault);
    EXPECT_NE(fault->Text().find("sounds"), std::string::npos) << fault->Text();
    // The message must carry the full path, since this fault has no File or Where to tell the
    // reader where to look.
    EXPECT_NE(fault->Text().find(settings.SoundsDir.string()), std::string::npos);
}

}  // namespace
}  // namespace skivra_tools
