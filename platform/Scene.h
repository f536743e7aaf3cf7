#pragma once
// The scene model as the game sees it: scene-wide searches, templates, destruction and scene changes.
// Everything acts on the current world (the one running its frame).
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Reflect.h"

#include <memory>
#include <string>
#include <vector>

namespace gw {

/// An object template loaded from Assets/Prefabs/<name>.json. Its tree lives outside every scene and never runs.
class Prefab {
public:
    explicit Prefab(std::unique_ptr<GameObject> root, std::string name);
    ~Prefab();
    GameObject& root() const { return *root_; }
    const std::string& name() const { return name_; }
    /// Scene data names templates by file stem ("Meat") or path ("Assets/Prefabs/Meat.json").
    static std::shared_ptr<Prefab> LoadAsset(const std::string& path, std::string& error);

private:
    std::unique_ptr<GameObject> root_;
    std::string name_;
};
using PrefabRef = Asset<Prefab>;

/// Every object active in the hierarchy in scene order (depth first, children in order).
std::vector<GameObject*> AllActiveObjects();
/// Objects active in the hierarchy carrying `tag`, in scene order.
std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
GameObject* FindGameObjectWithTag(const std::string& tag);
/// A root object (or path "/A/B") by name, active or not; null when none.
GameObject* FindByPath(const std::string& path);

template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    for (GameObject* o : AllActiveObjects())
        for (auto& c : o->components())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}
/// The first component of type T on an object active in the hierarchy, in scene order.
template <class T>
T* FindObjectOfType() {
    for (GameObject* o : AllActiveObjects())
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

/// A new root object in the current scene.
GameObject& CreateGameObject(const std::string& name, GameObject* parent = nullptr);
/// Deep copy of `original` (a template root or any scene object) with its components and settings; references that
/// point inside the copied tree are remapped to the copies, others kept. The copy is active when the original's own
/// flag is on; its components are enabled and started like any new object.
GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        GameObject* parent = nullptr);
GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
inline GameObject* Instantiate(const PrefabRef& prefab, const Vector3& position, const Quaternion& rotation,
                               GameObject* parent = nullptr) {
    return prefab ? &Instantiate(prefab->root(), position, rotation, parent) : nullptr;
}

/// Destroys the object (with its children) at the end of this frame; until then it stays usable.
void Destroy(GameObject* obj);
/// Destroys one component at the end of this frame.
void Destroy(Component* c);
/// At once. Only for the rare cases that cannot wait for the end of the frame.
void DestroyImmediate(GameObject* obj);

namespace SceneManager {
/// Replaces the current scene with Assets/Scenes/<name>.scene.json at the start of the next frame.
void LoadScene(const std::string& name);
std::string ActiveSceneName();
}  // namespace SceneManager

}  // namespace gw
