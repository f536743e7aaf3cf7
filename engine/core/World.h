#pragma once
// The world: one loaded scene, its clock, its sequences and the frame loop.
//
// ---- The frame (World::Step), in this order and nowhere else ----
//  1. Apply a requested scene load: destroy the old scene's objects, build the new one (modules' OnSceneLoaded).
//  2. Input: modules' OnInput read events; "went down this frame" flags hold for this frame only; UI clicks queue.
//  3. Start phase: Start of every component that became active and has not started (repeated until none is left).
//  4. Physics: zero or more fixed steps on scaled time (none while the time scale is 0), then trigger enter/exit
//     (modules' OnFixedStep for each step, then OnAfterPhysics).
//  5. UI click callbacks (modules' OnUiClicks), then Update of every active, enabled component, in scene order.
//  6. Timed sequences: resume those waiting for the next frame, for game seconds that have passed, for real
//     seconds that have passed, and for a sequence that has finished.
//  7. Navigation agents move; animation advances (modules' OnLateFrame, in registration order).
//  8. Render (modules' OnRender; windowed only).
//  9. Resume sequences waiting for the end of the frame.
// 10. Destroy what was destroyed this frame (OnDisable, OnDestroy, then freed).
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Sequence.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace gw {

class World;
class ComponentRegistry;
class Prefab;

/// A platform kind that takes part in the frame (physics, navigation, input, render, ...). Every hook is optional.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    /// After a scene's objects exist and their references are set, before any OnEnable of the scene.
    virtual void OnSceneLoaded(World&) {}
    /// Before a scene's objects are destroyed.
    virtual void OnSceneUnloading(World&) {}
    virtual void OnInput(World&) {}
    /// One fixed step of `dt` scaled seconds.
    virtual void OnFixedStep(World&, float dt) { (void)dt; }
    /// After this frame's fixed steps (dispatch buffered trigger contacts here).
    virtual void OnAfterPhysics(World&) {}
    virtual void OnUiClicks(World&) {}
    virtual void OnLateFrame(World&) {}
    virtual void OnRender(World&) {}
    /// Called at once when a component becomes active or stops being active (colliders join or leave the world).
    virtual void OnComponentActive(Component&, bool active) { (void)active; }
};

/// Scene-level settings (a JSON object per module key, for example "navigation" or "physics"). The loader hands
/// each key's text to the module registered for it; an unknown key is a load error.
using SceneSettingsHandler = std::function<bool(World&, const std::string& jsonText, std::string& error)>;

struct WorldOptions {
    std::string assetsRoot = "Assets";  // Scenes/, Prefabs/, Audio/... below it
    float fixedStep = 1.0f / 60.0f;     // frame step in headless runs, and the physics step
    std::uint64_t seed = 1;
    bool headless = true;
    std::string dataDir;                // user data folder (saves, preferences, analytics); empty: the system's
};

class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world whose objects the game's free functions (FindObjectsOfType, Instantiate, Time...) act on.
    static World* Current();
    void MakeCurrent();

    const WorldOptions& options() const { return options_; }

    // ---- Modules ----
    template <class M>
    M* AddModule(std::unique_ptr<M> m) {
        M* raw = m.get();
        moduleIndex_[std::type_index(typeid(M))] = raw;
        modules_.push_back(std::move(m));
        return raw;
    }
    template <class M>
    M* GetModule() const {
        auto it = moduleIndex_.find(std::type_index(typeid(M)));
        return it == moduleIndex_.end() ? nullptr : static_cast<M*>(it->second);
    }
    void SetSceneSettingsHandler(const std::string& key, SceneSettingsHandler h) { settingsHandlers_[key] = std::move(h); }
    const std::unordered_map<std::string, SceneSettingsHandler>& sceneSettingsHandlers() const { return settingsHandlers_; }

    // ---- Frame loop ----
    /// One frame of `realDt` real seconds (scaled by the time scale for game time). Headless: options().fixedStep.
    void Step(float realDt);
    void Step() { Step(options_.fixedStep); }

    // ---- Clock ----
    double time() const { return time_; }
    double realtime() const { return realtime_; }
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    long frameCount() const { return frameCount_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // ---- Scene ----
    /// Loads at the start of the next frame.
    void RequestScene(const std::string& name) { pendingScene_ = name; hasPendingScene_ = true; }
    /// Loads now (what frame phase 1 does). On failure the current scene stays and `error` names file, object, field.
    bool LoadSceneNow(const std::string& name, std::string& error);
    /// Loads a scene from JSON text (tests). `fileLabel` names it in errors.
    bool LoadSceneFromText(const std::string& text, const std::string& fileLabel, std::string& error);
    const std::string& activeSceneName() const { return sceneName_; }
    /// Destroys every object of the current scene at once.
    void ClearScene();

    /// Root objects in order.
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    GameObject& CreateObject(const std::string& name, GameObject* parent = nullptr);
    /// Takes a finished tree (from the loader or Instantiate) into the scene and activates it.
    GameObject& Adopt(std::unique_ptr<GameObject> tree, GameObject* parent);
    /// Visits every object (active or not) in scene order.
    void ForEachObject(const std::function<void(GameObject&)>& fn) const;
    std::vector<GameObject*> ActiveObjects() const;
    GameObject* FindByPath(const std::string& path) const;

    void Destroy(GameObject* obj);
    void Destroy(Component* c);
    void DestroyImmediate(GameObject* obj);

    /// An asset path from scene data: absolute as is; "Assets/..." below the project; anything else below
    /// assetsRoot.
    std::string ResolveAssetPath(const std::string& path) const;

    // ---- Templates ----
    std::shared_ptr<Prefab> LoadPrefab(const std::string& nameOrPath, std::string& error);

    // ---- Sequences ----
    SequenceHandle StartSequence(Component& owner, Sequence seq);
    void StopSequence(SequenceHandle h);
    void StopSequencesOf(const Component& c);
    void StopSequencesOf(const GameObject& o);
    bool SequenceFinished(std::uint64_t id) const;
    std::size_t runningSequenceCount() const;
    void Suspend(std::coroutine_handle<Sequence::promise_type> h, detail::WaitKind kind, double amount,
                 std::uint64_t awaited);

    // ---- Lifecycle plumbing used by GameObject and Component ----
    void OnActiveChanged(GameObject& root, bool wasActiveInHierarchy);
    void RefreshComponent(Component& c);
    void NotifyTreeEntering(GameObject& root);
    /// Runs OnEnable (and queues Start) for every component of `root`'s subtree that is active.
    void ActivateTree(GameObject& root);

private:
    friend class GameObject;
    struct SeqState;
    void StartPhase();
    void UpdatePhase();
    void ResumeSequences(bool endOfFrame);
    void ResumeOne(SeqState& s);
    void FinishSequence(SeqState& s);
    void ReapDestroyed();
    void DestroyTree(std::unique_ptr<GameObject> tree);
    void RunDisableAndDestroy(GameObject& o);
    /// Ends every sequence whose object or component no longer exists.
    void EndOrphanedSequences();
    void SetComponentActive(Component& c, bool on);

    WorldOptions options_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    std::unordered_map<std::type_index, EngineModule*> moduleIndex_;
    std::unordered_map<std::string, SceneSettingsHandler> settingsHandlers_;

    double time_ = 0, realtime_ = 0, fixedAccumulator_ = 0;
    float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
    long frameCount_ = 0;
    int targetFrameRate_ = -1;

    std::string sceneName_;
    std::string pendingScene_;
    bool hasPendingScene_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::unordered_map<std::string, std::shared_ptr<Prefab>> prefabCache_;

    std::vector<std::unique_ptr<SeqState>> sequences_;  // in start order
    std::uint64_t nextSequenceId_ = 1;
    std::unordered_map<std::uint64_t, SeqState*> byId_;
    bool activationSuppressed_ = false;
};

}  // namespace gw
