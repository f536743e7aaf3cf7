#pragma once
// The player's money: one balance mirrored from PlayerDataStore ("money"), shown on a label. Every finished rewarded
// video adds 300; the first time the balance reaches 500 the "moneys" flag is written and its panel shown.
#include "platform/Ads.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"
#include "platform/ServiceEvent.h"
#include "platform/UI.h"

namespace gw {

class MoneyGame : public Behaviour {
    GW_COMPONENT(MoneyGame)
public:
    void Reflect(Reflector& r) override;
    void Start() override;
    void OnDestroy() override;

    /// Adds, shows and stores the balance; the 500 achievement.
    void AddMoney(int amount);
    /// Subtracts, shows and stores. No lower bound: the caller checks the balance first.
    void RemoveMoney(int amount);
    /// Asks for a rewarded video when one is loaded.
    void RewardMoney();
    /// Every finished rewarded video, whoever asked for it: AddMoney(300).
    void OnRewardedVideoFinished(AdService& sender, const RewardedVideoFinishedArgs& e);

    int money = 0;
    Ref<Text> moneyText;
    Ref<GameObject> achievementPanel;

private:
    void ShowMoney();
    Sequence ShowAchievementPanel();

    SubscriptionId rewardedSubscription_ = 0;
    bool subscribed_ = false;
};

}  // namespace gw
