/*
 * Loads one JSON scene into a new TestWorld for each test, runs a single step so the components
 * start, and then inspects the result. The scene refers to objects by slash path, and the type of
 * the receiving field decides what a path yields: the object itself, or the matching component on
 * it. The first test follows those references and compares field values and label texts, while the
 * second looks at the named operations of two components. Both depend on the load succeeding and
 * on the step having run before anything is looked up.
 */
#include "Assets/Scripts/progress/BusScript.h"
#include "Assets/Scripts/progress/BuyCola.h"
#include "Assets/Scripts/progress/BuyerSystems.h"
#include "Assets/Scripts/progress/ClientCounter.h"
#include "Assets/Scripts/progress/CoinManager.h"
#include "Assets/Scripts/progress/GameStatistics.h"
#include "Assets/Scripts/progress/Level1Quest.h"
#include "Assets/Scripts/progress/MoneyGame.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

// The level's scene data names these classes and fields; a renamed one would fail to load.
const char* kProgressScene = R"({"objects": [
  {"name": "Hud", "children": [
    {"name": "T1", "active": false}, {"name": "T2", "active": false}, {"name": "T3", "active": false},
    {"name": "T4", "active": false}, {"name": "T5", "active": false}, {"name": "T6", "active": false},
    {"name": "Money", "components": [{"type": "Text"}]},
    {"name": "Served", "components": [{"type": "Text"}]},
    {"name": "Dopps", "components": [{"type": "Text"}]},
    {"name": "Total", "components": [{"type": "Text"}]},
    {"name": "Coins", "components": [{"type": "Text"}]},
    {"name": "GoHome"}, {"name": "Result"}, {"name": "Lose", "active": false}, {"name": "Achievement", "active": false}
  ]},
  {"name": "Visitor0", "active": false}, {"name": "Visitor1", "active": false}, {"name": "CarThreat", "active": false},
  {"name": "Level", "components": [
    {"type": "AudioSource"},
    {"type": "Level1Quest", "level1Complete": "/Hud/T1", "level2Complete": "/Hud/T2", "level3Complete": "/Hud/T3",
     "level4Complete": "/Hud/T4", "level5Complete": "/Hud/T5", "level6Complete": "/Hud/T6",
     "levelCompleteAudio": "/Level", "level2MeetCountComplete": 1, "level3BloodCountComplete": 2,
     "allQuestComplete": 0, "buyerSystems": "/Level", "clientCounter": "/Level", "gameStatistics": "/Level",
     "goHomePanel": "/Hud/GoHome", "busObject": "/Bus", "allQuestsCompleted": false, "losePanel": "/Hud/Lose"},
    {"type": "BuyerSystems", "buyers": ["/Visitor0", "/Visitor1"], "currentBuyerIndex": 0, "isLockNextBuyer": false},
    {"type": "ClientCounter", "servedClientsCount": 1, "buyerSystems": "/Level", "horrorCar": "/CarThreat"},
    {"type": "MoneyGame", "money": 0, "moneyText": "/Hud/Money", "achievementPanel": "/Hud/Achievement"},
    {"type": "GameStatistics", "normalClientsServed": 2, "doppelgangersKilled": 0, "totalMoney": 100,
     "normalClientsServedText": "/Hud/Served", "doppelgangersKilledText": "/Hud/Dopps",
     "totalMoneyText": "/Hud/Total", "doppelgangerAchievementPanel": "/Hud/Achievement"},
    {"type": "CoinManager", "coinCount": 2, "coinText": "/Hud/Coins", "coinAudio": "/Level",
     "coinAchievementPanel": "/Hud/Achievement"}
  ]},
  {"name": "Bus", "components": [{"type": "BusScript", "goHomePanel": "/Hud/GoHome", "resultPanel": "/Hud/Result",
                                  "gameStatistics": "/Level"}]},
  {"name": "ColaMachine", "children": [{"name": "Spawn"}, {"name": "Canvas", "active": false}],
   "components": [{"type": "AudioSource"},
     {"type": "BuyCola", "spawnPoint": "/ColaMachine/Spawn", "canvasBuy": "/ColaMachine/Canvas",
      "colaAudio": "/ColaMachine", "level1Quest": "/Level"}]}
]})";

TEST(ProgressSceneData, EveryClassLoadsUnderItsNamesWithItsDefaults) {
    TestWorld tw;
    ASSERT_TRUE(tw.LoadJson(kProgressScene));
    // The step must come before the checks: the hidden panel and the label texts below are results
    // of the components starting, not values in the scene.
    tw.Step();
    GameObject* level = tw.Find("/Level");
    auto* quest = level->GetComponent<Level1Quest>();
    auto* queue = level->GetComponent<BuyerSystems>();
    auto* counter = level->GetComponent<ClientCounter>();
    auto* stats = level->GetComponent<GameStatistics>();
    auto* coins = level->GetComponent<CoinManager>();
    // Stops the test here if a component is absent, since the lines below dereference these
    // pointers.
    ASSERT_TRUE(quest && queue && counter && stats && coins && level->GetComponent<MoneyGame>());
    // This field holds an object, so its path gives T6 itself, even though T6 is inactive in the
    // scene.
    EXPECT_EQ(quest->level6Complete.Get(), tw.Find("/Hud/T6"));
    EXPECT_EQ(quest->level3BloodCountComplete, 2);
    // The scene gives the bare path "/Level", which carries several components; the field receives
    // the BuyerSystems one.
    EXPECT_EQ(quest->buyerSystems.Get(), queue);
    EXPECT_FALSE(tw.Find("/Hud/GoHome")->activeSelf()) << "the quest hides the go-home panel when it starts";
    // The scene does not mark the bus inactive, so its being off is an effect of the step.
    EXPECT_FALSE(tw.Find("/Bus")->activeSelf());
    EXPECT_EQ(queue->buyers.size(), 2u);
    // The scene leaves out clientsNeededForHorrorCar, as it does moneyPerClient below, so 5 and 50
    // are the classes' own defaults, kept through loading.
    EXPECT_EQ(counter->clientsNeededForHorrorCar, 5);
    EXPECT_EQ(stats->moneyPerClient, 50);
    // The scene supplies totalMoney 100 but no text for the label, so "100" shows that the number
    // was written into it.
    EXPECT_EQ(tw.Find("/Hud/Total")->GetComponent<Text>()->text(), "100") << "labels written at start";
    EXPECT_EQ(tw.Find("/Hud/Money")->GetComponent<Text>()->text(), "0");
    EXPECT_EQ(coins->coinCount, 2);
    auto* cola = tw.Find("/ColaMachine")->GetComponent<BuyCola>();
    ASSERT_NE(cola, nullptr);
    EXPECT_EQ(cola->level1Quest.Get(), quest);
    // The bus is inactive by now, yet it can still be found by path and keeps its reference to the
    // statistics.
    EXPECT_EQ(tw.Find("/Bus")->GetComponent<BusScript>()->gameStatistics.Get(), stats);
}

// Looks up each operation by its name and by taking no argument. Neither is invoked, so no reward
// is granted here.
TEST(ProgressSceneData, ButtonsReachTheRewardOperations) {
    TestWorld tw;
    ASSERT_TRUE(tw.LoadJson(kProgressScene));
    tw.Step();
    GameObject* level = tw.Find("/Level");
    EXPECT_TRUE(HasOperation(*level->GetComponent<Level1Quest>(), "RewardReset", OperationArg::Kind::None));
    EXPECT_TRUE(HasOperation(*level->GetComponent<MoneyGame>(), "RewardMoney", OperationArg::Kind::None));
}

}  // namespace
}  // namespace gw
