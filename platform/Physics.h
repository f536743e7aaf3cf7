#pragma once
// Physics as the game sees it: colliders, rigid bodies, rays and trigger contacts. Bullet does the work behind
// engine/physics/; nothing of it shows here.
//
// - A collider belongs to the rigid body on its object or on the nearest parent (its attachedRigidbody); a collider
//   with none is static. Static colliders and kinematic bodies follow their objects' transforms when code moves
//   them; dynamic bodies are simulated and write their pose back to their object.
// - A collider that is disabled, or whose object is not active in the hierarchy, takes part in nothing.
// - Trigger contacts: OnTriggerEnter/OnTriggerExit reach the active behaviours of both objects (and of the rigid
//   body's object, when that is a parent) when a collider starts or stops overlapping a trigger and at least one of
//   the two has a rigid body (kinematic counts; the first-person controller counts as one). Contacts are found
//   after each fixed step and dispatched after the frame's fixed steps. A pair that ends because one side was
//   disabled, switched off or destroyed sends its exit at once, while both sides still exist.
// - The collider's shape is scaled by its object's lossyScale.
#include "platform/Component.h"
#include "platform/Math.h"

#include <string>

namespace gw {

class Rigidbody;
namespace detail {
struct ColliderProxy;
struct BodyProxy;
}  // namespace detail

/// The base of every collider kind. Not registered itself: scene data names the concrete kinds.
class Collider : public Component {
public:
    /// For Ref<Collider> fields: a reference resolves to the first collider of any kind on the object.
    static constexpr const char* kTypeName = "Collider";
    ~Collider() override;
    /// Lists "isTrigger" and "navigationStatic".
    void Reflect(Reflector& r) override;

    /// A trigger reports overlaps and blocks nothing.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool on) { isTrigger_ = on; }
    /// Part of the walkable-surface geometry that navigation builds when the scene loads. Triggers never are.
    bool navigationStatic() const { return navigationStatic_; }
    void SetNavigationStatic(bool on) { navigationStatic_ = on; }
    /// The active rigid body on this object or the nearest parent; null for a static collider.
    Rigidbody* attachedRigidbody() const;

private:
    friend class PhysicsModule;
    bool isTrigger_ = false;
    bool navigationStatic_ = false;
    detail::ColliderProxy* proxy_ = nullptr;
};

/// An axis-aligned box in the object's frame.
class BoxCollider : public Collider {
    GW_COMPONENT(BoxCollider)
public:
    void Reflect(Reflector& r) override;
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& c) { center_ = c; }
    /// Full edge lengths, before scaling.
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& s) { size_ = s; }

private:
    Vector3 center_{0, 0, 0};
    Vector3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
    GW_COMPONENT(SphereCollider)
public:
    void Reflect(Reflector& r) override;
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& c) { center_ = c; }
    /// Scaled by the largest axis of the object's scale.
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; }

private:
    Vector3 center_{0, 0, 0};
    float radius_ = 0.5f;
};

enum class CapsuleDirection { X, Y, Z };

class CapsuleCollider : public Collider {
    GW_COMPONENT(CapsuleCollider)
public:
    void Reflect(Reflector& r) override;
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& c) { center_ = c; }
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; }
    /// End to end, caps included (never less than twice the radius).
    float height() const { return height_; }
    void SetHeight(float h) { height_ = h; }
    /// The local axis the capsule runs along; scene data: "X", "Y" or "Z".
    CapsuleDirection direction() const { return direction_; }
    void SetDirection(CapsuleDirection d) { direction_ = d; }

private:
    Vector3 center_{0, 0, 0};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    CapsuleDirection direction_ = CapsuleDirection::Y;
};

/// Built-in meshes a mesh collider can use instead of a file, named like the renderer's unit shapes. Box: unit
/// cube; Sphere: diameter 1; Capsule and Cylinder: height 2, radius 0.5 along Y; Plane: 10 x 10 in XZ facing +Y;
/// Quad: 1 x 1 in XY facing -Z.
enum class PrimitiveMesh { None, Box, Sphere, Capsule, Cylinder, Plane, Quad };

/// Triangles from a Wavefront OBJ file (positions and faces) or a built-in mesh. Static and kinematic ones collide
/// as triangle meshes, single-sided for rays (a ray from inside a closed mesh leaves it without a hit); under a
/// dynamic body the mesh's convex hull is simulated.
class MeshCollider : public Collider {
    GW_COMPONENT(MeshCollider)
public:
    void Reflect(Reflector& r) override;
    /// An asset path ("Assets/Models/Shelf.obj", or relative to the assets folder); used when primitive is None.
    const std::string& mesh() const { return mesh_; }
    void SetMesh(std::string path) { mesh_ = std::move(path); }
    PrimitiveMesh primitive() const { return primitive_; }
    void SetPrimitive(PrimitiveMesh p) { primitive_ = p; }

private:
    std::string mesh_;
    PrimitiveMesh primitive_ = PrimitiveMesh::None;
};

enum class ForceMode {
    Force,    ///< continuous, in newtons: applied over the next fixed step
    Impulse,  ///< a change of momentum, at once
};

/// Makes its object (with the colliders on it and on its children) a rigid body. Kinematic bodies are moved by
/// code and push dynamic ones; dynamic bodies are moved by the simulation.
class Rigidbody : public Component {
    GW_COMPONENT(Rigidbody)
public:
    ~Rigidbody() override;
    void Reflect(Reflector& r) override;

    float mass() const { return mass_; }
    void SetMass(float m) { mass_ = m; }
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool on) { isKinematic_ = on; }
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on) { useGravity_ = on; }

    /// World-space linear velocity, units per second.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    /// World-space angular velocity, radians per second.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);
    /// Impulse: velocity changes at once by v / mass (nothing for a kinematic body). Force: v is applied over the
    /// next fixed step.
    void AddForce(const Vector3& v, ForceMode mode = ForceMode::Force);

private:
    friend class PhysicsModule;
    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    Vector3 velocity_{0, 0, 0};
    Vector3 angularVelocity_{0, 0, 0};
    Vector3 pendingForce_{0, 0, 0};
    detail::BodyProxy* proxy_ = nullptr;
};

/// The nearest hit of a ray.
struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;  // the collider's object
    Rigidbody* rigidbody = nullptr;    // the collider's attached rigid body, if any
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;
};

namespace Physics {
/// Casts a ray from `origin` along `direction` (need not be unit length) for `maxDistance`, against the colliders
/// whose objects' layers are in `layerMask`; `hit` receives the nearest hit. A ray that starts inside a collider
/// does not hit that collider; triggers are hit only when raysHitTriggers() is on. Sees poses set by code at once.
bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask layerMask,
             RaycastHit& hit);
bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask layerMask = {});
/// The project setting (scene data: "settings": {"physics": {"raysHitTriggers": true}}); off by default.
bool raysHitTriggers();
void SetRaysHitTriggers(bool on);
}  // namespace Physics

}  // namespace gw
