#include "Assets/Scripts/player/DoorScripts.h"

#include "platform/Scene.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>

namespace gw {

namespace {

/// `a` moved by whole turns to lie within half a turn of `reference`.
float NearestEquivalentAngle(float a, float reference) {
    float d = std::fmod(a - reference, 360.0f);
    if (d >= 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return reference + d;
}

}  // namespace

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

void DoorScripts::Start() {
    closedRotation = gameObject().eulerAngles();
    openRotation = closedRotation + rotationAxis * openAngle;
}

void DoorScripts::ToggleDoor() {
    if (isAnimating || doorLocked) return;
    if (isOpen)
        CloseDoor();
    else
        OpenDoor();
}

void DoorScripts::OpenDoor() {
    if (isAnimating || isOpen || doorLocked) return;
    StartSequence(AnimateDoor(openRotation, true));
    if (openCloseDoor && openDoor) {
        openCloseDoor->SetClip(openDoor);
        openCloseDoor->Play();
    }
    // Planks go in only while the door is shut.
    SetSlotsActive(false);
}

void DoorScripts::CloseDoor() {
    if (isAnimating || !isOpen || doorLocked) return;
    StartSequence(AnimateDoor(closedRotation, false));
    if (openCloseDoor && closeDoor) {
        openCloseDoor->SetClip(closeDoor);
        openCloseDoor->Play();
    }
    SetSlotsActive(true);
}

void DoorScripts::SetSlotsActive(bool on) {
    for (Ref<GameObject>& slot : woodInstallMeshes)
        if (slot) slot->SetActive(on);
}

Sequence DoorScripts::AnimateDoor(Vector3 targetRotation, bool openState) {
    isAnimating = true;
    GameObject& door = gameObject();
    // The scene reports angles in [0, 360): an open pose stored as 390 reads back as 30, a shut one at -90 as 270.
    // Each start angle is taken at the turn nearest its target so that the door swings the short way back.
    Vector3 start = door.eulerAngles();
    for (int i = 0; i < 3; ++i) start[i] = NearestEquivalentAngle(start[i], targetRotation[i]);
    float elapsed = 0;
    while (elapsed < animationTime) {
        // Added before the pose is set: the first pose, set at once, has already moved by one frame.
        elapsed += Time::deltaTime();
        const float t = std::clamp(elapsed / animationTime, 0.0f, 1.0f);
        const float s = t * t * (3.0f - 2.0f * t);
        door.SetEulerAngles(start + (targetRotation - start) * s);
        co_await NextFrame();
    }
    door.SetEulerAngles(targetRotation);
    isAnimating = false;
    isOpen = openState;
}

void DoorScripts::AddInstalledWood() {
    installedWoodCount += 1;
    doorLocked = installedWoodCount > 0;
}

void DoorScripts::UpdateDoorLock() { doorLocked = installedWoodCount > 0; }

void DoorScripts::RemoveInstalledWood() {
    if (installedWoodCount > 0) {
        for (Ref<GameObject>& slot : woodInstallMeshes) {
            if (!slot) continue;
            for (std::size_t i = 0; i < slot->childCount(); ++i) {
                GameObject* plank = slot->child(i);
                // A plank broken earlier in this frame stays a child until the frame ends; it is gone already.
                if (!plank->CompareTag("Wood") || plank->isDestroying()) continue;
                if (openCloseDoor) openCloseDoor->PlayOneShot(woodCrash);
                Destroy(plank);
                installedWoodCount -= 1;
                doorLocked = installedWoodCount > 0;
                return;
            }
        }
    }
    // Nothing broken: the count is only kept from going negative, so a door counting planks it no longer has stays
    // locked.
    if (installedWoodCount < 0) installedWoodCount = 0;
    doorLocked = installedWoodCount > 0;
}

}  // namespace gw
