/*
 * Turns input into look angles and a walking velocity. Yaw turns the controller's own object and
 * pitch only its view, so walking follows the yaw. Update leaves the velocity in walkVelocity_,
 * and PhysicsModule::OnFixedStep moves the capsule with it.
 */
#include "platform/PlayerController.h"

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>

namespace gw {

namespace {
// Euler angles come back in [0, 360); pitch reads better signed.
float Signed(float degrees) {
    // Results lie in (-180, 180]: 350 becomes -10 and -190 becomes 170.
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}
}  // namespace

float FirstPersonController::yaw() const { return Signed(gameObject().localEulerAngles().y); }

float FirstPersonController::pitch() const {
    GameObject* v = view.Get();
    return v ? Signed(v->localEulerAngles().x) : 0.0f;
}

void FirstPersonController::SetLookAngles(float yawDegrees, float pitchDegrees) {
    gameObject().SetLocalRotation(Math::Euler(Vector3(0, yawDegrees, 0)));
    if (GameObject* v = view.Get())
        v->SetLocalRotation(Math::Euler(Vector3(std::clamp(pitchDegrees, minPitch, maxPitch), 0, 0)));
}

void FirstPersonController::LookAtPoint(const Vector3& point) {
    // Turning the rig swings a view that sits off its axis, so settle the aim in two passes.
    for (int pass = 0; pass < 2; ++pass) {
        GameObject* v = view.Get();
        Vector3 from = v ? v->position() : gameObject().position();
        Vector3 d = point - from;
        float flat = std::sqrt(d.x * d.x + d.z * d.z);
        if (flat < 1e-6f && std::fabs(d.y) < 1e-6f) return;
        // A point straight above or below gives no heading, so the yaw stays. Pitch is negative
        // upwards: a point 1 ahead and 1 up gives -45.
        float yawDeg = flat > 1e-6f ? std::atan2(d.x, d.z) * Math::Rad2Deg : yaw();
        float pitchDeg = -std::atan2(d.y, flat) * Math::Rad2Deg;
        SetLookAngles(yawDeg, pitchDeg);
    }
}

void FirstPersonController::Update() {
    // Cleared first, so a paused game leaves no old velocity to walk on with.
    walkVelocity_ = Vector3(0);
    if (Time::timeScale() <= 0) return;

    Vector2 look = Input::lookDelta();
    if (look.x != 0 || look.y != 0) SetLookAngles(yaw() + look.x * lookSensitivity, pitch() + look.y * lookSensitivity);

    Vector2 axis = Input::moveAxis();
    float len = glm::length(axis);
    // Diagonal input (1, 1) is cut to length 1, while a half-tilted stick keeps its smaller value.
    if (len > 1) axis /= len;
    Vector3 forward = gameObject().forward(), right = gameObject().right();
    forward.y = right.y = 0;
    if (glm::length(forward) > 1e-6f) forward = glm::normalize(forward);
    if (glm::length(right) > 1e-6f) right = glm::normalize(right);
    walkVelocity_ = (right * axis.x + forward * axis.y) * walkSpeed;
}

}  // namespace gw
