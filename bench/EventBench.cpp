// An event broadcast to a handful of handlers. Budget: no allocation; one lookup and one call each.
#include <benchmark/benchmark.h>

#include "core/EventManager.h"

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
    for (auto _ : state) {
        EventManager::Broadcast(GameEvent::OnJoker);
    }
    benchmark::DoNotOptimize(listeners[0].calls);
    for (Listener& listener : listeners) {
        EventManager::RemoveHandler(GameEvent::OnJoker, &listener, &Listener::OnJoker);
    }
}
BENCHMARK(BM_BroadcastToFourHandlers);

}  // namespace

BENCHMARK_MAIN();
