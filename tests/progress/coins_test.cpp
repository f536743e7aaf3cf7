// The coin holder (count, label, sound, the "coins" achievement) and the cola machine (buy sound at once, a cola
// and task 1 two game seconds later, the error sound).
#include "Assets/Scripts/progress/BuyCola.h"
#include "Assets/Scripts/progress/CoinManager.h"
#include "Assets/Scripts/progress/Level1Quest.h"
#include "platform/Audio.h"
#include "platform/LocalPrefs.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "tests/progress/ProgressTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace gw::progress_test {
namespace {

// ---- The coin holder ----

/// A coin holder starting at `startCount`, with its label, a coin sound and a hidden achievement panel; started.
struct CoinRig {
    explicit CoinRig(int startCount = 0) {
        GameObject& holder = tw.Create("Coins");
        coins = &tw.Add<CoinManager>(holder);
        // The count has to be set before the step below, since the holder writes its label when it
        // starts.
        coins->coinCount = startCount;
        label = &tw.Add<Text>(tw.Create("CoinLabel"));
        coins->coinText = label;
        AudioSource& sound = tw.Add<AudioSource>(holder);
        sound.SetClip(AudioClipRef(AudioClip::Create("coin", 0.1f)));
        coins->coinAudio = &sound;
        panel = &CreateHidden(tw, "CoinPanel");
        coins->coinAchievementPanel = panel;
        tw.Step();
    }
    void Add(int times) {
        for (int i = 0; i < times; ++i) coins->AddCoin();
    }
    // The objects live in this world, so the pointers below are good only as long as the rig.
    TestWorld tw;
    CoinManager* coins = nullptr;
    Text* label = nullptr;
    GameObject* panel = nullptr;
};

TEST(Coins, TheLabelShowsTheScenesCountAtStartAndEachCoinCountsSoundsAndRewritesIt) {
    CoinRig r(7);
    EXPECT_EQ(r.label->text(), "7");
    r.coins->AddCoin();
    EXPECT_EQ(r.coins->coinCount, 8);
    EXPECT_EQ(r.label->text(), "8");
    EXPECT_EQ(r.tw.SoundPlays("coin"), 1);
    r.coins->AddCoin();
    EXPECT_EQ(r.label->text(), "9");
    EXPECT_EQ(r.tw.SoundPlays("coin"), 2);
    // Two coins on top of 7 make 9, still short of the 11 that sets the flag.
    EXPECT_FALSE(LocalPrefs::Current().HasKey("coins"));
}

TEST(Coins, TheEleventhCoinHeldWritesTheFlagAndShowsThePanelForFiveGameSeconds) {
    CoinRig r;
    // The coins are added without a step in between; counting and the check for eleven happen
    // inside AddCoin itself.
    r.Add(10);
    EXPECT_FALSE(LocalPrefs::Current().HasKey("coins"));
    EXPECT_FALSE(r.panel->activeSelf());
    r.coins->AddCoin();
    EXPECT_EQ(LocalPrefs::Current().GetInt("coins"), 1);
    EXPECT_TRUE(r.panel->activeSelf());
    // 4.9 and then 5.1 seconds in total bracket the five-second limit from both sides.
    r.tw.AdvanceGame(4.9);
    EXPECT_TRUE(r.panel->activeSelf());
    r.tw.AdvanceGame(0.2);
    EXPECT_FALSE(r.panel->activeSelf());

    // The twelfth, and the eleventh again after spending, show nothing.
    r.coins->AddCoin();
    EXPECT_FALSE(r.panel->activeSelf());
    // Writing the count directly stands for spending. The next coin reaches 11 again, but the
    // "coins" flag already exists, so the panel stays hidden.
    r.coins->coinCount = 10;
    r.coins->AddCoin();
    EXPECT_FALSE(r.panel->activeSelf());
}

TEST(Coins, TheTestCountsCoinsHeldNotCoinsCollected) {
    // Eleven collected with two spent in between hold only nine.
    CoinRig r;
    r.Add(5);
    // 5 - 2 + 6 = 9 held after eleven were collected. The two coins added last bring the held
    // count to 11 and set the flag.
    r.coins->coinCount -= 2;
    r.Add(6);
    EXPECT_EQ(r.coins->coinCount, 9);
    EXPECT_FALSE(LocalPrefs::Current().HasKey("coins"));
    r.Add(2);
    EXPECT_TRUE(LocalPrefs::Current().HasKey("coins"));
    EXPECT_TRUE(r.panel->activeSelf());
}

TEST(Coins, AFlagFromAnEarlierGameShowsNoPanel) {
    CoinRig r(10);
    // The flag is written after the holder has started, so the panel stays hidden only if the flag
    // is looked up when the coin arrives.
    LocalPrefs::Current().SetInt("coins", 1);
    r.coins->AddCoin();
    EXPECT_FALSE(r.panel->activeSelf());
    EXPECT_EQ(r.coins->coinCount, 11);
}

TEST(Coins, WithNothingSetCoinsStillCountAndTheFlagIsWritten) {
    TestWorld tw;
    CoinManager& coins = tw.Add<CoinManager>(tw.Create("Coins"));
    // Starting at 10 makes the single coin below the eleventh, so the achievement step runs with
    // no label, sound or panel to use.
    coins.coinCount = 10;
    tw.Step();
    coins.AddCoin();
    EXPECT_EQ(coins.coinCount, 11);
    EXPECT_EQ(LocalPrefs::Current().GetInt("coins"), 1);
}

// ---- The cola machine ----

/// A machine with its sounds, a spawn point, a cola template and a level quest whose task-1 marker is hidden.
struct ColaRig {
    ColaRig() {
        machine = &tw.Create("Machine");
        vendor = &tw.Add<BuyCola>(*machine);
        vendor->colaAudio = &tw.Add<AudioSource>(*machine);
        vendor->buyAudio = AudioClipRef(AudioClip::Create("buy", 0.1f));
        vendor->errorAudio = AudioClipRef(AudioClip::Create("error", 0.1f));
        spawn = &tw.Create("Spawn", machine);
        // A position and rotation away from the defaults make a cola that ignored the spawn
        // point's pose stand out.
        spawn->SetPosition(Vector3(2, 1, 3));
        spawn->SetRotation(Math::Euler(Vector3(0, 90, 0)));
        // The template is built outside the world and owned by the prefab, so a search by tag
        // finds only the colas that came out of the machine.
        auto root = std::make_unique<GameObject>("Cola");
        root->SetTag("Cola");
        vendor->cola = PrefabRef(std::make_shared<Prefab>(std::move(root), "Cola"));
        vendor->spawnPoint = spawn;
        GameObject& level = tw.Create("Level");
        quest = &tw.Add<Level1Quest>(level);
        marker = &CreateHidden(tw, "Task1");
        quest->level1Complete = marker;
        vendor->level1Quest = quest;
        tw.Step();
    }
    // Copies carry the template's tag, which is how the tests count them.
    std::vector<GameObject*> Colas() { return FindGameObjectsWithTag("Cola"); }

    TestWorld tw;
    GameObject* machine = nullptr;
    GameObject* spawn = nullptr;
    BuyCola* vendor = nullptr;
    Level1Quest* quest = nullptr;
    GameObject* marker = nullptr;
};

TEST(ColaMachine, APurchaseSoundsAtOnceAndTwoGameSecondsLaterAColaComesOutAndReportsTaskOne) {
    ColaRig r;
    r.vendor->BuyCocoCola();
    EXPECT_EQ(r.tw.SoundPlays("buy"), 1);
    EXPECT_EQ(r.tw.SoundPlays("error"), 0);
    // 1.9 and then 2.1 seconds in total bracket the two-second delay.
    r.tw.AdvanceGame(1.9);
    EXPECT_TRUE(r.Colas().empty());
    EXPECT_EQ(r.quest->allQuestComplete, 0);
    r.tw.AdvanceGame(0.2);
    std::vector<GameObject*> colas = r.Colas();
    // Stops the test on a wrong count, since the lines below index the first cola.
    ASSERT_EQ(colas.size(), 1u);
    EXPECT_EQ(colas[0]->parent(), nullptr) << "a top-level object, not under the spawn point";
    EXPECT_NEAR(Math::Distance(colas[0]->position(), r.spawn->position()), 0, 1e-4);
    // For unit quaternions a dot product of 1 means the same rotation.
    EXPECT_NEAR(glm::dot(colas[0]->rotation(), r.spawn->rotation()), 1, 1e-4);
    EXPECT_TRUE(r.marker->activeSelf());
    EXPECT_EQ(r.quest->allQuestComplete, 1);
}

TEST(ColaMachine, TwoPurchasesWithinTwoSecondsGiveTwoColasEachOnItsOwnDelay) {
    ColaRig r;
    r.vendor->BuyCocoCola();
    r.tw.AdvanceGame(1.0);
    r.vendor->BuyCocoCola();
    EXPECT_EQ(r.tw.SoundPlays("buy"), 2) << "both buy sounds at once";
    // On the game clock the purchases are at 0 and 1.0. At 2.05 the first cola is out, which it
    // would not be if the second purchase restarted the delay. At 2.95 there is still one, and at
    // 3.05 the second has come out.
    r.tw.AdvanceGame(1.05);
    EXPECT_EQ(r.Colas().size(), 1u);
    EXPECT_EQ(r.quest->allQuestComplete, 1);
    r.tw.AdvanceGame(0.9);
    EXPECT_EQ(r.Colas().size(), 1u);
    r.tw.AdvanceGame(0.1);
    EXPECT_EQ(r.Colas().size(), 2u);
    EXPECT_EQ(r.quest->allQuestComplete, 2) << "every cola reports task 1 again";
}

TEST(ColaMachine, WithTimeStoppedNoColaComesOutUntilTimeRunsAgain) {
    ColaRig r;
    r.vendor->BuyCocoCola();
    r.tw.AdvanceGame(1.0);
    Time::SetTimeScale(0);
    // Nothing counts towards the delay during these five seconds. The 1.0 from before the stop
    // still counts, so 0.9 more makes 1.9 and no cola, and another 0.2 makes 2.1 and one cola.
    r.tw.AdvanceGame(5);
    EXPECT_TRUE(r.Colas().empty());
    Time::SetTimeScale(1);
    r.tw.AdvanceGame(0.9);
    EXPECT_TRUE(r.Colas().empty());
    r.tw.AdvanceGame(0.2);
    EXPECT_EQ(r.Colas().size(), 1u);
}

TEST(ColaMachine, AMachineSwitchedOffBeforeTheDelayEndsGivesNoCola) {
    ColaRig r;
    r.vendor->BuyCocoCola();
    r.tw.AdvanceGame(1.0);
    // Switching the machine off drops the pending cola instead of pausing it. The time spent
    // switched on adds up to 1.0 + 1.5 = 2.5 seconds, so a paused delay would have run out by the
    // end of the test.
    r.machine->SetActive(false);
    r.tw.AdvanceGame(1.5);
    r.machine->SetActive(true);
    r.tw.AdvanceGame(1.5);
    EXPECT_TRUE(r.Colas().empty());
    EXPECT_EQ(r.quest->allQuestComplete, 0);
}

TEST(ColaMachine, TheErrorSoundPlaysOnTheMachinesSourceAndNothingElseHappens) {
    ColaRig r;
    r.vendor->PlayErrorSound();
    EXPECT_EQ(r.tw.SoundPlays("error"), 1);
    // 2.5 seconds is longer than the purchase delay, so a cola started by the error sound would
    // show up here.
    r.tw.AdvanceGame(2.5);
    EXPECT_TRUE(r.Colas().empty());
    EXPECT_EQ(r.quest->allQuestComplete, 0);
}

TEST(ColaMachine, UnsetSettingsSkipOnlyTheirSteps) {
    struct Case {
        const char* name;
        void (*unset)(BuyCola&);
        int buySounds;
        std::size_t colas;
        int reports;
    };
    // The three numbers in a row are the expected buy sounds, colas and task-1 reports. The report
    // does not depend on a cola appearing: without a template or spawn point there are 0 colas but
    // still 1 report.
    const Case cases[] = {
        {"no source", [](BuyCola& v) { v.colaAudio = nullptr; }, 0, 1, 1},
        {"no buy clip", [](BuyCola& v) { v.buyAudio = AudioClipRef(); }, 0, 1, 1},
        {"no template", [](BuyCola& v) { v.cola = PrefabRef(); }, 1, 0, 1},
        {"no spawn point", [](BuyCola& v) { v.spawnPoint = nullptr; }, 1, 0, 1},
        {"no quest", [](BuyCola& v) { v.level1Quest = nullptr; }, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig per row starts the sound, cola and report counts from zero.
        ColaRig r;
        // The setting is removed after the machine has started, so the purchase must work with
        // what is set at that later time.
        c.unset(*r.vendor);
        r.vendor->BuyCocoCola();
        // Called in each row so that the error sound also runs with its source missing; only the
        // buy sounds are counted below.
        r.vendor->PlayErrorSound();
        r.tw.AdvanceGame(2.1);
        EXPECT_EQ(r.tw.SoundPlays("buy"), c.buySounds);
        EXPECT_EQ(r.Colas().size(), c.colas);
        EXPECT_EQ(r.quest->allQuestComplete, c.reports);
    }
}

}  // namespace
}  // namespace gw::progress_test
