/*
 * Turns the level's task events into markers, a sound, the first visitor and finally the go-home
 * panel and the bus. Tasks 1 to 3 go through CompleteTask and count towards the visitor queue;
 * tasks 4 to 6 only switch their markers on. Whether a task is done is read from its marker
 * object, so a marker hidden again counts as not done until the go-home state is entered. Losing
 * stops the engine clock, and a finished rewarded video, received through a subscription held from
 * Start to OnDestroy, starts it again.
 */
#include "Level1Quest.h"

#include "BuyerSystems.h"
#include "ClientCounter.h"
#include "GameStatistics.h"

#include "platform/Time.h"

namespace gw {

void Level1Quest::Reflect(Reflector& r) {
    r.Field("level1Complete", level1Complete);
    r.Field("level2Complete", level2Complete);
    r.Field("level3Complete", level3Complete);
    r.Field("level4Complete", level4Complete);
    r.Field("level5Complete", level5Complete);
    r.Field("level6Complete", level6Complete);
    r.Field("levelCompleteAudio", levelCompleteAudio);
    r.Field("level2MeetCountComplete", level2MeetCountComplete);
    r.Field("level3BloodCountComplete", level3BloodCountComplete);
    r.Field("allQuestComplete", allQuestComplete);
    r.Field("buyerSystems", buyerSystems);
    r.Field("clientCounter", clientCounter);
    r.Field("gameStatistics", gameStatistics);
    r.Header("Финал");
    r.Field("goHomePanel", goHomePanel);
    r.Field("busObject", busObject);
    r.Field("allQuestsCompleted", allQuestsCompleted);
    r.Field("losePanel", losePanel);
    r.Operation("RewardReset", [this] { RewardReset(); });
}

void Level1Quest::Start() {
    rewardedSubscription_ =
        AdService::Current().rewardedVideoFinished.Add(this, &Level1Quest::OnRewardedVideoFinished);
    // Records that Start ran: an object destroyed before that has no subscription to remove.
    subscribed_ = true;
    if (goHomePanel) goHomePanel->SetActive(false);
    if (busObject) busObject->SetActive(false);
}

void Level1Quest::OnDestroy() {
    // After a scene reload only the live quest may receive the event.
    if (subscribed_) AdService::Current().rewardedVideoFinished.Remove(rewardedSubscription_);
    subscribed_ = false;
}

// ---- Task events ----

void Level1Quest::CompleteTask(const Ref<GameObject>& marker) {
    if (marker) marker->SetActive(true);
    if (levelCompleteAudio) levelCompleteAudio->Play();
    ++allQuestComplete;
    // Every completion from the third on asks again; the queue tolerates the repeats.
    if (allQuestComplete >= 3 && buyerSystems) buyerSystems->ActivateBuyer();
}

void Level1Quest::TryInterstitial() {
    AdService& ads = AdService::Current();
    if (ads.IsLoaded(AdKind::Interstitial)) ads.ShowInterstitial();
}

void Level1Quest::Level1Complete() {
    CompleteTask(level1Complete);
    TryInterstitial();
}

void Level1Quest::AddLevel2Complete() {
    ++level2MeetCountComplete;
    // Each piece past the fourth is a further completion: six pieces alone bring allQuestComplete
    // from 0 to 3 and call the first visitor.
    if (level2MeetCountComplete >= 4) CompleteTask(level2Complete);
    TryInterstitial();
}

void Level1Quest::AddLevel3BloodCountComplete() {
    ++level3BloodCountComplete;
    if (level3BloodCountComplete >= 4) CompleteTask(level3Complete);
    TryInterstitial();
}

void Level1Quest::AddLevel4Complete() {
    // Bypasses CompleteTask, so there is no sound and no step towards the visitor queue.
    if (level4Complete) level4Complete->SetActive(true);
    TryInterstitial();
}

void Level1Quest::AddLevel5Complete() {
    if (level5Complete) level5Complete->SetActive(true);
    // Must follow the marker switch above, because the test reads the marker itself.
    CheckAllQuestsComplete();
    TryInterstitial();
}

void Level1Quest::AddLevel6Complete() {
    if (level6Complete) level6Complete->SetActive(true);
    CheckAllQuestsComplete();
    TryInterstitial();
}

void Level1Quest::CheckAllQuestsComplete() {
    // Makes going home a one-way step: later deliveries or kills do not bring back a go-home panel
    // that has been hidden since.
    if (allQuestsCompleted) return;
    // Shown means switched on together with every parent; an unset marker is never shown.
    for (const Ref<GameObject>* marker :
         {&level1Complete, &level2Complete, &level3Complete, &level4Complete, &level5Complete, &level6Complete}) {
        if (!*marker || !(*marker)->activeInHierarchy()) return;
    }
    allQuestsCompleted = true;
    ActivateGoHome();
}

void Level1Quest::ActivateGoHome() {
    if (goHomePanel) goHomePanel->SetActive(true);
    if (busObject) busObject->SetActive(true);
}

// ---- Forwards ----

void Level1Quest::AddServedClient() {
    if (clientCounter) clientCounter->AddServedClient();
}

void Level1Quest::AddNormalClientToStats() {
    if (gameStatistics) gameStatistics->AddNormalClient();
}

void Level1Quest::AddDoppelgangerToStats() {
    if (gameStatistics) gameStatistics->AddDoppelgangerKilled();
}

// ---- Losing and continuing ----

void Level1Quest::Lose() { StartSequence(LosePanel()); }

Sequence Level1Quest::LosePanel() {
    // Counted in game time, so the wait has to come before the clock is stopped.
    co_await WaitForSeconds(3);
    if (losePanel) losePanel->SetActive(true);
    // The engine clock itself, not PlatformLayer: what PlatformLayer reports stays as it was.
    Time::SetTimeScale(0);
}

void Level1Quest::RewardReset() {
    AdService& ads = AdService::Current();
    if (ads.IsLoaded(AdKind::RewardedVideo)) ads.ShowRewardedVideo();
}

// MoneyGame listens to the same event, so a video watched to continue the level also adds its
// reward to the balance while a MoneyGame is subscribed.
void Level1Quest::OnRewardedVideoFinished(AdService&, const RewardedVideoFinishedArgs&) {
    if (losePanel) losePanel->SetActive(false);
    Time::SetTimeScale(1);
}

}  // namespace gw
