// The game's free functions of platform/Scene.h and platform/Time.h, acting on the current world.
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace gw {

namespace {
// Gives the free functions below their world and aborts when none is current, so they can use the
// result unchecked. The current world is looked up on each call, not cached.
World& W() {
    World* w = World::Current();
    if (!w) {
        // Every caller runs inside a world's frame; reaching here is a fault in the engine setup.
        Log::Error("World", "no current world");
        std::abort();
    }
    return *w;
}
}  // namespace

Prefab::Prefab(std::unique_ptr<GameObject> root, std::string name) : root_(std::move(root)), name_(std::move(name)) {}
Prefab::~Prefab() = default;

std::shared_ptr<Prefab> Prefab::LoadAsset(const std::string& path, std::string& error) {
    return W().LoadPrefab(path, error);
}

std::vector<GameObject*> AllActiveObjects() { return W().ActiveObjects(); }

// Results follow the order of ActiveObjects, and an object which that list leaves out is not found
// whatever its tag; no match gives an empty vector.
std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (GameObject* o : W().ActiveObjects())
        if (o->tag() == tag) out.push_back(o);
    return out;
}

GameObject* FindGameObjectWithTag(const std::string& tag) {
    for (GameObject* o : W().ActiveObjects())
        if (o->tag() == tag) return o;
    return nullptr;
}

GameObject* FindByPath(const std::string& path) { return W().FindByPath(path); }

GameObject& CreateGameObject(const std::string& name, GameObject* parent) { return W().CreateObject(name, parent); }

// Clones the original and places the copy at a world pose. The pose is set on the detached copy
// before Adopt, so the world receives it already in place.
GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        GameObject* parent) {
    auto copy = CloneTree(original);
    copy->SetLocalPosition(position);
    copy->SetLocalRotation(rotation);
    if (parent) {
        // The pose is a world pose: express it in the parent's space.
        copy->SetLocalPosition(parent->InverseTransformPoint(position));
        // Solves parent * local = world for local: a parent yawed 90 degrees and a wanted yaw of
        // 120 leave a local yaw of 30.
        copy->SetLocalRotation(glm::inverse(parent->rotation()) * rotation);
    }
    return W().Adopt(std::move(copy), parent);
}

// Sets no pose, so unlike the overload above the copy keeps whatever local pose CloneTree gave it.
GameObject& Instantiate(const GameObject& original, GameObject* parent) {
    auto copy = CloneTree(original);
    return W().Adopt(std::move(copy), parent);
}

void Destroy(GameObject* obj) { W().Destroy(obj); }
void Destroy(Component* c) { W().Destroy(c); }
void DestroyImmediate(GameObject* obj) { W().DestroyImmediate(obj); }

namespace SceneManager {
void LoadScene(const std::string& name) { W().RequestScene(name); }
std::string ActiveSceneName() { return W().activeSceneName(); }
}  // namespace SceneManager

namespace Time {
float deltaTime() { return W().deltaTime(); }
float unscaledDeltaTime() { return W().unscaledDeltaTime(); }
double time() { return W().time(); }
double realtimeSinceStartup() { return W().realtime(); }
long frameCount() { return W().frameCount(); }
float timeScale() { return W().timeScale(); }
void SetTimeScale(float s) { W().SetTimeScale(s); }
int targetFrameRate() { return W().targetFrameRate(); }
void SetTargetFrameRate(int fps) { W().SetTargetFrameRate(fps); }
float fixedDeltaTime() { return W().options().fixedStep; }
}  // namespace Time

// Built on first use, so code that registers types during static initialisation finds it ready
// whatever the order of source files.
ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry r;
    return r;
}

// An unknown name yields null rather than an error; ReadComponent in the scene loader turns that
// into its message.
std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) const {
    auto it = factories_.find(typeName);
    return it == factories_.end() ? nullptr : it->second();
}

}  // namespace gw
