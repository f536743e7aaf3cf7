#pragma once
// The lever and the supply gate it moves. A pull slides the gate (a separate object) between its closed position and
// `moveDistance` along `moveDirection`, eased, in `animationTime` game seconds. An opening made for a truck tells
// it to go, closes by itself after `autoCloseDelay` and hides the truck body after `truckDisableDelay`.
#include "platform/Animation.h"
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"

#include <string>

namespace gw {

class DeliveryTruck;
class ShopAndDeliverySystems;

class LeverSystem : public Behaviour {
    GW_COMPONENT(LeverSystem)
public:
    void Reflect(Reflector& r) override;
    /// Records the gate's two ends from where it stands now.
    void Start() override;

    /// The player's pull: the lever's trigger, then closes an open gate or opens a closed one. Nothing during a
    /// motion or without a gate.
    void ToggleLever();
    void OpenDoor();
    /// Also run by the auto-close timer.
    void CloseDoor();

    bool IsOpen() const { return isOpen; }
    bool IsAnimating() const { return isAnimating; }
    Animator* GetAnimator() const { return targetAnimator.Get(); }
    const std::string& GetAnimationTriggerName() const { return animationTriggerName; }

    /// The lever's own animation.
    Ref<Animator> targetAnimator;
    std::string animationTriggerName;
    /// The gate that moves.
    Ref<GameObject> door;

    float moveDistance = 3;
    float animationTime = 2;
    /// Not normalised: its length scales the travel.
    Vector3 moveDirection{0, 1, 0};

    Ref<AudioSource> openCloseDoor;
    AudioClipRef openDoor;
    AudioClipRef closeDoor;

    /// Told when the gate is fully open; the animator on its object is stopped by the truck-disable timer.
    Ref<DeliveryTruck> deliveryTruck;
    /// The truck body, switched off by the truck-disable timer.
    Ref<GameObject> truckObject;
    Ref<ShopAndDeliverySystems> shopSystem;

    float autoCloseDelay = 9;
    float truckDisableDelay = 13;
    /// The last completed motion was an opening.
    bool isOpen = false;
    bool isAnimating = false;
    Vector3 closedPosition{0, 0, 0};
    Vector3 openPosition{0, 0, 0};
    /// The auto-close timer of the last opening; cleared when a closing motion ends.
    SequenceHandle autoCloseCoroutine;

private:
    void FireLeverTrigger();
    Sequence AnimateDoor(Vector3 targetPosition, bool openState);
    Sequence AutoCloseTimer();
    Sequence DisableTruckTimer();
};

}  // namespace gw
