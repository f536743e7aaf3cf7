#include "Assets/Scripts/visitors/AiCar.h"

#include "Assets/Scripts/player/DoorScripts.h"
#include "Assets/Scripts/progress/BuyerSystems.h"
#include "Assets/Scripts/visitors/HorrorCarTrigger.h"
#include "Assets/Scripts/visitors/Remains.h"
#include "platform/Physics.h"

namespace gw {

namespace {

// Below this length a vector has no direction worth probing along.
constexpr float kNoDirection = 0.00001f;
// Within this distance of the last known place the search ends; a fixed value, not the catch distance.
constexpr float kSearchArrivalDistance = 2.0f;
// Within this distance of its start the car has come home and gives up.
constexpr float kHomeDistance = 1.0f;
constexpr double kPlankInterval = 3.0;
constexpr double kOpenAfterLastPlank = 0.5;
constexpr double kDoorWait = 1.5;
constexpr double kSearchWait = 3.0;
constexpr double kHomePollInterval = 0.1;
constexpr double kDeathPanelDelay = 3.0;

}  // namespace

void AiCar::Reflect(Reflector& r) {
    r.Header("Цель преследования");
    r.Field("player", player);
    r.Header("UI панели");
    r.Field("blackScreen", blackScreen);
    r.Field("deathPanel", deathPanel);
    r.Field("kickSound", kickSound);
    r.Header("Система покупателей");
    r.Field("buyerSystems", buyerSystems);
    r.Header("Настройки");
    r.Field("chaseDistance", chaseDistance);
    r.Field("raycastDistance", raycastDistance);
    r.Field("raycastHeight", raycastHeight);
    r.Field("doorLayer", doorLayer);
    r.Field("horrorCarTrigger", horrorCarTrigger);
    r.Header("Спавн при смерти");
    r.Field("meets", meets);
    r.Field("bloodDecalPrefab", bloodDecalPrefab);
    r.Field("spawnPoints", spawnPoints);
    r.Field("bloodDecalCount", bloodDecalCount);
    r.Field("agent", agent);
    r.Field("isChasing", isChasing);
    r.Field("isDead", isDead);
    r.Field("lastKnownPlayerPosition", lastKnownPlayerPosition);
    r.Field("isSearchingLastPosition", isSearchingLastPosition);
    r.Field("startPosition", startPosition);
    r.Field("isBlocked", isBlocked);
    r.Field("isBreakingWood", isBreakingWood);
    r.Field("currentBlockedDoor", currentBlockedDoor);
}

// ---------------------------------------------------------------- start and the chase

void AiCar::Start() {
    startPosition = gameObject().position();
    NavMeshAgent* navAgent = GetComponent<NavMeshAgent>();
    if (!navAgent) navAgent = gameObject().AddComponent<NavMeshAgent>();
    agent = navAgent;
    if (blackScreen) blackScreen->SetActive(false);
    if (deathPanel) deathPanel->SetActive(false);
    StartSequence(ChasePlayer());
}

bool AiCar::PlayerPresent() const { return player && player->activeInHierarchy(); }

Sequence AiCar::ChasePlayer() {
    while (isChasing && !isDead && player) {
        if (PlayerPresent()) {
            lastKnownPlayerPosition = player->position();
            isSearchingLastPosition = false;
            CheckForDoorsAndMove();
            // Tested whatever the probe decided: a player who walks up to a car stopped at a door is caught too.
            if (Math::Distance(gameObject().position(), player->position()) <= chaseDistance) {
                KillPlayer();
                co_return;
            }
        } else if (isSearchingLastPosition) {
            if (Math::Distance(gameObject().position(), lastKnownPlayerPosition) <= kSearchArrivalDistance) {
                StartSequence(SearchAndGiveUp());
                co_return;
            }
        } else {
            isSearchingLastPosition = true;
            if (agent) agent->SetDestination(lastKnownPlayerPosition);
        }
        co_await NextFrame();
    }
}

// ---------------------------------------------------------------- doors

void AiCar::CheckForDoorsAndMove() {
    const Vector3 carPosition = gameObject().position();
    Vector3 direction(0, 0, 0);
    const Vector3 velocity = agent ? agent->velocity() : Vector3(0, 0, 0);
    if (glm::length(velocity) > kNoDirection) {
        direction = glm::normalize(velocity);
    } else if (player) {
        // A standing car has no heading of its own: it looks towards the player.
        const Vector3 toPlayer = player->position() - carPosition;
        if (glm::length(toPlayer) > kNoDirection) direction = glm::normalize(toPlayer);
    }
    const Vector3 origin = carPosition + Vector3(0, raycastHeight, 0);

    RaycastHit hit;
    if (Physics::Raycast(origin, direction, raycastDistance, doorLayer, hit) && hit.gameObject &&
        hit.gameObject->CompareTag("Door")) {
        if (DoorScripts* door = hit.gameObject->GetComponent<DoorScripts>()) {
            if (door->doorLocked) {
                isBlocked = true;
                if (agent) {
                    agent->ResetPath();
                    agent->SetStopped(true);
                }
                // A breaking already under way keeps the door it began with.
                if (!isBreakingWood) {
                    currentBlockedDoor = door;
                    StartBreakingWood();
                }
                return;
            }
            if (!door->IsOpen() && !door->IsAnimating()) {
                isBlocked = true;
                if (agent) {
                    agent->ResetPath();
                    agent->SetStopped(true);
                }
                door->OpenDoor();
                StartSequence(WaitForDoorAndContinue());
                return;
            }
        }
    }

    StopBreakingWood();
    isBlocked = false;
    if (agent) {
        agent->SetStopped(false);
        if (player) agent->SetDestination(player->position());
    }
}

void AiCar::StartBreakingWood() {
    if (isBreakingWood || !currentBlockedDoor) return;
    isBreakingWood = true;
    if (kickSound) kickSound->SetActive(true);
    woodBreakingCoroutine = StartSequence(BreakWoodCoroutine());
}

void AiCar::StopBreakingWood() {
    if (woodBreakingCoroutine) {
        StopSequence(woodBreakingCoroutine);
        woodBreakingCoroutine = {};
    }
    if (kickSound) kickSound->SetActive(false);
    currentBlockedDoor = nullptr;
    isBreakingWood = false;
}

Sequence AiCar::BreakWoodCoroutine() {
    // The door is read afresh at every use: the probe may end the breaking (and clear it) at any frame.
    while (isBreakingWood && currentBlockedDoor && currentBlockedDoor->doorLocked) {
        co_await WaitForSeconds(kPlankInterval);
        if (!currentBlockedDoor || currentBlockedDoor->installedWoodCount <= 0) {
            StopBreakingWood();
            co_return;
        }
        currentBlockedDoor->RemoveInstalledWood();
        if (!currentBlockedDoor->doorLocked) {
            co_await WaitForSeconds(kOpenAfterLastPlank);
            if (currentBlockedDoor) currentBlockedDoor->OpenDoor();
            StartSequence(WaitForDoorAndContinue());
            StopBreakingWood();
            co_return;
        }
    }
}

Sequence AiCar::WaitForDoorAndContinue() {
    co_await WaitForSeconds(kDoorWait);
    isBlocked = false;
    if (!agent) co_return;
    agent->SetStopped(false);
    if (PlayerPresent()) agent->SetDestination(player->position());
}

// ---------------------------------------------------------------- hiding and giving up

Sequence AiCar::SearchAndGiveUp() {
    co_await WaitForSeconds(kSearchWait);
    if (PlayerPresent()) {
        isSearchingLastPosition = false;
        StartSequence(ChasePlayer());
        co_return;
    }
    if (agent) agent->SetDestination(startPosition);
    // The way back no longer looks for the player.
    while (Math::Distance(gameObject().position(), startPosition) > kHomeDistance)
        co_await WaitForSeconds(kHomePollInterval);
    DisableCar();
}

void AiCar::DisableCar() {
    isChasing = false;
    isDead = true;
    if (horrorCarTrigger) horrorCarTrigger->StopHorrorCar();
    ReleaseQueue();
    // A path kept over the switch-off would set the car driving again when the trigger switches it back on; an
    // idle car stays where it is.
    if (agent) agent->ResetPath();
    gameObject().SetActive(false);
}

// ---------------------------------------------------------------- the catch

void AiCar::KillPlayer() {
    isChasing = false;
    isDead = true;
    if (blackScreen) blackScreen->SetActive(true);
    StartSequence(ShowDeathPanel());
}

Sequence AiCar::ShowDeathPanel() {
    co_await WaitForSeconds(kDeathPanelDelay);
    if (deathPanel) deathPanel->SetActive(true);
}

// ---------------------------------------------------------------- death

void AiCar::ReleaseQueue() {
    if (!buyerSystems) return;
    buyerSystems->isLockNextBuyer = false;
    buyerSystems->ActivateNextBuyer();
}

void AiCar::Die() {
    LeaveRemains(meets, bloodDecalPrefab, spawnPoints, bloodDecalCount);
    if (horrorCarTrigger) horrorCarTrigger->StopHorrorCar();
    ReleaseQueue();
    // Nothing of the car runs after its death: a plank, a catch or a give-up due later in this frame would
    // otherwise still happen before the object goes at the end of the frame.
    StopAllSequences();
    Destroy(&gameObject());
}

void AiCar::OnDestroy() {
    if (buyerSystems) buyerSystems->isLockNextBuyer = false;
}

}  // namespace gw
