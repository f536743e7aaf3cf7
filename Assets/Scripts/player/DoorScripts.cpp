// The door's swing and plank handling arrive with the door's own rules; until then its operations change nothing.
#include "Assets/Scripts/player/DoorScripts.h"

namespace gw {

void DoorScripts::Reflect(Reflector& r) {
    r.Field("openCloseDoor", openCloseDoor);
    r.Field("openDoor", openDoor);
    r.Field("closeDoor", closeDoor);
    r.Field("woodCrash", woodCrash);
    r.Header("Door Settings");
    r.Field("openAngle", openAngle);
    r.Field("animationTime", animationTime);
    r.Field("rotationAxis", rotationAxis);
    r.Field("isOpen", isOpen);
    r.Field("isAnimating", isAnimating);
    r.Field("closedRotation", closedRotation);
    r.Field("openRotation", openRotation);
    r.Field("doorLocked", doorLocked);
    r.Field("woodInstallMeshes", woodInstallMeshes);
    r.Field("installedWoodCount", installedWoodCount);
}

void DoorScripts::ToggleDoor() {}
void DoorScripts::OpenDoor() {}
void DoorScripts::CloseDoor() {}
void DoorScripts::AddInstalledWood() {}
void DoorScripts::RemoveInstalledWood() {}
void DoorScripts::UpdateDoorLock() {}

}  // namespace gw
