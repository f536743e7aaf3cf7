// One frame of a scene with 1,000 objects, 1,000 waiting sequences and 500 per-frame updates.
#include "engine/EngineSetup.h"
#include "platform/Scene.h"

#include <benchmark/benchmark.h>

namespace gw {
namespace {

class Ticker : public Behaviour {
    GW_COMPONENT(Ticker)
    int ticks = 0;
    void Update() override { ++ticks; }
};

class Waiter : public Behaviour {
    GW_COMPONENT(Waiter)
    Sequence Wait() {
        // The wait is so long that the sequence stays suspended for the whole run: a frame pays
        // for keeping it, not for resuming it.
        for (;;) co_await WaitForSeconds(1e9);
    }
};

void BM_Frame(benchmark::State& state) {
    WorldOptions wo;
    auto world = CreateWorld(wo);
    for (int i = 0; i < 1000; ++i) {
        GameObject& o = world->CreateObject("o" + std::to_string(i));
        // Objects o0 to o499 get a Ticker, while all 1,000 get a Waiter.
        if (i < 500) o.AddComponent<Ticker>();
        auto* w = o.AddComponent<Waiter>();
        w->StartSequence(w->Wait());
    }
    // Steps once untimed, so extra work in the first frame stays out of the measurement.
    world->Step();
    for (auto _ : state) world->Step();
    state.counters["sequences"] = static_cast<double>(world->runningSequenceCount());
}
BENCHMARK(BM_Frame);

}  // namespace
}  // namespace gw

BENCHMARK_MAIN();
