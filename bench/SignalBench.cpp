/*
 * Times a three-argument signal dispatch through bound member functions; each listener only adds
 * to its own counter, so the figure is mostly call overhead.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Signal.h"

namespace {

struct Counter {
    long total = 0;
    void OnKilled(int type, int exp, int money) { total += type + exp + money; }
};

}  // namespace

// One dispatch reaching 100 (object, method) listeners, the shape of the element-killed signal.
static void BM_SignalDispatchTo100Listeners(benchmark::State& state) {
    engine::Signal<int, int, int> signal;
    // Sized once up front, because the signal is given the elements' addresses and a reallocation
    // would leave them dangling.
    std::vector<Counter> counters(100);
    for (Counter& c : counters) signal.Add(&c, &Counter::OnKilled);
    for (auto _ : state) signal.Dispatch(1, 10, 5);
    long sum = 0;
    for (const Counter& c : counters) sum += c.total;
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_SignalDispatchTo100Listeners);
