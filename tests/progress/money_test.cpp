/*
 * Checks the balance kept by MoneyGame: its label, its stored copy under "money", the "moneys"
 * flag with its timed panel at 500, and the 300 added for a finished rewarded video. Build
 * optionally fills the store, wires one MoneyGame and steps the world to start it. RunAgain
 * imitates a restart by starting a second world on the same data folder. Tests that use it must
 * make their own world current again before they touch the store or the old component.
 */
#include "Assets/Scripts/progress/Level1Quest.h"
#include "Assets/Scripts/progress/MoneyGame.h"
#include "engine/EngineSetup.h"
#include "platform/PlatformLayer.h"
#include "platform/PlayerDataStore.h"
#include "platform/UI.h"
#include "tests/progress/ProgressTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace gw::progress_test {
namespace {

// Looks the store up on each call, because RunAgain changes which world is current within a test.
PlayerDataStore& Store() { return PlatformLayer::Current().playerData(); }

struct MoneyFixture : ::testing::Test {
    TestWorld tw;
    MoneyGame* money = nullptr;
    Text* label = nullptr;
    GameObject* panel = nullptr;

    /// Builds and starts the money holder; `stored` (when not null) is in the store before it starts.
    void Build(const int* stored = nullptr, bool withPanel = true) {
        // Has to happen before the step below: the balance is read when the component starts, so a
        // later write would be missed.
        if (stored) Store().SetInt("money", *stored, true);
        GameObject& o = tw.Create("Money");
        money = &tw.Add<MoneyGame>(o);
        label = &tw.Add<Text>(tw.Create("MoneyText"));
        money->moneyText = label;
        if (withPanel) {
            panel = &CreateHidden(tw, "MoneyAchievement");
            money->achievementPanel = panel;
        }
        tw.Step();
    }
    // Build(0) chooses this overload, since int matches exactly while a null pointer would need a
    // conversion. It therefore stores a zero, whereas Build() leaves the store empty. The address
    // of the parameter stays valid for the whole inner call.
    void Build(int stored, bool withPanel = true) { Build(&stored, withPanel); }
};

TEST_F(MoneyFixture, AnEmptyStoreShowsZero) {
    Build();
    EXPECT_EQ(money->money, 0);
    EXPECT_EQ(label->text(), "0");
}

TEST_F(MoneyFixture, TheStoredBalanceReplacesTheScenesValue) {
    Store().SetInt("money", 120, true);
    GameObject& o = tw.Create("Money");
    MoneyGame& m = tw.Add<MoneyGame>(o);
    // Start must overwrite this scene value with the stored 120.
    m.money = 999;
    tw.Step();
    EXPECT_EQ(m.money, 120);
}

// 100 + 50 gives 150, and 150 - 170 gives -20: a removal larger than the balance is carried out in
// full, on the label and in the store.
TEST_F(MoneyFixture, AddAndRemoveShowAndStoreWithoutALowerBound) {
    Build(100);
    money->AddMoney(50);
    EXPECT_EQ(label->text(), "150");
    EXPECT_EQ(Store().GetInt("money"), 150);
    money->RemoveMoney(170);
    EXPECT_EQ(money->money, -20);
    EXPECT_EQ(label->text(), "-20");
    EXPECT_EQ(Store().GetInt("money"), -20);
    EXPECT_FALSE(Store().HasKey("moneys"));
}

/// Starts the game again on `dataDir` (a fresh world, while the old one may still run): a MoneyGame with a label and
/// a hidden panel starts there, then gets `addition` added. Returns what the label showed at start.
struct Rerun {
    std::string shownAtStart;
    bool flagAtStart = false;
    bool panelShown = false;
};
// The second world lives only inside this function, so the result carries copies and no pointers
// into it. On return the caller's world is not current until it calls MakeCurrent.
Rerun RunAgain(const std::filesystem::path& dataDir, int addition) {
    WorldOptions wo;
    wo.assetsRoot = GW_SOURCE_DIR "/Assets";
    wo.dataDir = dataDir.string();
    std::unique_ptr<World> next = CreateWorld(wo);
    GameObject& o = next->CreateObject("Money");
    MoneyGame& again = *o.AddComponent<MoneyGame>();
    again.moneyText = next->CreateObject("MoneyText").AddComponent<Text>();
    GameObject& panel = next->CreateObject("MoneyAchievement");
    panel.SetActive(false);
    again.achievementPanel = &panel;
    next->Step();
    // Label and flag are read before the addition, which could change both; the panel is read
    // after it.
    Rerun r{again.moneyText->text(), Store().HasKey("moneys"), false};
    if (addition) again.AddMoney(addition);
    r.panelShown = panel.activeSelf();
    return r;
}

// Follows one balance through several runs: 0 + 50 = 50, then 30, then 530, which earns the flag.
// The rerun adds 50 to reach 580 without a panel, because the flag was already stored.
TEST_F(MoneyFixture, TheBalanceSurvivesARestartOnTheSameDataFolder) {
    Build(0);
    money->AddMoney(50);
    EXPECT_EQ(RunAgain(tw.dataDir(), 0).shownAtStart, "50") << "written at once";
    tw.world().MakeCurrent();
    money->RemoveMoney(20);
    EXPECT_EQ(RunAgain(tw.dataDir(), 0).shownAtStart, "30");
    tw.world().MakeCurrent();
    money->AddMoney(500);
    ASSERT_TRUE(panel->activeSelf());

    Rerun later = RunAgain(tw.dataDir(), 50);
    EXPECT_EQ(later.shownAtStart, "530");
    EXPECT_TRUE(later.flagAtStart);
    EXPECT_FALSE(later.panelShown) << "the flag was earned in the earlier run";
    tw.world().MakeCurrent();
    EXPECT_EQ(RunAgain(tw.dataDir(), 0).shownAtStart, "580");
    tw.world().MakeCurrent();
}

// 450 + 50 lands exactly on 500, so the limit itself counts as reached. The panel is checked at
// 4.9 and 5.1 seconds, on either side of its five.
TEST_F(MoneyFixture, ReachingFiveHundredWritesTheFlagAndShowsThePanelForFiveGameSeconds) {
    Build(450);
    money->AddMoney(50);
    EXPECT_EQ(money->money, 500);
    EXPECT_EQ(Store().GetInt("moneys", 0), 1);
    EXPECT_TRUE(panel->activeSelf());
    tw.AdvanceGame(4.9);
    EXPECT_TRUE(panel->activeSelf());
    tw.AdvanceGame(0.2);
    EXPECT_FALSE(panel->activeSelf());

    money->AddMoney(50);
    EXPECT_FALSE(panel->activeSelf()) << "later additions show nothing";
}

// Neither loading 600 nor removing 10 tests the limit. The addition of 1 does, at 591.
TEST_F(MoneyFixture, ABalanceLoadedAboveFiveHundredEarnsTheFlagAtTheNextAddition) {
    Build(600);
    EXPECT_FALSE(Store().HasKey("moneys"));
    EXPECT_FALSE(panel->activeSelf());
    money->RemoveMoney(10);
    EXPECT_FALSE(Store().HasKey("moneys")) << "only an addition tests";
    money->AddMoney(1);
    EXPECT_TRUE(Store().HasKey("moneys"));
    EXPECT_TRUE(panel->activeSelf());
}

// The balance goes 450, 550, 250, 550. The second crossing finds the flag set, and the first panel
// has already timed out at 5.1 seconds, so a panel seen here would be a new one.
TEST_F(MoneyFixture, DroppingBelowAndRisingAgainShowsNoSecondPanel) {
    Build(450);
    money->AddMoney(100);
    tw.AdvanceGame(5.1);
    money->RemoveMoney(300);
    money->AddMoney(300);
    EXPECT_EQ(money->money, 550);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(MoneyFixture, WithoutAPanelOrLabelTheFlagAndBalanceAreStillStored) {
    Build(490, false);
    // Cleared after the start, so the label already shows 490 and must keep it while the balance
    // goes on to 500.
    money->moneyText = nullptr;
    money->AddMoney(10);
    EXPECT_EQ(Store().GetInt("money"), 500);
    EXPECT_TRUE(Store().HasKey("moneys"));
    EXPECT_EQ(label->text(), "490") << "the label is left as it was";
}

// Both requests end in the same finished event, which MoneyGame answers whoever asked for the
// video. The second 300 makes 600 and passes the limit, so the flag is stored too.
TEST_F(MoneyFixture, EveryFinishedRewardedVideoAddsThreeHundred) {
    Build(0);
    GameObject& q = tw.Create("Level");
    Level1Quest& quest = tw.Add<Level1Quest>(q);
    tw.Step();

    LoadAd(tw, AdKind::RewardedVideo);
    money->RewardMoney();
    FinishShowing(tw);
    EXPECT_EQ(money->money, 300);

    LoadAd(tw, AdKind::RewardedVideo);
    quest.RewardReset();  // the level quest's continue video counts as well
    FinishShowing(tw);
    EXPECT_EQ(money->money, 600);
    EXPECT_EQ(Store().GetInt("money"), 600);
    EXPECT_TRUE(Store().HasKey("moneys"));
}

TEST_F(MoneyFixture, RewardMoneyWithNoVideoLoadedDoesNothing) {
    Build(0);
    // The service runs but has no video loaded, so the reward must not be paid, even after a
    // second of real time.
    StartAds(tw);
    money->RewardMoney();
    EXPECT_FALSE(AdService::Current().IsShowing());
    tw.AdvanceReal(1);
    EXPECT_EQ(money->money, 0);
}

}  // namespace
}  // namespace gw::progress_test
