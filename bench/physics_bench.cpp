// Cost of a physics-heavy frame and of ray batches. Reported, never asserted.
#include "engine/EngineSetup.h"
#include "engine/navigation/NavigationModule.h"
#include "engine/physics/PhysicsModule.h"
#include "platform/Navigation.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace gw {
namespace {

// A 60 x 60 shop floor with 40 shelves, `bodies` crates dropped over it and `agents` walkers crossing it.
struct Shop {
    // Owns every object below; the raw pointers in walkers are only good while this world lives.
    std::unique_ptr<World> world;
    std::vector<NavMeshAgent*> walkers;
    // Runs parallel to walkers: goals[i] is the current destination of walkers[i].
    std::vector<Vector3> goals;

    Shop(int bodies, int agents) {
        WorldOptions o;
        o.headless = true;
        world = CreateWorld(o);
        GameObject& floor = world->CreateObject("Floor");
        // A box 1 high, centred half a unit below zero, has its top at y = 0, the height the
        // walkers start at.
        floor.SetPosition({0, -0.5f, 0});
        auto& fb = *floor.AddComponent<BoxCollider>();
        fb.SetSize({60, 1, 60});
        fb.SetNavigationStatic(true);
        for (int i = 0; i < 40; ++i) {
            GameObject& shelf = world->CreateObject("Shelf");
            // Nine shelves to a row, rows 10 apart. Shelf 39 is column 3 of row 4, so it stands at
            // x = -6, z = 20.
            shelf.SetPosition({-24.0f + 6.0f * (i % 9), 1, -20.0f + 10.0f * (i / 9)});
            auto& b = *shelf.AddComponent<BoxCollider>();
            b.SetSize({3, 2, 1});
            b.SetNavigationStatic(true);
        }
        for (int i = 0; i < bodies; ++i) {
            GameObject& crate = world->CreateObject("Crate");
            // Layers of 20 crates, 1.5 apart in height, with z shifted a little so the stacks are
            // uneven. Crate 199 is column 19 of layer 9: x = 18, y = 16.5, z = 3.9.
            crate.SetPosition({-20.0f + 2.0f * (i % 20), 3.0f + 1.5f * (i / 20), 3.0f + 0.3f * (i % 7)});
            crate.AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
            crate.AddComponent<Rigidbody>();
        }
        // Needs the floor and shelves in place, and comes before any walker is given a
        // destination.
        world->GetModule<NavigationModule>()->Rebuild(*world);
        for (int i = 0; i < agents; ++i) {
            GameObject& w = world->CreateObject("Walker");
            w.SetPosition({-27.0f + 2.5f * i, 0, -27});
            walkers.push_back(w.AddComponent<NavMeshAgent>());
            goals.push_back({27.0f - 2.5f * i, 0, 27});
            walkers.back()->SetDestination(goals.back());
        }
        world->Step();
    }

    void KeepWalking() {
        for (std::size_t i = 0; i < walkers.size(); ++i)
            if (walkers[i]->remainingDistance() < 0.5f) {
                // Start and goal mirror each other through the origin, so negating the goal sends
                // a walker back to where it began: walker 0 goes from (27, 0, 27) to (-27, 0,
                // -27), then back again.
                goals[i] = -goals[i];
                walkers[i]->SetDestination(goals[i]);
            }
    }
};

void BM_FrameWith200BodiesAnd20Agents(benchmark::State& state) {
    Shop shop(200, 20);
    int frame = 0;
    for (auto _ : state) {
        shop.KeepWalking();
        shop.world->Step();
        RaycastHit hit;
        // Turns the ray by 0.1 radian a frame, about 63 frames to a full circle, so successive
        // frames don't repeat one query.
        float a = 0.1f * static_cast<float>(frame++);
        benchmark::DoNotOptimize(Physics::Raycast({0, 1.6f, 0}, {std::sin(a), -0.1f, std::cos(a)}, 10, {}, hit));
    }
    state.counters["colliders"] = static_cast<double>(shop.world->GetModule<PhysicsModule>()->colliderCount());
}
BENCHMARK(BM_FrameWith200BodiesAnd20Agents)->Unit(benchmark::kMicrosecond);

void BM_TenThousandRays(benchmark::State& state) {
    Shop shop(200, 0);
    for (int i = 0; i < 120; ++i) shop.world->Step();  // let the crates settle
    int hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            // 10,000 steps of 0.0063 radian make 63 radians, about ten turns around the shop.
            float a = 0.0063f * static_cast<float>(i);
            RaycastHit hit;
            hits += Physics::Raycast({0, 1.6f, 0}, {std::sin(a), -0.2f, std::cos(a)}, 30, {}, hit);
        }
    }
    // Uses the total, so the compiler cannot discard the ray casts as dead work.
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TenThousandRays)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gw

BENCHMARK_MAIN();
