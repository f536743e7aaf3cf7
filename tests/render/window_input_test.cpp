// SDL events through the window's input pump: keys by physical key, the locked cursor's look, and the mobile
// controls (buttons by touch, the walk stick, the look area).
#include "tests/render/RenderFixture.h"

#include "engine/input/InputModule.h"
#include "engine/ui/UiModule.h"
#include "engine/window/WindowInput.h"
#include "platform/PlatformLayer.h"
#include "platform/UI.h"

namespace gw {
namespace {

using testing::RenderFixture;

// The rig starts inactive, so each test chooses through GoMobile whether there is a player to
// walk. Use carries a Button and Note only an Image, which gives the touch tests one control that
// reacts to a tap and one plain panel that merely holds a drag.
const char* kHud = R"({"objects": [
  {"name": "Camera", "transform": {"position": [0, 1.6, -4]}, "components": [{"type": "Camera"}]},
  {"name": "Rig", "active": false, "transform": {"position": [0, 0, 0]},
   "components": [{"type": "FirstPersonController"}]},
  {"name": "Hud", "components": [{"type": "Canvas", "referenceResolution": [480, 320]}], "children": [
    {"name": "Use", "components": [
      {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
       "anchoredPosition": [-10, 10], "sizeDelta": [60, 60]},
      {"type": "Image", "color": [1, 1, 1, 0.6]}, {"type": "Button"}]},
    {"name": "Note", "components": [
      {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [120, 60]},
      {"type": "Image", "color": [0, 0, 0, 0.5]}]}]}
]})";

struct WindowInputTest : ::testing::Test {
    void SetUp() override {
        // Skipping or failing in SetUp keeps the test body from running, so no test reaches the
        // null in pointer when no context could be opened.
        if (!f.Open(false)) GTEST_SKIP() << f.skipReason;
        ASSERT_TRUE(f.Load(kHud));
        in = f.world->GetModule<InputModule>();
        f.Frames(1);
    }
    // Queues the event only; nothing is seen until the next Frames call pumps it. The scancode is
    // the one key identity filled in and the key symbol stays zero, so these tests hold only while
    // input is read by physical key.
    void Key(SDL_Scancode s, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(f.app->window().sdl());
        e.key.keysym.scancode = s;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    // Switches the device first and then runs a frame, so that the controls have adapted before a
    // test touches them or looks at what is shown.
    void GoMobile(bool withRig) {
        PlatformLayer::Current().SetDeviceKind(DeviceKind::Mobile);
        f.world->FindByPath("/Rig")->SetActive(withRig);
        f.Frames(1);
    }
    Vector2 Size() { return f.app->window().drawableSize(); }
    RenderFixture f;
    InputModule* in = nullptr;
};

TEST_F(WindowInputTest, KeysGoByPhysicalKeyAndHoldUntilReleased) {
    Key(SDL_SCANCODE_E, true);
    f.Frames(1);
    EXPECT_TRUE(in->KeyDown(Key::E));
    EXPECT_TRUE(in->KeyHeld(Key::E));
    f.Frames(1);
    EXPECT_FALSE(in->KeyDown(Key::E)) << "down for one frame only";
    EXPECT_TRUE(in->KeyHeld(Key::E));
    // Release and press are queued together, so one frame has to handle both: E ends and W already
    // drives the move axis to (0, 1).
    Key(SDL_SCANCODE_E, false);
    Key(SDL_SCANCODE_W, true);
    f.Frames(1);
    EXPECT_FALSE(in->KeyHeld(Key::E));
    EXPECT_EQ(in->moveAxis(), Vector2(0, 1));
}

TEST_F(WindowInputTest, MouseTurnsTheViewOnlyWhileTheCursorIsLocked) {
    f.MouseMove({100, 100}, {12, -5});
    f.Frames(1);
    EXPECT_EQ(in->lookDelta(), Vector2(0, 0)) << "a free cursor points, it does not look";
    EXPECT_EQ(in->pointerPosition(), Vector2(100, 100));
    in->SetCursorLock(Input::CursorLockMode::Locked);
    // The lock needs a frame of its own before the motion is queued, otherwise the test would not
    // show which mode the movement was handled in.
    f.Frames(1);
    f.MouseMove({100, 100}, {12, -5});
    // Two motions within one frame add up: 12 + 3 = 15 across and -5 + 0 = -5 down. Keeping just
    // the latest would give (3, 0).
    f.MouseMove({100, 100}, {3, 0});
    f.Frames(1);
    EXPECT_EQ(in->lookDelta(), Vector2(15, -5));
    // A click with the cursor locked is the game's (shoot, swing), never a UI click.
    int clicks = 0;
    f.world->FindByPath("/Hud/Use")->GetComponent<Button>()->AddListener([&] { ++clicks; });
    const auto use = *ScreenRectOf(*f.world->FindByPath("/Hud/Use"), Size());
    f.Click({use.x + 5, use.y + 5});
    f.Frames(1);
    EXPECT_TRUE(in->MouseDown(MouseButton::Left));
    // One more frame before counting, so that a UI click arriving late would still be caught.
    f.Frames(1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(WindowInputTest, MobileTouchesWorkButtonsStickAndLookArea) {
    GoMobile(true);
    int clicks = 0;
    f.world->FindByPath("/Hud/Use")->GetComponent<Button>()->AddListener([&] { ++clicks; });
    const auto use = *ScreenRectOf(*f.world->FindByPath("/Hud/Use"), Size());
    const Vector2 onUse{use.x + use.width / 2, use.y + use.height / 2};
    // The finger id ties down, motion and up together. Each gesture in this test uses its own id,
    // so the tap leaves nothing behind for the stick finger.
    f.Finger(SDL_FINGERDOWN, 7, onUse);
    f.Finger(SDL_FINGERUP, 7, onUse);
    f.Frames(2);
    EXPECT_EQ(clicks, 1) << "a tap on an on-screen button clicks it";

    const StickLayout stick = StickLayoutFor(Size());
    // Screen y grows downwards, so up on the stick is a negative offset. Half the radius gives
    // half the walk, +0.5 on the axis.
    f.Finger(SDL_FINGERDOWN, 1, stick.centre + Vector2(0, -stick.radius * 0.5f));
    f.Frames(1);
    EXPECT_NEAR(in->moveAxis().y, 0.5f, 0.02f) << "pushing the stick up walks forward";
    EXPECT_NEAR(in->moveAxis().x, 0, 0.02f);
    // A second finger on the look area turns the view while the first one keeps walking.
    f.Finger(SDL_FINGERDOWN, 2, {Size().x * 0.6f, Size().y * 0.5f});
    f.Finger(SDL_FINGERMOTION, 2, {Size().x * 0.6f + 20, Size().y * 0.5f}, {20, 0});
    // Three radii to the right must be cut to 1, not reported as 3. It is queued with the look
    // finger's motion, so both fingers are served in the same frame.
    f.Finger(SDL_FINGERMOTION, 1, stick.centre + Vector2(stick.radius * 3, 0));
    f.Frames(1);
    EXPECT_NEAR(in->lookDelta().x, 20, 1);
    EXPECT_NEAR(in->moveAxis().x, 1, 0.02f) << "the stick's reach is its radius";
    EXPECT_TRUE(f.app->input().look().stickShown);
    f.Finger(SDL_FINGERUP, 1, stick.centre);
    f.Finger(SDL_FINGERUP, 2, {Size().x * 0.6f + 20, Size().y * 0.5f});
    f.Frames(1);
    // With both fingers lifted neither the axis nor the look delta may keep its last value, or the
    // player would go on walking or turning.
    EXPECT_EQ(in->moveAxis(), Vector2(0, 0));
    EXPECT_EQ(in->lookDelta(), Vector2(0, 0));

    // A drag that starts on a UI panel stays with the UI.
    const auto note = *ScreenRectOf(*f.world->FindByPath("/Hud/Note"), Size());
    f.Finger(SDL_FINGERDOWN, 3, {note.x + 10, note.y + 10});
    // The start at x + 10 and the end at x + 40 both lie on the panel. The 30 pixels are a real
    // movement, so a zero look delta shows that the UI kept the drag.
    f.Finger(SDL_FINGERMOTION, 3, {note.x + 40, note.y + 10}, {30, 0});
    f.Frames(1);
    EXPECT_EQ(in->lookDelta(), Vector2(0, 0));
}

TEST_F(WindowInputTest, MouseWorksTheMobileControlsToo) {
    GoMobile(true);
    const StickLayout stick = StickLayoutFor(Size());
    // The mouse goes to the stick's left rim, one full radius from its centre, which is -1 on the
    // x axis.
    f.MouseMove(stick.centre + Vector2(-stick.radius, 0));
    f.MouseButton(stick.centre + Vector2(-stick.radius, 0), true);
    f.Frames(1);
    EXPECT_NEAR(in->moveAxis().x, -1, 0.05f);
    f.MouseButton(stick.centre, false);
    f.Frames(1);
    EXPECT_EQ(in->moveAxis(), Vector2(0, 0));
}

TEST_F(WindowInputTest, WithoutAPlayerRigTouchesOnlyReachTheUi) {
    GoMobile(true);
    const StickLayout stick = StickLayoutFor(Size());
    // The colour is kept as its own value because a second capture follows. The same pixel is read
    // with the rig and without it, so the difference between them is the stick.
    const Color drawn = f.Capture().At(int(stick.centre.x), int(stick.centre.y));
    GoMobile(false);
    EXPECT_FALSE(f.app->input().look().stickShown);
    const Color bare = f.Capture().At(int(stick.centre.x), int(stick.centre.y));
    EXPECT_GT(drawn.r, bare.r + 0.1f) << "the stick is drawn while there is a rig to walk";
    // The same touch walks forward at 0.5 when a rig is active; here it has to leave the axis at
    // zero.
    f.Finger(SDL_FINGERDOWN, 1, stick.centre + Vector2(0, -stick.radius * 0.5f));
    f.Frames(1);
    EXPECT_EQ(in->moveAxis(), Vector2(0, 0));
}

}  // namespace
}  // namespace gw
