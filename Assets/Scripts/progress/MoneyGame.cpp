/*
 * Loads the stored balance at Start and then works on its own copy: each change updates the field,
 * the label and the store, in that order. A rewarded video pays out through a subscription held
 * from Start to OnDestroy.
 */
#include "MoneyGame.h"

#include "platform/PlatformLayer.h"
#include "platform/PlayerDataStore.h"

#include <string>

namespace gw {

void MoneyGame::Reflect(Reflector& r) {
    r.Field("money", money);
    r.Field("moneyText", moneyText);
    r.Field("achievementPanel", achievementPanel);
    r.Operation("RewardMoney", [this] { RewardMoney(); });
}

void MoneyGame::Start() {
    rewardedSubscription_ = AdService::Current().rewardedVideoFinished.Add(this, &MoneyGame::OnRewardedVideoFinished);
    subscribed_ = true;
    // The only read of the stored balance: a value other code stores afterwards is overwritten by
    // the next AddMoney or RemoveMoney.
    money = PlatformLayer::Current().playerData().GetInt("money", 0);
    ShowMoney();
}

void MoneyGame::OnDestroy() {
    if (subscribed_) AdService::Current().rewardedVideoFinished.Remove(rewardedSubscription_);
    subscribed_ = false;
}

void MoneyGame::ShowMoney() {
    if (moneyText) moneyText->SetText(std::to_string(money));
}

void MoneyGame::AddMoney(int amount) {
    money += amount;
    ShowMoney();
    PlayerDataStore& store = PlatformLayer::Current().playerData();
    store.SetInt("money", money, true);
    // A balance loaded at 500 or more earns the flag only here, at the next addition.
    if (money >= 500 && !store.HasKey("moneys")) {
        store.SetInt("moneys", 1, true);
        if (achievementPanel) StartSequence(ShowAchievementPanel());
    }
}

void MoneyGame::RemoveMoney(int amount) {
    money -= amount;
    ShowMoney();
    PlatformLayer::Current().playerData().SetInt("money", money, true);
}

void MoneyGame::RewardMoney() {
    AdService& ads = AdService::Current();
    if (ads.IsLoaded(AdKind::RewardedVideo)) ads.ShowRewardedVideo();
}

// Going through AddMoney stores the reward and lets it earn the achievement: 250 becomes 550,
// which passes the 500 limit.
void MoneyGame::OnRewardedVideoFinished(AdService&, const RewardedVideoFinishedArgs&) { AddMoney(300); }

Sequence MoneyGame::ShowAchievementPanel() {
    if (achievementPanel) achievementPanel->SetActive(true);
    co_await WaitForSeconds(5);
    if (achievementPanel) achievementPanel->SetActive(false);
}

}  // namespace gw
