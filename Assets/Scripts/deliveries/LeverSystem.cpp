#include "Assets/Scripts/deliveries/LeverSystem.h"

#include "Assets/Scripts/deliveries/DeliveryTruck.h"
#include "Assets/Scripts/deliveries/ShopAndDeliverySystems.h"
#include "platform/Time.h"

namespace gw {

void LeverSystem::Reflect(Reflector& r) {
    r.Field("targetAnimator", targetAnimator);
    r.Field("animationTriggerName", animationTriggerName);
    r.Field("door", door);
    r.Header("Door Settings");
    r.Field("moveDistance", moveDistance);
    r.Field("animationTime", animationTime);
    r.Field("moveDirection", moveDirection);
    r.Header("Audio");
    r.Field("openCloseDoor", openCloseDoor);
    r.Field("openDoor", openDoor);
    r.Field("closeDoor", closeDoor);
    r.Header("Delivery System");
    r.Field("deliveryTruck", deliveryTruck);
    r.Field("truckObject", truckObject);
    r.Field("shopSystem", shopSystem);
    r.Header("Auto Close");
    r.Field("autoCloseDelay", autoCloseDelay);
    r.Field("truckDisableDelay", truckDisableDelay);
    r.Field("isOpen", isOpen);
    r.Field("isAnimating", isAnimating);
    r.Field("closedPosition", closedPosition);
    r.Field("openPosition", openPosition);
}

void LeverSystem::Start() {
    // Computed once: the gate is expected to stand closed when the level starts.
    if (!door) return;
    closedPosition = door->position();
    openPosition = closedPosition + moveDirection * moveDistance;
}

void LeverSystem::FireLeverTrigger() {
    if (targetAnimator && !animationTriggerName.empty()) targetAnimator->SetTrigger(animationTriggerName);
}

void LeverSystem::ToggleLever() {
    if (isAnimating || !door) return;
    FireLeverTrigger();
    if (isOpen)
        CloseDoor();
    else
        OpenDoor();
}

void LeverSystem::OpenDoor() {
    if (isAnimating || isOpen || !door) return;
    if (shopSystem) shopSystem->OnGateStartedOpening();
    StartSequence(AnimateDoor(openPosition, true));
    if (openCloseDoor && openDoor) {
        openCloseDoor->SetClip(openDoor);
        openCloseDoor->Play();
    }
}

void LeverSystem::CloseDoor() {
    if (isAnimating || !isOpen || !door) return;
    FireLeverTrigger();
    StartSequence(AnimateDoor(closedPosition, false));
    if (openCloseDoor && closeDoor) {
        openCloseDoor->SetClip(closeDoor);
        openCloseDoor->Play();
    }
}

Sequence LeverSystem::AnimateDoor(Vector3 targetPosition, bool openState) {
    isAnimating = true;
    // From wherever the gate stands now, so a moved gate never jumps back first.
    const Vector3 start = door ? door->position() : targetPosition;
    float elapsed = 0;
    while (elapsed < animationTime) {
        elapsed += Time::deltaTime();
        const float t = Math::Clamp01(elapsed / animationTime);
        const float s = Math::Clamp01(t * t * (3.0f - 2.0f * t));
        if (door) door->SetPosition(start + (targetPosition - start) * s);
        co_await NextFrame();
    }
    if (door) door->SetPosition(targetPosition);
    isAnimating = false;
    isOpen = openState;

    if (openState) {
        // Only an opening made for a truck closes by itself.
        if (!deliveryTruck) co_return;
        deliveryTruck->OnGateOpened();
        if (autoCloseCoroutine) StopSequence(autoCloseCoroutine);
        autoCloseCoroutine = StartSequence(AutoCloseTimer());
        StartSequence(DisableTruckTimer());
    } else {
        // A closing that follows a truck opening (by its timer or by a pull) ends the delivery cycle.
        if (!autoCloseCoroutine) co_return;
        StopSequence(autoCloseCoroutine);
        autoCloseCoroutine = {};
        if (shopSystem) shopSystem->OnGateClosed();
    }
}

Sequence LeverSystem::AutoCloseTimer() {
    co_await WaitForSeconds(autoCloseDelay);
    // The handle stays set: the closing motion's end clears it and tells the order panel.
    if (isOpen && !isAnimating) CloseDoor();
}

Sequence LeverSystem::DisableTruckTimer() {
    co_await WaitForSeconds(truckDisableDelay);
    // Not tied to any one delivery: whatever the truck is doing now, its animation stops and its body goes.
    if (deliveryTruck)
        if (Animator* animator = deliveryTruck->GetComponent<Animator>()) animator->SetEnabled(false);
    if (truckObject && truckObject->activeSelf()) truckObject->SetActive(false);
}

}  // namespace gw
