// Start-up time, frame cost and memory of the shipped level, headless. Reported, never asserted.
#include "engine/EngineSetup.h"
#include "engine/services/ServicesModule.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <filesystem>
#include <string>

namespace gw {
namespace {

std::unique_ptr<World> NewWorld() {
    WorldOptions o;
    o.assetsRoot = GW_SOURCE_DIR "/Assets";
    o.dataDir = (std::filesystem::temp_directory_path() / "gloamward-bench").string();
    o.headless = true;
    return CreateWorld(o);
}

double PeakRssMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;  // Linux reports KiB
}

// Building the "Game" scene from its file: parse, objects, references, templates, the navigation mesh.
void BM_LoadGameScene(benchmark::State& state) {
    auto world = NewWorld();
    for (auto _ : state) {
        std::string error;
        if (!world->LoadSceneNow("Game", error)) state.SkipWithError(error.c_str());
    }
    state.counters["peak_rss_MiB"] = PeakRssMiB();
}
BENCHMARK(BM_LoadGameScene)->Unit(benchmark::kMillisecond);

// One frame of the level once it has settled: look ray, visitors, physics, navigation, sequences.
void BM_GameFrame(benchmark::State& state) {
    auto world = NewWorld();
    std::string error;
    if (!world->LoadSceneNow("Game", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 120; ++i) world->Step();
    for (auto _ : state) world->Step();
    std::size_t objects = 0;
    world->ForEachObject([&](GameObject&) { ++objects; });
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["peak_rss_MiB"] = PeakRssMiB();
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gw

BENCHMARK_MAIN();
