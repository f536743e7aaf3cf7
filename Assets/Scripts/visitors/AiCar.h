#pragma once
// The hostile car. It stands switched off until the car-threat trigger lets it loose; then it hunts the player on
// its navigation agent, opens the doors it meets and breaks their planks, catches a player who comes within
// `chaseDistance`, and gives up (back to where it started, switched off) when the player hides for good. The
// pistol, a trap or a bomb kills it through Die. Each end of its episode releases the visitor queue.
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Navigation.h"
#include "platform/Ref.h"
#include "platform/Scene.h"
#include "platform/Sequence.h"

#include <vector>

namespace gw {

class BuyerSystems;
class DoorScripts;
class HorrorCarTrigger;

class AiCar : public Behaviour {
    GW_COMPONENT(AiCar)
public:
    void Reflect(Reflector& r) override;
    /// Notes where it starts, finds (or adds) its agent, hides both screens and starts the chase. Runs once: a car
    /// switched on again after giving up stays idle.
    void Start() override;
    /// Unlocks the visitor queue (without asking for a visitor), also when the scene is unloaded.
    void OnDestroy() override;

    // ---- The chase's target ----
    /// The player: its position is the target; present while active in the hierarchy.
    Ref<GameObject> player;

    // ---- Screens ----
    /// On at the catch.
    Ref<GameObject> blackScreen;
    /// On 3 game seconds after the catch.
    Ref<GameObject> deathPanel;
    /// A sound object, on while planks are being broken.
    Ref<GameObject> kickSound;

    // ---- The visitor queue ----
    Ref<BuyerSystems> buyerSystems;

    // ---- Settings ----
    float chaseDistance = 2;
    /// Length of the door probe.
    float raycastDistance = 3;
    /// The probe's origin above the car's position.
    float raycastHeight = 0.5f;
    LayerMask doorLayer;
    Ref<HorrorCarTrigger> horrorCarTrigger;

    // ---- Remains left when the car is killed ----
    std::vector<PrefabRef> meets;
    PrefabRef bloodDecalPrefab;
    std::vector<Ref<GameObject>> spawnPoints;
    int bloodDecalCount = 4;

    // ---- State ----
    Ref<NavMeshAgent> agent;
    /// Cleared at the catch and when the car gives up; with `isDead` it ends the chase.
    bool isChasing = true;
    bool isDead = false;
    /// The player's position in the last frame in which the player was present.
    Vector3 lastKnownPlayerPosition{0, 0, 0};
    /// Driving to `lastKnownPlayerPosition` while the player is gone.
    bool isSearchingLastPosition = false;
    Vector3 startPosition{0, 0, 0};
    /// A door has stopped the car.
    bool isBlocked = false;
    /// The plank-breaking sequence runs.
    bool isBreakingWood = false;
    /// The boarded door being broken.
    Ref<DoorScripts> currentBlockedDoor;
    /// The running plank-breaking sequence; run-time only, so not listed with the fields.
    SequenceHandle woodBreakingCoroutine;

    // ---- Operations ----
    /// Killed by the pistol, a trap or a bomb: remains, threat ended, queue released, object destroyed. Has no
    /// guard: two kills in one frame leave two sets of remains and ask twice for a visitor.
    void Die();
    /// The chase: one step every frame until the catch, the search or the car's end.
    Sequence ChasePlayer();
    /// The door probe ahead of the car, then the steering towards the player.
    void CheckForDoorsAndMove();
    /// Starts breaking the planks of `currentBlockedDoor`, unless already breaking.
    void StartBreakingWood();
    /// Stops breaking planks; changes nothing when no breaking is under way.
    void StopBreakingWood();
    /// One plank of `currentBlockedDoor` every 3 game seconds until the door is unlocked, then opens it.
    Sequence BreakWoodCoroutine();
    /// After 1.5 game seconds sets the car moving (towards the player, when present) again.
    Sequence WaitForDoorAndContinue();
    /// 3 game seconds at the last known place, then a new chase or the way back to the start.
    Sequence SearchAndGiveUp();
    /// The catch: the black screen now, the death panel 3 game seconds later; game time keeps running.
    void KillPlayer();
    Sequence ShowDeathPanel();
    /// The car gave up: ends the threat, releases the queue, switches the car off.
    void DisableCar();

private:
    bool PlayerPresent() const;
    void ReleaseQueue();
};

}  // namespace gw
