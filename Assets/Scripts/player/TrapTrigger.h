#pragma once
// An installed floor trap: kills every visitor or hostile car (tag "Ai") that enters its trigger volume, each time
// firing its "Activate" animation and playing its sound. It keeps no state and stays where it is.
#include "platform/Animation.h"
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace gw {

class TrapTrigger : public Behaviour {
    GW_COMPONENT(TrapTrigger)
public:
    void Reflect(Reflector& r) override;

    Ref<Animator> animator;
    Ref<AudioSource> audioSource;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace gw
