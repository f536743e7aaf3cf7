// The player's look ray, interaction rules and hands. Grouped in the order of the rules: start-up and the frame,
// the look ray with its highlight table and placement ghosts, the interact press with its dispatch table, the drop
// and mobile controls, the shop-floor uses, the hands, then the installation and cleaning operations.
//
// Every reference is tested before use: an unset or destroyed one skips only the step that needs it.
#include "Assets/Scripts/player/PlayerRaycast.h"

#include "Assets/Scripts/deliveries/LeverSystem.h"
#include "Assets/Scripts/player/BombSystems.h"
#include "Assets/Scripts/player/DecalHealth.h"
#include "Assets/Scripts/player/DoorScripts.h"
#include "Assets/Scripts/player/GridCamera.h"
#include "Assets/Scripts/player/PistolManager.h"
#include "Assets/Scripts/progress/BusScript.h"
#include "Assets/Scripts/progress/BuyCola.h"
#include "Assets/Scripts/progress/CoinManager.h"
#include "Assets/Scripts/progress/Level1Quest.h"
#include "Assets/Scripts/visitors/AiPasport.h"
#include "Assets/Scripts/visitors/Enemy.h"
#include "Assets/Scripts/visitors/KassaScript.h"
#include "platform/Input.h"
#include "platform/LocalPrefs.h"
#include "platform/PlatformLayer.h"
#include "platform/Time.h"

#include <algorithm>
#include <string>

namespace gw {

namespace {

Collider* ColliderOf(GameObject& o) { return o.GetComponent<Collider>(); }
Rigidbody* BodyOf(GameObject& o) { return o.GetComponent<Rigidbody>(); }

/// Kinematic without gravity: how an item rests in the hand, in a slot or in the ammo box.
void MakeKinematic(GameObject& o) {
    if (Rigidbody* rb = BodyOf(o)) {
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
    }
}

void SetColliderOn(GameObject& o, bool on) {
    if (Collider* c = ColliderOf(o)) c->SetEnabled(on);
}

}  // namespace

void PlayerRaycast::Reflect(Reflector& r) {
    r.Field("raycastDistance", raycastDistance);
    r.Field("player", player);
    r.Field("raycastLayer", raycastLayer);
    r.Field("raycastObject", raycastObject);
    r.Field("throwForce", throwForce);
    r.Field("mopHitDistance", mopHitDistance);
    r.Field("mopHitSpeed", mopHitSpeed);
    r.Field("mopHitAxis", mopHitAxis);
    r.Field("woodInstallMeshes", woodInstallMeshes);
    r.Field("coinManager", coinManager);
    r.Field("level1Quest", level1Quest);
    r.Field("currentHighlighted", currentHighlighted);
    r.Field("isInGridMode", isInGridMode);
    r.Field("currentGridCamera", currentGridCamera);
    r.Field("currentColaVendor", currentColaVendor);
    r.Field("isAimingAtFloor", isAimingAtFloor);
    r.Field("takePosition", takePosition);
    r.Field("currentWeapon", currentWeapon);
    r.Field("currentMop", currentMop);
    r.Field("currentGarbageBag", currentGarbageBag);
    r.Field("currentCola", currentCola);
    r.Field("currentTrap", currentTrap);
    r.Field("currentWood", currentWood);
    r.Field("currentBomb", currentBomb);
    r.Field("garbageBagHasGarbage", garbageBagHasGarbage);
    r.Field("collectedMeatCount", collectedMeatCount);
    r.Field("trapGreenInstance", trapGreenInstance);
    r.Field("bombGreenInstance", bombGreenInstance);
    // mopAnimationCoroutine names a running sequence: run-time only, never scene data.
    r.Field("mopOriginalLocalPosition", mopOriginalLocalPosition);
    r.Field("trapOriginal", trapOriginal);
    r.Field("trapGreen", trapGreen);
    r.Field("trapInstallPrefab", trapInstallPrefab);
    r.Field("bombGreen", bombGreen);
    r.Field("isMobile", isMobile);
    r.Field("interactButton", interactButton);
    r.Field("dropButton", dropButton);
    r.Field("pickSound", pickSound);
    r.Field("itemsToCollect", itemsToCollect);
    r.Field("itemsCollectedFromShop", itemsCollectedFromShop);
    r.Field("trapAchievementPanel", trapAchievementPanel);
    r.Field("trapsInstalledCount", trapsInstalledCount);
    r.Field("cleanAchievementPanel", cleanAchievementPanel);
    r.Field("cleanedDecalsCount", cleanedDecalsCount);

    r.Operation("HandleInteractAction", [this] { HandleInteractAction(); });
    r.Operation("HandleDropAction", [this] { HandleDropAction(); });
    r.Operation("SetItemsToCollect", [this](int count) { SetItemsToCollect(count); });
    r.Operation("ResetShopItemsCounter", [this] { ResetShopItemsCounter(); });
}

// ---------------------------------------------------------------- start-up and the frame

void PlayerRaycast::Start() {
    isMobile = PlatformLayer::Current().isMobile();
    if (isMobile) {
        Input::SetCursorLock(Input::CursorLockMode::None);
        // The listeners outlive this component (nothing is undone on destruction), so they hold a checked
        // reference and do nothing once it is gone.
        Ref<PlayerRaycast> self(this);
        if (interactButton)
            interactButton->AddListener([self] {
                if (self) self->HandleInteractAction();
            });
        if (dropButton)
            dropButton->AddListener([self] {
                if (self) self->HandleDropAction();
            });
    } else {
        Input::SetCursorLock(Input::CursorLockMode::Locked);
    }
    UpdateButtonVisibility();
    DisableAllWoodInstallColliders();
}

void PlayerRaycast::Update() {
    CheckForInteractable();
    if (isMobile) return;
    // Each control sees what the previous one left: an item taken with E in this frame is dropped again by Q.
    if (Input::GetKeyDown(Key::E)) PerformRaycast();
    if (Input::GetKeyDown(Key::Q)) {
        if (isInGridMode)
            ExitGridMode();
        else
            DropLadder();
    }
    if (Input::GetMouseButtonDown(MouseButton::Left) && currentMop) MopSwing();
}

bool PlayerRaycast::CastLookRay(RaycastHit& hit) const {
    GameObject* view = raycastObject.Get();
    if (!view) return false;
    if (!Physics::Raycast(view->position(), view->forward(), raycastDistance, raycastLayer, hit)) return false;
    return hit.gameObject != nullptr;
}

bool PlayerRaycast::HasAnyItem() const {
    return currentWeapon || currentMop || currentGarbageBag || currentCola || currentTrap || currentWood ||
           currentBomb;
}

// ---------------------------------------------------------------- the look ray

namespace {

/// One row of the highlight table: the first row whose tag matches and whose condition holds decides the target
/// (possibly none); a matching row whose condition fails passes on.
struct HighlightRow {
    const char* tag;
    bool (*condition)(const PlayerRaycast&);
    GameObject* (*target)(const PlayerRaycast&, GameObject&);
};

bool Always(const PlayerRaycast&) { return true; }
bool HandsEmpty(const PlayerRaycast& p) { return !p.HasAnyItem(); }
bool PlankHeld(const PlayerRaycast& p) { return static_cast<bool>(p.currentWood); }
bool BagHeld(const PlayerRaycast& p) { return static_cast<bool>(p.currentGarbageBag); }
bool GridOff(const PlayerRaycast& p) { return !p.isInGridMode; }
bool TrapHeld(const PlayerRaycast& p) { return static_cast<bool>(p.currentTrap); }
bool BombHeld(const PlayerRaycast& p) { return static_cast<bool>(p.currentBomb); }

GameObject* Itself(const PlayerRaycast&, GameObject& o) { return &o; }

const HighlightRow kHighlightTable[] = {
    {"AmmoBox", Always, Itself},
    {"Door", Always, Itself},
    {"Lever", Always, Itself},
    // The pistol lying in its box is reached through the box, which is outlined instead.
    {"Gun", HandsEmpty,
     [](const PlayerRaycast&, GameObject& o) -> GameObject* {
         return o.parent() && o.parent()->CompareTag("AmmoBox") ? nullptr : &o;
     }},
    {"Mop", HandsEmpty, Itself},
    {"Cola", HandsEmpty, Itself},
    {"Trap", HandsEmpty, Itself},
    {"TrapInstall", HandsEmpty, Itself},
    {"Bomb", HandsEmpty, Itself},
    // A plank without a rigid body is scenery.
    {"Wood", HandsEmpty, [](const PlayerRaycast&, GameObject& o) -> GameObject* { return BodyOf(o) ? &o : nullptr; }},
    {"WoodInstall", PlankHeld, Itself},
    {"GarbageBag", BagHeld, Itself},
    {"GarbageBag", HandsEmpty, Itself},
    {"Meet", BagHeld, Itself},
    {"Garbage", BagHeld,
     [](const PlayerRaycast& p, GameObject& o) -> GameObject* { return p.garbageBagHasGarbage ? &o : nullptr; }},
    {"Grid", GridOff, Itself},
    {"Coin", Always, Itself},
    {"BuyCola", Always, Itself},
    {"ItemShop", Always, Itself},
    {"Kassa", Always, Itself},
    {"Ai", Always,
     [](const PlayerRaycast&, GameObject& o) -> GameObject* {
         Enemy* e = o.GetComponent<Enemy>();
         return e && e->canTalk ? &o : nullptr;
     }},
    {"AiPasport", Always,
     [](const PlayerRaycast&, GameObject& o) -> GameObject* {
         AiPasport* p = o.GetComponent<AiPasport>();
         return p && p->IsActive() ? &o : nullptr;
     }},
    {"Bus", Always, Itself},
};

}  // namespace

GameObject* PlayerRaycast::ChooseHighlightTarget(GameObject& hitObject) const {
    for (const HighlightRow& row : kHighlightTable)
        if (hitObject.CompareTag(row.tag) && row.condition(*this)) return row.target(*this, hitObject);
    return nullptr;
}

void PlayerRaycast::CheckForInteractable() {
    RaycastHit hit;
    if (!CastLookRay(hit)) {
        RemoveHighlight();
        if (GameObject* trap = currentTrap.Get()) {
            ClearTrapGhost();
            trap->SetActive(true);
        }
        if (GameObject* bomb = currentBomb.Get()) {
            ClearBombGhost();
            bomb->SetActive(true);
        }
        isAimingAtFloor = false;
        if (isMobile) UpdateButtonVisibility();
        return;
    }
    GameObject& hitObject = *hit.gameObject;
    GameObject* target = ChooseHighlightTarget(hitObject);
    UpdatePlacementGhosts(hitObject, hit.point);
    if (!target) {
        RemoveHighlight();
    } else if (target != currentHighlighted.Get()) {
        RemoveHighlight();
        AddHighlight(target);
    }
    if (isMobile) UpdateButtonVisibility();
}

void PlayerRaycast::UpdatePlacementGhosts(GameObject& hitObject, const Vector3& hitPoint) {
    const bool onFloor = hitObject.CompareTag("Floor");
    if (GameObject* trap = currentTrap.Get()) {
        if (onFloor) {
            // Made once per spell of aiming at the floor, then only moved.
            if (GameObject* ghost = trapGreenInstance.Get())
                ghost->SetPosition(hitPoint);
            else
                trapGreenInstance = Instantiate(trapGreen, hitPoint, Math::Euler(Vector3(-90, 0, 0)));
            trap->SetActive(false);
            isAimingAtFloor = true;
        } else {
            ClearTrapGhost();
            trap->SetActive(true);
            isAimingAtFloor = false;
        }
    } else if (GameObject* bomb = currentBomb.Get()) {
        if (onFloor) {
            if (GameObject* ghost = bombGreenInstance.Get())
                ghost->SetPosition(hitPoint);
            else
                bombGreenInstance = Instantiate(bombGreen, hitPoint, Quaternion(1, 0, 0, 0));
            bomb->SetActive(false);
            isAimingAtFloor = true;
        } else {
            ClearBombGhost();
            bomb->SetActive(true);
            isAimingAtFloor = false;
        }
    } else {
        isAimingAtFloor = false;
    }
}

void PlayerRaycast::ClearTrapGhost() {
    if (GameObject* ghost = trapGreenInstance.Get()) Destroy(ghost);
    trapGreenInstance.Reset();
}

void PlayerRaycast::ClearBombGhost() {
    if (GameObject* ghost = bombGreenInstance.Get()) Destroy(ghost);
    bombGreenInstance.Reset();
}

void PlayerRaycast::AddHighlight(GameObject* obj) {
    if (!obj) return;
    currentHighlighted = obj;
    // Added once per object, then only enabled and disabled.
    Outline* outline = obj->GetComponent<Outline>();
    if (!outline) {
        outline = obj->AddComponent<Outline>();
        if (MeshRenderer* renderer = obj->GetComponent<MeshRenderer>()) outline->SetTarget(renderer);
    }
    outline->SetEnabled(true);

    if (obj->CompareTag("BuyCola")) {
        BuyCola* vendor = obj->GetComponent<BuyCola>();
        if (vendor && vendor->canvasBuy) {
            vendor->canvasBuy->SetActive(true);
            currentColaVendor = vendor;
        }
    } else if (obj->CompareTag("Ai")) {
        Enemy* visitor = obj->GetComponent<Enemy>();
        if (visitor && visitor->canTalk) visitor->ShowDialogButtons();
    }
}

void PlayerRaycast::RemoveHighlight() {
    if (GameObject* obj = currentHighlighted.Get()) {
        if (Outline* outline = obj->GetComponent<Outline>()) outline->SetEnabled(false);
        if (obj->CompareTag("Ai"))
            if (Enemy* visitor = obj->GetComponent<Enemy>()) visitor->HideDialogButtons();
    }
    currentHighlighted.Reset();
    if (BuyCola* vendor = currentColaVendor.Get()) {
        if (vendor->canvasBuy) vendor->canvasBuy->SetActive(false);
    }
    currentColaVendor.Reset();
}

// ---------------------------------------------------------------- the interact press

namespace {

/// One row of the dispatch table. The first row whose tag matches and whose condition holds runs its action and
/// ends the press, whatever the action's own inner test decides.
struct DispatchRow {
    const char* tag;
    bool (*condition)(const PlayerRaycast&);
    void (*action)(PlayerRaycast&, GameObject& hitObject, const Vector3& hitPoint);
};

const DispatchRow kDispatchTable[] = {
    {"Door", Always,
     [](PlayerRaycast&, GameObject& o, const Vector3&) {
         if (DoorScripts* door = o.GetComponent<DoorScripts>()) door->ToggleDoor();
     }},
    {"Lever", Always,
     [](PlayerRaycast&, GameObject& o, const Vector3&) {
         if (LeverSystem* lever = o.GetComponent<LeverSystem>()) lever->ToggleLever();
     }},
    {"Gun", HandsEmpty, [](PlayerRaycast& p, GameObject& o, const Vector3&) { p.TakeWeapon(&o); }},
    {"Mop", HandsEmpty, [](PlayerRaycast& p, GameObject& o, const Vector3&) { p.TakeMop(&o); }},
    {"GarbageBag", HandsEmpty, [](PlayerRaycast& p, GameObject& o, const Vector3&) { p.TakeGarbageBag(&o); }},
    {"Cola", HandsEmpty, [](PlayerRaycast& p, GameObject& o, const Vector3&) { p.TakeCola(&o); }},
    {"Trap", HandsEmpty, [](PlayerRaycast& p, GameObject& o, const Vector3&) { p.TakeTrap(&o); }},
    {"TrapInstall", HandsEmpty, [](PlayerRaycast& p, GameObject& o, const Vector3&) { p.PickupInstalledTrap(&o); }},
    {"Bomb", HandsEmpty, [](PlayerRaycast& p, GameObject& o, const Vector3&) { p.TakeBomb(&o); }},
    // A loose plank is dynamic; one installed on a door is kinematic; one without a body is scenery.
    {"Wood", HandsEmpty,
     [](PlayerRaycast& p, GameObject& o, const Vector3&) {
         Rigidbody* rb = BodyOf(o);
         if (!rb) return;
         if (rb->isKinematic())
             p.RemoveInstalledWood(&o);
         else
             p.TakeWood(&o);
     }},
    {"WoodInstall", PlankHeld, [](PlayerRaycast& p, GameObject& o, const Vector3&) { p.InstallWood(&o); }},
    {"Floor", TrapHeld, [](PlayerRaycast& p, GameObject&, const Vector3& at) { p.InstallTrap(at); }},
    {"Floor", BombHeld, [](PlayerRaycast& p, GameObject&, const Vector3& at) { p.InstallBomb(at); }},
    // A bag with meat in it goes only into the garbage.
    {"GarbageBag", BagHeld,
     [](PlayerRaycast& p, GameObject&, const Vector3&) {
         if (!p.garbageBagHasGarbage) p.ReturnGarbageBag();
     }},
    {"Meet", BagHeld, [](PlayerRaycast& p, GameObject& o, const Vector3&) { p.CollectMeet(&o); }},
    {"Garbage", BagHeld,
     [](PlayerRaycast& p, GameObject&, const Vector3&) {
         if (p.garbageBagHasGarbage) p.DisposeGarbage();
     }},
    {"AmmoBox", Always, [](PlayerRaycast& p, GameObject& o, const Vector3&) { p.InteractWithAmmoBox(&o); }},
    {"Grid", GridOff, [](PlayerRaycast& p, GameObject& o, const Vector3&) { p.EnterGridMode(&o); }},
    {"Coin", Always, [](PlayerRaycast& p, GameObject& o, const Vector3&) { p.CollectCoin(&o); }},
    {"BuyCola", Always, [](PlayerRaycast& p, GameObject& o, const Vector3&) { p.InteractWithColaVendor(&o); }},
    {"ItemShop", Always, [](PlayerRaycast& p, GameObject& o, const Vector3&) { p.CollectItemShop(&o); }},
    {"Kassa", Always, [](PlayerRaycast& p, GameObject& o, const Vector3&) { p.InteractWithKassa(&o); }},
    {"AiPasport", Always, [](PlayerRaycast& p, GameObject& o, const Vector3&) { p.InteractWithAiPasport(&o); }},
    {"Bus", Always, [](PlayerRaycast& p, GameObject& o, const Vector3&) { p.InteractWithBus(&o); }},
};

}  // namespace

bool PlayerRaycast::DispatchPress(GameObject& hitObject, const Vector3& hitPoint) {
    for (const DispatchRow& row : kDispatchTable) {
        if (!hitObject.CompareTag(row.tag) || !row.condition(*this)) continue;
        row.action(*this, hitObject, hitPoint);
        return true;
    }
    return false;
}

void PlayerRaycast::PerformRaycast() {
    RaycastHit hit;
    if (!CastLookRay(hit)) return;
    DispatchPress(*hit.gameObject, hit.point);
}

// ---------------------------------------------------------------- drop, mop swing and the mobile controls

void PlayerRaycast::DropLadder() {
    if (currentWeapon) {
        DropWeapon();
    } else if (currentMop) {
        DropMop();
    } else if (currentGarbageBag) {
        // A bag with meat in it stays in the hands, and nothing further down the ladder is dropped.
        if (!garbageBagHasGarbage) DropGarbageBag();
    } else if (currentCola) {
        DropCola();
    } else if (currentTrap) {
        DropTrap();
    } else if (currentBomb) {
        DropBomb();
    } else if (currentWood) {
        DropWood();
    }
}

void PlayerRaycast::MopSwing() {
    if (mopAnimationCoroutine) StopSequence(mopAnimationCoroutine);
    mopAnimationCoroutine = StartSequence(MopHitAnimation());
    // Stains are hit at the press, not at the end of the swing.
    CheckForDecalRemoval();
}

void PlayerRaycast::HandleInteractAction() {
    if (isInGridMode) {
        ExitGridMode();
    } else if (currentHighlighted) {
        PerformRaycast();
    } else if (currentMop) {
        MopSwing();
    } else {
        PerformRaycast();
    }
}

void PlayerRaycast::HandleDropAction() {
    if (isInGridMode)
        ExitGridMode();
    else
        DropLadder();
}

void PlayerRaycast::UpdateButtonVisibility() {
    if (!isMobile) return;
    const bool showDrop = currentWeapon || currentMop || currentGarbageBag || currentCola || currentWood ||
                          ((currentTrap || currentBomb) && !isAimingAtFloor);
    if (dropButton) dropButton->gameObject().SetActive(showDrop);
    const bool showInteract = currentMop || isAimingAtFloor || currentHighlighted || isInGridMode;
    if (interactButton) interactButton->gameObject().SetActive(showInteract);
}

void PlayerRaycast::DisableAllWoodInstallColliders() {
    for (GameObject* slot : FindGameObjectsWithTag("WoodInstall")) SetColliderOn(*slot, false);
}

// ---------------------------------------------------------------- shop floor and the grid view

void PlayerRaycast::EnterGridMode(GameObject* gridObject) {
    if (!gridObject) return;
    currentGridCamera = gridObject;
    isInGridMode = true;
    if (player) player->SetActive(false);
    if (GridCamera* grid = gridObject->GetComponent<GridCamera>())
        if (grid->camera) grid->camera->SetActive(true);
    RemoveHighlight();
}

void PlayerRaycast::ExitGridMode() {
    if (GameObject* gridObject = currentGridCamera.Get())
        if (GridCamera* grid = gridObject->GetComponent<GridCamera>())
            if (grid->camera) grid->camera->SetActive(false);
    if (player) player->SetActive(true);
    currentGridCamera.Reset();
    isInGridMode = false;
    RemoveHighlight();
}

void PlayerRaycast::CollectCoin(GameObject* coin) {
    if (coinManager) coinManager->AddCoin();
    Destroy(coin);
    RemoveHighlight();
}

void PlayerRaycast::InteractWithColaVendor(GameObject* colaVendor) {
    BuyCola* vendor = colaVendor ? colaVendor->GetComponent<BuyCola>() : nullptr;
    if (!vendor) return;
    // A purchase spends the coin by writing the holder directly: no coin sound, no coin achievement.
    if (coinManager && coinManager->coinCount >= 1) {
        coinManager->coinCount -= 1;
        if (coinManager->coinText) coinManager->coinText->SetText(std::to_string(coinManager->coinCount));
        vendor->BuyCocoCola();
    } else {
        vendor->PlayErrorSound();
    }
    RemoveHighlight();
}

void PlayerRaycast::CollectItemShop(GameObject* item) {
    if (!item) return;
    if (pickSound) pickSound->Play();
    itemsCollectedFromShop += 1;
    // Switched off before the check so that it no longer counts as laid out.
    item->SetActive(false);
    RemoveHighlight();
    CheckIfAllItemsCollected();
    Destroy(item);
}

void PlayerRaycast::CheckIfAllItemsCollected() {
    if (!FindGameObjectsWithTag("ItemShop").empty()) return;
    for (Enemy* visitor : FindObjectsOfType<Enemy>()) {
        if (GameObject* till = visitor->kassaObject.Get()) {
            till->SetTag("Kassa");
            return;
        }
    }
}

void PlayerRaycast::InteractWithKassa(GameObject* kassa) {
    if (KassaScript* till = kassa ? kassa->GetComponent<KassaScript>() : nullptr) {
        till->ProcessPayment();
        itemsToCollect = 0;
        itemsCollectedFromShop = 0;
    }
    RemoveHighlight();
}

void PlayerRaycast::InteractWithAiPasport(GameObject* pasportObject) {
    AiPasport* papers = pasportObject ? pasportObject->GetComponent<AiPasport>() : nullptr;
    if (papers && papers->IsActive()) papers->ShowPasportInfo();
    RemoveHighlight();
}

void PlayerRaycast::InteractWithBus(GameObject* busObject) {
    if (BusScript* bus = busObject ? busObject->GetComponent<BusScript>() : nullptr) bus->InteractWithBus();
    RemoveHighlight();
}

void PlayerRaycast::SetItemsToCollect(int count) {
    itemsToCollect = count;
    itemsCollectedFromShop = 0;
}

void PlayerRaycast::ResetShopItemsCounter() {
    itemsToCollect = 0;
    itemsCollectedFromShop = 0;
}

// ---------------------------------------------------------------- the hands: taking

void PlayerRaycast::PlaceInHand(GameObject& item) {
    // Kinematic and collider off, so the item neither falls nor stops the look ray.
    MakeKinematic(item);
    SetColliderOn(item, false);
    if (GameObject* anchor = takePosition.Get()) {
        item.SetParent(anchor, true);
        item.SetPositionAndRotation(anchor->position(), anchor->rotation());
    }
}

void PlayerRaycast::TakeWeapon(GameObject* weapon) {
    if (!weapon) return;
    currentWeapon = weapon;
    PlaceInHand(*weapon);
    if (PistolManager* pistol = weapon->GetComponent<PistolManager>()) {
        pistol->raycastOrigin = raycastObject;
        pistol->SetEnabled(true);
    }
    RemoveHighlight();
    UpdateButtonVisibility();
}

void PlayerRaycast::TakeMop(GameObject* mop) {
    if (!mop) return;
    currentMop = mop;
    PlaceInHand(*mop);
    // The swing starts and ends here.
    mopOriginalLocalPosition = mop->localPosition();
    RemoveHighlight();
    UpdateButtonVisibility();
}

void PlayerRaycast::TakeGarbageBag(GameObject* garbageBag) {
    if (!garbageBag) return;
    // The dispenser stays and gives any number of bags: the hands get a copy of it, half its size.
    GameObject* anchor = takePosition.Get();
    const Vector3 position = anchor ? anchor->position() : garbageBag->position();
    const Quaternion rotation = anchor ? anchor->rotation() : garbageBag->rotation();
    GameObject& bag = Instantiate(*garbageBag, position, rotation);
    currentGarbageBag = &bag;
    garbageBagHasGarbage = false;
    collectedMeatCount = 0;
    bag.SetLocalScale(bag.localScale() * 0.5f);
    // The copy inherits the dispenser's lit outline. Disabled at once, it draws nothing before it is gone.
    if (Outline* outline = bag.GetComponent<Outline>()) {
        outline->SetEnabled(false);
        Destroy(outline);
    }
    PlaceInHand(bag);
    RemoveHighlight();
    UpdateButtonVisibility();
}

void PlayerRaycast::TakeCola(GameObject* cola) {
    if (!cola) return;
    currentCola = cola;
    if (!BodyOf(*cola)) cola->AddComponent<Rigidbody>();
    PlaceInHand(*cola);
    RemoveHighlight();
    UpdateButtonVisibility();
}

void PlayerRaycast::TakeTrap(GameObject* trap) {
    if (!trap) return;
    currentTrap = trap;
    PlaceInHand(*trap);
    RemoveHighlight();
    UpdateButtonVisibility();
}

void PlayerRaycast::TakeBomb(GameObject* bomb) {
    if (!bomb) return;
    currentBomb = bomb;
    // Disarmed before its physics changes, so that nothing it passes in the hand sets it off.
    if (BombSystems* charge = bomb->GetComponent<BombSystems>()) charge->DeactivateBomb();
    PlaceInHand(*bomb);
    RemoveHighlight();
    UpdateButtonVisibility();
}

void PlayerRaycast::TakeWood(GameObject* wood) {
    if (!wood) return;
    currentWood = wood;
    PlaceInHand(*wood);
    EnableWoodInstallMeshes(true);
    UpdateWoodInstallColliders();
    RemoveHighlight();
    UpdateButtonVisibility();
}

// ---------------------------------------------------------------- the hands: dropping

void PlayerRaycast::ReleaseFromHand(GameObject& item, bool ensureRigidbody) {
    const Vector3 forward = raycastObject ? raycastObject->forward() : Vector3(0, 0, 0);
    const Vector3 anchorPosition = takePosition ? takePosition->position() : item.position();
    item.SetParent(nullptr, true);
    item.SetPosition(anchorPosition + forward * 0.5f);
    Rigidbody* rb = BodyOf(item);
    if (!rb && ensureRigidbody) rb = item.AddComponent<Rigidbody>();
    if (rb) {
        rb->SetIsKinematic(false);
        rb->SetUseGravity(true);
        rb->SetVelocity(Vector3(0, 0, 0));
        rb->SetAngularVelocity(Vector3(0, 0, 0));
        rb->AddForce(forward * throwForce + Vector3(0, 1, 0), ForceMode::Impulse);
    }
    SetColliderOn(item, true);
}

void PlayerRaycast::DropWeapon() {
    GameObject* weapon = currentWeapon.Get();
    if (!weapon) return;
    if (PistolManager* pistol = weapon->GetComponent<PistolManager>()) pistol->SetEnabled(false);
    ReleaseFromHand(*weapon, false);
    currentWeapon.Reset();
    UpdateButtonVisibility();
}

void PlayerRaycast::DropMop() {
    GameObject* mop = currentMop.Get();
    if (!mop) return;
    ReleaseFromHand(*mop, false);
    currentMop.Reset();
    UpdateButtonVisibility();
}

void PlayerRaycast::DropGarbageBag() {
    GameObject* bag = currentGarbageBag.Get();
    if (!bag) return;
    // A bag is never thrown: it exists only while held.
    Destroy(bag);
    currentGarbageBag.Reset();
    garbageBagHasGarbage = false;
    collectedMeatCount = 0;
    UpdateButtonVisibility();
}

void PlayerRaycast::DropCola() {
    GameObject* cola = currentCola.Get();
    if (!cola) return;
    ReleaseFromHand(*cola, true);
    currentCola.Reset();
    UpdateButtonVisibility();
}

void PlayerRaycast::DropTrap() {
    GameObject* trap = currentTrap.Get();
    if (!trap) return;
    // It may be hidden behind its placement ghost.
    trap->SetActive(true);
    ReleaseFromHand(*trap, false);
    ClearTrapGhost();
    currentTrap.Reset();
    UpdateButtonVisibility();
}

void PlayerRaycast::DropBomb() {
    GameObject* bomb = currentBomb.Get();
    if (!bomb) return;
    // Shown again and thrown; it stays disarmed.
    bomb->SetActive(true);
    ReleaseFromHand(*bomb, false);
    ClearBombGhost();
    currentBomb.Reset();
    UpdateButtonVisibility();
}

void PlayerRaycast::DropWood() {
    GameObject* wood = currentWood.Get();
    if (!wood) return;
    ReleaseFromHand(*wood, false);
    EnableWoodInstallMeshes(false);
    currentWood.Reset();
    // Now with empty hands: every slot collider goes off.
    UpdateWoodInstallColliders();
    UpdateButtonVisibility();
}

// ---------------------------------------------------------------- the garbage bag

void PlayerRaycast::CollectMeet(GameObject* meet) {
    garbageBagHasGarbage = true;
    collectedMeatCount += 1;
    Destroy(meet);
    RemoveHighlight();
}

void PlayerRaycast::DisposeGarbage() {
    if (GameObject* bag = currentGarbageBag.Get()) {
        // One task-2 step per meat piece, all within this call.
        for (int i = 0; i < collectedMeatCount; ++i)
            if (level1Quest) level1Quest->AddLevel2Complete();
        Destroy(bag);
        currentGarbageBag.Reset();
        garbageBagHasGarbage = false;
        collectedMeatCount = 0;
    }
    RemoveHighlight();
    UpdateButtonVisibility();
}

void PlayerRaycast::ReturnGarbageBag() {
    GameObject* bag = currentGarbageBag.Get();
    if (!bag) return;
    Destroy(bag);
    currentGarbageBag.Reset();
    garbageBagHasGarbage = false;
    collectedMeatCount = 0;
    RemoveHighlight();
    UpdateButtonVisibility();
}

// ---------------------------------------------------------------- the ammo box

void PlayerRaycast::InteractWithAmmoBox(GameObject* ammoBox) {
    if (!ammoBox) return;
    if (!currentWeapon && !currentMop) {
        // Other items do not block this: the pistol is then held beside them.
        GameObject* pistol = nullptr;
        for (std::size_t i = 0; i < ammoBox->childCount() && !pistol; ++i)
            if (ammoBox->child(i)->name() == "Gun") pistol = ammoBox->child(i);
        for (std::size_t i = 0; i < ammoBox->childCount() && !pistol; ++i)
            if (ammoBox->child(i)->CompareTag("Gun")) pistol = ammoBox->child(i);
        if (pistol) TakeWeapon(pistol);
    } else if (currentWeapon) {
        ReturnWeaponToAmmoBox(ammoBox);
    }
}

void PlayerRaycast::ReturnWeaponToAmmoBox(GameObject* ammoBox) {
    GameObject* weapon = currentWeapon.Get();
    if (!weapon || !ammoBox) return;
    if (PistolManager* pistol = weapon->GetComponent<PistolManager>()) pistol->SetEnabled(false);
    weapon->SetParent(ammoBox, true);
    weapon->SetLocalPosition(Vector3(0, 0, 0));
    weapon->SetLocalRotation(Quaternion(1, 0, 0, 0));
    // Collider off: the look ray meets the box, not the pistol inside it.
    MakeKinematic(*weapon);
    SetColliderOn(*weapon, false);
    currentWeapon.Reset();
    RemoveHighlight();
    UpdateButtonVisibility();
}

// ---------------------------------------------------------------- installing planks, traps and bombs
// A plank slot (tag "WoodInstall") is filled when it has any child; its door is the nearest DoorScripts on it or
// above it. Slot colliders are on only while a plank is held, so with empty hands the look ray passes empty slots.

void PlayerRaycast::EnableWoodInstallMeshes(bool enable) {
    for (Ref<MeshRenderer>& ghost : woodInstallMeshes)
        if (ghost) ghost->SetEnabled(enable);
}

void PlayerRaycast::UpdateWoodInstallColliders() {
    // Slots of an open door are switched off, so not found, and keep their collider as it was.
    const bool plankHeld = static_cast<bool>(currentWood);
    for (GameObject* slot : FindGameObjectsWithTag("WoodInstall"))
        SetColliderOn(*slot, plankHeld && slot->childCount() == 0);
}

void PlayerRaycast::InstallWood(GameObject* woodInstall) {
    GameObject* wood = currentWood.Get();
    if (!wood || !woodInstall) return;
    wood->SetParent(woodInstall, true);
    wood->SetPositionAndRotation(woodInstall->position(), woodInstall->rotation());
    // Kinematic marks it as installed; its collider on lets the look ray meet it to take it off again.
    MakeKinematic(*wood);
    SetColliderOn(*wood, true);
    SetColliderOn(*woodInstall, false);
    if (DoorScripts* door = woodInstall->GetComponentInParent<DoorScripts>()) door->AddInstalledWood();
    EnableWoodInstallMeshes(false);
    currentWood.Reset();
    UpdateWoodInstallColliders();
    RemoveHighlight();
    UpdateButtonVisibility();
}

void PlayerRaycast::RemoveInstalledWood(GameObject* installedWood) {
    if (currentWood || !installedWood) return;
    // Looked up while the plank still sits in its slot.
    DoorScripts* door = installedWood->GetComponentInParent<DoorScripts>();
    currentWood = installedWood;
    PlaceInHand(*installedWood);
    // Taken off by hand: nothing breaks and nothing sounds, the door only counts one fewer.
    if (door) {
        door->installedWoodCount = std::max(0, door->installedWoodCount - 1);
        door->doorLocked = door->installedWoodCount > 0;
    }
    EnableWoodInstallMeshes(true);
    UpdateWoodInstallColliders();
    RemoveHighlight();
    UpdateButtonVisibility();
}

void PlayerRaycast::InstallTrap(const Vector3& installPosition) {
    GameObject* trap = currentTrap.Get();
    if (!trap || !trapInstallPrefab) return;
    // Turned as its placement ghost is, so it lands exactly where the ghost stood.
    Instantiate(trapInstallPrefab, installPosition, Math::Euler(Vector3(-90, 0, 0)));
    Destroy(trap);
    currentTrap.Reset();
    ClearTrapGhost();
    RemoveHighlight();
    UpdateButtonVisibility();
    // Every installation counts, a trap picked up and laid again too.
    trapsInstalledCount += 1;
    if (trapsInstalledCount >= 6 && !LocalPrefs::Current().HasKey("trap")) {
        LocalPrefs::Current().SetInt("trap", 1);
        if (trapAchievementPanel) StartSequence(ShowTrapAchievementPanel());
    }
}

Sequence PlayerRaycast::ShowTrapAchievementPanel() {
    if (trapAchievementPanel) trapAchievementPanel->SetActive(true);
    co_await WaitForSeconds(5);
    if (trapAchievementPanel) trapAchievementPanel->SetActive(false);
}

void PlayerRaycast::PickupInstalledTrap(GameObject* trapInstall) {
    if (currentTrap || !trapInstall) return;
    GameObject* anchor = takePosition.Get();
    const Vector3 position = anchor ? anchor->position() : trapInstall->position();
    const Quaternion rotation = anchor ? anchor->rotation() : trapInstall->rotation();
    if (GameObject* trap = Instantiate(trapOriginal, position, rotation)) {
        currentTrap = trap;
        PlaceInHand(*trap);
    }
    Destroy(trapInstall);
    RemoveHighlight();
    UpdateButtonVisibility();
    // The count of installations is not lowered: laying this trap again counts again.
}

void PlayerRaycast::InstallBomb(const Vector3& installPosition) {
    GameObject* bomb = currentBomb.Get();
    if (!bomb) return;
    bomb->SetParent(nullptr, true);
    bomb->SetPositionAndRotation(installPosition, Quaternion(1, 0, 0, 0));
    // It was hidden behind its placement ghost.
    bomb->SetActive(true);
    MakeKinematic(*bomb);
    SetColliderOn(*bomb, true);
    if (BombSystems* charge = bomb->GetComponent<BombSystems>()) charge->ActivateBomb();
    ClearBombGhost();
    currentBomb.Reset();
    RemoveHighlight();
    UpdateButtonVisibility();
}

// ---------------------------------------------------------------- mop swing and blood stains

Sequence PlayerRaycast::MopHitAnimation() {
    if (!currentMop) co_return;
    const Vector3 rest = mopOriginalLocalPosition;
    const Vector3 hitPosition = rest + mopHitAxis * mopHitDistance;
    // A swing cut short by a new press starts again from rest.
    currentMop->SetLocalPosition(rest);
    float elapsed = 0;
    while (elapsed < mopHitSpeed) {
        // A mop dropped mid-swing is left where it is.
        GameObject* mop = currentMop.Get();
        if (!mop) break;
        elapsed += Time::deltaTime();
        mop->SetLocalPosition(Math::Lerp(rest, hitPosition, Math::Clamp01(elapsed / mopHitSpeed)));
        co_await NextFrame();
    }
    if (currentMop) {
        elapsed = 0;
        while (elapsed < mopHitSpeed) {
            GameObject* mop = currentMop.Get();
            if (!mop) break;
            elapsed += Time::deltaTime();
            mop->SetLocalPosition(Math::Lerp(hitPosition, rest, Math::Clamp01(elapsed / mopHitSpeed)));
            co_await NextFrame();
        }
    }
    if (GameObject* mop = currentMop.Get()) mop->SetLocalPosition(rest);
    mopAnimationCoroutine = {};
}

void PlayerRaycast::CheckForDecalRemoval() {
    GameObject* view = raycastObject.Get();
    if (!view) return;
    const Vector3 origin = view->position();
    const Vector3 forward = glm::normalize(view->forward());
    // Looking at nothing puts the point at the end of the ray, in the air, where no floor stain reaches.
    Vector3 point = origin + forward * raycastDistance;
    RaycastHit hit;
    if (Physics::Raycast(origin, forward, raycastDistance, raycastLayer, hit)) point = hit.point;
    // One scene-wide search per press, never per frame.
    for (DecalHealth* stain : FindObjectsOfType<DecalHealth>()) {
        if (!stain->TakeDamage(point)) continue;
        cleanedDecalsCount += 1;
        LocalPrefs& prefs = LocalPrefs::Current();
        if (cleanedDecalsCount >= 11 && !prefs.HasKey("clean")) {
            prefs.SetInt("clean", 1);
            if (cleanAchievementPanel) StartSequence(ShowCleanAchievementPanel());
        }
        if (level1Quest) level1Quest->AddLevel3BloodCountComplete();
    }
}

Sequence PlayerRaycast::ShowCleanAchievementPanel() {
    if (cleanAchievementPanel) cleanAchievementPanel->SetActive(true);
    co_await WaitForSeconds(5);
    if (cleanAchievementPanel) cleanAchievementPanel->SetActive(false);
}

}  // namespace gw
