/*
 * Runs one headless world per fixture. The constructor makes a private temporary folder and
 * redirects the log into a shared vector before it creates the world, so start-up lines are
 * captured too; the destructor undoes these steps in reverse. Object creation and scene loading
 * first make this world the current one. AdvanceGame and AdvanceReal both go through Step, so time
 * moves in whole frames of the fixed step.
 */
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>

namespace gw {

namespace {
// The process id keeps test processes that run at the same time apart, and the counter keeps
// fixtures within one process apart. remove_all clears what an earlier process with the same id
// may have left.
std::filesystem::path MakeTempDir() {
    static std::atomic<int> counter{0};
    auto base = std::filesystem::temp_directory_path() /
                ("gloamward-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    return base;
}
}  // namespace

TestWorld::TestWorld(TestWorldOptions options)
    : dataDir_(MakeTempDir()), log_(std::make_shared<std::vector<std::string>>()), step_(options.step) {
    // The sink captures its own shared_ptr, so the vector lives as long as the sink does, whatever
    // happens to this fixture.
    auto log = log_;
    previousSink_ = Log::SetSink([log](LogLevel, const std::string& line) { log->push_back(line); });
    WorldOptions wo;
    wo.assetsRoot = options.assetsRoot;
    wo.fixedStep = options.step;
    wo.seed = options.seed;
    wo.headless = true;
    wo.dataDir = dataDir_.string();
    world_ = CreateWorld(wo);
}

TestWorld::~TestWorld() {
    // The world goes first: lines it logs while shutting down still reach log_, and its data
    // folder is deleted after it is gone.
    world_.reset();
    Log::SetSink(std::move(previousSink_));
    // With the error_code overload a folder that cannot be removed does not throw out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

GameObject& TestWorld::Create(const std::string& name, GameObject* parent) {
    world_->MakeCurrent();
    return world_->CreateObject(name, parent);
}

bool TestWorld::LoadJson(const std::string& json) {
    std::string error = TryLoadJson(json);
    EXPECT_EQ(error, "");
    return error.empty();
}

std::string TestWorld::TryLoadJson(const std::string& json, const std::string& label) {
    std::string error;
    world_->MakeCurrent();
    world_->LoadSceneFromText(json, label, error);
    return error;
}

GameObject* TestWorld::Find(const std::string& path) const { return world_->FindByPath(path); }

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) world_->Step(step_);
}

void TestWorld::AdvanceGame(double seconds) {
    if (world_->timeScale() <= 0) {
        AdvanceReal(seconds);
        return;
    }
    // The small slack keeps rounding in the summed time from costing an extra frame: one second at
    // a step of 1/60 takes 60 frames, not 61.
    double target = world_->time() + seconds - 1e-7;
    int guard = 0;
    while (world_->time() < target && guard++ < 10'000'000) {
        // A game that sets the time scale to 0 on the way ends the advance early, with less than
        // `seconds` passed.
        if (world_->timeScale() <= 0) break;
        Step();
    }
}

void TestWorld::AdvanceReal(double seconds) {
    double target = world_->realtime() + seconds - 1e-7;
    while (world_->realtime() < target) Step();
}

bool TestWorld::Logged(const std::string& fragment) const {
    for (auto& l : *log_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

std::uint64_t TestWorld::StateHash() const {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](const void* data, std::size_t n) {
        auto* p = static_cast<const unsigned char*>(data);
        // The running value is multiplied after each byte, so order counts: the same objects
        // visited in another order give another hash.
        for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    world_->ForEachObject([&](GameObject& o) {
        mix(o.name().data(), o.name().size());
        mix(o.tag().data(), o.tag().size());
        bool a = o.activeSelf();
        mix(&a, sizeof a);
        Vector3 p = o.position();
        Quaternion q = o.rotation();
        // The raw float bytes are mixed without rounding, so the smallest drift in a transform
        // changes the result.
        mix(&p, sizeof p);
        mix(&q, sizeof q);
    });
    return h;
}

}  // namespace gw
