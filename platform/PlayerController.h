#pragma once
// The first-person controller of the player rig: walks the rig on a character capsule that collides with walls,
// doors (also doors that code swings) and bodies, and turns the rig (yaw) and its view object (pitch) from the
// look input. The capsule is itself a collider: it sets off triggers like a body with a rigid body, and rays from
// inside it (the look ray from the view) pass out of it.
#include "platform/Physics.h"
#include "platform/Ref.h"

namespace gw {

class FirstPersonController : public Collider {
    GW_COMPONENT(FirstPersonController)
public:
    void Reflect(Reflector& r) override;

    // ---- Settings (scene data) ----
    /// Walking speed at full stick, units per second.
    float walkSpeed = 3.0f;
    /// Degrees of turn per pixel of look input.
    float lookSensitivity = 0.15f;
    /// Pitch limits in degrees; positive pitch looks down.
    float minPitch = -80.0f;
    float maxPitch = 80.0f;
    /// The capsule: radius, end-to-end height, centre in the rig's frame, the highest step it climbs.
    float radius = 0.4f;
    float height = 1.8f;
    Vector3 center{0, 0.9f, 0};
    float stepOffset = 0.3f;
    /// The view object (the camera), a child of the rig; it takes the pitch. Unset: the rig only turns.
    Ref<GameObject> view;

    /// Every frame (not at time scale 0): turns from Input::lookDelta() and sets the walk from Input::moveAxis(),
    /// which the physics steps carry out.
    void Update() override;

    // ---- Look angles, in degrees ----
    /// The rig's yaw about +Y.
    float yaw() const;
    /// The view object's pitch about its +X, in (-180, 180]; 0 when no view is set.
    float pitch() const;
    /// Sets both (pitch clamped to the limits).
    void SetLookAngles(float yawDegrees, float pitchDegrees);
    /// Turns so that the view object's forward (the rig's when no view is set) points at `point`.
    void LookAtPoint(const Vector3& point);

    /// World-space walk velocity wanted for the next physics steps (zero while the time scale is 0).
    const Vector3& walkVelocity() const { return walkVelocity_; }
    /// The capsule rests on something.
    bool isGrounded() const { return grounded_; }

private:
    friend class PhysicsModule;
    Vector3 walkVelocity_{0, 0, 0};
    bool grounded_ = false;
};

}  // namespace gw
