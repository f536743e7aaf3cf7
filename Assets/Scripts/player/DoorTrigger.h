#pragma once
// Automatic doors (sliding entrance doors): a trigger zone in front of them opens them when anything enters and
// closes them when anything leaves. The doors move by their own animations on the boolean "Open". The zone counts
// nothing: the last entry or exit decides, so the first of two colliders to leave closes the doors.
#include "platform/Animation.h"
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Physics.h"

#include <vector>

namespace gw {

class DoorTrigger : public Behaviour {
    GW_COMPONENT(DoorTrigger)
public:
    /// The doors; each answers the boolean "Open".
    std::vector<Ref<Animator>> animatorDoors;
    /// The door sound, played at every entry and every exit.
    Ref<AudioSource> openCloseDoor;
    /// The chime, played at every entry.
    Ref<AudioSource> musicDoor;

    void Reflect(Reflector& r) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace gw
