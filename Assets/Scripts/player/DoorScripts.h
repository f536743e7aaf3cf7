#pragma once
// A hinged door with plank slots. Declared here with its fields and operations so that the player's rules and the
// hostile car compile against it; the swing, the slots and the planks are filled in with the door's own rules.
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

#include <vector>

namespace gw {

class DoorScripts : public Behaviour {
    GW_COMPONENT(DoorScripts)
public:
    Ref<AudioSource> openCloseDoor;
    AudioClipRef openDoor;
    AudioClipRef closeDoor;
    AudioClipRef woodCrash;
    float openAngle = 90;
    float animationTime = 1;
    Vector3 rotationAxis{0, 1, 0};
    bool isOpen = false;
    bool isAnimating = false;
    Vector3 closedRotation{0, 0, 0};
    Vector3 openRotation{0, 0, 0};
    /// Locked while planks are installed: the door neither opens nor closes.
    bool doorLocked = false;
    /// The door's plank slot objects; an installed plank is a child of its slot.
    std::vector<Ref<GameObject>> woodInstallMeshes;
    int installedWoodCount = 0;

    void Reflect(Reflector& r) override;

    /// Opens a shut door, closes an open one.
    void ToggleDoor();
    void OpenDoor();
    void CloseDoor();
    /// One more plank installed.
    void AddInstalledWood();
    /// Breaks the first installed plank found.
    void RemoveInstalledWood();
    bool IsOpen() const { return isOpen; }
    bool IsAnimating() const { return isAnimating; }
    void UpdateDoorLock();
    int GetInstalledWoodCount() const { return installedWoodCount; }
    bool CanBeOpenedByAI() const { return !doorLocked && !isAnimating; }
};

}  // namespace gw
