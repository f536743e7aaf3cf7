// Placeholder bodies while the rules are being written.
#include "Assets/Scripts/player/PlayerRaycast.h"

namespace gw {

void PlayerRaycast::Reflect(Reflector& r) {
    r.Field("raycastDistance", raycastDistance);
}
void PlayerRaycast::Start() {}
void PlayerRaycast::Update() {}
void PlayerRaycast::CheckForInteractable() {  }
void PlayerRaycast::PerformRaycast() {  }
bool PlayerRaycast::HasAnyItem() const {  return false; }
void PlayerRaycast::AddHighlight(GameObject* obj) { (void)obj; }
void PlayerRaycast::RemoveHighlight() {  }
void PlayerRaycast::UpdateButtonVisibility() {  }
void PlayerRaycast::HandleInteractAction() {  }
void PlayerRaycast::HandleDropAction() {  }
void PlayerRaycast::DisableAllWoodInstallColliders() {  }
void PlayerRaycast::EnterGridMode(GameObject* gridObject) { (void)gridObject; }
void PlayerRaycast::ExitGridMode() {  }
void PlayerRaycast::CollectCoin(GameObject* coin) { (void)coin; }
void PlayerRaycast::InteractWithColaVendor(GameObject* colaVendor) { (void)colaVendor; }
void PlayerRaycast::CollectItemShop(GameObject* item) { (void)item; }
void PlayerRaycast::CheckIfAllItemsCollected() {  }
void PlayerRaycast::InteractWithKassa(GameObject* kassa) { (void)kassa; }
void PlayerRaycast::InteractWithAiPasport(GameObject* pasportObject) { (void)pasportObject; }
void PlayerRaycast::InteractWithBus(GameObject* busObject) { (void)busObject; }
void PlayerRaycast::SetItemsToCollect(int count) { (void)count; }
void PlayerRaycast::ResetShopItemsCounter() {  }
void PlayerRaycast::TakeWeapon(GameObject* weapon) { (void)weapon; }
void PlayerRaycast::TakeMop(GameObject* mop) { (void)mop; }
void PlayerRaycast::TakeGarbageBag(GameObject* garbageBag) { (void)garbageBag; }
void PlayerRaycast::TakeCola(GameObject* cola) { (void)cola; }
void PlayerRaycast::TakeTrap(GameObject* trap) { (void)trap; }
void PlayerRaycast::TakeBomb(GameObject* bomb) { (void)bomb; }
void PlayerRaycast::TakeWood(GameObject* wood) { (void)wood; }
void PlayerRaycast::DropWeapon() {  }
void PlayerRaycast::DropMop() {  }
void PlayerRaycast::DropGarbageBag() {  }
void PlayerRaycast::DropCola() {  }
void PlayerRaycast::DropTrap() {  }
void PlayerRaycast::DropBomb() {  }
void PlayerRaycast::DropWood() {  }
void PlayerRaycast::CollectMeet(GameObject* meet) { (void)meet; }
void PlayerRaycast::DisposeGarbage() {  }
void PlayerRaycast::ReturnGarbageBag() {  }
void PlayerRaycast::InteractWithAmmoBox(GameObject* ammoBox) { (void)ammoBox; }
void PlayerRaycast::ReturnWeaponToAmmoBox(GameObject* ammoBox) { (void)ammoBox; }
void PlayerRaycast::InstallWood(GameObject* woodInstall) { (void)woodInstall; }
void PlayerRaycast::RemoveInstalledWood(GameObject* installedWood) { (void)installedWood; }
void PlayerRaycast::InstallTrap(const Vector3& installPosition) { (void)installPosition; }
void PlayerRaycast::PickupInstalledTrap(GameObject* trapInstall) { (void)trapInstall; }
void PlayerRaycast::InstallBomb(const Vector3& installPosition) { (void)installPosition; }
void PlayerRaycast::EnableWoodInstallMeshes(bool enable) { (void)enable; }
void PlayerRaycast::UpdateWoodInstallColliders() {  }
Sequence PlayerRaycast::MopHitAnimation() { co_return; }
void PlayerRaycast::CheckForDecalRemoval() {  }
bool PlayerRaycast::CastLookRay(RaycastHit& hit) const { (void)hit; return false; }
bool PlayerRaycast::DispatchPress(GameObject& hitObject, const Vector3& hitPoint) { (void)hitObject;(void)hitPoint; return false; }
GameObject* PlayerRaycast::ChooseHighlightTarget(GameObject& hitObject) const { (void)hitObject; return nullptr; }
void PlayerRaycast::UpdatePlacementGhosts(GameObject& hitObject, const Vector3& hitPoint) { (void)hitObject;(void)hitPoint; }
void PlayerRaycast::ClearTrapGhost() {  }
void PlayerRaycast::ClearBombGhost() {  }
void PlayerRaycast::DropLadder() {  }
void PlayerRaycast::MopSwing() {  }
void PlayerRaycast::PlaceInHand(GameObject& item) { (void)item; }
void PlayerRaycast::ReleaseFromHand(GameObject& item, bool ensureRigidbody) { (void)item;(void)ensureRigidbody; }

}  // namespace gw
