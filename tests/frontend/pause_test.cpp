// The pause menu: Escape and its button toggle it; pausing is refused only by PlatformLayer's own time scale.
#include "FrontendTestSupport.h"

#include "platform/Input.h"
#include "platform/Time.h"

#include <gtest/gtest.h>

namespace gw::frontend_test {
namespace {

// Drives the pause menu with the Escape key and its Resume button, and checks the menu, both time
// scales and the cursor after each toggle. SetUp loads a scene with the menu hidden and keeps a
// pointer to it, which stays usable because no test here loads another scene. The platform's time
// scale and the engine clock's are set separately in two tests, to show which of them decides
// whether a pause is allowed.
class PauseTest : public FrontendTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(tw.LoadJson(R"({"objects": [
          {"name": "Pause", "components": [{"type": "PauseGame", "pauseMenu": "/Canvas/PauseMenu"}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "PauseMenu", "active": false, "children": [
              {"name": "Resume", "components": [{"type": "Button", "onClick": [
                {"target": "/Pause", "operation": "PauseGameControl"}]}]}]}]}]})"));
        tw.Step();
        menu = tw.Find("/Canvas/PauseMenu");
    }
    // The key press takes effect in the frame stepped after it, so callers can check the result at
    // once.
    void Escape() {
        tw.PressKey(Key::Escape);
        tw.Step();
    }
    GameObject* menu = nullptr;
};

TEST_F(PauseTest, EscapeTwicePausesThenHandsTheCursorBackForTheDevice) {
    struct Case {
        DeviceKind device;
        bool cursorVisible;
        Input::CursorLockMode lock;
    };
    for (const Case& c : {Case{DeviceKind::Desktop, false, Input::CursorLockMode::Locked},
                          Case{DeviceKind::Mobile, true, Input::CursorLockMode::None}}) {
        SCOPED_TRACE(c.device == DeviceKind::Mobile ? "mobile" : "desktop");
        platform().SetDeviceKind(c.device);
        // Starts from the opposite of the visibility expected after closing, so a cursor that was
        // merely left alone would fail the last checks.
        Input::SetCursorVisible(!c.cursorVisible);
        Input::SetCursorLock(Input::CursorLockMode::Locked);

        Escape();
        EXPECT_TRUE(menu->activeInHierarchy());
        EXPECT_EQ(platform().timeScale(), 0);
        EXPECT_EQ(Time::timeScale(), 0);
        EXPECT_TRUE(Input::cursorVisible());
        EXPECT_EQ(Input::cursorLock(), Input::CursorLockMode::None);

        Escape();  // at time scale 0: the shown menu is tested first
        EXPECT_FALSE(menu->activeInHierarchy());
        EXPECT_EQ(platform().timeScale(), 1);
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_EQ(Input::cursorVisible(), c.cursorVisible);
        EXPECT_EQ(Input::cursorLock(), c.lock);
    }
}

TEST_F(PauseTest, WithTimeStoppedThroughThePlatformEscapeDoesNothing) {
    platform().SetTimeScale(0);
    Input::SetCursorVisible(false);
    Input::SetCursorLock(Input::CursorLockMode::Locked);
    Escape();
    EXPECT_FALSE(menu->activeSelf());
    // The cursor must stay as it was too: a refused pause has no partial effect.
    EXPECT_FALSE(Input::cursorVisible());
    EXPECT_EQ(Input::cursorLock(), Input::CursorLockMode::Locked);
    EXPECT_EQ(platform().timeScale(), 0);
}

TEST_F(PauseTest, TimeStoppedOnTheEngineClockAloneStillOpensTheMenuAndClosingRestartsIt) {
    // The platform's own scale is still 1 here, so the pause is allowed. Opening the menu sets
    // that scale to 0 as well, and closing it returns both to 1.
    Time::SetTimeScale(0);  // as the lose panel does
    Escape();
    ASSERT_TRUE(menu->activeSelf());
    EXPECT_EQ(platform().timeScale(), 0);

    tw.ClickButton("/Canvas/PauseMenu/Resume");
    tw.Step();
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_EQ(platform().timeScale(), 1);
    EXPECT_EQ(Time::timeScale(), 1);
}

}  // namespace
}  // namespace gw::frontend_test
