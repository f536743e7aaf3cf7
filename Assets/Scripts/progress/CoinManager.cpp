/*
 * Keeps the held coins and their label in step, and turns a large enough holding into a stored,
 * one-time achievement with a panel shown for five seconds.
 */
#include "CoinManager.h"

#include "platform/LocalPrefs.h"

#include <string>

namespace gw {

void CoinManager::Reflect(Reflector& r) {
    r.Field("coinCount", coinCount);
    r.Field("coinText", coinText);
    r.Field("coinAudio", coinAudio);
    r.Field("coinAchievementPanel", coinAchievementPanel);
}

void CoinManager::Start() { ShowCount(); }

void CoinManager::ShowCount() {
    if (coinText) coinText->SetText(std::to_string(coinCount));
}

void CoinManager::AddCoin() {
    ++coinCount;
    ShowCount();
    if (coinAudio) coinAudio->Play();
    // Counts coins held, not collected: coins spent on colas must be collected again. Written once per device.
    LocalPrefs& prefs = LocalPrefs::Current();
    // Tests for at least 11, not exactly 11: a level started with 12 coins goes to 13 at its first
    // pickup and still earns it.
    if (coinCount >= 11 && !prefs.HasKey("coins")) {
        prefs.SetInt("coins", 1);
        if (coinAchievementPanel) StartSequence(ShowCoinAchievementPanel());
    }
}

Sequence CoinManager::ShowCoinAchievementPanel() {
    if (coinAchievementPanel) coinAchievementPanel->SetActive(true);
    co_await WaitForSeconds(5);
    if (coinAchievementPanel) coinAchievementPanel->SetActive(false);
}

}  // namespace gw
