#pragma once
// A hinged door with plank slots. It swings about its own origin by `openAngle` in `animationTime` game seconds,
// eased at both ends. While at least one plank is installed the door is locked and neither opens nor closes. Its
// slot objects are hidden while it is open or opening and shown again as it starts to close, so planks go in only
// while it is shut. The player toggles it and installs or takes off planks; the hostile car opens it and breaks
// its planks one at a time. The door's collider (tag "Door") sits on the object carrying this component.
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Sequence.h"

#include <vector>

namespace gw {

class DoorScripts : public Behaviour {
    GW_COMPONENT(DoorScripts)
public:
    Ref<AudioSource> openCloseDoor;
    /// Played as the door starts to open.
    AudioClipRef openDoor;
    /// Played as the door starts to close.
    AudioClipRef closeDoor;
    /// Played once for every plank broken.
    AudioClipRef woodCrash;
    /// Degrees of one swing.
    float openAngle = 90;
    /// Game seconds of one swing; 0 or less jumps at once.
    float animationTime = 1;
    /// Weights with which `openAngle` is added to the world Euler angles (x, y, z).
    Vector3 rotationAxis{0, 1, 0};
    /// Changes only when a swing ends: an opening door still counts as shut, a closing one as open.
    bool isOpen = false;
    bool isAnimating = false;
    /// The shut and open poses as world Euler angles, taken when the door starts.
    Vector3 closedRotation{0, 0, 0};
    Vector3 openRotation{0, 0, 0};
    /// Locked while planks are installed; every change of `installedWoodCount` recomputes it.
    bool doorLocked = false;
    /// The door's plank slot objects; an installed plank is a direct child of its slot.
    std::vector<Ref<GameObject>> woodInstallMeshes;
    int installedWoodCount = 0;

    void Reflect(Reflector& r) override;
    void Start() override;

    /// Opens a shut door, closes an open one; refused while swinging or locked.
    void ToggleDoor();
    /// Starts the opening swing; refused while swinging, open or locked. Counts as swinging once it returns.
    void OpenDoor();
    /// Starts the closing swing; refused while swinging, shut or locked.
    void CloseDoor();
    /// One more plank installed: the door is locked.
    void AddInstalledWood();
    /// Breaks the first installed plank found (crash sound, plank destroyed, one fewer counted); one per call.
    void RemoveInstalledWood();
    bool IsOpen() const { return isOpen; }
    bool IsAnimating() const { return isAnimating; }
    /// `doorLocked` := any plank counted.
    void UpdateDoorLock();
    int GetInstalledWoodCount() const { return installedWoodCount; }
    /// Neither locked nor swinging (an open, resting door too).
    bool CanBeOpenedByAI() const { return !doorLocked && !isAnimating; }

private:
    /// One swing to `targetRotation`; `isOpen` takes `openState` when it ends.
    Sequence AnimateDoor(Vector3 targetRotation, bool openState);
    void SetSlotsActive(bool on);
};

}  // namespace gw
