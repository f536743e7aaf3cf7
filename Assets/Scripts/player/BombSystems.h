#pragma once
// A bomb the player carries and sets down. Armed once set down: the first visitor or hostile car (tag "Ai") that
// enters its trigger volume is killed, an explosion is made where the bomb lay and the bomb is destroyed.
#include "platform/Component.h"
#include "platform/Physics.h"
#include "platform/Ref.h"
#include "platform/Scene.h"

namespace gw {

class BombSystems : public Behaviour {
    GW_COMPONENT(BombSystems)
public:
    void Reflect(Reflector& r) override;

    PrefabRef prefabExplosion;
    /// Armed.
    bool isActive = false;
    /// The bomb's trigger volume; on exactly while armed.
    Ref<Collider> collider;

    /// Arms the bomb (set down on the floor).
    void ActivateBomb();
    /// Disarms it (taken into the hands).
    void DeactivateBomb();

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace gw
