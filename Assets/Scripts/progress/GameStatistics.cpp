/*
 * Keeps the level's running totals and writes them to the labels after every change. Both kinds of
 * visitor add the same amount to the total, and a doppelganger may also earn a stored achievement.
 * The final reveal changes no number: it refreshes the labels and switches their objects on.
 */
#include "GameStatistics.h"

#include "platform/LocalPrefs.h"

#include <string>

namespace gw {

void GameStatistics::Reflect(Reflector& r) {
    r.Header("Статистика");
    r.Field("normalClientsServed", normalClientsServed);
    r.Field("doppelgangersKilled", doppelgangersKilled);
    r.Field("totalMoney", totalMoney);
    r.Field("moneyPerClient", moneyPerClient);
    r.Header("UI");
    r.Field("normalClientsServedText", normalClientsServedText);
    r.Field("doppelgangersKilledText", doppelgangersKilledText);
    r.Field("totalMoneyText", totalMoneyText);
    r.Field("doppelgangerAchievementPanel", doppelgangerAchievementPanel);
}

void GameStatistics::Start() { UpdateStatisticsDisplay(); }

void GameStatistics::UpdateStatisticsDisplay() {
    if (normalClientsServedText) normalClientsServedText->SetText(std::to_string(normalClientsServed));
    if (doppelgangersKilledText) doppelgangersKilledText->SetText(std::to_string(doppelgangersKilled));
    if (totalMoneyText) totalMoneyText->SetText(std::to_string(totalMoney));
}

void GameStatistics::AddNormalClient() {
    ++normalClientsServed;
    totalMoney += moneyPerClient;
    UpdateStatisticsDisplay();
}

void GameStatistics::AddDoppelgangerKilled() {
    ++doppelgangersKilled;
    // Paid like a true visitor: at 50 per client, three true visitors and two doppelgangers give
    // 250.
    totalMoney += moneyPerClient;
    UpdateStatisticsDisplay();
    // Only the level's first doppelganger can earn it, and only once per device.
    LocalPrefs& prefs = LocalPrefs::Current();
    if (doppelgangersKilled == 1 && !prefs.HasKey("killdop")) {
        // Set before the panel and independently of it, so the achievement counts as earned even
        // when no panel is assigned.
        prefs.SetInt("killdop", 1);
        if (doppelgangerAchievementPanel) StartSequence(ShowDoppelgangerAchievementPanel());
    }
}

void GameStatistics::ShowFinalStatistics() {
    UpdateStatisticsDisplay();
    if (normalClientsServedText) normalClientsServedText->gameObject().SetActive(true);
    if (doppelgangersKilledText) doppelgangersKilledText->gameObject().SetActive(true);
    if (totalMoneyText) totalMoneyText->gameObject().SetActive(true);
}

Sequence GameStatistics::ShowDoppelgangerAchievementPanel() {
    if (doppelgangerAchievementPanel) doppelgangerAchievementPanel->SetActive(true);
    co_await WaitForSeconds(5);
    // Tested again because the panel may have been destroyed during the five-second wait.
    if (doppelgangerAchievementPanel) doppelgangerAchievementPanel->SetActive(false);
}

}  // namespace gw
