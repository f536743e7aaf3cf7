#include "RevlaneInit.h"

#include "platform/Scene.h"

namespace gw {

void RevlaneInit::Reflect(Reflector& r) { r.Field("appKey", appKey); }

void RevlaneInit::Start() {
    AdService& ads = AdService::Current();
    // Subscribed before the start, so the event cannot be missed.
    initSubscription_ = ads.initializationFinished.Add(this, &RevlaneInit::OnInitializationFinished);
    subscribed_ = true;
    ads.Start(appKey, AdKind::Interstitial | AdKind::RewardedVideo);
}

void RevlaneInit::OnDestroy() {
    if (subscribed_) AdService::Current().initializationFinished.Remove(initSubscription_);
    subscribed_ = false;
}

void RevlaneInit::OnInitializationFinished(AdService& sender, const AdInitializationFinishedArgs&) {
    // Errors are not looked at: the menu must be reached whatever the ad network said.
    sender.Preload(AdKind::Interstitial);
    sender.Preload(AdKind::RewardedVideo);
    SceneManager::LoadScene("Menu");
}

}  // namespace gw
