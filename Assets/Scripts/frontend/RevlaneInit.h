#pragma once
// Starts the ad service in the start-up scene and, once it reports that initialisation has ended (with or without
// errors), preloads one interstitial and one rewarded video and moves on to "Menu". Nothing else leaves the
// start-up scene, so the scene waits on the ad service's event.
#include "platform/Ads.h"
#include "platform/Component.h"
#include "platform/ServiceEvent.h"

#include <string>

namespace gw {

class RevlaneInit : public Behaviour {
    GW_COMPONENT(RevlaneInit)
public:
    void Reflect(Reflector& r) override;
    /// Subscribes OnInitializationFinished, then starts the ad service for interstitials and rewarded videos.
    void Start() override;
    /// Drops the subscription: the ad service outlives this scene and must not call a destroyed handler.
    void OnDestroy() override;

    /// Each initialisation-finished event, whatever its errors: preload an interstitial, then a rewarded video,
    /// then load "Menu" at once.
    void OnInitializationFinished(AdService& sender, const AdInitializationFinishedArgs& e);

    /// The ad service's application key; a per-build setting (the default is a placeholder).
    std::string appKey = "gloamward-placeholder-app-key";

private:
    SubscriptionId initSubscription_ = 0;
    bool subscribed_ = false;
};

}  // namespace gw
