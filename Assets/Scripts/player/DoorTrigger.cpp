#include "Assets/Scripts/player/DoorTrigger.h"

namespace gw {

void DoorTrigger::Reflect(Reflector& r) {
    r.Field("animatorDoors", animatorDoors);
    r.Field("openCloseDoor", openCloseDoor);
    r.Field("musicDoor", musicDoor);
}

// Whatever enters or leaves (the player, a visitor, the car, a thrown item) moves the doors alike.
void DoorTrigger::OnTriggerEnter(Collider&) {
    for (Ref<Animator>& door : animatorDoors)
        if (door) door->SetBool("Open", true);
    if (openCloseDoor) openCloseDoor->Play();
    if (musicDoor) musicDoor->Play();
}

void DoorTrigger::OnTriggerExit(Collider&) {
    for (Ref<Animator>& door : animatorDoors)
        if (door) door->SetBool("Open", false);
    if (openCloseDoor) openCloseDoor->Play();
}

}  // namespace gw
