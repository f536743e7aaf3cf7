#pragma once
// The headless fixture: a fresh world per test, objects built in code or from JSON, frames stepped at a fixed
// step, game or real time advanced, input fed as data, any state read.
#include "engine/EngineSetup.h"
#include "engine/core/World.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace gw {

struct TestWorldOptions {
    float step = 1.0f / 60.0f;
    std::uint64_t seed = 1;
    std::string assetsRoot = GW_SOURCE_DIR "/Assets";
};

class TestWorld {
public:
    explicit TestWorld(TestWorldOptions options = {});
    ~TestWorld();

    World& world() { return *world_; }
    /// A fresh temporary folder for this test (user data, saves); removed with the fixture.
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // ---- Building ----
    GameObject& Create(const std::string& name, GameObject* parent = nullptr);
    template <class T>
    T& Add(GameObject& o) {
        return *o.AddComponent<T>();
    }
    /// Loads a scene from JSON text; fails the test (and returns false) with the loader's error.
    bool LoadJson(const std::string& json);
    /// Loads from JSON text, returning the loader's error text ("" on success) instead of failing.
    std::string TryLoadJson(const std::string& json, const std::string& label = "test.scene.json");
    GameObject* Find(const std::string& path) const;

    // ---- Time ----
    void Step(int frames = 1);
    /// Steps frames until at least `seconds` of game time have passed (none pass at time scale 0: then it steps
    /// the frames that `seconds` of real time would take).
    void AdvanceGame(double seconds);
    /// Steps frames until at least `seconds` of real time have passed.
    void AdvanceReal(double seconds);

    // ---- Logging ----
    /// Every log line since the fixture started (or since ClearLog).
    const std::vector<std::string>& logLines() const { return *log_; }
    bool Logged(const std::string& fragment) const;
    void ClearLog() { log_->clear(); }

    /// A hash of every object's name, active flag, transform and tag, in scene order (determinism checks).
    std::uint64_t StateHash() const;

    // ---- Input (fed as data for the next frame) ----
    void PressKey(Key k);
    void HoldKey(Key k, bool down);
    void PressMouse(MouseButton b);
    void SetLook(Vector2 deltaPerFrame);
    void SetMove(Vector2 axis);

    // ---- UI, audio (tests/support/TestWorldInput.cpp) ----
    /// Queues a click on the Button of the object at `path` for the next frame; fails the test when there is none.
    void ClickButton(const std::string& path);
    /// Plays of clips named `clipName` (file stem) since the world started, from any source.
    int SoundPlays(const std::string& clipName) const;

    // ---- Physics, navigation, the player rig (tests/support/TestWorldPhysics.cpp) ----
    /// Turns the scene's first-person controller (yaw on the rig, pitch on its view object) so that the view's
    /// forward looks at `point`; fails the test when there is no controller.
    void AimAt(const Vector3& point);
    /// The same, at the centre of the object's first collider (its position when it has none).
    void AimAt(const GameObject& target);
    /// A navigationStatic box floor, size.x by size.z and size.y thick, whose walkable top face is centred at `center`.
    GameObject& LayNavFloor(const Vector3& center, const Vector3& size);
    /// Builds the walkable surface now from the navigationStatic colliders; fails the test when none comes out.
    void RebuildNavMesh();

private:
    std::unique_ptr<World> world_;
    std::filesystem::path dataDir_;
    std::shared_ptr<std::vector<std::string>> log_;
    Log::Sink previousSink_;
    float step_;
};

}  // namespace gw
