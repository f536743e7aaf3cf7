/*
 * Checks the level's counters and the bus that ends the level. StatsRig builds a world with a
 * GameStatistics wired to hidden labels and an achievement panel, and most tests drive it directly
 * and read the labels back as one string. The bus tests add a BusScript to the same rig, and the
 * last one adds a Level1Quest as well, so that quest calls feed the statistics, reveal the bus,
 * and using the bus shows the totals. The rig sets its references before its first step because
 * starting writes the labels.
 */
#include "Assets/Scripts/progress/BusScript.h"
#include "Assets/Scripts/progress/GameStatistics.h"
#include "Assets/Scripts/progress/Level1Quest.h"
#include "platform/LocalPrefs.h"
#include "platform/UI.h"
#include "tests/progress/ProgressTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gw::progress_test {
namespace {

/// Statistics with three hidden labels and a hidden achievement panel.
struct StatsRig {
    // Holds the objects that the raw pointers below refer to, so those pointers are good for as
    // long as the rig lives.
    TestWorld tw;
    GameStatistics* stats = nullptr;
    Text* served = nullptr;
    Text* dopps = nullptr;
    Text* total = nullptr;
    GameObject* panel = nullptr;

    // The fields are set before the step at the end, so the start code sees the case's own money
    // values.
    explicit StatsRig(int moneyPerClient = 50, int startTotal = 0) {
        GameObject& o = tw.Create("Statistics");
        stats = &tw.Add<GameStatistics>(o);
        stats->moneyPerClient = moneyPerClient;
        stats->totalMoney = startTotal;
        // The labels sit under this panel, which itself starts active. A label is therefore
        // visible in the hierarchy when both its own flag and the panel's are on.
        GameObject& result = tw.Create("ResultPanel");
        served = &tw.Add<Text>(CreateHidden(tw, "Served", &result));
        dopps = &tw.Add<Text>(CreateHidden(tw, "Doppelgangers", &result));
        total = &tw.Add<Text>(CreateHidden(tw, "Total", &result));
        // Created without a parent, so hiding or showing the result panel does not affect it.
        panel = &CreateHidden(tw, "KillDopAchievement");
        stats->normalClientsServedText = served;
        stats->doppelgangersKilledText = dopps;
        stats->totalMoneyText = total;
        stats->doppelgangerAchievementPanel = panel;
        tw.Step();
    }
    // Reads the texts whether or not the labels are showing, so counts can be compared while they
    // are hidden.
    std::string Labels() const { return served->text() + "/" + dopps->text() + "/" + total->text(); }
};

TEST(Statistics, CountsAndLabels) {
    struct Case {
        const char* name;
        int moneyPerClient;
        int startTotal;
        int normals;
        int doppelgangers;
        std::string labels;  // served/doppelgangers/total
    };
    // Both kinds of visitor pay moneyPerClient: one normal and two doppelgangers at 50 give 3 × 50
    // = 150. In the last case three visitors at 0 leave the starting 70 as it was.
    const std::vector<Case> cases = {
        {"nothing yet: start writes the labels", 50, 0, 0, 0, "0/0/0"},
        {"one true visitor", 50, 0, 1, 0, "1/0/50"},
        {"two doppelgangers add to the total too", 50, 0, 0, 2, "0/2/100"},
        {"both kinds", 50, 0, 1, 2, "1/2/150"},
        {"no money per visitor keeps the scene's total", 0, 70, 2, 1, "2/1/70"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each case starts the counts at zero again, so no case depends on the one
        // before.
        StatsRig r(c.moneyPerClient, c.startTotal);
        for (int i = 0; i < c.normals; ++i) r.stats->AddNormalClient();
        for (int i = 0; i < c.doppelgangers; ++i) r.stats->AddDoppelgangerKilled();
        EXPECT_EQ(r.Labels(), c.labels);
        EXPECT_FALSE(r.served->gameObject().activeSelf()) << "counting does not reveal the labels";
    }
}

TEST(Statistics, TheFirstDoppelgangerEarnsTheAchievementOnce) {
    StatsRig r;
    r.stats->AddDoppelgangerKilled();
    EXPECT_EQ(LocalPrefs::Current().GetInt("killdop"), 1);
    EXPECT_TRUE(r.panel->activeSelf());
    // 4.9 seconds and then 0.2 more bracket the closing time: the panel is still up at 4.9 and
    // gone by 5.1.
    r.tw.AdvanceGame(4.9);
    EXPECT_TRUE(r.panel->activeSelf());
    r.tw.AdvanceGame(0.2);
    EXPECT_FALSE(r.panel->activeSelf());
    // By now the count goes to two and the flag is stored, so the panel stays closed.
    r.stats->AddDoppelgangerKilled();
    EXPECT_FALSE(r.panel->activeSelf());
}

TEST(Statistics, AFlagFromAnEarlierLevelShowsNothing) {
    StatsRig r;
    // Written after the rig's step, so the flag has to be read when a doppelganger is added and
    // not just once at start.
    LocalPrefs::Current().SetInt("killdop", 1);
    r.stats->AddDoppelgangerKilled();
    EXPECT_FALSE(r.panel->activeSelf());
    // The stored flag holds back the panel but not the counting.
    EXPECT_EQ(r.stats->doppelgangersKilled, 1);
}

TEST(Statistics, OnlyTheLevelsFirstDoppelgangerCounts) {
    // A scene that starts at one doppelganger: the next makes two, which is past the achievement.
    StatsRig r;
    // No flag is stored at this point, so the count alone has to hold back the achievement.
    r.stats->doppelgangersKilled = 1;
    r.stats->AddDoppelgangerKilled();
    // HasKey tells a flag that was never written from one stored as 0.
    EXPECT_FALSE(LocalPrefs::Current().HasKey("killdop"));
    EXPECT_FALSE(r.panel->activeSelf());
}

TEST(Statistics, WithoutLabelsOrPanelNothingFailsAndTheFlagIsWritten) {
    TestWorld tw;
    GameStatistics& stats = tw.Add<GameStatistics>(tw.Create("Statistics"));
    tw.Step();
    stats.AddNormalClient();
    stats.AddDoppelgangerKilled();
    stats.ShowFinalStatistics();
    // With the default 50 per visitor, one normal and one doppelganger make 100, so the missing
    // labels do not stop the sums.
    EXPECT_EQ(stats.totalMoney, 100);
    EXPECT_EQ(LocalPrefs::Current().GetInt("killdop"), 1);
}

// ---- The bus ----

TEST(Bus, UsingTheBusEndsTheLevelOnTheResultPanelAndTwiceChangesNothingMore) {
    StatsRig r;
    GameObject& goHome = r.tw.Create("GoHomePanel");
    GameObject* result = r.tw.Find("/ResultPanel");
    // Hides the labels' parent too, so using the bus has to switch on both the panel and each
    // label.
    result->SetActive(false);
    BusScript& bus = r.tw.Add<BusScript>(r.tw.Create("Bus"));
    bus.goHomePanel = &goHome;
    bus.resultPanel = result;
    bus.gameStatistics = r.stats;
    r.tw.Step();
    r.stats->AddNormalClient();
    r.stats->AddDoppelgangerKilled();

    // The second pass repeats the same checks, so using the bus again must neither toggle the
    // panels back nor alter the totals.
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use);
        bus.InteractWithBus();
        EXPECT_FALSE(goHome.activeSelf());
        EXPECT_TRUE(result->activeSelf());
        EXPECT_TRUE(r.served->gameObject().activeInHierarchy());
        EXPECT_TRUE(r.dopps->gameObject().activeInHierarchy());
        EXPECT_TRUE(r.total->gameObject().activeInHierarchy());
        // One visitor of each kind at 50: 50 + 50 = 100.
        EXPECT_EQ(r.Labels(), "1/1/100");
    }
    EXPECT_EQ(r.stats->normalClientsServed, 1);
}

// References are filled in one at a time, with a use of the bus after each, to show which effect
// depends on which reference.
TEST(Bus, EachUnsetReferenceSkipsOnlyItsStep) {
    StatsRig r;
    GameObject* result = r.tw.Find("/ResultPanel");
    result->SetActive(false);
    BusScript& bus = r.tw.Add<BusScript>(r.tw.Create("Bus"));
    r.tw.Step();
    bus.InteractWithBus();  // nothing set
    // Set after the step, so the bus has to read its references at the moment it is used.
    bus.resultPanel = result;
    bus.InteractWithBus();
    EXPECT_TRUE(result->activeSelf());
    // The panel is open, but the labels' own flags stay off until the statistics are set.
    EXPECT_FALSE(r.served->gameObject().activeSelf());
    bus.gameStatistics = r.stats;
    bus.InteractWithBus();
    EXPECT_TRUE(r.served->gameObject().activeSelf());
}

TEST(Bus, TheQuestsGoHomeStateRevealsTheBusThatEndsTheLevel) {
    StatsRig r;
    TestWorld& tw = r.tw;
    GameObject& goHome = tw.Create("GoHomePanel");
    GameObject* result = tw.Find("/ResultPanel");
    result->SetActive(false);
    GameObject& busObject = tw.Create("Bus");
    BusScript& bus = tw.Add<BusScript>(busObject);
    bus.goHomePanel = &goHome;
    bus.resultPanel = result;
    bus.gameStatistics = r.stats;
    Level1Quest& quest = tw.Add<Level1Quest>(tw.Create("Level"));
    // Pointers to the quest's own fields, so the loop below assigns into the quest and not into
    // copies; marker 0 receives Task1 and marker 5 receives Task6.
    Ref<GameObject>* markers[] = {&quest.level1Complete, &quest.level2Complete, &quest.level3Complete,
                                  &quest.level4Complete, &quest.level5Complete, &quest.level6Complete};
    for (int i = 0; i < 6; ++i) *markers[i] = &CreateHidden(tw, "Task" + std::to_string(i + 1));
    quest.goHomePanel = &goHome;
    quest.busObject = &busObject;
    quest.gameStatistics = r.stats;
    // Starts the quest, which has to turn off the bus object before the tasks are worked through.
    tw.Step();
    ASSERT_FALSE(busObject.activeSelf());

    quest.Level1Complete();
    // The test sets no thresholds for the counted tasks, so the four calls to each have to satisfy
    // the quest's defaults.
    for (int i = 0; i < 4; ++i) quest.AddLevel2Complete();
    for (int i = 0; i < 4; ++i) quest.AddLevel3BloodCountComplete();
    quest.AddLevel4Complete();
    quest.AddServedClient();
    // This call and AddDoppelgangerToStats below pass through the quest to the statistics, and
    // give the 1/1/100 read at the end.
    quest.AddNormalClientToStats();
    quest.AddLevel5Complete();
    quest.AddLevel6Complete();
    quest.AddDoppelgangerToStats();
    // No step lies between the quest calls and this check, so the bus and the panel have to appear
    // during the calls themselves.
    ASSERT_TRUE(busObject.activeSelf());
    ASSERT_TRUE(goHome.activeSelf());

    bus.InteractWithBus();
    EXPECT_FALSE(goHome.activeSelf());
    EXPECT_TRUE(result->activeSelf());
    EXPECT_EQ(r.Labels(), "1/1/100");
    EXPECT_TRUE(r.total->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace gw::progress_test
