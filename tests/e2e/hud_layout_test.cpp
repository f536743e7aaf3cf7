// The level's HUD as a desktop player meets it: the cursor is locked to the view until the pause menu frees it,
// so every button the shift needs must be reachable by the pointer while the pause menu is open, uncovered by it
// or by any other panel, on a wide and on a narrow screen.
#include "tests/e2e/Shift.h"

#include "engine/ui/UiModule.h"
#include "platform/Input.h"

namespace gw::e2e {
namespace {

TEST(HudLayout, WhilePausedThePointerReachesEveryButtonTheShiftNeeds) {
    GameRun run;
    Shift s(run);
    run.tw().PressKey(Key::Escape);
    run.tw().Step();
    ASSERT_TRUE(run.Shown("/HUD/PauseMenu"));
    EXPECT_EQ(Input::cursorLock(), Input::CursorLockMode::None) << "the pause menu frees the cursor";
    run.ClickButton("/HUD/ShopButton");
    ASSERT_TRUE(run.Shown("/HUD/OrderPanel"));
    run.Obj("/HUD/Questions").SetActive(true);  // as when a visitor at the till is looked at
    for (int k = 1; k <= 4; ++k) run.Obj("/HUD/Questions/Q" + std::to_string(k)).SetActive(true);
    run.tw().Step();

    const std::vector<std::string> buttons = {
        "/HUD/ShopButton", "/HUD/PauseButton", "/HUD/RewardMoneyButton",
        "/HUD/Questions/Q1", "/HUD/Questions/Q2", "/HUD/Questions/Q3", "/HUD/Questions/Q4",
        "/HUD/OrderPanel/Wood/Plus", "/HUD/OrderPanel/Wood/Minus", "/HUD/OrderPanel/Trap/Plus",
        "/HUD/OrderPanel/Trap/Minus", "/HUD/OrderPanel/Bomb/Plus", "/HUD/OrderPanel/Bomb/Minus",
        "/HUD/OrderPanel/Buy", "/HUD/OrderPanel/Close",
        "/HUD/PauseMenu/Resume", "/HUD/PauseMenu/Restart", "/HUD/PauseMenu/Wipe", "/HUD/PauseMenu/Menu",
        "/HUD/PauseMenu/Sound", "/HUD/PauseMenu/Language"};
    for (Vector2 screen : {Vector2(1920, 1080), Vector2(1280, 720), Vector2(1600, 1200)}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        for (const auto& path : buttons) {
            auto rect = ScreenRectOf(run.Obj(path), screen);
            ASSERT_TRUE(rect) << path;
            Vector2 centre(rect->x + rect->width / 2, rect->y + rect->height / 2);
            EXPECT_TRUE(centre.x > 0 && centre.y > 0 && centre.x < screen.x && centre.y < screen.y)
                << path << " is on the screen";
            EXPECT_EQ(HitTestButton(run.world(), centre, screen), run.Obj(path).GetComponent<Button>())
                << path << " is not covered";
        }
    }
}

}  // namespace
}  // namespace gw::e2e
