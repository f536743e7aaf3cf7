/*
 * Runs a scene frame by frame and owns what lives in it: the object trees, the template cache and
 * the timed sequences. Step drives everything in a fixed order, and loading, activation and
 * destruction all funnel through SetComponentActive, which keeps the components' callbacks and the
 * modules in agreement. User callbacks can destroy nearly anything, so code that continues after
 * one holds a Ref or an ObjectId and checks it again before touching the object. Destroy only
 * queues; ReapDestroyed frees at the end of the frame. Sequences are coroutines that report each
 * wait through Suspend and are picked up again by ResumeSequences.
 */
#include "engine/core/World.h"

#include "engine/core/SceneLoader.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"

#include <algorithm>
#include <filesystem>
#include <unordered_set>

namespace gw {

namespace {
// The free hooks at the end of this file reach their world through this pointer. The first world
// constructed takes it; a later one gets it only through MakeCurrent, which Step,
// LoadSceneFromText and the destructor call for themselves.
World* g_current = nullptr;
// Game-time waits compare sums of frame steps against a duration; allow for the rounding of those sums so that
// 180 steps of 1/60 s satisfy a 3-second wait.
constexpr double kTimeEpsilon = 1e-7;
constexpr int kMaxFixedStepsPerFrame = 8;

// The children of `o` as they stand, for walks that run callbacks: a callback may add, remove or move children,
// and the walk must neither skip a sibling nor touch a freed one. A child that is gone or no longer below `o` when
// its turn comes is passed over.
std::vector<Ref<GameObject>> ChildrenNow(const GameObject& o) {
    std::vector<Ref<GameObject>> out;
    out.reserve(o.childCount());
    for (std::size_t i = 0; i < o.childCount(); ++i) out.emplace_back(o.child(i));
    return out;
}
// Returns null when the object is gone or has another parent by now. The pointer holds only until
// the next callback, so ask again for each child.
GameObject* StillChildOf(const Ref<GameObject>& ref, const GameObject& parent) {
    GameObject* ch = ref.Get();
    return ch && ch->parent() == &parent ? ch : nullptr;
}
// Packs an id into one integer for hashed sets: index 3 with generation 2 gives 0x300000002. Two
// ids that share an index but differ in generation stay distinct.
std::uint64_t Key(ObjectId id) { return (std::uint64_t(id.index) << 32) | id.generation; }
}  // namespace

// The record of one started sequence. It sits behind a unique_ptr, so its address survives growth
// of sequences_ and the raw pointers in byId_ stay valid until ReapDestroyed erases both together.
struct World::SeqState {
    std::coroutine_handle<Sequence::promise_type> h;
    std::uint64_t id = 0;
    Component* ownerComponent = nullptr;
    // Ids rather than pointers, so that whether the owner still exists can be asked after it has
    // been freed.
    ObjectId componentId{};
    ObjectId objectId{};
    detail::WaitKind kind = detail::WaitKind::NextFrame;
    // Read from realtime_ for RealSeconds and from time_ for the other kinds; it must be compared
    // with the same clock.
    double waitStart = 0;
    double amount = 0;
    std::uint64_t awaited = 0;
    // The frame in which the wait began. Except for end-of-frame waits, a sequence is resumed only
    // in a later frame than this.
    long waitFrame = 0;
    // True while the coroutine body is on the call stack. Its frame must be neither resumed nor
    // destroyed then, so a stop in that time only sets `stopped`.
    bool running = false;
    bool stopped = false;
    // The coroutine frame is gone and `h` is null; the record itself stays listed until
    // ReapDestroyed.
    bool done = false;
};

World::World(WorldOptions options) : options_(std::move(options)) {
    Random::InitState(options_.seed);
    if (!g_current) g_current = this;
}

World::~World() {
    // OnDisable and OnDestroy run below and may use the free functions, which must reach this
    // world and not another one.
    MakeCurrent();
    for (auto& m : modules_) m->OnSceneUnloading(*this);
    // Must come before the modules are cleared: switching components off calls OnComponentActive
    // on each module.
    ClearScene();
    for (auto& s : sequences_)
        if (s->h) s->h.destroy();
    sequences_.clear();
    prefabCache_.clear();
    modules_.clear();
    if (g_current == this) g_current = nullptr;
}

World* World::Current() { return g_current; }
void World::MakeCurrent() { g_current = this; }

// ---------------------------------------------------------------- frame loop

void World::Step(float realDt) {
    MakeCurrent();
    // Advanced before any phase, so a wait recorded in the previous frame already counts as older
    // when ResumeSequences compares frames.
    ++frameCount_;
    unscaledDeltaTime_ = realDt;
    // With a time scale of 0.5, a step of 0.02 s adds 0.01 to time_ and 0.02 to realtime_. With a
    // scale of 0 game waits and physics stand still while real-time waits go on.
    deltaTime_ = realDt * timeScale_;
    time_ += deltaTime_;
    realtime_ += realDt;

    // 1. Scene change.
    if (hasPendingScene_) {
        // Cleared whether or not the load succeeds, so a scene that cannot be loaded is logged
        // once and not tried again every frame.
        hasPendingScene_ = false;
        std::string error;
        if (!LoadSceneNow(pendingScene_, error)) Log::Error("SceneManager", error);
    }
    // 2. Input.
    for (auto& m : modules_) m->OnInput(*this);
    // 3. Start.
    StartPhase();
    // 4. Physics on scaled time.
    fixedAccumulator_ += deltaTime_;
    int steps = 0;
    const double fixed = options_.fixedStep;
    // With a fixed step of 1/60 s, a frame of 0.05 s gives three steps; the tolerance lets the
    // third run although rounding leaves slightly too little, and the tiny negative rest is then
    // set to 0. A frame of 1 s would need 60 steps: 8 run and the remaining time is dropped.
    while (fixedAccumulator_ + kTimeEpsilon >= fixed && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= fixed;
        ++steps;
        for (auto& m : modules_) m->OnFixedStep(*this, static_cast<float>(fixed));
    }
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;  // never spiral after a long stall
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
    for (auto& m : modules_) m->OnAfterPhysics(*this);
    // 5. UI clicks, then Update.
    for (auto& m : modules_) m->OnUiClicks(*this);
    UpdatePhase();
    // 6. Sequences.
    ResumeSequences(false);
    // 7. Navigation and animation.
    for (auto& m : modules_) m->OnLateFrame(*this);
    // 8. Render.
    if (!options_.headless)
        for (auto& m : modules_) m->OnRender(*this);
    // 9. End of frame.
    ResumeSequences(true);
    // 10. Destruction.
    ReapDestroyed();
}

// A Start may activate further components. They land in the emptied pendingStart_ and get their
// turn in the next round, still within this frame. The limit of 64 rounds ends a chain that keeps
// creating new ones; what is left waits for the next frame.
void World::StartPhase() {
    for (int round = 0; round < 64 && !pendingStart_.empty(); ++round) {
        std::vector<Ref<Component>> batch;
        batch.swap(pendingStart_);
        for (auto& ref : batch) {
            Component* c = ref.Get();
            // A component switched off before its turn is dropped without loss, because
            // SetComponentActive queues it again when it comes back on. One that was queued twice
            // is caught by started_.
            if (!c || c->started_ || !c->activeNow_) continue;
            // Set before the call, so a Start that switches its own component off and on does not
            // queue a second Start.
            c->started_ = true;
            c->Start();
        }
    }
}

// Takes a snapshot first, parents before children, then calls Update. Callbacks may therefore
// change the trees freely; a component that becomes active during the pass has to go through
// StartPhase before its first Update.
void World::UpdatePhase() {
    struct Entry {
        Component* c;
        // Checked before `c` is dereferenced, since an earlier Update may have freed the
        // component.
        ObjectId id;
    };
    std::vector<Entry> list;
    list.reserve(256);
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        if (!o.active_) return;
        for (auto& c : o.components_)
            if (c->activeNow_ && c->started_) list.push_back({c.get(), c->Id()});
        for (auto& ch : o.children_) collect(*ch);
    };
    for (auto& r : roots_) collect(*r);
    for (auto& e : list)
        if (IsAlive(e.id) && e.c->activeNow_ && e.c->started_) e.c->Update();
}

// ---------------------------------------------------------------- activation

void World::SetComponentActive(Component& c, bool on) {
    // The single place where activeNow_ changes. Asking for the state a component already has does
    // nothing, so callers may repeat themselves and OnEnable and OnDisable stay paired. Modules
    // hear of an activation before OnEnable and of a deactivation after OnDisable.
    if (on == c.activeNow_) return;
    if (on) {
        c.activeNow_ = true;
        for (auto& m : modules_) m->OnComponentActive(c, true);
        // Copied before the callback, because `c` may no longer exist when it returns.
        ObjectId id = c.Id();
        c.OnEnable();
        if (IsAlive(id) && !c.started_) pendingStart_.push_back(Ref<Component>(&c));
    } else {
        c.activeNow_ = false;
        ObjectId id = c.Id();
        c.OnDisable();
        // An OnDisable that switched the component back on has told the modules already.
        if (IsAlive(id) && !c.activeNow_)
            for (auto& m : modules_) m->OnComponentActive(c, false);
    }
}

void World::RefreshComponent(Component& c) {
    if (!c.gameObject_ || c.gameObject_->world_ != this) return;
    // While a scene is being built, changes to flags are only stored; ActivateTree applies the
    // final state afterwards.
    if (activationSuppressed_) return;
    SetComponentActive(c, c.enabled_ && c.gameObject_->activeInHierarchy());
}

// `wasActiveInHierarchy` must be taken before the flag was changed. Switching an object on below
// an inactive parent gives false before and false after, so nothing runs.
void World::OnActiveChanged(GameObject& root, bool wasActiveInHierarchy) {
    bool now = root.activeInHierarchy();
    if (now == wasActiveInHierarchy || activationSuppressed_) return;
    // Walk the subtree; a child whose own flag is off was and stays inactive, with everything below it. Each
    // component takes the state its object has when its turn comes, not the one the walk began with: a callback
    // may switch the object back (an OnEnable that switches it off again, an OnDisable that switches it on).
    std::function<void(GameObject&)> apply = [&](GameObject& o) {
        // The root is exempt because its own flag may be the one just switched off, and its
        // components still need their OnDisable.
        if (&o != &root && !o.active_) return;
        ObjectId id = o.Id();
        if (!o.activeInHierarchy()) StopSequencesOf(o);
        // The liveness test stands before the size test on purpose: once a callback has freed `o`,
        // its component list must not be read. The size is read anew each time because callbacks
        // may add components.
        for (std::size_t i = 0; IsAlive(id) && i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            SetComponentActive(c, c.enabled_ && o.activeInHierarchy());
        }
        if (!IsAlive(id)) return;
        for (auto& kid : ChildrenNow(o)) {
            if (!IsAlive(id)) return;
            if (GameObject* ch = StillChildOf(kid, o)) apply(*ch);
        }
    };
    apply(root);
}

// Sets the world for the whole tree and repairs parent links below the root. The root's own
// parent_ is left alone, so the caller sets it.
void World::NotifyTreeEntering(GameObject& root) {
    std::function<void(GameObject&)> setWorld = [&](GameObject& o) {
        o.world_ = this;
        for (auto& ch : o.children_) {
            ch->parent_ = &o;
            setWorld(*ch);
        }
    };
    setWorld(root);
}

// The tree is linked and knows its world before activation, so an OnEnable can already find it and
// its parents in the scene.
GameObject& World::Adopt(std::unique_ptr<GameObject> tree, GameObject* parent) {
    GameObject* raw = tree.get();
    raw->parent_ = parent;
    if (parent) parent->children_.push_back(std::move(tree));
    else roots_.push_back(std::move(tree));
    NotifyTreeEntering(*raw);
    raw->TouchTransform();
    ActivateTree(*raw);
    return *raw;
}

void World::ActivateTree(GameObject& root) {
    if (!root.activeInHierarchy()) return;
    ObjectId rootId = root.Id();
    std::function<void(GameObject&)> enable = [&](GameObject& o) {
        if (!o.active_) return;
        ObjectId id = o.Id();
        for (std::size_t i = 0; IsAlive(id) && i < o.components_.size(); ++i) RefreshComponent(*o.components_[i]);
        if (!IsAlive(id)) return;
        for (auto& kid : ChildrenNow(o)) {
            if (!IsAlive(id)) return;
            if (GameObject* ch = StillChildOf(kid, o)) enable(*ch);
        }
    };
    if (IsAlive(rootId)) enable(root);
}

GameObject& World::CreateObject(const std::string& name, GameObject* parent) {
    return Adopt(std::make_unique<GameObject>(name), parent);
}

// ---------------------------------------------------------------- search

void World::ForEachObject(const std::function<void(GameObject&)>& fn) const {
    // Walks the live child lists, so `fn` must not add, remove or move objects.
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        fn(o);
        for (auto& ch : o.children_) walk(*ch);
    };
    for (auto& r : roots_) walk(*r);
}

std::vector<GameObject*> World::ActiveObjects() const {
    std::vector<GameObject*> out;
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        if (!o.active_) return;
        out.push_back(&o);
        for (auto& ch : o.children_) walk(*ch);
    };
    for (auto& r : roots_) walk(*r);
    return out;
}

// "/UI/Panel/Title" drops the leading slash, matches a root named "UI" and asks it for
// "Panel/Title". If that root lacks the rest, the search goes on with other roots of the same
// name.
GameObject* World::FindByPath(const std::string& path) const {
    std::string_view p = path;
    while (!p.empty() && p.front() == '/') p.remove_prefix(1);
    auto slash = p.find('/');
    std::string_view first = p.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name_ != first) continue;
        if (slash == std::string_view::npos) return r.get();
        if (GameObject* found = r->Find(p.substr(slash + 1))) return found;
    }
    return nullptr;
}

// ---------------------------------------------------------------- destruction

void World::Destroy(GameObject* obj) {
    if (!obj || obj->destroying_ || obj->world_ != this) return;
    obj->destroying_ = true;
    destroyQueue_.push_back(Ref<GameObject>(obj));
}

void World::Destroy(Component* c) {
    if (!c || c->destroyQueued_) return;
    c->destroyQueued_ = true;
    componentDestroyQueue_.push_back(Ref<Component>(c));
}

// Takes a tree down without freeing it: the object's own OnDisable calls, then each child
// completely, then its own OnDestroy calls. Children thus get OnDestroy before their parent.
// OnDestroy also reaches components that were never active, whereas OnDisable goes only to active
// ones.
void World::RunDisableAndDestroy(GameObject& o) {
    ObjectId id = o.Id();
    StopSequencesOf(o);
    for (std::size_t i = 0; IsAlive(id) && i < o.components_.size(); ++i) SetComponentActive(*o.components_[i], false);
    if (!IsAlive(id)) return;
    // Every child once: one that a callback destroyed or moved away is passed over; one that a callback added (and
    // so switched on) is taken down as well, since it goes with this object.
    std::unordered_set<std::uint64_t> visited;
    std::vector<Ref<GameObject>> pass = ChildrenNow(o);
    // Repeats until a pass finds no unvisited child. If taking down A adds B below this object,
    // the next pass holds B alone.
    while (!pass.empty()) {
        for (auto& kid : pass) {
            if (!IsAlive(id)) return;
            if (GameObject* ch = StillChildOf(kid, o)) {
                visited.insert(Key(ch->Id()));
                RunDisableAndDestroy(*ch);
            }
        }
        if (!IsAlive(id)) return;
        pass.clear();
        for (auto& ch : o.children_)
            if (!visited.count(Key(ch->Id()))) pass.emplace_back(ch.get());
    }
    for (std::size_t i = 0; IsAlive(id) && i < o.components_.size(); ++i) o.components_[i]->OnDestroy();
}

void World::EndOrphanedSequences() {
    for (auto& s : sequences_)
        if (!s->done && (!IsAlive(s->objectId) || !IsAlive(s->componentId))) StopSequence({s->id});
}

void World::DestroyImmediate(GameObject* obj) {
    if (!obj || obj->world_ != this) return;
    ObjectId id = obj->Id();
    RunDisableAndDestroy(*obj);
    if (!IsAlive(id)) return;  // a callback destroyed it already
    // Looked up after the callbacks, since one of them may have moved the object to another
    // parent.
    auto& from = obj->parent_ ? obj->parent_->children_ : roots_;
    for (auto it = from.begin(); it != from.end(); ++it) {
        if (it->get() == obj) {
            // Taken out of the list before it is freed, so destructors never meet a half-destroyed
            // entry there.
            std::unique_ptr<GameObject> doomed = std::move(*it);
            from.erase(it);
            doomed.reset();
            break;
        }
    }
    // OnDisable and OnDestroy run while the object is still shown, so they may have started sequences on it.
    EndOrphanedSequences();
}

void World::ReapDestroyed() {
    // Callbacks may queue more destruction, which the next round handles. Components go before
    // objects within a round, and anything left after 16 rounds stays queued for the next frame.
    for (int round = 0; round < 16 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++round) {
        std::vector<Ref<Component>> comps;
        comps.swap(componentDestroyQueue_);
        for (auto& ref : comps) {
            Component* c = ref.Get();
            if (!c) continue;
            ObjectId id = c->Id();
            StopSequencesOf(*c);
            SetComponentActive(*c, false);
            if (!IsAlive(id)) continue;
            c->OnDestroy();
            if (!IsAlive(id)) continue;
            auto& list = c->gameObject_->components_;
            for (auto it = list.begin(); it != list.end(); ++it)
                if (it->get() == c) {
                    std::unique_ptr<Component> doomed = std::move(*it);
                    list.erase(it);
                    break;
                }
            EndOrphanedSequences();
        }
        std::vector<Ref<GameObject>> objs;
        objs.swap(destroyQueue_);
        for (auto& ref : objs)
            if (GameObject* o = ref.Get()) DestroyImmediate(o);
    }
    // Finished sequences leave the list here, outside any pass over it.
    std::erase_if(sequences_, [&](const std::unique_ptr<SeqState>& s) {
        if (!s->done) return false;
        // Both entries go together, or byId_ would point at a freed record. From here on the id is
        // unknown, which SequenceFinished reports as finished.
        byId_.erase(s->id);
        return true;
    });
}

void World::ClearScene() {
    while (!roots_.empty()) DestroyImmediate(roots_.back().get());
    pendingStart_.clear();
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
}

// ---------------------------------------------------------------- scenes

bool World::LoadSceneNow(const std::string& name, std::string& error) {
    namespace fs = std::filesystem;
    std::string path = (fs::path(options_.assetsRoot) / "Scenes" / (name + ".scene.json")).string();
    std::string text;
    if (!ReadTextFile(path, text, error)) return false;
    if (!LoadSceneFromText(text, path, error)) return false;
    sceneName_ = name;
    return true;
}

bool World::LoadSceneFromText(const std::string& text, const std::string& fileLabel, std::string& error) {
    MakeCurrent();
    LoadedScene scene;
    // Parsing and the check of setting names come before anything is torn down, so a fault up to
    // that point leaves the current scene running.
    if (!ParseSceneText(text, fileLabel, *this, scene, error)) return false;
    for (auto& [key, json] : scene.settings)
        if (!settingsHandlers_.count(key)) {
            error = fileLabel + ": unknown scene setting \"" + key + "\"";
            return false;
        }
    for (auto& m : modules_) m->OnSceneUnloading(*this);
    ClearScene();
    // Two stems for the double extension: "Level1.scene.json" becomes "Level1.scene", then
    // "Level1".
    sceneName_ = std::filesystem::path(fileLabel).stem().stem().string();
    for (auto& [key, json] : scene.settings) {
        // The old scene is gone by now, so a setting that is refused is logged and the load
        // carries on.
        std::string settingError;
        if (!settingsHandlers_[key](*this, json, settingError))
            Log::Error("SceneManager", fileLabel + ": setting \"" + key + "\": " + settingError);
    }
    // Every object exists and every reference is set before the first OnEnable of the scene.
    activationSuppressed_ = true;
    std::vector<Ref<GameObject>> added;  // an OnEnable may destroy a root that is not switched on yet
    for (auto& r : scene.roots) {
        GameObject* raw = r.get();
        raw->parent_ = nullptr;
        roots_.push_back(std::move(r));
        NotifyTreeEntering(*raw);
        added.emplace_back(raw);
    }
    for (auto& m : modules_) m->OnSceneLoaded(*this);
    activationSuppressed_ = false;
    for (auto& r : added)
        if (GameObject* root = r.Get()) ActivateTree(*root);
    return true;
}

std::string World::ResolveAssetPath(const std::string& path) const {
    namespace fs = std::filesystem;
    fs::path p(path);
    if (p.is_absolute()) return path;
    // With assetsRoot "game/Assets", both "Assets/Audio/a.wav" and "Audio/a.wav" resolve to
    // "game/Assets/Audio/a.wav"; joining the first to the root itself would double the "Assets"
    // folder.
    if (path.rfind("Assets/", 0) == 0) return (fs::path(options_.assetsRoot).parent_path() / p).string();
    return (fs::path(options_.assetsRoot) / p).string();
}

std::shared_ptr<Prefab> World::LoadPrefab(const std::string& nameOrPath, std::string& error) {
    namespace fs = std::filesystem;
    // A bare name such as "Crate" means Prefabs/Crate.json below assetsRoot; a slash or ".json"
    // makes it a path. The resolved path is the cache key.
    std::string path = nameOrPath.find('/') == std::string::npos && nameOrPath.find(".json") == std::string::npos
                           ? (fs::path(options_.assetsRoot) / "Prefabs" / (nameOrPath + ".json")).string()
                           : ResolveAssetPath(nameOrPath);
    if (auto it = prefabCache_.find(path); it != prefabCache_.end()) {
        if (!it->second) error = path + ": the template contains itself";  // still being built further up
        return it->second;
    }
    std::string text;
    if (!ReadTextFile(path, text, error)) return nullptr;
    prefabCache_[path] = nullptr;  // a template that names itself must not recurse forever
    std::unique_ptr<GameObject> root;
    if (!ParseTemplateText(text, path, *this, root, error)) {
        // The null marker must go on failure, or later requests would be told that the template
        // contains itself instead of trying the file again.
        prefabCache_.erase(path);
        return nullptr;
    }
    auto prefab = std::make_shared<Prefab>(std::move(root), fs::path(path).stem().string());
    prefabCache_[path] = prefab;
    return prefab;
}

// ---------------------------------------------------------------- sequences

SequenceHandle World::StartSequence(Component& owner, Sequence seq) {
    // From here the coroutine frame belongs to this function until a SeqState takes it over, so
    // the early exit below has to destroy it.
    auto h = seq.Release();
    if (!h) return {};
    if (!owner.gameObject_ || !owner.gameObject_->activeInHierarchy()) {
        Log::Warning(owner.TypeName(), "sequence not started: its object is inactive");
        h.destroy();
        return {};
    }
    auto state = std::make_unique<SeqState>();
    SeqState& s = *state;
    s.h = h;
    s.id = nextSequenceId_++;
    s.ownerComponent = &owner;
    s.componentId = owner.Id();
    s.objectId = owner.gameObject_->Id();
    s.waitFrame = frameCount_;
    // The id and the byId_ entry must be in place before the first resume: Suspend finds the
    // record through them when the body reaches its first wait.
    h.promise().id = s.id;
    byId_[s.id] = &s;
    sequences_.push_back(std::move(state));
    // Runs the body at once, up to its first wait. A sequence without waits is already finished
    // when its handle is returned.
    ResumeOne(s);
    return {s.id};
}

void World::ResumeOne(SeqState& s) {
    s.running = true;
    s.h.resume();
    s.running = false;
    // Carries out a stop that was requested while the body was running, now that it has returned
    // control.
    if (s.h.done() || s.stopped) FinishSequence(s);
}

void World::FinishSequence(SeqState& s) {
    if (s.done) return;
    // Set before the frame is destroyed, so a destructor inside it that stops this same sequence
    // finds nothing left to do.
    s.done = true;
    if (s.h) {
        s.h.destroy();
        s.h = {};
    }
}

void World::Suspend(std::coroutine_handle<Sequence::promise_type> h, detail::WaitKind kind, double amount,
                    std::uint64_t awaited) {
    auto it = byId_.find(h.promise().id);
    if (it == byId_.end()) return;
    SeqState& s = *it->second;
    s.kind = kind;
    s.amount = amount;
    s.awaited = awaited;
    s.waitFrame = frameCount_;
    s.waitStart = kind == detail::WaitKind::RealSeconds ? realtime_ : time_;
}

void World::ResumeSequences(bool endOfFrame) {
    using detail::WaitKind;
    // The count is fixed up front, so sequences started by a resumed one are not visited in this
    // pass.
    const std::size_t n = sequences_.size();
    for (std::size_t i = 0; i < n && i < sequences_.size(); ++i) {
        SeqState& s = *sequences_[i];
        if (s.done || s.running) continue;
        bool ready = false;
        if (endOfFrame) {
            // No frame comparison here: a wait for the end of the frame that began during Update
            // is met in the same frame.
            ready = s.kind == WaitKind::EndOfFrame;
        } else if (s.kind != WaitKind::EndOfFrame && s.waitFrame < frameCount_) {
            switch (s.kind) {
                case WaitKind::NextFrame: ready = true; break;
                // A 3-second wait begun at time 10 is ready once time_ reaches 13, less the
                // tolerance.
                case WaitKind::GameSeconds: ready = time_ - s.waitStart + kTimeEpsilon >= s.amount; break;
                case WaitKind::RealSeconds: ready = realtime_ - s.waitStart + kTimeEpsilon >= s.amount; break;
                // An awaited sequence that stands earlier in the list and finishes in this pass
                // releases its waiter at once; one further back does so a frame later.
                case WaitKind::Sequence: ready = SequenceFinished(s.awaited); break;
                case WaitKind::EndOfFrame: break;
            }
        }
        if (!ready) continue;
        if (!IsAlive(s.objectId) || !IsAlive(s.componentId)) {
            FinishSequence(s);
            continue;
        }
        s.kind = WaitKind::NextFrame;  // until the sequence names its next wait
        ResumeOne(s);
    }
}

// Unknown and finished ids are ignored. A sequence that stops itself runs on to its next wait or
// its end, and ResumeOne then destroys it.
void World::StopSequence(SequenceHandle h) {
    auto it = byId_.find(h.id);
    if (it == byId_.end()) return;
    SeqState& s = *it->second;
    if (s.done) return;
    s.stopped = true;
    if (!s.running) FinishSequence(s);
}

void World::StopSequencesOf(const Component& c) {
    for (auto& s : sequences_)
        if (!s->done && s->componentId == c.Id()) StopSequence({s->id});
}

// Called when the object goes inactive or is taken down. Disabling just a component does not come
// here, so its sequences keep running.
void World::StopSequencesOf(const GameObject& o) {
    for (std::size_t i = 0; i < sequences_.size(); ++i) {
        SeqState& s = *sequences_[i];
        if (!s.done && s.objectId == o.Id()) StopSequence({s.id});
    }
}

bool World::SequenceFinished(std::uint64_t id) const {
    auto it = byId_.find(id);
    // An id that is not listed counts as finished, so waiting on a sequence that was already
    // reaped cannot hang.
    return it == byId_.end() || it->second->done;
}

std::size_t World::runningSequenceCount() const {
    return static_cast<std::size_t>(std::count_if(sequences_.begin(), sequences_.end(),
                                                  [](const auto& s) { return !s->done; }));
}

// ---------------------------------------------------------------- sequence hooks of platform/Sequence.h

void Sequence::promise_type::unhandled_exception() noexcept {
    // Rethrown only to reach the message. The exception is logged and goes no further, so it ends
    // this one sequence and not the frame.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error("Sequence", std::string("a timed sequence ended with an exception: ") + e.what());
    } catch (...) {
        Log::Error("Sequence", "a timed sequence ended with an exception");
    }
}

namespace detail {
void SuspendSequence(std::coroutine_handle<Sequence::promise_type> h, WaitKind kind, double amount,
                     std::uint64_t awaited) {
    if (World* w = World::Current()) w->Suspend(h, kind, amount, awaited);
}
bool SequenceFinished(std::uint64_t id) {
    World* w = World::Current();
    return !w || w->SequenceFinished(id);
}
}  // namespace detail

}  // namespace gw
