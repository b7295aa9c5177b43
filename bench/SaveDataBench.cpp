#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/BackgroundWriter.h"
#include "engine/core/DataDir.h"
#include "engine/core/Log.h"
#include "game/data/SaveData.h"
#include "tests/support/SampleProgress.h"

namespace {

// A well-played progress record as the current one, in a fresh data directory.
class SaveBenchDir {
public:
    SaveBenchDir()
        : _dir(std::filesystem::temp_directory_path() /
               ("skivra-bench-save-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(_dir);
        engine::DataDir::SetOverride(_dir);
        Skivra::SaveData::Reload();
        Skivra::SaveData::Instance() = test::LateProgress();
        Skivra::SaveData::Save(true);  // the key is derived once per run, before the timing
        engine::BackgroundWriter::Instance().Flush();
    }
    ~SaveBenchDir() {
        engine::BackgroundWriter::Instance().Flush();
        engine::DataDir::SetOverride({});
        std::filesystem::remove_all(_dir);
    }
    std::string Label() const {
        engine::BackgroundWriter::Instance().Flush();
        return std::to_string(std::filesystem::file_size(Skivra::SaveData::FilePath())) +
               " bytes on disk";
    }

private:
    std::filesystem::path _dir;
};

}  // namespace

// One save as the frame sees it, as every purchase, bomb or repair makes it: serialise,
// encipher and hand the text to the background writer (no cloud manager in the bench). The
// writer replaces the file meanwhile on its own thread; saves that come faster than the disk
// replace the text still waiting.
static void BM_SaveDataSave(benchmark::State& state) {
    SaveBenchDir dir;
    for (auto _ : state) Skivra::SaveData::Save(true);
    state.SetLabel(dir.Label());
}
BENCHMARK(BM_SaveDataSave)->Unit(benchmark::kMicrosecond);

// The same save waited for until the file is replaced on the disk (two fsyncs): what the
// frame paid before the writer took the file over.
static void BM_SaveDataSaveUntilOnDisk(benchmark::State& state) {
    SaveBenchDir dir;
    for (auto _ : state) {
        Skivra::SaveData::Save(true);
        engine::BackgroundWriter::Instance().Flush();
    }
    state.SetLabel(dir.Label());
}
BENCHMARK(BM_SaveDataSaveUntilOnDisk)->Unit(benchmark::kMicrosecond);

// The same record serialised and enciphered only, to tell the file system's share apart.
static void BM_SaveDataEncipheredText(benchmark::State& state) {
    const Skivra::SaveData record = test::LateProgress();
    benchmark::DoNotOptimize(record.GetJSONSave(true));
    for (auto _ : state) benchmark::DoNotOptimize(record.GetJSONSave(true));
}
BENCHMARK(BM_SaveDataEncipheredText)->Unit(benchmark::kMicrosecond);

// Loading a hostile progress file that lists a great many passed levels (the campaign's forty
// over and over, and names of no level): the time should grow with the list, not its square.
static void BM_SaveDataLoadManyPassedLevels(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("skivra-bench-load-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::DataDir::SetOverride(dir);
    Skivra::SaveData record;
    record.Initialize();
    for (int i = 0; i < state.range(0); ++i)
        record.PassedLevels.push_back((i % 2 ? "Level " : "Nowhere ") + std::to_string(i % 57));
    Skivra::SaveData::Reload();
    Skivra::SaveData::Instance() = record;
    Skivra::SaveData::Instance().SaveLocal(true);
    // Every load says which members it corrected; the bench has no use for the lines.
    engine::Log::Sink previous = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});

    for (auto _ : state) benchmark::DoNotOptimize(Skivra::SaveData::Load(true));

    engine::Log::SetSink(std::move(previous));
    state.SetComplexityN(state.range(0));
    engine::DataDir::SetOverride({});
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveDataLoadManyPassedLevels)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
