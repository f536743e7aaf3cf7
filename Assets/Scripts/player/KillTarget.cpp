#include "Assets/Scripts/player/KillTarget.h"

#include "platform/GameObject.h"

namespace gw {

bool KillAiTarget(GameObject& target) {
    if (!target.CompareTag("Ai")) return false;
    return false;
}

}  // namespace gw
