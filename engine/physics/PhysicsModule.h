#pragma once
// The physics world of one World: Bullet behind the colliders, rigid bodies and the first-person controller.
//
// Each fixed step: bring new, changed and code-moved colliders into the Bullet world, step it, write dynamic
// bodies' and characters' poses back to their objects, then find which trigger pairs began or ended touching.
// The frame's enter/exit events are dispatched in OnAfterPhysics. Rays see the scene as it is at the call.
#include "engine/core/World.h"
#include "platform/Physics.h"

#include <memory>

namespace gw {

class ComponentRegistry;

class PhysicsModule final : public EngineModule {
public:
    PhysicsModule();
    ~PhysicsModule() override;

    void OnSceneLoaded(World& world) override;
    void OnSceneUnloading(World& world) override;
    void OnFixedStep(World& world, float dt) override;
    void OnAfterPhysics(World& world) override;
    void OnComponentActive(Component& c, bool active) override;

    /// See Physics::Raycast.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask layerMask,
                 RaycastHit& hit);
    bool raysHitTriggers() const { return raysHitTriggers_; }
    void SetRaysHitTriggers(bool on) { raysHitTriggers_ = on; }
    /// Brings the Bullet world up to date with the scene now (shapes, roles, poses set by code).
    void SyncTransforms();

    /// Number of colliders taking part (tests, benchmarks).
    std::size_t colliderCount() const;

    struct Impl;

private:
    friend class Rigidbody;
    std::unique_ptr<Impl> impl_;
    bool raysHitTriggers_ = false;
};

void RegisterPhysicsComponents(ComponentRegistry& r);
void InstallPhysicsModule(World& world);

}  // namespace gw
