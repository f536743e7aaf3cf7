#pragma once
// Scene objects: a name, a tag, a layer, an own active flag, a parent with ordered children, a transform and
// components. "Active in the hierarchy" (shown) = the own flag and every parent's flag are on.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

class World;

class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int l) { layer_ = l; }
    /// The `#id` that scene data may give an object; empty when none.
    const std::string& sceneId() const { return sceneId_; }
    void SetSceneId(std::string id) { sceneId_ = std::move(id); }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    /// Switching on runs OnEnable of every component that becomes active, at once; switching off runs OnDisable and
    /// ends every timed sequence of every object below that stops being active.
    void SetActive(bool on);
    /// Set by Destroy: the object goes at the end of this frame.
    bool isDestroying() const { return destroying_; }

    // ---- Hierarchy ----
    GameObject* parent() const { return parent_; }
    /// Moves this object under `p` (null: to the scene root), keeping its world pose when `worldPositionStays`.
    void SetParent(GameObject* p, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t i) const { return children_[i].get(); }
    /// A descendant by relative path "A/B/C", or null.
    GameObject* Find(std::string_view path) const;
    /// "/Root/Child/Leaf".
    std::string Path() const;
    World* world() const { return world_; }
    bool IsChildOf(const GameObject& ancestor) const;

    // ---- Transform (local values are relative to the parent) ----
    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Math::Euler(degrees)); }
    Vector3 localEulerAngles() const { return Math::EulerAngles(localRotation_); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return Math::EulerAngles(rotation()); }
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Math::Euler(degrees)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 forward() const;  // +Z
    Vector3 right() const;    // +X
    Vector3 up() const;       // +Y
    Matrix4 localToWorld() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const;
    /// Turns the object so its forward points at `target`.
    void LookAt(const Vector3& target, const Vector3& up = Vector3(0, 1, 0));
    /// Incremented whenever this object's transform or any parent's changes; lets systems notice code-moved objects.
    std::uint64_t transformVersion() const;

    // ---- Components ----
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    /// This object first, then up the parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// This object and every descendant, depth first, children in order. Inactive ones only when asked.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    /// Adds a component made elsewhere (the registry); runs OnEnable at once when it becomes active.
    Component* AttachComponent(std::unique_ptr<Component> c);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Component;
    friend struct DetachedTree;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
    }
    void TouchTransform();

    std::string name_;
    std::string tag_ = "Untagged";
    std::string sceneId_;
    int layer_ = 0;
    bool active_ = true;
    bool destroying_ = false;
    GameObject* parent_ = nullptr;
    World* world_ = nullptr;  // null for template trees outside any scene
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    std::uint64_t transformVersion_ = 1;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
Component* Reflector::FindComponentFor(GameObject& o) {
    return o.GetComponent<T>();
}

}  // namespace gw
