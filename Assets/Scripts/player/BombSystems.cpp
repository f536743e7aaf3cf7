#include "Assets/Scripts/player/BombSystems.h"

#include "Assets/Scripts/player/KillTarget.h"

namespace gw {

void BombSystems::Reflect(Reflector& r) {
    r.Field("prefabExplosion", prefabExplosion);
    r.Field("isActive", isActive);
    r.Field("collider", collider);
}

void BombSystems::ActivateBomb() {
    isActive = true;
    if (collider) collider->SetEnabled(true);
}

void BombSystems::DeactivateBomb() {
    isActive = false;
    if (collider) collider->SetEnabled(false);
}

void BombSystems::OnTriggerEnter(Collider& other) {
    if (!isActive) return;
    // Something tagged "Ai" that cannot die leaves the bomb armed where it is.
    if (!KillAiTarget(other.gameObject())) return;
    // Spent: a second visitor entering in this same frame, before the bomb is gone, meets nothing.
    isActive = false;
    Instantiate(prefabExplosion, gameObject().position(), Quaternion(1, 0, 0, 0));
    Destroy(&gameObject());
}

}  // namespace gw
