// Settings of the physics components, their registration and the module's installation.
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/PhysicsModule.h"
#include "platform/PlayerController.h"

#include <nlohmann/json.hpp>

namespace gw {

void Collider::Reflect(Reflector& r) {
    r.Field("isTrigger", isTrigger_);
    r.Field("navigationStatic", navigationStatic_);
}

void BoxCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r.Field("center", center_);
    r.Field("size", size_);
}

void SphereCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r.Field("center", center_);
    r.Field("radius", radius_);
}

void CapsuleCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r.Field("center", center_);
    r.Field("radius", radius_);
    r.Field("height", height_);
    // DescribeShape casts this value straight to an axis number: 0 X, 1 Y, 2 Z.
    r.Enum("direction", direction_, {"X", "Y", "Z"});
}

void MeshCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r.Field("mesh", mesh_);
    r.Enum("primitive", primitive_, {"None", "Box", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"});
}

void Rigidbody::Reflect(Reflector& r) {
    r.Field("mass", mass_);
    r.Field("isKinematic", isKinematic_);
    r.Field("useGravity", useGravity_);
}

void FirstPersonController::Reflect(Reflector& r) {
    // The controller is itself a collider, described as a capsule along Y, so it carries the
    // common collider fields too.
    Collider::Reflect(r);
    r.Field("walkSpeed", walkSpeed);
    r.Field("lookSensitivity", lookSensitivity);
    r.Field("minPitch", minPitch);
    r.Field("maxPitch", maxPitch);
    r.Field("radius", radius);
    r.Field("height", height);
    r.Field("center", center);
    r.Field("stepOffset", stepOffset);
    r.Field("view", view);
}

void RegisterPhysicsComponents(ComponentRegistry& r) {
    r.Add<BoxCollider>();
    r.Add<SphereCollider>();
    r.Add<CapsuleCollider>();
    r.Add<MeshCollider>();
    r.Add<Rigidbody>();
    r.Add<FirstPersonController>();
}

void InstallPhysicsModule(World& world) {
    // The world takes ownership of the module. The handler below holds just a raw pointer to it
    // and so must not outlive it.
    PhysicsModule* m = world.AddModule(std::make_unique<PhysicsModule>());
    world.SetSceneSettingsHandler("physics", [m](World&, const std::string& text, std::string& error) {
        // With exceptions turned off, malformed text gives a discarded value. That isn't an
        // object, so it ends in the same error as a valid array or number.
        auto j = nlohmann::json::parse(text, nullptr, false);
        if (!j.is_object()) {
            error = "expected an object";
            return false;
        }
        // An empty object passes and changes nothing. The first field that is unknown or of the
        // wrong type ends the loop with an error: a raysHitTriggers of 1 reports that true or
        // false was expected.
        for (auto& [key, value] : j.items()) {
            if (key == "raysHitTriggers" && value.is_boolean()) {
                m->SetRaysHitTriggers(value.get<bool>());
            } else {
                error = key == "raysHitTriggers" ? "raysHitTriggers: expected true or false"
                                                 : "unknown field \"" + key + "\"";
                return false;
            }
        }
        return true;
    });
}

}  // namespace gw
