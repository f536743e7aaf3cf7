#pragma once
// The player's interaction hub: the look ray with its outline and placement ghosts, the tag-driven interact rules,
// the one-item hands, the drop controls and the mop-swing trigger. It must sit outside the player rig, because the
// rig is switched off while the grid view is on and this component keeps running.
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "platform/Scene.h"
#include "platform/Sequence.h"
#include "platform/UI.h"

#include <vector>

namespace gw {

class CoinManager;
class Level1Quest;
class BuyCola;

class PlayerRaycast : public Behaviour {
    GW_COMPONENT(PlayerRaycast)
public:
    // ---- Settings and state, in declaration order ----
    float raycastDistance = 10;
    /// The player rig (body and controls); switched off while the grid view is on.
    Ref<GameObject> player;
    /// Layers both rays can hit. Nothing until the scene sets it.
    LayerMask raycastLayer{0};
    /// The view object: origin and forward direction of both rays, and the pistol's aim origin.
    Ref<GameObject> raycastObject;
    float throwForce = 5;
    float mopHitDistance = 1;
    float mopHitSpeed = 0.3f;
    Vector3 mopHitAxis{0, 0, 1};
    std::vector<Ref<MeshRenderer>> woodInstallMeshes;
    Ref<CoinManager> coinManager;
    Ref<Level1Quest> level1Quest;
    Ref<GameObject> currentHighlighted;
    bool isInGridMode = false;
    Ref<GameObject> currentGridCamera;
    Ref<BuyCola> currentColaVendor;
    bool isAimingAtFloor = false;
    /// The hand anchor: held items hang under it.
    Ref<GameObject> takePosition;
    // The hand: seven held-item slots.
    Ref<GameObject> currentWeapon;
    Ref<GameObject> currentMop;
    Ref<GameObject> currentGarbageBag;
    Ref<GameObject> currentCola;
    Ref<GameObject> currentTrap;
    Ref<GameObject> currentWood;
    Ref<GameObject> currentBomb;
    bool garbageBagHasGarbage = false;
    int collectedMeatCount = 0;
    Ref<GameObject> trapGreenInstance;
    Ref<GameObject> bombGreenInstance;
    SequenceHandle mopAnimationCoroutine;
    Vector3 mopOriginalLocalPosition{0, 0, 0};
    PrefabRef trapOriginal;
    PrefabRef trapGreen;
    PrefabRef trapInstallPrefab;
    PrefabRef bombGreen;
    /// Overwritten from the platform's device kind when the object starts.
    bool isMobile = false;
    Ref<Button> interactButton;
    Ref<Button> dropButton;
    Ref<AudioSource> pickSound;
    int itemsToCollect = 0;
    int itemsCollectedFromShop = 0;
    Ref<GameObject> trapAchievementPanel;
    int trapsInstalledCount = 0;
    Ref<GameObject> cleanAchievementPanel;
    int cleanedDecalsCount = 0;

    void Reflect(Reflector& r) override;
    void Start() override;
    void Update() override;

    // ---- Look ray, highlighting and the rule tables ----
    /// The look-ray step: outline, question buttons, cola price canvas, placement ghosts.
    void CheckForInteractable();
    /// The interact press: one ray, the first matching rule of the dispatch table.
    void PerformRaycast();
    /// True when any of the seven held-item slots is set.
    bool HasAnyItem() const;
    void AddHighlight(GameObject* obj);
    void RemoveHighlight();
    /// Mobile only: shows the drop and interact buttons that make sense for the hands and the look.
    void UpdateButtonVisibility();
    /// Click listener of the mobile interact button.
    void HandleInteractAction();
    /// Click listener of the mobile drop button.
    void HandleDropAction();
    void DisableAllWoodInstallColliders();

    // ---- Shop floor and the grid view ----
    void EnterGridMode(GameObject* gridObject);
    void ExitGridMode();
    void CollectCoin(GameObject* coin);
    void InteractWithColaVendor(GameObject* colaVendor);
    void CollectItemShop(GameObject* item);
    void CheckIfAllItemsCollected();
    void InteractWithKassa(GameObject* kassa);
    void InteractWithAiPasport(GameObject* pasportObject);
    void InteractWithBus(GameObject* busObject);
    bool HasWeapon() const { return static_cast<bool>(currentWeapon); }
    bool HasMop() const { return static_cast<bool>(currentMop); }
    bool HasGarbageBag() const { return static_cast<bool>(currentGarbageBag); }
    bool HasTrap() const { return static_cast<bool>(currentTrap); }
    GameObject* GetCurrentWeapon() const { return currentWeapon.Get(); }
    GameObject* GetCurrentMop() const { return currentMop.Get(); }
    GameObject* GetCurrentCola() const { return currentCola.Get(); }
    void SetItemsToCollect(int count);
    void ResetShopItemsCounter();

    // ---- The hands: taking, dropping, the garbage bag and the ammo box ----
    void TakeWeapon(GameObject* weapon);
    void TakeMop(GameObject* mop);
    void TakeGarbageBag(GameObject* garbageBag);
    void TakeCola(GameObject* cola);
    void TakeTrap(GameObject* trap);
    void TakeBomb(GameObject* bomb);
    void TakeWood(GameObject* wood);
    void DropWeapon();
    void DropMop();
    void DropGarbageBag();
    void DropCola();
    void DropTrap();
    void DropBomb();
    void DropWood();
    void CollectMeet(GameObject* meet);
    void DisposeGarbage();
    void ReturnGarbageBag();
    void InteractWithAmmoBox(GameObject* ammoBox);
    void ReturnWeaponToAmmoBox(GameObject* ammoBox);

    // ---- Installing planks, traps and bombs ----
    /// The held plank goes into the looked-at slot; the slot's door counts it and locks.
    void InstallWood(GameObject* woodInstall);
    /// Takes an installed plank back into the hands; its door counts one fewer.
    void RemoveInstalledWood(GameObject* installedWood);
    /// The carried trap is replaced by an installed copy at the floor point; the sixth of a level is an achievement.
    void InstallTrap(const Vector3& installPosition);
    /// An installed trap is replaced by a carried copy in the hands.
    void PickupInstalledTrap(GameObject* trapInstall);
    /// The held bomb is set down, unrotated, at the floor point and armed.
    void InstallBomb(const Vector3& installPosition);
    /// Shows or hides every plank-slot ghost, those of filled slots too.
    void EnableWoodInstallMeshes(bool enable);
    /// Each shown slot's collider is on exactly when a plank is held and the slot is empty.
    void UpdateWoodInstallColliders();
    /// Shows the trap achievement panel for 5 game seconds.
    Sequence ShowTrapAchievementPanel();

    // ---- Mop swing and blood stains ----
    /// The visible swing of the held mop: out along `mopHitAxis` and back, `mopHitSpeed` game seconds each way,
    /// always from the rest position. The hits are dealt at the press, not here.
    Sequence MopHitAnimation();
    /// One hit to every stain within its radius of the looked-at point; each stain removed counts toward task 3
    /// and the cleaning achievement.
    void CheckForDecalRemoval();

private:
    bool CastLookRay(RaycastHit& hit) const;
    bool DispatchPress(GameObject& hitObject, const Vector3& hitPoint);
    GameObject* ChooseHighlightTarget(GameObject& hitObject) const;
    void UpdatePlacementGhosts(GameObject& hitObject, const Vector3& hitPoint);
    void ClearTrapGhost();
    void ClearBombGhost();
    void DropLadder();
    void MopSwing();
    /// Shows the cleaning achievement panel for 5 game seconds.
    Sequence ShowCleanAchievementPanel();
    /// The common steps of taking: kinematic without gravity, collider off, under the hand anchor at its pose.
    void PlaceInHand(GameObject& item);
    /// The common steps of throwing: unparented at the release point, at rest, one impulse, collider on.
    void ReleaseFromHand(GameObject& item, bool ensureRigidbody);
};

}  // namespace gw
