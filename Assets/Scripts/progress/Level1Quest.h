#pragma once
// The level's progress: six tasks, each shown done by switching its marker on. Starts the visitor queue once tasks
// 1 to 3 have been completed three times in all, enters the go-home state the first time all six markers are shown,
// forwards served visitors and doppelgangers, runs the lose sequence, and lets a finished rewarded video continue.
// After every task event an interstitial is shown when one is loaded.
#include "platform/Ads.h"
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"
#include "platform/ServiceEvent.h"

namespace gw {

class BuyerSystems;
class ClientCounter;
class GameStatistics;

class Level1Quest : public Behaviour {
    GW_COMPONENT(Level1Quest)
public:
    void Reflect(Reflector& r) override;
    void Start() override;
    void OnDestroy() override;

    // ---- Task events ----
    /// Task 1: a cola came out of the machine. Completes on every call.
    void Level1Complete();
    /// One meat piece disposed of; task 2 completes from the fourth on.
    void AddLevel2Complete();
    /// One blood stain mopped away; task 3 completes from the fourth on.
    void AddLevel3BloodCountComplete();
    /// A true visitor walked out.
    void AddLevel4Complete();
    /// A delivery was unloaded; then the all-done test.
    void AddLevel5Complete();
    /// A doppelganger was killed; then the all-done test.
    void AddLevel6Complete();

    // ---- Forwards ----
    void AddServedClient();
    void AddNormalClientToStats();
    void AddDoppelgangerToStats();

    /// A true visitor was killed: the lose panel and a stopped clock 3 game seconds later (one sequence per call).
    void Lose();
    /// The lose panel's continue button: asks for a rewarded video when one is loaded.
    void RewardReset();
    /// Every finished rewarded video, whoever asked for it: hides the lose panel and lets time run.
    void OnRewardedVideoFinished(AdService& sender, const RewardedVideoFinishedArgs& e);

    Ref<GameObject> level1Complete;
    Ref<GameObject> level2Complete;
    Ref<GameObject> level3Complete;
    Ref<GameObject> level4Complete;
    Ref<GameObject> level5Complete;
    Ref<GameObject> level6Complete;
    Ref<AudioSource> levelCompleteAudio;
    int level2MeetCountComplete = 0;
    int level3BloodCountComplete = 0;
    /// Completions of tasks 1 to 3 so far, repeats included.
    int allQuestComplete = 0;
    Ref<BuyerSystems> buyerSystems;
    Ref<ClientCounter> clientCounter;
    Ref<GameStatistics> gameStatistics;
    Ref<GameObject> goHomePanel;
    Ref<GameObject> busObject;
    /// Set once the go-home state has been entered.
    bool allQuestsCompleted = false;
    Ref<GameObject> losePanel;

private:
    void CompleteTask(const Ref<GameObject>& marker);
    void TryInterstitial();
    void CheckAllQuestsComplete();
    void ActivateGoHome();
    Sequence LosePanel();

    SubscriptionId rewardedSubscription_ = 0;
    bool subscribed_ = false;
};

}  // namespace gw
