// The local ad service: event order with zero and with real delays, placeholders, handlers.
#include "ServicesTestSupport.h"

#include "platform/Ads.h"
#include "platform/Time.h"

#include <gtest/gtest.h>

namespace gw::testing_services {
namespace {

// Subscribes to every event and does what the start-up scene does: preload both kinds once initialised.
struct Recorder {
    // Kept in the order of arrival, so comparing the whole list checks order, repeats and
    // unexpected events at once. Interstitials add nothing here when they load or close.
    std::vector<std::string> events;
    std::vector<AdError> initErrors;
    SubscriptionId ids[3] = {};

    // The handlers capture this, so a Recorder must stay where it was built and live for as long
    // as the service may raise events. Build it before calling Start, or the first events can be
    // missed.
    explicit Recorder(AdService& ads) {
        ids[0] = ads.initializationFinished.Add([this](AdService& sender, const AdInitializationFinishedArgs& e) {
            events.push_back("initialized");
            // Replaced at each initialisation, not appended, so it holds the errors of the latest
            // start only.
            initErrors = e.errors;
            // Asks for the ads from inside the event, through the service that raised it. Loading
            // therefore counts from the moment initialisation finished, and the handler runs again
            // after every further start.
            sender.Preload(AdKind::Interstitial);
            sender.Preload(AdKind::RewardedVideo);
        });
        ids[1] = ads.rewardedVideoLoaded.Add([this](AdService&, const RewardedVideoLoadedArgs&) { events.push_back("rewarded loaded"); });
        ids[2] = ads.rewardedVideoFinished.Add([this](AdService&, const RewardedVideoFinishedArgs&) { events.push_back("rewarded finished"); });
    }
};

using AdServiceTest = ServicesTest;

TEST_F(AdServiceTest, EventOrderWithZeroDelays) {
    AdService& ads = AdService::Current();
    Recorder r(ads);
    ads.Start("key", AdKind::Interstitial | AdKind::RewardedVideo);
    EXPECT_TRUE(r.events.empty()) << "events come from the frame loop, not from inside the call";

    // The first step finishes the start and, through the Recorder, requests both ads. Even with
    // zero delay they are not ready in that same step, but in the next one.
    tw.Step();
    EXPECT_EQ(r.events, (std::vector<std::string>{"initialized"}));
    EXPECT_TRUE(r.initErrors.empty());
    EXPECT_FALSE(ads.IsLoaded(AdKind::RewardedVideo));

    tw.Step();
    EXPECT_EQ(r.events, (std::vector<std::string>{"initialized", "rewarded loaded"}));
    EXPECT_TRUE(ads.IsLoaded(AdKind::Interstitial));
    EXPECT_TRUE(ads.IsLoaded(AdKind::RewardedVideo));

    ads.ShowRewardedVideo();
    EXPECT_TRUE(ads.IsShowing());
    EXPECT_EQ(ads.showingKind(), AdKind::RewardedVideo);
    // Showing uses up the loaded ad at once, not when it closes, and leaves the other kind
    // untouched.
    EXPECT_FALSE(ads.IsLoaded(AdKind::RewardedVideo));
    EXPECT_TRUE(ads.IsLoaded(AdKind::Interstitial));

    // With a zero show duration the ad still stays up until the next step, where it closes and
    // raises its event.
    tw.Step();
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_EQ(r.events, (std::vector<std::string>{"initialized", "rewarded loaded", "rewarded finished"}));
}

TEST_F(AdServiceTest, EventOrderWithRealDelaysRunsWhileGameTimeIsStopped) {
    ServicesOptions o;
    o.ads = {0.5, 1.0, 3.0};
    // Restart replaces the services, so it has to come before Current and the Recorder; handlers
    // added earlier would sit on the old set.
    Restart(o);
    AdService& ads = AdService::Current();
    Recorder r(ads);
    Time::SetTimeScale(0);  // the lose panel: ads still load and end on real time

    ads.Start("key", 5);
    // The three delays are checked just before and just at their end. Initialisation takes 0.5:
    // nothing at 0.4, done at 0.5.
    tw.AdvanceReal(0.4);
    EXPECT_TRUE(r.events.empty());
    tw.AdvanceReal(0.1);
    EXPECT_EQ(r.events, (std::vector<std::string>{"initialized"}));

    // The load takes 1.0 from the preload made at 0.5, so it is still open at 1.4 and done at 1.5.
    tw.AdvanceReal(0.9);
    EXPECT_FALSE(ads.IsLoaded(AdKind::RewardedVideo));
    tw.AdvanceReal(0.1);
    EXPECT_TRUE(ads.IsLoaded(AdKind::RewardedVideo));
    EXPECT_TRUE(ads.IsLoaded(AdKind::Interstitial));
    EXPECT_EQ(r.events.back(), "rewarded loaded");

    ads.ShowInterstitial();
    EXPECT_EQ(ads.showingKind(), AdKind::Interstitial);
    ads.ShowRewardedVideo();  // refused while the interstitial covers the screen
    EXPECT_TRUE(tw.Logged("an ad is already on screen"));
    // The refused call must not use up the rewarded ad, which is shown further down without
    // another preload.
    EXPECT_TRUE(ads.IsLoaded(AdKind::RewardedVideo));
    // On screen for 3.0: still up after 2.9 and gone 0.1 later.
    tw.AdvanceReal(2.9);
    EXPECT_TRUE(ads.IsShowing());
    tw.AdvanceReal(0.1);
    EXPECT_FALSE(ads.IsShowing());
    // The count stays at 2, for the start and the rewarded load, although an interstitial has
    // loaded, been shown and closed.
    EXPECT_EQ(r.events.size(), 2u) << "an interstitial raises no event";

    ads.ShowRewardedVideo();
    tw.AdvanceReal(2.9);
    EXPECT_TRUE(ads.IsShowing());
    EXPECT_EQ(r.events.size(), 2u);
    tw.AdvanceReal(0.1);
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_EQ(r.events.back(), "rewarded finished");
    // Game time has not moved at all, so every delay above ran on real time.
    EXPECT_EQ(tw.world().time(), 0.0);
}

TEST_F(AdServiceTest, InitialisationFinishesAlsoAfterErrors) {
    AdService& ads = AdService::Current();
    Recorder r(ads);
    ads.Start("", 5);
    tw.Step();
    EXPECT_EQ(r.events, (std::vector<std::string>{"initialized"}));
    // Must stop the test when the list is empty, because the next line reads its first element.
    ASSERT_FALSE(r.initErrors.empty());
    EXPECT_EQ(r.initErrors[0].message, "the application key is empty");
    // After a good start with zero delay a single further step completes a load, so three steps
    // give a wrongly accepted preload ample time to show up.
    tw.Step(3);
    EXPECT_FALSE(ads.IsLoaded(AdKind::Interstitial));
    EXPECT_TRUE(tw.Logged("[AdService] cannot preload"));
}

TEST_F(AdServiceTest, OnlyTheStartedKindsLoad) {
    AdService& ads = AdService::Current();
    Recorder r(ads);
    ads.Start("key", AdKind::Interstitial);
    tw.Step(3);
    EXPECT_TRUE(ads.IsLoaded(AdKind::Interstitial));
    // The Recorder preloads both kinds, so this one was asked for and still did not load. The
    // event list agrees: no rewarded load was reported.
    EXPECT_FALSE(ads.IsLoaded(AdKind::RewardedVideo));
    EXPECT_EQ(r.events, (std::vector<std::string>{"initialized"}));
}

TEST_F(AdServiceTest, AShownAdMustBePreloadedAgain) {
    AdService& ads = AdService::Current();
    Recorder r(ads);
    ads.Start("key", 5);
    // One step for the start and one for the loads that the Recorder requests when it finishes.
    tw.Step(2);
    ads.ShowInterstitial();
    // Lets the first ad close. Otherwise the next call could be refused because an ad is on
    // screen, not because none is loaded.
    tw.Step();
    EXPECT_FALSE(ads.IsLoaded(AdKind::Interstitial));
    ads.ShowInterstitial();  // nothing loaded: refused
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_TRUE(tw.Logged("cannot show an interstitial: none is loaded"));

    ads.Preload(AdKind::Interstitial);
    ads.Preload(AdKind::Interstitial);  // already loading: one load
    tw.Step();
    EXPECT_TRUE(ads.IsLoaded(AdKind::Interstitial));
    ads.ShowInterstitial();
    EXPECT_TRUE(ads.IsShowing());
}

TEST_F(AdServiceTest, ASecondStartRaisesInitialisationFinishedAgain) {
    AdService& ads = AdService::Current();
    Recorder r(ads);
    ads.Start("key", 5);
    tw.Step();
    ads.Start("key", 5);
    tw.Step();
    // Counts only the initialisation events, because the preloads repeated by each start may add
    // load events in between.
    EXPECT_EQ(std::count(r.events.begin(), r.events.end(), "initialized"), 2);
}

TEST_F(AdServiceTest, HandlersAreCalledInOrderAndCanBeRemoved) {
    AdService& ads = AdService::Current();
    std::vector<std::string> calls;
    // Declared before the first handler, which captures it by reference and reads it when it runs.
    // By then it holds the id assigned further down, not this 0.
    SubscriptionId second = 0;
    // The first handler removes the second one: it must not run in the same raise.
    ads.rewardedVideoFinished.Add([&](AdService&, const RewardedVideoFinishedArgs&) {
        calls.push_back("first");
        ads.rewardedVideoFinished.Remove(second);
    });
    second = ads.rewardedVideoFinished.Add([&](AdService&, const RewardedVideoFinishedArgs&) { calls.push_back("second"); });
    SubscriptionId third =
        ads.rewardedVideoFinished.Add([&](AdService&, const RewardedVideoFinishedArgs&) { calls.push_back("third"); });

    ads.Start("key", 5);
    tw.Step();
    // There is no Recorder in this test, so the ad has to be requested by hand once the start is
    // done.
    ads.Preload(AdKind::RewardedVideo);
    tw.Step();
    ads.ShowRewardedVideo();
    tw.Step();
    // The third handler still runs, so removing one in the middle of a raise neither ends the
    // raise nor skips the handler after it.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));

    ads.rewardedVideoFinished.Remove(third);
    ads.rewardedVideoFinished.Remove(third);  // twice: ignored
    // Only the first handler is left: the second was removed during the raise and the third just
    // now, with the repeated removal taking nothing more away.
    EXPECT_EQ(ads.rewardedVideoFinished.handlerCount(), 1u);
}

TEST_F(AdServiceTest, AMemberFunctionHandler) {
    struct Listener {
        int finished = 0;
        void OnRewardedVideoFinished(AdService&, const RewardedVideoFinishedArgs&) { ++finished; }
    } listener;
    AdService& ads = AdService::Current();
    // The object is passed by address and the count is read from that same object afterwards, so
    // it has to outlive the subscription. The returned id removes it just like that of a lambda.
    SubscriptionId id = ads.rewardedVideoFinished.Add(&listener, &Listener::OnRewardedVideoFinished);
    ads.Start("key", 5);
    tw.Step();
    ads.Preload(AdKind::RewardedVideo);
    tw.Step();
    ads.ShowRewardedVideo();
    tw.Step();
    EXPECT_EQ(listener.finished, 1);
    ads.rewardedVideoFinished.Remove(id);
    EXPECT_EQ(ads.rewardedVideoFinished.handlerCount(), 0u);
}

}  // namespace
}  // namespace gw::testing_services
