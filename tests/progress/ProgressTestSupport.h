#pragma once
// Helpers of the progress suite: driving the local ad service from a test, and small scene pieces.
#include "platform/Ads.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace gw::progress_test {

/// Starts the ad service for both kinds and steps until it is initialised.
inline void StartAds(TestWorld& tw) {
    AdService& ads = AdService::Current();
    if (!ads.initialized()) ads.Start("test-key", AdKind::Interstitial | AdKind::RewardedVideo);
    for (int i = 0; i < 100 && !ads.initialized(); ++i) tw.Step();
    ASSERT_TRUE(ads.initialized());
}

/// Steps until no ad covers the screen (a shown rewarded video has raised its finished event by then).
inline void FinishShowing(TestWorld& tw) {
    AdService& ads = AdService::Current();
    for (int i = 0; i < 100 && ads.IsShowing(); ++i) tw.Step();
    ASSERT_FALSE(ads.IsShowing());
}

/// Makes one ad of `kind` loaded, with nothing on screen.
inline void LoadAd(TestWorld& tw, int kind) {
    StartAds(tw);
    FinishShowing(tw);
    AdService& ads = AdService::Current();
    ads.Preload(kind);
    for (int i = 0; i < 100 && !ads.IsLoaded(kind); ++i) tw.Step();
    ASSERT_TRUE(ads.IsLoaded(kind));
}

/// A sound source with a long clip, so that "was it played" reads as isPlaying until the test stops it.
inline AudioSource& AddLongSound(TestWorld& tw, GameObject& o, const std::string& clipName) {
    AudioSource& s = tw.Add<AudioSource>(o);
    s.SetClip(AudioClipRef(AudioClip::Create(clipName, 600)));
    return s;
}

inline GameObject& CreateHidden(TestWorld& tw, const std::string& name, GameObject* parent = nullptr) {
    GameObject& o = tw.Create(name, parent);
    o.SetActive(false);
    return o;
}

}  // namespace gw::progress_test
