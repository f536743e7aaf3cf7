/*
 * Tests keyboard, mouse, look and walk input as a component sees it in Update. Input is fed to the
 * world between steps and takes effect with the next frame, where a probe component records one
 * row. A row's index is thus the number of steps run before it since SetUp, and input has to be
 * fed before the step it is meant for.
 */
#include "engine/input/InputModule.h"
#include "platform/Input.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

/// Reads input where the game does, in Update, one row per frame.
class InputProbe : public Behaviour {
    GW_COMPONENT(InputProbe)
public:
    struct Row {
        bool eDown, eHeld, clickDown, clickHeld;
        Vector2 look, move;
    };
    std::vector<Row> rows;
    void Update() override {
        rows.push_back({Input::GetKeyDown(Key::E), Input::GetKey(Key::E),
                        Input::GetMouseButtonDown(MouseButton::Left), Input::GetMouseButton(MouseButton::Left),
                        Input::lookDelta(), Input::moveAxis()});
    }
};

struct InputTest : ::testing::Test {
    void SetUp() override {
        probe = &tw.Add<InputProbe>(tw.Create("Probe"));
        // Runs one frame and drops its row, so that row 0 is the first frame after a test feeds
        // input.
        tw.Step();
        probe->rows.clear();
    }
    // Needs at least one step since SetUp, as back() on an empty vector is undefined.
    const InputProbe::Row& Last() const { return probe->rows.back(); }
    TestWorld tw;
    InputProbe* probe = nullptr;
};

TEST_F(InputTest, APressIsDownForExactlyOneFrame) {
    tw.PressKey(Key::E);
    tw.PressMouse(MouseButton::Left);
    tw.Step(3);
    ASSERT_EQ(probe->rows.size(), 3u);
    EXPECT_TRUE(probe->rows[0].eDown);
    EXPECT_TRUE(probe->rows[0].eHeld) << "a tap reads held in its frame";
    EXPECT_TRUE(probe->rows[0].clickDown);
    for (int i = 1; i < 3; ++i) {
        EXPECT_FALSE(probe->rows[i].eDown) << i;
        EXPECT_FALSE(probe->rows[i].eHeld) << i;
        EXPECT_FALSE(probe->rows[i].clickDown) << i;
    }
    EXPECT_FALSE(Input::GetKeyDown(Key::Q));
}

TEST_F(InputTest, AHeldKeyIsDownOnceAndHeldUntilReleased) {
    tw.HoldKey(Key::E, true);
    tw.Step(3);
    tw.HoldKey(Key::E, true);  // a repeat while held is no new press
    tw.Step();
    tw.HoldKey(Key::E, false);
    tw.Step();
    // 3 + 1 + 1 steps; E is released before the last one, so row 4 is the first not to read it as
    // held.
    ASSERT_EQ(probe->rows.size(), 5u);
    const bool downs[] = {true, false, false, false, false};
    const bool helds[] = {true, true, true, true, false};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(probe->rows[i].eDown, downs[i]) << i;
        EXPECT_EQ(probe->rows[i].eHeld, helds[i]) << i;
    }
    // Released and pressed again between two frames: a new press.
    tw.HoldKey(Key::E, true);
    tw.Step();
    tw.HoldKey(Key::E, false);
    tw.HoldKey(Key::E, true);
    tw.Step();
    EXPECT_TRUE(Last().eDown);
}

TEST_F(InputTest, LookAndWalkInput) {
    tw.SetLook({3, -2});
    tw.Step(2);
    EXPECT_EQ(probe->rows[0].look, Vector2(3, -2));
    EXPECT_EQ(probe->rows[1].look, Vector2(3, -2)) << "a steady look motion lasts until changed";
    tw.SetLook({0, 0});
    auto& input = *tw.world().GetModule<InputModule>();
    // The steady look was set to zero first, so only these two count: (1, 1) + (2, 0) = (3, 1).
    input.AddLookDelta({1, 1});
    input.AddLookDelta({2, 0});
    tw.Step(2);
    EXPECT_EQ(probe->rows[2].look, Vector2(3, 1)) << "motion between frames is summed";
    EXPECT_EQ(probe->rows[3].look, Vector2(0, 0)) << "and used once";

    struct Case {
        std::vector<Key> held;
        Vector2 stick;
        Vector2 expected;
    };
    // Opposite keys cancel, and each axis is limited to -1..1 by itself: W and D give (1, 1) and
    // not a shortened diagonal, and a stick at (3, -3) gives (1, -1).
    const Case cases[] = {
        {{Key::W}, {0, 0}, {0, 1}},
        {{Key::W, Key::D}, {0, 0}, {1, 1}},
        {{Key::A, Key::S}, {0, 0}, {-1, -1}},
        {{Key::W, Key::S}, {0, 0}, {0, 0}},
        {{}, {0.5f, -0.25f}, {0.5f, -0.25f}},
        {{}, {3, -3}, {1, -1}},
        {{Key::W}, {0, 0.5f}, {0, 1}},
    };
    for (const Case& c : cases) {
        for (Key k : c.held) tw.HoldKey(k, true);
        tw.SetMove(c.stick);
        tw.Step();
        EXPECT_EQ(Last().move, c.expected) << c.expected.x << "," << c.expected.y;
        // Released so that the next case starts with no key held.
        for (Key k : c.held) tw.HoldKey(k, false);
    }
}

TEST_F(InputTest, CursorStateAndPointer) {
    EXPECT_EQ(Input::cursorLock(), Input::CursorLockMode::None);
    EXPECT_TRUE(Input::cursorVisible());
    Input::SetCursorLock(Input::CursorLockMode::Locked);
    Input::SetCursorVisible(false);
    tw.Step();
    EXPECT_EQ(Input::cursorLock(), Input::CursorLockMode::Locked);
    EXPECT_FALSE(Input::cursorVisible());

    tw.world().GetModule<InputModule>()->SetPointerPosition({640, 360});
    EXPECT_EQ(Input::pointerPosition(), Vector2(0, 0)) << "fed input waits for the next frame";
    tw.Step();
    EXPECT_EQ(Input::pointerPosition(), Vector2(640, 360));
}

}  // namespace
}  // namespace gw
