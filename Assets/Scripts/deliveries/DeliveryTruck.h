#pragma once
// The delivery truck: sounds its horn and waits for the supply gate, then sets off ("Go"), ejects the ordered
// planks, traps and bombs one by one from random spawn points, reports task 5, tells the order panel and switches
// its own object off.
#include "platform/Animation.h"
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Scene.h"
#include "platform/Sequence.h"

#include <vector>

namespace gw {

class Level1Quest;
class ShopAndDeliverySystems;

class DeliveryTruck : public Behaviour {
    GW_COMPONENT(DeliveryTruck)
public:
    void Reflect(Reflector& r) override;

    /// Begins the horn and the wait for the gate; nothing while a delivery runs.
    void StartDelivery();
    /// The gate is fully open: the waiting truck may set off. Also re-arms the animation at its initial pose.
    void OnGateOpened();
    void SetDeliveryItems(int wood, int trap, int bomb);
    /// Stops the animation, puts `truckObject` at `startPoint`'s pose (world position and rotation, local scale)
    /// when both are given, and returns the truck to idle whatever it was doing.
    void ResetTruckPosition(GameObject* startPoint, GameObject* truckObject);

    Ref<Animator> truckAnimator;
    Ref<AudioSource> hornSound;

    PrefabRef woodPrefab;
    PrefabRef trapPrefab;
    PrefabRef bombPrefab;

    int woodCount = 0;
    int trapCount = 0;
    int bombCount = 0;
    Ref<AudioSource> deliverySound;
    /// Where items are made; their world position and rotation are used.
    std::vector<Ref<GameObject>> spawnPoints;

    float ejectForce = 10;
    /// World axes; each impulse leans randomly off it.
    Vector3 ejectDirection{0, 0, 1};

    float hornDuration = 3;
    float unloadDelay = 2;
    float itemSpawnInterval = 0.5f;
    float leaveDelay = 3;
    Ref<Level1Quest> level1Quest;
    Ref<ShopAndDeliverySystems> shopSystem;
    /// From the start of a delivery until the gate reports open.
    bool isWaitingForGate = false;
    /// While a delivery runs; blocks a second start.
    bool hasDeliveryStarted = false;

private:
    Sequence WaitForGateSequence();
    Sequence DeliverySequence();
    Sequence UnloadItems();
    void EjectItem(const PrefabRef& prefab);
};

}  // namespace gw
