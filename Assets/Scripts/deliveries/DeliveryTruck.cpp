/*
 * Runs one delivery as a chain of timed sequences that share two flags. StartDelivery launches the
 * gate wait, which polls `isWaitingForGate` until OnGateOpened clears it and then launches the
 * delivery itself. That one awaits the unloading, where items are thrown out one at a time, before
 * it reports completion. Item counts must be set before unloading begins, and a position reset
 * belongs before StartDelivery because it clears both flags.
 */
#include "Assets/Scripts/deliveries/DeliveryTruck.h"

#include "Assets/Scripts/deliveries/ShopAndDeliverySystems.h"
#include "Assets/Scripts/progress/Level1Quest.h"
#include "platform/Physics.h"
#include "platform/Random.h"

#include <glm/geometric.hpp>

namespace gw {

void DeliveryTruck::Reflect(Reflector& r) {
    r.Header("Анимация");
    r.Field("truckAnimator", truckAnimator);
    r.Field("hornSound", hornSound);
    r.Header("Предметы для выгрузки");
    r.Field("woodPrefab", woodPrefab);
    r.Field("trapPrefab", trapPrefab);
    r.Field("bombPrefab", bombPrefab);
    r.Header("Количество предметов");
    r.Field("woodCount", woodCount);
    r.Field("trapCount", trapCount);
    r.Field("bombCount", bombCount);
    r.Field("deliverySound", deliverySound);
    r.Field("spawnPoints", spawnPoints);
    r.Header("Физика выгрузки");
    r.Field("ejectForce", ejectForce);
    r.Field("ejectDirection", ejectDirection);
    r.Header("Тайминги");
    r.Field("hornDuration", hornDuration);
    r.Field("unloadDelay", unloadDelay);
    r.Field("itemSpawnInterval", itemSpawnInterval);
    r.Field("leaveDelay", leaveDelay);
    r.Field("level1Quest", level1Quest);
    r.Field("shopSystem", shopSystem);
    r.Field("isWaitingForGate", isWaitingForGate);
    r.Field("hasDeliveryStarted", hasDeliveryStarted);
}

void DeliveryTruck::StartDelivery() {
    if (hasDeliveryStarted) return;
    // Set before the sequence is launched, so a second call during the horn or the gate wait
    // already returns above.
    hasDeliveryStarted = true;
    StartSequence(WaitForGateSequence());
}

// Clearing the flag is what releases the polling loop in WaitForGateSequence. The animator is
// switched on and rebound here because the reset and the end of a delivery both switch it off; the
// "Go" trigger follows later, from DeliverySequence.
void DeliveryTruck::OnGateOpened() {
    isWaitingForGate = false;
    if (truckAnimator) {
        // Back to the initial pose at once, not at the next animation step.
        truckAnimator->SetEnabled(true);
        truckAnimator->Rebind();
        truckAnimator->Update(0.0f);
    }
}

// Only stores the numbers; UnloadItems reads them when unloading begins. A count of zero or less
// yields no items of that kind.
void DeliveryTruck::SetDeliveryItems(int wood, int trap, int bomb) {
    woodCount = wood;
    trapCount = trap;
    bombCount = bomb;
}

void DeliveryTruck::ResetTruckPosition(GameObject* startPoint, GameObject* truckObject) {
    if (truckAnimator) truckAnimator->SetEnabled(false);
    if (startPoint && truckObject) {
        truckObject->SetPositionAndRotation(startPoint->position(), startPoint->rotation());
        truckObject->SetLocalScale(startPoint->localScale());
    }
    // With both flags down StartDelivery is accepted again. Calling this after StartDelivery would
    // instead wipe the running delivery's flags.
    isWaitingForGate = false;
    hasDeliveryStarted = false;
}

Sequence DeliveryTruck::WaitForGateSequence() {
    isWaitingForGate = true;
    if (hornSound) hornSound->Play();
    co_await WaitForSeconds(hornDuration);
    // An opening reported during the horn is kept; one reported before the start was forgotten above.
    while (isWaitingForGate) co_await WaitForSeconds(0.1);
    // Launched without being awaited, so the waiting sequence ends here while the delivery runs on
    // by itself.
    StartSequence(DeliverySequence());
}

// With the default timings and an order of two planks and one trap, this waits 2 s, unloads for 3
// × 0.5 = 1.5 s, then waits 3 s more, so completion is reported about 6.5 s after "Go".
Sequence DeliveryTruck::DeliverySequence() {
    if (truckAnimator) truckAnimator->SetTrigger("Go");
    if (deliverySound) deliverySound->Play();
    co_await WaitForSeconds(unloadDelay);
    // Awaited, unlike the launch in WaitForGateSequence, so the leave delay counts from the end of
    // unloading however many items there are.
    co_await StartSequence(UnloadItems());
    co_await WaitForSeconds(leaveDelay);
    if (level1Quest) level1Quest->AddLevel5Complete();
    if (shopSystem) shopSystem->OnDeliveryComplete();
    if (truckAnimator) truckAnimator->SetEnabled(false);
    hasDeliveryStarted = false;
    // Ends this sequence too; the next purchase switches the object on again.
    gameObject().SetActive(false);
}

Sequence DeliveryTruck::UnloadItems() {
    // Without spawn points the whole unloading takes no time, and EjectItem can rely on having at
    // least one index to draw.
    if (spawnPoints.empty()) co_return;
    // The two arrays run in parallel, so a kind and its count must keep the same position. Counts
    // are copied here, and a later SetDeliveryItems does not change an unloading already under
    // way.
    const PrefabRef* kinds[] = {&woodPrefab, &trapPrefab, &bombPrefab};
    const int counts[] = {woodCount, trapCount, bombCount};
    for (int k = 0; k < 3; ++k) {
        for (int i = 0; i < counts[k]; ++i) {
            // A missing template costs no time.
            if (!*kinds[k]) continue;
            EjectItem(*kinds[k]);
            co_await WaitForSeconds(itemSpawnInterval);
        }
    }
}

void DeliveryTruck::EjectItem(const PrefabRef& prefab) {
    const int index = Random::Range(0, static_cast<int>(spawnPoints.size()));
    const Ref<GameObject>& point = spawnPoints[static_cast<std::size_t>(index)];
    // A spawn point gone from the scene makes nothing; its interval still passes.
    if (!point) return;
    GameObject* copy = Instantiate(prefab, point->position(), point->rotation());
    if (!copy) return;
    Rigidbody* body = copy->GetComponent<Rigidbody>();
    // An item without a rigid body stays where it was made, since there is nothing to push.
    if (!body) return;
    // The random offset is at most 0.3 long and the sum is scaled back to length 1, so only the
    // direction varies and the impulse keeps the strength `ejectForce`. For example, (0, 0, 1)
    // plus (0.3, 0, 0) has length about 1.044, which gives about (0.287, 0, 0.958) and, at force
    // 10, an impulse of (2.87, 0, 9.58). A near-zero sum becomes a zero impulse instead of a
    // division by zero.
    Vector3 d = ejectDirection + 0.3f * Random::insideUnitSphere();
    const float length = glm::length(d);
    d = length > 0.00001f ? d / length : Vector3(0, 0, 0);
    body->AddForce(d * ejectForce, ForceMode::Impulse);
}

}  // namespace gw
