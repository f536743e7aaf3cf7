#include "CoinManager.h"

namespace gw {

void CoinManager::Reflect(Reflector& r) {
    r.Field("coinCount", coinCount);
    r.Field("coinText", coinText);
    r.Field("coinAudio", coinAudio);
    r.Field("coinAchievementPanel", coinAchievementPanel);
}

void CoinManager::AddCoin() {}

}  // namespace gw
