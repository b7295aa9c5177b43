#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/DataDir.h"
#include "game/data/SaveData.h"
#include "tests/support/SampleProgress.h"

// One save of a well-played progress record, as every purchase, bomb or repair makes it:
// serialise, encipher, replace the file in one step (no cloud manager in the bench).
static void BM_SaveDataSave(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("skivra-bench-save-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::DataDir::SetOverride(dir);
    Skivra::SaveData::Reload();
    Skivra::SaveData::Instance() = test::LateProgress();
    Skivra::SaveData::Save(true);  // the key is derived once per run, before the timing

    for (auto _ : state) Skivra::SaveData::Save(true);

    state.SetLabel(std::to_string(std::filesystem::file_size(Skivra::SaveData::FilePath())) +
                   " bytes on disk");
    engine::DataDir::SetOverride({});
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveDataSave)->Unit(benchmark::kMicrosecond);

// The same record serialised and enciphered only, to tell the file system's share apart.
static void BM_SaveDataEncipheredText(benchmark::State& state) {
    const Skivra::SaveData record = test::LateProgress();
    benchmark::DoNotOptimize(record.GetJSONSave(true));
    for (auto _ : state) benchmark::DoNotOptimize(record.GetJSONSave(true));
}
BENCHMARK(BM_SaveDataEncipheredText)->Unit(benchmark::kMicrosecond);
