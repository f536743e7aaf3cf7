// The start-up scene: the ad service is started, its initialisation (with or without errors) leads to both
// preloads and to "Menu"; analytics sends "test_event" at every load of its scene; ShowADS shows at most one
// interstitial per start and never waits for one.
#include "FrontendTestSupport.h"

#include "Assets/Scripts/frontend/ShowADS.h"
#include "platform/Ads.h"
#include "platform/Analytics.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace gw::frontend_test {
namespace {

class StartupTest : public FrontendTest {
protected:
    void WriteStartup(const std::string& appKey) {
        assets.WriteScene("Startup", R"({"objects": [
          {"name": "Analytics", "components": [{"type": "AnalyticsInit"}]},
          {"name": "Ads", "components": [{"type": "RevlaneInit", "appKey": ")" + appKey + R"("}]}]})");
    }
    /// Steps until "Menu" is the active scene (at most `frames` frames); true when it got there.
    bool StepUntilMenu(int frames = 30) {
        for (int i = 0; i < frames && scene() != "Menu"; ++i) tw.Step();
        return scene() == "Menu";
    }
    int AnalyticsEvents(const std::string& name) {
        std::string text = ReadText(tw.dataDir() / "analytics.jsonl");
        int n = 0;
        for (std::size_t at = text.find("\"" + name + "\""); at != std::string::npos;
             at = text.find("\"" + name + "\"", at + 1))
            ++n;
        return n;
    }
    std::size_t LogIndex(const std::string& fragment) {
        const auto& lines = tw.logLines();
        auto it = std::find_if(lines.begin(), lines.end(),
                               [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
        return static_cast<std::size_t>(it - lines.begin());
    }
};

TEST_F(StartupTest, InitialisationPreloadsBothKindsAndMovesOnToTheMenu) {
    WriteStartup("studio-key-7");
    ASSERT_TRUE(LoadScene("Startup"));
    tw.Step();
    AdService& ads = AdService::Current();
    EXPECT_EQ(ads.appKey(), "studio-key-7");
    EXPECT_EQ(scene(), "Startup") << "the start-up scene stays until the ad service reports back";

    ASSERT_TRUE(StepUntilMenu());
    EXPECT_NE(tw.Find("/MenuMarker"), nullptr);
    tw.Step(2);
    EXPECT_TRUE(ads.IsLoaded(AdKind::Interstitial));
    EXPECT_TRUE(ads.IsLoaded(AdKind::RewardedVideo));
    EXPECT_EQ(AnalyticsEvents("test_event"), 1);
}

TEST_F(StartupTest, AStartThatEndsWithErrorsStillAsksForBothPreloadsInOrderAndReachesTheMenu) {
    WriteStartup("");  // an empty key: the service reports an initialisation error
    ASSERT_TRUE(LoadScene("Startup"));
    ASSERT_TRUE(StepUntilMenu());
    ASSERT_TRUE(tw.Logged("initialisation error"));
    const std::size_t interstitial = LogIndex("cannot preload an interstitial");
    const std::size_t rewarded = LogIndex("rewarded video: not started");
    ASSERT_LT(rewarded, tw.logLines().size()) << "both preloads were asked for";
    EXPECT_LT(interstitial, rewarded) << "interstitial first, then rewarded video";
}

TEST_F(StartupTest, TheHandlerLeavesWithTheStartupSceneSoALaterEventChangesNothing) {
    AdService& ads = AdService::Current();
    const std::size_t handlersBefore = ads.initializationFinished.handlerCount();
    WriteStartup("k");
    ASSERT_TRUE(LoadScene("Startup"));
    ASSERT_TRUE(StepUntilMenu());
    tw.Step();
    EXPECT_EQ(ads.initializationFinished.handlerCount(), handlersBefore);

    GameObject* marker = tw.Find("/MenuMarker");
    ads.Start("k", AdKind::Interstitial | AdKind::RewardedVideo);  // raises the event once more
    tw.Step(3);
    EXPECT_EQ(tw.Find("/MenuMarker"), marker) << "the menu is not loaded again";
}

TEST_F(StartupTest, AnalyticsSendsTestEventAtEveryLoadOfItsScene) {
    assets.WriteScene("Boot", R"({"objects": [{"name": "Analytics", "components": [{"type": "AnalyticsInit"}]}]})");
    ASSERT_TRUE(LoadScene("Boot"));
    tw.Step();
    EXPECT_TRUE(Analytics::Current().started());
    EXPECT_EQ(AnalyticsEvents("test_event"), 1);
    ASSERT_TRUE(LoadScene("Boot"));
    tw.Step(2);
    EXPECT_EQ(AnalyticsEvents("test_event"), 2);
}

class ShowAdsTest : public FrontendTest {
protected:
    void SetUp() override {
        ServicesOptions o;
        o.ads.showDuration = 1;  // so that a shown ad is still on screen after the frame that showed it
        RestartServices(o);
    }
    void StartAds() {
        AdService& ads = AdService::Current();
        ads.Start("k", AdKind::Interstitial | AdKind::RewardedVideo);
        for (int i = 0; i < 10 && !ads.initialized(); ++i) tw.Step();
        ASSERT_TRUE(ads.initialized());
    }
    void LoadInterstitial() {
        AdService& ads = AdService::Current();
        ads.Preload(AdKind::Interstitial);
        for (int i = 0; i < 10 && !ads.IsLoaded(AdKind::Interstitial); ++i) tw.Step();
        ASSERT_TRUE(ads.IsLoaded(AdKind::Interstitial));
    }
};

TEST_F(ShowAdsTest, ALoadedInterstitialIsShownOnceWhenTheObjectStarts) {
    StartAds();
    LoadInterstitial();
    AdService& ads = AdService::Current();
    GameObject& o = tw.Create("Ad");
    tw.Add<ShowADS>(o);
    tw.Step();
    EXPECT_EQ(ads.showingKind(), AdKind::Interstitial);
    EXPECT_FALSE(ads.IsLoaded(AdKind::Interstitial));

    // Switching the object off and on does not start it again.
    tw.AdvanceReal(1.1);
    ASSERT_FALSE(ads.IsShowing());
    LoadInterstitial();
    o.SetActive(false);
    tw.Step();
    o.SetActive(true);
    tw.Step();
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_TRUE(ads.IsLoaded(AdKind::Interstitial));
}

TEST_F(ShowAdsTest, WithNothingLoadedItShowsNothingAndDoesNotWaitForALoad) {
    StartAds();
    AdService& ads = AdService::Current();
    ads.Preload(AdKind::Interstitial);  // still loading when the object starts
    tw.Add<ShowADS>(tw.Create("Ad"));
    tw.Step();
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(ads.IsShowing());
        tw.Step();
    }
    EXPECT_TRUE(ads.IsLoaded(AdKind::Interstitial)) << "the interstitial that loaded later stays unshown";
}

}  // namespace
}  // namespace gw::frontend_test
