/*
 * Implements the scene tree: ownership, activity and transforms. A parent owns its children and
 * the world owns the roots, while the link to the parent is a plain pointer. Only local position,
 * rotation and scale are stored; world values are computed up the parent chain at each call, and
 * the world setters convert their input to local. Changes of activity are reported to the world
 * together with the state before the change.
 */
#include "platform/GameObject.h"

#include "engine/core/World.h"

#include <algorithm>

namespace gw {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children first, then own components, so every Ref into the tree reads as unset afterwards.
    children_.clear();
    components_.clear();
}

// One inactive ancestor is enough to make an object inactive, and so is having no world.
bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return world_ != nullptr;
}

void GameObject::SetActive(bool on) {
    if (active_ == on) return;
    // Must be read before the flag changes, as the world is told the earlier state.
    bool was = activeInHierarchy();
    active_ = on;
    if (world_) world_->OnActiveChanged(*this, was);
}

void GameObject::SetParent(GameObject* p, bool worldPositionStays) {
    // Besides calls that change nothing, this refuses a parent from below this object, which would
    // close a loop that the walks up the chain never leave.
    if (p == parent_ || p == this || (p && p->IsChildOf(*this))) return;
    // These depend on the old parent, so they are taken before the links change.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    bool was = activeInHierarchy();

    std::unique_ptr<GameObject> self;
    auto& from = parent_ ? parent_->children_ : world_->roots_;
    for (auto it = from.begin(); it != from.end(); ++it) {
        if (it->get() == this) {
            // Ownership is taken before the erase; otherwise erasing the entry would destroy this
            // object.
            self = std::move(*it);
            from.erase(it);
            break;
        }
    }
    if (!self) return;
    parent_ = p;
    if (p) p->children_.push_back(std::move(self));
    else world_->roots_.push_back(std::move(self));

    if (worldPositionStays) {
        SetPositionAndRotation(wp, wr);
        // A world scale of 4 under a parent scale of 2 becomes a local 2. An axis where the
        // parent's scale is 0 keeps the world value, which avoids dividing by zero.
        Vector3 ps = p ? p->lossyScale() : Vector3(1);
        SetLocalScale(Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                              ps.z != 0 ? ws.z / ps.z : ws.z));
    }
    // Without worldPositionStays no setter has run, yet the world transform may differ, so the
    // version must still change.
    TouchTransform();
    if (world_ && was != activeInHierarchy()) world_->OnActiveChanged(*this, was);
}

// Empty parts are skipped, so "/a//b" means "a/b", and an empty path returns this object. The
// first child with a matching name is taken without going back: if only a second "a" holds "b",
// the result is null.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        cur = next;
    }
    return const_cast<GameObject*>(cur);
}

// An object "Gun" under the root "Hero" gives "/Hero/Gun".
std::string GameObject::Path() const {
    std::string p = parent_ ? parent_->Path() : std::string{};
    return p + "/" + name_;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

namespace {
// Every transform change takes a stamp from one rising count, and an object's version is the newest stamp along
// its parent chain. A sum of per-object counters would not do: moving under a parent with fewer changes can give
// the sum it had before, and a system comparing versions would miss the move.
std::uint64_t g_transformStamp = 1;
}  // namespace

void GameObject::TouchTransform() { transformVersion_ = ++g_transformStamp; }

// With stamp 7 on the parent and 5 on the child, the child's version is 7.
std::uint64_t GameObject::transformVersion() const {
    std::uint64_t v = 0;
    for (const GameObject* o = this; o; o = o->parent_) v = std::max(v, o->transformVersion_);
    return v;
}

void GameObject::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    TouchTransform();
}
void GameObject::SetLocalRotation(const Quaternion& q) {
    // The matrix conversion expects a unit quaternion, and normalising keeps rounding errors from
    // building up.
    localRotation_ = glm::normalize(q);
    TouchTransform();
}
void GameObject::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    TouchTransform();
}

Matrix4 GameObject::localToWorld() const {
    // Read from the right: scale, then rotation, then translation. With scale 2, no rotation and
    // position (5,0,0), the point (1,0,0) goes to (7,0,0).
    Matrix4 local = glm::translate(Matrix4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(Matrix4(1), localScale_);
    return parent_ ? parent_->localToWorld() * local : local;
}

Vector3 GameObject::position() const {
    if (!parent_) return localPosition_;
    return Vector3(parent_->localToWorld() * Vector4(localPosition_, 1));
}

Quaternion GameObject::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

// Multiplies axis by axis and ignores rotation, so under an unevenly scaled parent a rotated
// child's value is only approximate.
Vector3 GameObject::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void GameObject::SetPosition(const Vector3& p) {
    // Under an unrotated, unscaled parent at (10,0,0), world (12,0,0) becomes local (2,0,0).
    SetLocalPosition(parent_ ? Vector3(glm::inverse(parent_->localToWorld()) * Vector4(p, 1)) : p);
}

void GameObject::SetRotation(const Quaternion& q) {
    // World rotation is parent * local, so the inverse has to stand on the left.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void GameObject::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 GameObject::forward() const { return rotation() * Vector3(0, 0, 1); }
Vector3 GameObject::right() const { return rotation() * Vector3(1, 0, 0); }
Vector3 GameObject::up() const { return rotation() * Vector3(0, 1, 0); }

Vector3 GameObject::TransformPoint(const Vector3& local) const { return Vector3(localToWorld() * Vector4(local, 1)); }
Vector3 GameObject::InverseTransformPoint(const Vector3& w) const {
    return Vector3(glm::inverse(localToWorld()) * Vector4(w, 1));
}
// Applies rotation only, so the vector keeps its length whatever the scale.
Vector3 GameObject::TransformDirection(const Vector3& local) const { return rotation() * local; }

void GameObject::LookAt(const Vector3& target, const Vector3& up) {
    SetRotation(Math::LookRotation(target - position(), up));
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner is set before RefreshComponent, since isActiveAndEnabled is false without one.
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    if (world_) world_->RefreshComponent(*raw);
    return raw;
}

}  // namespace gw
