// The player's defences in the shipped level: boarding the back door up with the leftover plank, the security
// monitors, and an order of a trap and a bomb that end at the entrance under the visitors' feet.
#include "tests/e2e/Shift.h"

#include "Assets/Scripts/player/DoorScripts.h"
#include "platform/PlatformLayer.h"
#include "platform/PlayerDataStore.h"

namespace gw::e2e {
namespace {

// The entrance's doorway, on the shop's side: every visitor walks through here, in and out.
const Vector3 kDoorway(-3.0f, 0.0f, -5.85f);

TEST(Defences, TheBackDoorIsBoardedUpWithAPlankAndOpensOnceItIsOff) {
    GameRun run;
    Shift s(run);
    auto& door = run.Get<DoorScripts>("/Shop/BackDoor");
    const Vector3 doorLeaf(-6.2f, 0.9f, 6.0f);  // between the lowest slot and the middle one

    run.StandAt(-4.6f, 4.2f);
    run.Use("/Shop/Plank1");
    ASSERT_TRUE(s.player.currentWood);
    EXPECT_TRUE(run.Get<MeshRenderer>("/Shop/BackDoor/Ghost2").enabled()) << "a held plank shows the slot ghosts";

    run.StandAt(-6.2f, 4.4f);
    run.Use("/Shop/BackDoor/Slot2");
    EXPECT_FALSE(s.player.currentWood);
    EXPECT_EQ(door.installedWoodCount, 1);
    EXPECT_TRUE(door.doorLocked);
    EXPECT_FALSE(run.Get<MeshRenderer>("/Shop/BackDoor/Ghost2").enabled());
    run.UsePoint(doorLeaf);
    EXPECT_FALSE(door.IsAnimating()) << "a boarded door does not open";

    run.UsePoint(Vector3(-6.2f, 1.2f, 5.91f));  // the plank itself
    ASSERT_TRUE(s.player.currentWood) << "the plank comes off into the hands";
    EXPECT_EQ(door.installedWoodCount, 0);
    EXPECT_FALSE(door.doorLocked);
    run.PressQ();
    run.UsePoint(doorLeaf);
    EXPECT_TRUE(door.IsAnimating());
    run.Advance(1.1);
    EXPECT_TRUE(door.IsOpen());
    EXPECT_FALSE(run.Shown("/Shop/BackDoor/Slot2")) << "an open door hides its slots";
}

TEST(Defences, TheMonitorsShowTheirCamerasUntilQ) {
    GameRun run;
    Shift s(run);
    run.StandAt(6.2f, -3.8f);
    run.Use("/Shop/MonitorYard");
    EXPECT_TRUE(s.player.isInGridMode);
    EXPECT_FALSE(run.Shown("/Player")) << "the rig is off while the view is on a monitor";
    EXPECT_TRUE(run.Shown("/Cameras/Yard"));
    run.PressQ();
    EXPECT_TRUE(run.Shown("/Player"));
    EXPECT_FALSE(run.Shown("/Cameras/Yard"));
}

TEST(Defences, AnOrderedTrapCatchesTheDoppelgangerAndAnOrderedBombTheNextVisitor) {
    GameRun run;
    PlatformLayer::Current().playerData().SetInt("money", 1000, true);  // a returning player's savings
    Shift s(run);
    EXPECT_EQ(s.Label("/HUD/Status/MoneyValue"), "1000");
    s.DoTasksOneToThree();
    ASSERT_TRUE(s.WaitAtTill("Anna", 90));
    s.Serve("Anna");
    ASSERT_TRUE(run.WaitFor([&] { return s.Marker(4); }, 40)) << "Anna is out before the doorway is armed";

    run.ClickButton("/HUD/ShopButton");
    run.ClickButton("/HUD/OrderPanel/Trap/Plus");
    run.ClickButton("/HUD/OrderPanel/Bomb/Plus");
    EXPECT_EQ(s.Label("/HUD/OrderPanel/Total"), "250");
    run.ClickButton("/HUD/OrderPanel/Buy");
    run.StandAt(4.6f, 4.4f);
    run.Use("/Shop/Lever");
    ASSERT_TRUE(run.WaitFor([&] { return s.Marker(5); }, 20));
    auto traps = FindGameObjectsWithTag("Trap");
    auto bombs = FindGameObjectsWithTag("Bomb");
    ASSERT_EQ(traps.size(), 1u);
    ASSERT_EQ(bombs.size(), 1u);
    Ref<GameObject> bomb(bombs[0]);

    // The trap, laid in the doorway: its ghost first, then the trap itself.
    Vector3 at = traps[0]->position();
    run.StandAt(at.x, at.z - 1.5f);
    run.Use(*traps[0]);
    ASSERT_TRUE(s.player.HasTrap());
    run.StandAt(kDoorway.x, kDoorway.z + 1.7f);
    run.LookAt(kDoorway);
    EXPECT_TRUE(s.player.trapGreenInstance) << "a held trap over the floor shows its ghost";
    run.UsePoint(kDoorway);
    ASSERT_FALSE(s.player.HasTrap());
    auto installed = FindGameObjectsWithTag("TrapInstall");
    ASSERT_EQ(installed.size(), 1u);
    Ref<GameObject> trap(installed[0]);

    // Boris, a doppelganger, walks in over it.
    ASSERT_TRUE(run.WaitFor([&] { return run.Shown("/Visitors/Boris"); }, 31));
    ASSERT_TRUE(run.WaitFor([&] { return run.tw().Find("/Visitors/Boris") == nullptr; }, 20))
        << "the trap in the doorway kills the visitor who steps on it";
    EXPECT_TRUE(s.Marker(6));
    EXPECT_GE(run.tw().SoundPlays("trap_snap"), 1);
    EXPECT_TRUE(trap) << "a trap stays where it was laid";
    EXPECT_FALSE(run.Shown("/HUD/LosePanel"));

    // Boris's remains bagged and thrown away (they lie on the trap), then the trap taken up again and the bomb
    // laid where it was.
    run.StandAt(-6.2f, 2.8f);
    run.Use("/Shop/GarbageBags");
    auto meat = FindGameObjectsWithTag("Meet");
    ASSERT_EQ(meat.size(), 3u) << "one piece from each template";
    for (GameObject* piece : meat) {
        // Looked at from its own side of the doorway, so that the trap is not in the way.
        Vector3 p = piece->position();
        run.StandAt(p.x + 0.3f, p.z < kDoorway.z ? p.z - 1.4f : p.z + 1.4f);
        run.Use(*piece);
    }
    EXPECT_EQ(s.player.collectedMeatCount, 3);
    run.StandAt(-6.2f, 1.9f);
    run.Use("/Shop/GarbageBin");
    EXPECT_EQ(s.quest.level2MeetCountComplete, 7) << "four from last night's mess, three from Boris";
    run.StandAt(kDoorway.x, kDoorway.z + 1.7f);
    run.Use(*trap);
    ASSERT_TRUE(s.player.HasTrap());
    run.PressQ();
    at = bomb->position();
    run.StandAt(at.x, at.z - 1.5f);
    run.Use(*bomb);
    ASSERT_TRUE(s.player.currentBomb);
    run.StandAt(kDoorway.x, kDoorway.z + 1.7f);
    run.UsePoint(kDoorway);
    ASSERT_FALSE(s.player.currentBomb);
    ASSERT_TRUE(bomb);

    // Vera, a true visitor, is the next one in: the bomb goes off under her and the shift is lost.
    ASSERT_TRUE(run.WaitFor([&] { return run.Shown("/Visitors/Vera"); }, 31));
    ASSERT_TRUE(run.WaitFor([&] { return !bomb; }, 20)) << "the armed bomb goes off";
    EXPECT_EQ(run.tw().Find("/Visitors/Vera"), nullptr);
    EXPECT_GE(run.tw().SoundPlays("explosion"), 1);
    run.Advance(3.1);
    EXPECT_TRUE(run.Shown("/HUD/LosePanel"));
}

}  // namespace
}  // namespace gw::e2e
