// The shipped "Game" scene played from the start to the bus through the player's own means: standing at places,
// looking at things, E, Q, the mouse and the HUD's buttons. Each stage checks what the player would see.
#include "tests/e2e/Shift.h"

#include "Assets/Scripts/progress/BuyerSystems.h"

namespace gw::e2e {
namespace {

TEST(Playthrough, TasksOneToThreeBringTheFirstVisitor) {
    GameRun run;
    Shift s(run);
    auto& queue = s.run.Get<BuyerSystems>("/Systems/Queue");
    ASSERT_FALSE(queue.buyers[0]->activeSelf());
    s.BuyCola();
    s.BagTheMeat();
    EXPECT_FALSE(queue.buyers[0]->activeSelf()) << "two completions are not enough";
    s.MopTheStains();
    EXPECT_EQ(s.quest.allQuestComplete, 3);
    EXPECT_TRUE(queue.buyers[0]->activeSelf()) << "the third completion lets the first visitor in";
}

TEST(Playthrough, AWholeShiftFromTheFirstCoinToTheBus) {
    GameRun run;
    Shift s(run);
    s.DoTasksOneToThree();

    // The first visitor is a true one: served at the till, it walks out and task 4 is done.
    ASSERT_TRUE(s.WaitAtTill("Anna", 90));
    s.Serve("Anna");
    EXPECT_TRUE(s.run.WaitFor([&] { return s.Marker(4); }, 40)) << "Anna walks out served";
    EXPECT_FALSE(s.run.Shown("/Visitors/Anna"));

    // The second is a doppelganger: shot at the till, it leaves meat and blood, and task 6 is done.
    ASSERT_TRUE(s.run.WaitFor([&] { return s.run.Shown("/Visitors/Boris"); }, 31)) << "the next visitor comes";
    ASSERT_TRUE(s.WaitAtTill("Boris", 90));
    size_t meat = FindGameObjectsWithTag("Meet").size();
    s.Shoot("Boris");
    s.run.tw().Step();
    EXPECT_EQ(s.run.tw().Find("/Visitors/Boris"), nullptr);
    EXPECT_TRUE(s.Marker(6));
    EXPECT_GT(FindGameObjectsWithTag("Meet").size(), meat);
    EXPECT_FALSE(s.run.Shown("/HUD/LosePanel")) << "a doppelganger's death loses nothing";
    EXPECT_FALSE(s.run.Shown("/Street/Bus")) << "task 5 is still open";

    // An order through the supply gate finishes the last task: time to go home.
    s.TakeADelivery();
    EXPECT_TRUE(s.quest.allQuestsCompleted);
    EXPECT_TRUE(s.run.Shown("/HUD/GoHome"));
    ASSERT_TRUE(s.run.Shown("/Street/Bus"));

    // Out on the street the bus shows the shift's result.
    s.run.StandAt(5.0f, -8.6f);
    s.run.Use("/Street/Bus");
    EXPECT_TRUE(s.run.Shown("/HUD/ResultPanel"));
    EXPECT_FALSE(s.run.Shown("/HUD/GoHome"));
    EXPECT_TRUE(s.run.Shown("/HUD/ResultPanel/Served/Value"));
    EXPECT_EQ(s.Label("/HUD/ResultPanel/Served/Value"), "1");
    EXPECT_EQ(s.Label("/HUD/ResultPanel/Doppelgangers/Value"), "1");
    EXPECT_EQ(s.Label("/HUD/ResultPanel/Earned/Value"), "100");
}

}  // namespace
}  // namespace gw::e2e
