// The hostile car of the shipped level: five true visitors served (the doppelgangers among them served too and
// sent off with their warning) arm the car's threat behind the till; the car comes in from the yard through the
// back door and is shot down, which ends the threat and lets the queue go on.
#include "tests/e2e/Shift.h"

#include "Assets/Scripts/progress/BuyerSystems.h"
#include "Assets/Scripts/progress/ClientCounter.h"
#include "Assets/Scripts/progress/GameStatistics.h"
#include "Assets/Scripts/player/DoorScripts.h"
#include "platform/Render.h"

namespace gw::e2e {
namespace {

TEST(CarThreat, TheFifthServedVisitorArmsTheCarWhichComesThroughTheBackDoorAndIsShot) {
    GameRun run;
    Shift s(run);
    s.DoTasksOneToThree();
    auto& queue = run.Get<BuyerSystems>("/Systems/Queue");
    auto& counter = run.Get<ClientCounter>("/Systems/ServedCounter");

    int served = 0;
    for (std::size_t i = 0; served < 5 && i < queue.buyers.size(); ++i) {
        GameObject& visitor = *queue.buyers[i];
        const std::string name = visitor.name();
        SCOPED_TRACE(name);
        ASSERT_TRUE(run.WaitFor([&] { return visitor.activeSelf(); }, 31)) << "the queue sends the next visitor";
        ASSERT_TRUE(s.WaitAtTill(name, 90));
        bool doppelganger = s.Visitor(name).isDopelganger;
        s.Serve(name);
        if (doppelganger) {
            run.tw().Step(2);
            EXPECT_TRUE(run.Shown("/HUD/DoppelgangerWarning")) << "a paid doppelganger shows its warning";
        }
        ASSERT_TRUE(run.WaitFor([&] { return !visitor.activeSelf(); }, 50)) << "it walks out";
        served += doppelganger ? 0 : 1;
        EXPECT_EQ(counter.servedClientsCount, served);
        if (i == 0) {
            // A fourth completion of tasks 1 to 3 switches the first visitor on again where it left; the till must
            // still pay whoever stands at it.
            s.BuyAnotherCola("/Shop/Coins/Coin4");
            EXPECT_TRUE(visitor.activeSelf());
        }
        EXPECT_EQ(run.Shown("/Shop/HorrorCarZone"), served >= 5);
    }
    ASSERT_EQ(served, 5);
    EXPECT_EQ(run.Get<GameStatistics>("/Systems/Statistics").doppelgangersKilled, 2)
        << "both doppelgangers that walked out count as doppelgangers";
    EXPECT_TRUE(queue.isLockNextBuyer);

    // The zone lies behind the till, where the player stands: the car is released at once.
    run.StandAt(4.0f, -1.5f);
    run.tw().Step(2);
    ASSERT_TRUE(run.Shown("/Yard/HorrorCar")) << "the player behind the till releases the car";
    EXPECT_GE(run.tw().SoundPlays("alarm"), 1);
    Color threat = run.Get<Light>("/Lights/Ceiling1").color();
    EXPECT_NEAR(threat.r, 0.451f, 1e-3);
    EXPECT_NEAR(threat.g, 0.067f, 1e-3);

    // The pistol, and the car met where it comes in: the back door, which it opens itself.
    run.StandAt(1.4f, -1.0f);
    run.Use("/Shop/AmmoBox");
    ASSERT_TRUE(s.player.HasWeapon());
    GameObject& car = run.Obj("/Yard/HorrorCar");
    Ref<GameObject> carRef(&car);
    auto& backDoor = run.Get<DoorScripts>("/Shop/BackDoor");
    ASSERT_TRUE(run.WaitFor([&] { return backDoor.IsOpen() || backDoor.IsAnimating(); }, 20))
        << "the car opens the back door on its way";
    run.StandAt(-2.0f, 3.6f);  // in the back aisle, in sight of the back door
    ASSERT_TRUE(run.WaitFor([&] { return car.position().z < 5.0f; }, 20)) << "the car drives into the shop";
    EXPECT_FALSE(run.Shown("/HUD/BlackScreen"));
    size_t meat = FindGameObjectsWithTag("Meet").size();
    run.tw().AimAt(car.position() + Vector3(0, 0.45f, 0));
    run.Click();
    run.tw().Step();
    EXPECT_FALSE(carRef) << "one shot kills the car";
    EXPECT_GT(FindGameObjectsWithTag("Meet").size(), meat) << "it leaves remains";
    EXPECT_FALSE(run.Shown("/Shop/HorrorCarZone")) << "its death ends the threat";
    Color normal = run.Get<Light>("/Lights/Ceiling1").color();
    EXPECT_NEAR(normal.r, 1.0f, 1e-3);
    EXPECT_NEAR(normal.b, 0.729f, 1e-3);
    EXPECT_FALSE(queue.isLockNextBuyer);

    // The queue goes on with the visitor after the last one served.
    GameObject& next = *queue.buyers[static_cast<std::size_t>(queue.currentBuyerIndex) + 1];
    EXPECT_TRUE(run.WaitFor([&] { return next.activeSelf(); }, 31)) << next.name() << " comes after the car";
}

}  // namespace
}  // namespace gw::e2e
