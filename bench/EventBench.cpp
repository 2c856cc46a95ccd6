// An event broadcast to a handful of handlers. Budget: no allocation (counter allocs_per_broadcast,
// counted by a replaced global operator new); one lookup and one call each.
#include <benchmark/benchmark.h>

#include "core/EventManager.h"
#include "support/AllocationCounter.h"

namespace {

struct Listener {
    int calls = 0;
    void OnJoker() { ++calls; }
};

void BM_BroadcastToFourHandlers(benchmark::State& state) {
    Listener listeners[4];
    for (Listener& listener : listeners) {
        EventManager::AddHandler(GameEvent::OnJoker, &listener, &Listener::OnJoker);
    }
    const long before = AllocationCount();
    for (auto _ : state) {
        EventManager::Broadcast(GameEvent::OnJoker);
    }
    state.counters["allocs_per_broadcast"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(listeners[0].calls);
    for (Listener& listener : listeners) {
        EventManager::RemoveHandler(GameEvent::OnJoker, &listener, &Listener::OnJoker);
    }
}
BENCHMARK(BM_BroadcastToFourHandlers);

}  // namespace

BENCHMARK_MAIN();
