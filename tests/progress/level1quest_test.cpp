/*
 * Drives a Level1Quest component through its task events, its losing and continuing flow and a
 * scene reload, and checks markers, counters, sound, ads and the engine clock after each. QuestRig
 * builds and starts one small level; the counting table makes a fresh rig for each row, while the
 * fixture tests inherit one. Tests send events through Fire and read the outcome with MarkersOn,
 * InGoHomeState or the public fields. Waits are checked by advancing game time to just before and
 * just after their end, so the order of the advance calls matters. The ad service, the clock and
 * the stored player data are reached through static accessors, not through the rig.
 */
#include "Assets/Scripts/progress/BuyerSystems.h"
#include "Assets/Scripts/progress/ClientCounter.h"
#include "Assets/Scripts/progress/GameStatistics.h"
#include "Assets/Scripts/progress/Level1Quest.h"
#include "Assets/Scripts/progress/MoneyGame.h"
#include "platform/PlatformLayer.h"
#include "platform/PlayerDataStore.h"
#include "platform/Time.h"
#include "tests/progress/ProgressTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gw::progress_test {
namespace {

// Events as plain values, so that a table row can list a whole sequence. VisitorLeaves stands
// apart: it switches the visitor off directly and does not call the quest.
enum class Ev { Cola, Meat, Blood, Task4, Task5, Task6, VisitorLeaves };

/// A level with the quest, six hidden markers under a HUD object, the queue with one hidden visitor, the go-home
/// panel, the bus and the lose panel; started.
struct QuestRig {
    // The raw pointers below point at objects made through this world; the rig deletes none of
    // them itself.
    TestWorld tw;
    GameObject* level = nullptr;
    Level1Quest* quest = nullptr;
    AudioSource* sound = nullptr;
    GameObject* hud = nullptr;
    // Index i holds the marker of task i + 1, and MarkersOn reports it as bit i.
    GameObject* markers[6] = {};
    BuyerSystems* queue = nullptr;
    GameObject* firstVisitor = nullptr;
    GameObject* goHome = nullptr;
    GameObject* bus = nullptr;
    GameObject* lose = nullptr;

    // The order counts: objects first, then the references on the quest, then a single step. The
    // step starts the components, so whatever the quest does at start already finds the panel and
    // the bus wired.
    QuestRig() {
        level = &tw.Create("Level");
        quest = &tw.Add<Level1Quest>(*level);
        sound = &AddLongSound(tw, *level, "task_done");
        hud = &tw.Create("Hud");
        for (int i = 0; i < 6; ++i) markers[i] = &CreateHidden(tw, "Task" + std::to_string(i + 1), hud);
        GameObject& q = tw.Create("Queue");
        queue = &tw.Add<BuyerSystems>(q);
        firstVisitor = &CreateHidden(tw, "Visitor0");
        queue->buyers = {firstVisitor};
        // The go-home panel and the bus are created switched on. A check that they are off after
        // the step therefore proves that the quest hid them; with hidden objects it would pass
        // without any work done.
        goHome = &tw.Create("GoHomePanel");
        bus = &tw.Create("Bus");
        lose = &CreateHidden(tw, "LosePanel");

        quest->level1Complete = markers[0];
        quest->level2Complete = markers[1];
        quest->level3Complete = markers[2];
        quest->level4Complete = markers[3];
        quest->level5Complete = markers[4];
        quest->level6Complete = markers[5];
        quest->levelCompleteAudio = sound;
        quest->buyerSystems = queue;
        quest->goHomePanel = goHome;
        quest->busObject = bus;
        quest->losePanel = lose;
        tw.Step();
    }

    // One call is one event, not one finished task: a single Cola or Task4 switches its marker on,
    // but Meat and Blood need four calls before theirs appears.
    void Fire(Ev e) {
        switch (e) {
            case Ev::Cola: quest->Level1Complete(); break;
            case Ev::Meat: quest->AddLevel2Complete(); break;
            case Ev::Blood: quest->AddLevel3BloodCountComplete(); break;
            case Ev::Task4: quest->AddLevel4Complete(); break;
            case Ev::Task5: quest->AddLevel5Complete(); break;
            case Ev::Task6: quest->AddLevel6Complete(); break;
            case Ev::VisitorLeaves: firstVisitor->SetActive(false); break;
        }
    }
    void Fire(Ev e, int times) {
        for (int i = 0; i < times; ++i) Fire(e);
    }
    // Takes the shortest way to the first four markers: 1 cola, 4 meat pieces, 4 stains, 1 task 4
    // event. It leaves the mask at 0b001111 and the completion count at 3, because task 4 adds
    // nothing to the count.
    void CompleteTasks1To4() {
        Fire(Ev::Cola);
        Fire(Ev::Meat, 4);
        Fire(Ev::Blood, 4);
        Fire(Ev::Task4);
    }
    // Builds a mask from each marker's own switch: tasks 1 and 3 on gives 0b000101, or 5. A marker
    // under a switched-off parent still sets its bit, so a full mask of 0b111111 does not by
    // itself mean that the quest sees all six as shown.
    int MarkersOn() const {
        int mask = 0;
        for (int i = 0; i < 6; ++i)
            if (markers[i]->activeSelf()) mask |= 1 << i;
        return mask;
    }
    // Asks for the flag and both objects together, so a half-entered state counts as false.
    bool InGoHomeState() const { return quest->allQuestsCompleted && goHome->activeSelf() && bus->activeSelf(); }
};

// GoogleTest constructs a new fixture for each TEST_F, so tests share no counters or markers.
// Inheriting the rig lets test bodies use its members directly.
struct QuestFixture : ::testing::Test, QuestRig {};

// ---- Completion counting ----

TEST(QuestCompletion, CountingTable) {
    struct Case {
        const char* name;
        std::vector<Ev> events;
        // Counts completions, not distinct tasks: two colas give 2 although both belong to task 1.
        int allQuestComplete;
        int meat;
        int blood;
        int markers;        // bit i: marker of task i+1 switched on
        bool soundOnLast;   // the last event played the completion sound
        bool visitorOn;     // the queue's first visitor is switched on
    };
    using E = Ev;
    // The queue starts on a total of three, whichever tasks supply it. In the mixed row the fourth
    // meat piece makes 1, the fourth stain makes 2 and the single cola makes 3, so the visitor
    // comes on.
    const std::vector<Case> cases = {
        {"one cola completes task 1", {E::Cola}, 1, 0, 0, 0b000001, true, false},
        {"two colas do not start the queue", {E::Cola, E::Cola}, 2, 0, 0, 0b000001, true, false},
        {"three colas start the queue", {E::Cola, E::Cola, E::Cola}, 3, 0, 0, 0b000001, true, true},
        {"a fourth cola asks for the first visitor again",
         {E::Cola, E::Cola, E::Cola, E::VisitorLeaves, E::Cola}, 4, 0, 0, 0b000001, true, true},
        {"the third meat piece is only a step", {E::Meat, E::Meat, E::Meat}, 0, 3, 0, 0, false, false},
        {"the fourth meat piece completes task 2", {E::Meat, E::Meat, E::Meat, E::Meat}, 1, 4, 0, 0b000010, true, false},
        {"the fifth meat piece completes task 2 again",
         {E::Meat, E::Meat, E::Meat, E::Meat, E::Meat}, 2, 5, 0, 0b000010, true, false},
        {"the third stain is only a step", {E::Blood, E::Blood, E::Blood}, 0, 0, 3, 0, false, false},
        {"the fourth stain completes task 3", {E::Blood, E::Blood, E::Blood, E::Blood}, 1, 0, 4, 0b000100, true, false},
        {"completions of different tasks add up to three",
         {E::Meat, E::Meat, E::Meat, E::Meat, E::Blood, E::Blood, E::Blood, E::Blood, E::Cola},
         3, 4, 4, 0b000111, true, true},
        {"task 4 neither sounds nor counts", {E::Task4}, 0, 0, 0, 0b001000, false, false},
        {"tasks 5 and 6 neither sound nor count", {E::Task5, E::Task6}, 0, 0, 0, 0b110000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each row starts the counts at zero and the markers hidden, so rows can be
        // reordered or added freely.
        QuestRig r;
        for (std::size_t i = 0; i < c.events.size(); ++i) {
            Ev e = c.events[i];
            // The visitor leaving makes no quest call, so no ad is expected for it and the checks
            // below are skipped.
            if (e == Ev::VisitorLeaves) {
                r.Fire(e);
                continue;
            }
            // Every event tries an interstitial, also the steps below the fourth piece or stain.
            LoadAd(r.tw, AdKind::Interstitial);
            // Silencing the source before each event makes the check after the loop speak for the
            // last event alone. Without it, the sound of the fourth meat piece could hide a silent
            // fifth.
            r.sound->Stop();
            r.Fire(e);
            EXPECT_EQ(AdService::Current().showingKind(), AdKind::Interstitial) << "event " << i << " showed none";
        }
        EXPECT_EQ(r.quest->allQuestComplete, c.allQuestComplete);
        EXPECT_EQ(r.quest->level2MeetCountComplete, c.meat);
        EXPECT_EQ(r.quest->level3BloodCountComplete, c.blood);
        EXPECT_EQ(r.MarkersOn(), c.markers);
        EXPECT_EQ(r.sound->isPlaying(), c.soundOnLast);
        EXPECT_EQ(r.firstVisitor->activeSelf(), c.visitorOn);
        // No row switches on all six markers, so the final state must stay out of reach even where
        // tasks 5 and 6 run the test for it.
        EXPECT_FALSE(r.quest->allQuestsCompleted);
    }
}

TEST_F(QuestFixture, ThreePiecesEmptiedAtOnceEachTryAnInterstitialOnlyTheFirstFindsOne) {
    LoadAd(tw, AdKind::Interstitial);
    // Cleared after loading, so the log searched below holds just what the three events wrote.
    tw.ClearLog();
    Fire(Ev::Meat, 3);
    EXPECT_EQ(quest->level2MeetCountComplete, 3);
    EXPECT_EQ(AdService::Current().showingKind(), AdKind::Interstitial);
    // The second and third find none loaded and do not ask the service to show one anyway.
    EXPECT_FALSE(tw.Logged("cannot show"));
}

// No ad is loaded and the service is not started here. Each task event still tries an
// interstitial, and that attempt must neither stop the event nor write a service message.
TEST_F(QuestFixture, WithNoAdServiceStartedTaskEventsStillRun) {
    tw.ClearLog();
    CompleteTasks1To4();
    EXPECT_EQ(MarkersOn(), 0b001111);
    EXPECT_FALSE(AdService::Current().IsShowing());
    EXPECT_FALSE(tw.Logged("[AdService]"));
}

// Clears one reference at a time from the quest's steps and checks that the remaining steps still
// run.
TEST_F(QuestFixture, UnsetReferencesSkipOnlyTheirOwnStep) {
    quest->levelCompleteAudio = nullptr;
    quest->buyerSystems = nullptr;
    quest->level1Complete = nullptr;
    Fire(Ev::Cola, 3);
    EXPECT_EQ(quest->allQuestComplete, 3) << "the count goes on without marker, sound and queue";
    EXPECT_FALSE(firstVisitor->activeSelf());
    quest->losePanel = nullptr;
    quest->Lose();
    // A little more than the three second wait, so it has ended by the next check.
    tw.AdvanceGame(3.1);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the clock stops also without a panel";
}

TEST_F(QuestFixture, ADestroyedFirstVisitorIsSkipped) {
    // The buyers list is not edited after this, so the third completion reaches an entry whose
    // visitor is gone. The count must still arrive at 3.
    Destroy(firstVisitor);
    tw.Step();
    Fire(Ev::Cola, 3);
    EXPECT_EQ(quest->allQuestComplete, 3);
}

// ---- The all-done test and the go-home state ----

TEST_F(QuestFixture, StartHidesTheGoHomePanelAndTheBus) {
    EXPECT_FALSE(goHome->activeSelf());
    EXPECT_FALSE(bus->activeSelf());
}

// Five markers are not enough; the sixth enters the state. After that allQuestsCompleted stays set
// and keeps further events from showing the panel again.
TEST_F(QuestFixture, AllSixShownEntersTheGoHomeStateOnce) {
    CompleteTasks1To4();
    Fire(Ev::Task5);
    EXPECT_FALSE(quest->allQuestsCompleted) << "task 6 is still missing";
    Fire(Ev::Task6);
    EXPECT_TRUE(InGoHomeState());

    // The player hides the panel (the bus does it); later task events do not show it again.
    goHome->SetActive(false);
    Fire(Ev::Task5);
    Fire(Ev::Task6);
    EXPECT_FALSE(goHome->activeSelf());
    EXPECT_TRUE(quest->allQuestsCompleted);
}

// The order of tasks matters. With 5 and 6 done first, the fourth task brings the mask to 0b111111
// but the flag stays false until a task 5 or task 6 event comes again.
TEST_F(QuestFixture, OnlyTasks5And6RunTheAllDoneTest) {
    Fire(Ev::Task5);
    Fire(Ev::Task6);
    CompleteTasks1To4();
    EXPECT_FALSE(quest->allQuestsCompleted) << "tasks 1 to 4 do not test";
    EXPECT_EQ(MarkersOn(), 0b111111);
    Fire(Ev::Task6);
    EXPECT_TRUE(InGoHomeState());
}

// For the quest, shown means active together with its parents. Marker 3 has its own switch on, yet
// the hidden folder above it blocks completion.
TEST_F(QuestFixture, AMarkerUnderASwitchedOffParentIsNotShown) {
    GameObject& folded = CreateHidden(tw, "FoldedList", hud);
    markers[2]->SetParent(&folded);
    CompleteTasks1To4();
    Fire(Ev::Task5);
    Fire(Ev::Task6);
    EXPECT_TRUE(markers[2]->activeSelf());
    EXPECT_FALSE(quest->allQuestsCompleted);
    EXPECT_FALSE(goHome->activeSelf());

    // Opening the folder does not run the test by itself; the repeated task 5 event does.
    folded.SetActive(true);
    Fire(Ev::Task5);
    EXPECT_TRUE(InGoHomeState());
}

// A destroyed marker counts as not shown and is not skipped like an unset panel, so five live
// markers cannot complete the level.
TEST_F(QuestFixture, ADestroyedMarkerIsNotShown) {
    CompleteTasks1To4();
    Destroy(markers[3]);
    tw.Step();
    Fire(Ev::Task5);
    Fire(Ev::Task6);
    EXPECT_FALSE(quest->allQuestsCompleted);
}

// The rig has already started, so panel and bus were hidden before the references are cleared. The
// flag must still be set while the panel, no longer known to the quest, stays off.
TEST_F(QuestFixture, GoHomeWithoutPanelAndBusStillEntersTheState) {
    quest->goHomePanel = nullptr;
    quest->busObject = nullptr;
    CompleteTasks1To4();
    Fire(Ev::Task5);
    Fire(Ev::Task6);
    EXPECT_TRUE(quest->allQuestsCompleted);
    EXPECT_FALSE(goHome->activeSelf());
}

// ---- Forwards ----

TEST_F(QuestFixture, ForwardsReachCounterAndStatisticsWhenSet) {
    // The three calls before the wiring must leave no trace: the totals of 1 at the end come from
    // the second round alone.
    quest->AddServedClient();
    quest->AddNormalClientToStats();
    quest->AddDoppelgangerToStats();  // unset: nothing

    GameObject& o = tw.Create("Counters");
    ClientCounter& counter = tw.Add<ClientCounter>(o);
    GameStatistics& stats = tw.Add<GameStatistics>(o);
    quest->clientCounter = &counter;
    quest->gameStatistics = &stats;
    // Starts the new counter and statistics before they receive anything.
    tw.Step();
    quest->AddServedClient();
    quest->AddNormalClientToStats();
    quest->AddDoppelgangerToStats();
    EXPECT_EQ(counter.servedClientsCount, 1);
    EXPECT_EQ(stats.normalClientsServed, 1);
    EXPECT_EQ(stats.doppelgangersKilled, 1);
}

// ---- Losing and continuing ----

TEST_F(QuestFixture, LoseShowsThePanelAndStopsTheEngineClockThreeGameSecondsLater) {
    quest->Lose();
    // 2.9 and then 0.2 more seconds bracket the end of the wait at 3.0, leaving room for frame
    // steps on both sides.
    tw.AdvanceGame(2.9);
    EXPECT_FALSE(lose->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    tw.AdvanceGame(0.2);
    EXPECT_TRUE(lose->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(PlatformLayer::Current().timeScale(), 1.0f) << "the engine clock is set directly";
}

// Each Lose call runs its own wait. The first ends at 3 seconds and stops the clock; the second,
// begun at 1, would end at 4 and so has about one second left when the clock freezes. The continue
// video starts the clock again, and the remaining second then brings the panel back.
TEST_F(QuestFixture, TwoKillsOneSecondApartAndAContinueVideo) {
    quest->Lose();
    tw.AdvanceGame(1.0);
    quest->Lose();
    tw.AdvanceGame(2.05);
    ASSERT_TRUE(lose->activeSelf());
    ASSERT_EQ(Time::timeScale(), 0.0f);

    // The second wait is frozen with about a second left, however long real time runs.
    LoadAd(tw, AdKind::RewardedVideo);
    tw.AdvanceReal(10);
    quest->RewardReset();
    EXPECT_EQ(AdService::Current().showingKind(), AdKind::RewardedVideo);
    FinishShowing(tw);
    EXPECT_FALSE(lose->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);

    // 0.85 seconds falls short of the frozen remainder and 0.3 more passes it, so these two
    // advances bracket the second panel.
    tw.AdvanceGame(0.85);
    EXPECT_FALSE(lose->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    tw.AdvanceGame(0.3);
    EXPECT_TRUE(lose->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

// Finishing a video hides the panel and restores the clock but does not cancel a wait in progress.
// Lose runs from 0, the video ends at 1.0, and 2.1 more seconds pass the 3.0 mark, so the panel
// and the stopped clock return.
TEST_F(QuestFixture, AVideoFinishingWhileALoseIsPendingIsOverruledWhenTheWaitEnds) {
    quest->Lose();
    tw.AdvanceGame(1.0);
    // Switched on by hand, because the pending wait has not shown it yet; otherwise its being off
    // after the video would prove nothing.
    lose->SetActive(true);
    LoadAd(tw, AdKind::RewardedVideo);
    quest->RewardReset();
    FinishShowing(tw);
    EXPECT_FALSE(lose->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    tw.AdvanceGame(2.1);
    EXPECT_TRUE(lose->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(QuestFixture, RewardResetWithNoVideoLoadedDoesNothing) {
    lose->SetActive(true);
    Time::SetTimeScale(0);
    // Starts the service without loading a video, so the request finds a running service with
    // nothing to show.
    StartAds(tw);
    quest->RewardReset();
    EXPECT_FALSE(AdService::Current().IsShowing());
    tw.AdvanceReal(1);
    EXPECT_TRUE(lose->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(QuestFixture, TheMoneyRewardVideoAlsoContinuesEvenWhenNotLost) {
    GameObject& m = tw.Create("Money");
    MoneyGame& money = tw.Add<MoneyGame>(m);
    tw.Step();
    // One half differs from both the stopped and the normal scale, so reading 1.0 afterwards shows
    // that the quest set it.
    Time::SetTimeScale(0.5f);
    LoadAd(tw, AdKind::RewardedVideo);
    money.RewardMoney();
    FinishShowing(tw);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(lose->activeSelf());
    EXPECT_EQ(money.money, 300);
}

// ---- Scene reload ----

const char* kLevelScene = R"({"objects": [
  {"name": "Level", "components": [{"type": "Level1Quest", "losePanel": "/LosePanel"},
                                   {"type": "MoneyGame", "moneyText": "/MoneyText"}]},
  {"name": "LosePanel", "active": false},
  {"name": "MoneyText", "components": [{"type": "Text"}]}
]})";

// Quest and money each add one handler to the finished event, so a loaded scene means two above
// the baseline. If the unloaded pair stayed subscribed, the reload would give four above it and a
// finished video would reach dead components.
TEST(QuestReload, AfterASceneReloadAFinishedVideoReachesOnlyTheLiveComponents) {
    TestWorld tw;
    StartAds(tw);
    AdService& ads = AdService::Current();
    // Taken before the scene loads, so the later counts are relative to whatever handlers are
    // already there.
    const std::size_t before = ads.rewardedVideoFinished.handlerCount();

    ASSERT_TRUE(tw.LoadJson(kLevelScene));
    tw.Step();
    EXPECT_EQ(ads.rewardedVideoFinished.handlerCount(), before + 2);
    ASSERT_TRUE(tw.LoadJson(kLevelScene));
    tw.Step();
    EXPECT_EQ(ads.rewardedVideoFinished.handlerCount(), before + 2) << "the unloaded quest and money left";

    // Looked up after the second load, since that load replaced the scene's objects.
    GameObject* lose = tw.Find("/LosePanel");
    ASSERT_NE(lose, nullptr);
    lose->SetActive(true);
    Time::SetTimeScale(0);
    LoadAd(tw, AdKind::RewardedVideo);
    // Shown through the service itself and not through RewardReset or RewardMoney, so the two
    // components react to the event alone.
    ads.ShowRewardedVideo();
    FinishShowing(tw);
    EXPECT_FALSE(lose->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(PlatformLayer::Current().playerData().GetInt("money"), 300) << "one live MoneyGame, one addition";
    EXPECT_EQ(tw.Find("/Level")->GetComponent<MoneyGame>()->money, 300);

    // Destroying the live ones removes their handlers too.
    DestroyImmediate(tw.Find("/Level"));
    // No step lies between the destruction and this check: the handlers have to be gone
    // immediately.
    EXPECT_EQ(ads.rewardedVideoFinished.handlerCount(), before);
}

}  // namespace
}  // namespace gw::progress_test
