#pragma once
// The level's statistics: true visitors served, doppelgangers dealt with and a fixed amount per counted visitor,
// revealed on the result panel at the end. The first doppelganger ever writes "killdop" and shows its panel.
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"
#include "platform/UI.h"

namespace gw {

class GameStatistics : public Behaviour {
    GW_COMPONENT(GameStatistics)
public:
    void Reflect(Reflector& r) override;
    void Start() override;

    /// One true visitor who paid and walked out.
    void AddNormalClient();
    /// One doppelganger, killed or walked out; the first of a level may earn the achievement.
    void AddDoppelgangerKilled();
    /// Refreshes the three labels and switches their objects on.
    void ShowFinalStatistics();

    int normalClientsServed = 0;
    int doppelgangersKilled = 0;
    /// A statistic only, not the player's money.
    int totalMoney = 0;
    int moneyPerClient = 50;
    Ref<Text> normalClientsServedText;
    Ref<Text> doppelgangersKilledText;
    Ref<Text> totalMoneyText;
    Ref<GameObject> doppelgangerAchievementPanel;

private:
    void UpdateStatisticsDisplay();
    Sequence ShowDoppelgangerAchievementPanel();
};

}  // namespace gw
