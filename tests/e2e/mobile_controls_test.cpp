// The shipped level on a mobile device: the HUD's on-screen buttons appear when they can act and do what the keys
// and the mouse do on a desktop.
#include "tests/e2e/Shift.h"

#include "platform/PlatformLayer.h"

namespace gw::e2e {
namespace {

TEST(MobileControls, TheOnScreenButtonsTakeUseDropAndShoot) {
    GameRun run;
    PlatformLayer::Current().SetDeviceKind(DeviceKind::Mobile);
    Shift s(run);
    EXPECT_FALSE(run.Shown("/HUD/Mobile/Interact")) << "nothing to use yet";
    EXPECT_FALSE(run.Shown("/HUD/Mobile/Drop"));

    // A coin: the interact button shows while it is looked at and picks it up.
    run.StandAt(0.3f, -2.2f);
    run.LookAt("/Shop/Coins/Coin2");
    ASSERT_TRUE(run.Shown("/HUD/Mobile/Interact"));
    run.ClickButton("/HUD/Mobile/Interact");
    EXPECT_EQ(s.Label("/HUD/Status/CoinValue"), "1");

    // The pistol from its box: the drop, shoot and reload buttons come with it.
    run.StandAt(1.4f, -1.0f);
    run.LookAt("/Shop/AmmoBox");
    run.ClickButton("/HUD/Mobile/Interact");
    ASSERT_TRUE(s.player.HasWeapon());
    run.tw().Step();  // the pistol's component starts, and learns the device kind, in the frame after the take
    EXPECT_TRUE(run.Shown("/HUD/Mobile/Drop"));
    EXPECT_TRUE(run.Shown("/HUD/Mobile/Shoot"));
    EXPECT_TRUE(run.Shown("/HUD/Mobile/Reload"));
    run.ClickButton("/HUD/Mobile/Shoot");
    EXPECT_EQ(s.pistol.GetCurrentAmmo(), 5);
    run.ClickButton("/HUD/Mobile/Reload");
    run.Advance(1.6);
    EXPECT_EQ(s.pistol.GetCurrentAmmo(), 6);

    // Dropped: its buttons go with it.
    run.ClickButton("/HUD/Mobile/Drop");
    EXPECT_FALSE(s.player.HasWeapon());
    EXPECT_FALSE(run.Shown("/HUD/Mobile/Shoot"));
    EXPECT_FALSE(run.Shown("/HUD/Mobile/Drop"));

    // The monitors: in the grid view either button brings the player back.
    run.StandAt(6.2f, -3.8f);
    run.LookAt("/Shop/MonitorShop");
    run.ClickButton("/HUD/Mobile/Interact");
    ASSERT_TRUE(s.player.isInGridMode);
    EXPECT_TRUE(run.Shown("/Cameras/Shop"));
    run.ClickButton("/HUD/Mobile/Interact");
    EXPECT_FALSE(s.player.isInGridMode);
    EXPECT_TRUE(run.Shown("/Player"));
}

}  // namespace
}  // namespace gw::e2e
