/*
 * Turns a hit object into a death by its tag and component, visitor before car, so callers need
 * not know which kind they hit.
 */
#include "Assets/Scripts/player/KillTarget.h"

#include "Assets/Scripts/visitors/AiCar.h"
#include "Assets/Scripts/visitors/Enemy.h"
#include "platform/GameObject.h"

namespace gw {

bool KillAiTarget(GameObject& target) {
    if (!target.CompareTag("Ai")) return false;
    if (auto* visitor = target.GetComponent<Enemy>()) {
        visitor->Die();
        return true;
    }
    if (auto* car = target.GetComponent<AiCar>()) {
        car->Die();
        return true;
    }
    return false;
}

}  // namespace gw
