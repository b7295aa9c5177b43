/*
 * Runs the fuzz targets over a fixed collection of inputs, as ordinary tests without a fuzzer.
 * KeptInputs gathers the inputs for a target from seed files, real assets, saved findings and
 * strings built in code, and the parameterised test hands their bytes to the target's run function
 * one by one. No result is compared: a test passes when the target returns from each input. The
 * name printed before a run is what identifies the input if the process dies.
 */
#include "tools/fuzz/FuzzTargets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The name serves the printed trace alone; the target sees just the bytes, which may hold zeros or
// invalid text.
struct Input {
    std::string name;
    std::string bytes;
};

std::vector<Input> FilesUnder(const fs::path& dir, std::string_view extension = {}) {
    std::vector<Input> inputs;
    std::error_code ec;
    // A target without such a folder gets no inputs from it instead of an exception, so the folder
    // for saved findings may be absent.
    if (!fs::is_directory(dir, ec)) return inputs;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        if (!extension.empty() && entry.path().extension() != extension) continue;
        // Binary mode hands the target the exact bytes on disk, including line ends.
        std::ifstream in(entry.path(), std::ios::binary);
        inputs.push_back({entry.path().lexically_relative(dir).string(),
                          std::string(std::istreambuf_iterator<char>(in), {})});
    }
    // Directory iteration has no fixed order. Sorting makes the runs and the printed names come in
    // the same order each time.
    std::sort(inputs.begin(), inputs.end(),
              [](const Input& a, const Input& b) { return a.name < b.name; });
    return inputs;
}

// "children" nested `levels` deep, the form that once overflowed the stack of the reader.
std::string NestedChildren(int levels, bool scene) {
    std::string json = scene ? R"({"objects": [)" : "";
    // The innermost array stays empty: two levels give {"name": "n", "children": [{"name": "n",
    // "children": []}]}. For a scene the whole sits inside an "objects" array.
    for (int i = 0; i < levels; ++i) json += R"({"name": "n", "children": [)";
    for (int i = 0; i < levels; ++i) json += "]}";
    return json + (scene ? "]}" : "");
}

// With 2 levels this gives before, then "[[]]", then after, so the text around it decides which
// field the nesting lands in.
std::string NestedArrays(const std::string& before, int levels, const std::string& after) {
    return before + std::string(levels, '[') + std::string(levels, ']') + after;
}

// Inputs that crashed the readers before, too large to keep as files.
std::vector<Input> Generated(std::string_view target) {
    const std::string huge(1 << 20, 'Q');
    // Money sits on the largest 32-bit int, 2^31 - 1, and Repairs is one past it, which covers
    // both sides of the limit.
    if (target == "progress-json")
        return {{"array 100,000 deep", NestedArrays("", 100000, "")},
                {"member 100,000 deep", NestedArrays("{\"PassedLevels\": ", 100000, "}")},
                {"1 MB plane name", "{\"SelectedPlane\": \"" + huge + "\"}"},
                {"money at the largest int", R"({"Money": 2147483647, "Repairs": 2147483648})"}};
    if (target == "settings")
        return {{"array 100,000 deep", NestedArrays("", 100000, "")},
                {"key code 100,000 deep",
                 NestedArrays(R"({"InputProfiles": [{"Keys": [{"Event": 0, "Code": )", 100000,
                              "}]}]}")}};
    // The largest double is about 1.8e308, so 1e400 is well-formed JSON that has no finite double
    // value.
    if (target == "template")
        return {{"children 50,000 deep", NestedChildren(50000, false)},
                {"number beyond a double", R"({"position": [1e400, 0, 0]})"}};
    if (target == "scene")
        return {{"children 50,000 deep", NestedChildren(50000, true)},
                {"number beyond a double", R"({"objects": [{"scale": -1e400}]})"}};
    if (target == "prefs") return {{"array 100,000 deep", NestedArrays("", 100000, "")}};
    // Other targets have nothing generated and rely on their files.
    return {};
}

// Every input kept for a target: its seeds, the real files it is seeded with, the inputs a
// fuzzer crashed or stopped on (tests/data/fuzz/<target>/), and the generated ones above.
std::vector<Input> KeptInputs(std::string_view target) {
    // Two steps up from tests/data is the source root. The path must not end in a slash, as
    // parent_path would then spend one step on removing it.
    const fs::path source = fs::path(SKIVRA_TEST_DATA_DIR).parent_path().parent_path();
    std::vector<Input> inputs = FilesUnder(source / "tools" / "fuzz" / "seeds" / target);
    const auto add = [&inputs](std::vector<Input> more) {
        inputs.insert(inputs.end(), std::make_move_iterator(more.begin()),
                      std::make_move_iterator(more.end()));
    };
    if (target == "template") add(FilesUnder(source / "assets" / "resources", ".json"));
    if (target == "scene") add(FilesUnder(source / "assets" / "scenes", ".json"));
    add(FilesUnder(fs::path(SKIVRA_TEST_DATA_DIR) / "fuzz" / target));
    add(Generated(target));
    return inputs;
}

class FuzzRegression : public ::testing::TestWithParam<skivra_fuzz::Target> {};

TEST_P(FuzzRegression, EveryKeptInputReadsWithoutAFault) {
    const skivra_fuzz::Target& target = GetParam();
    const std::vector<Input> inputs = KeptInputs(target.name);
    // Without this a target with no inputs would pass by running an empty loop.
    ASSERT_FALSE(inputs.empty()) << "every target keeps seeds";
    for (const Input& input : inputs) {
        // A fault traps or trips a sanitizer and ends the suite: the last name said is the input.
        std::cerr << target.name << ": " << input.name << "\n";
        target.run(reinterpret_cast<const std::uint8_t*>(input.bytes.data()), input.bytes.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegression, ::testing::ValuesIn(skivra_fuzz::Targets()),
                         [](const auto& info) {
                             // GoogleTest allows just letters, digits and underscores in these
                             // names, so "progress-json" becomes "progress_json".
                             std::string name(info.param.name);
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
