#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.h"

// Cost of one log line through a sink (the engine logs often in flow tests).
static void BM_LogThroughSink(benchmark::State& state) {
    std::size_t bytes = 0;
    auto previous =
        engine::Log::SetSink([&](engine::LogLevel, std::string_view t) { bytes += t.size(); });
    for (auto _ : state) engine::Log::Info("Level started");
    engine::Log::SetSink(std::move(previous));
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_LogThroughSink);
