/*
 * Checks the lever and the gate it moves: the motion itself, the timers an opening starts, and
 * what the truck, the shop and the order panel are told. A pull fires the lever's trigger, plays a
 * sound and eases the gate between two stored ends over 2 s. With a truck set, an opening also
 * starts an automatic close 9 s later and a timer that switches the truck's body off after 13 s.
 * Tests give times in seconds since the last `Pull()`, which sets the origin for `At()`; calling
 * ToggleLever directly keeps the old origin. Settings are changed before `yard.Begin()` where the
 * start has to see them.
 */
#include "Assets/Scripts/deliveries/LeverSystem.h"
#include "platform/Physics.h"
#include "platform/Time.h"
#include "tests/support/SupplyYard.h"

#include <gtest/gtest.h>

#include <string>

namespace gw::testing {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// Two frames, since both the motion and the timer after it end on whole frames and their rounding
// can add up.
constexpr double kSlack = 2 * kFrame + 1e-6;
const Vector3 kClosed(6, 1.5f, 8);
// The closed position raised by 3 units, the length of the gate's travel.
const Vector3 kOpen(6, 4.5f, 8);

// The easing expected of the gate, for t from 0 to 1: slow at both ends, with 0, 0.5 and 1 mapped
// to themselves.
float Smoothstep(float t) { return t * t * (3 - 2 * t); }

struct Gate : ::testing::Test {
    TestWorld tw;
    SupplyYard yard{tw};
    LeverSystem& lever = *yard.leverSystem;
    double t0 = 0;

    /// Pulls now and takes the time of the pull as the origin of At().
    void Pull() {
        // Taken before the call because the motion already makes its first step inside
        // ToggleLever.
        t0 = Time::time();
        lever.ToggleLever();
    }
    /// Steps until `done`; the seconds since the pull, or -1.
    double At(const std::function<bool()>& done, double limit = 30) {
        if (yard.SecondsUntil(done, limit) < 0) return -1;
        return Time::time() - t0;
    }
    // The trigger stays set until it is reset here, so a test that looks for a second pull has to
    // call ResetTrigger first.
    bool Pulled() const { return yard.leverAnimator->IsTriggerSet("Pull"); }
};

TEST_F(Gate, StartRecordsBothEndsOfTheTravel) {
    lever.moveDirection = Vector3(1, 2, 0);  // not normalised: its length scales the travel
    yard.Begin();
    EXPECT_EQ(lever.closedPosition, kClosed);
    // Each component of the direction is multiplied by the travel of 3: (1, 2, 0) gives an offset
    // of (3, 6, 0).
    EXPECT_EQ(lever.openPosition, kClosed + Vector3(3, 6, 0));
}

TEST_F(Gate, ADeliveryOpeningRunsTheWholeTimelineOnItsOwn) {
    yard.Begin();
    // Puts everything the opening or closing should change into the opposite state first, so that
    // each later check shows a real change.
    yard.shopButton->SetInteractable(false);
    yard.truckScript->isWaitingForGate = true;
    yard.truckAnimator->SetEnabled(false);
    yard.lever->SetTag("Lever");
    yard.arrivedPanel->SetActive(true);
    Pull();
    EXPECT_TRUE(Pulled());
    EXPECT_TRUE(lever.isAnimating);
    EXPECT_EQ(tw.SoundPlays("gate_open"), 1);
    EXPECT_EQ(yard.lever->tag(), "Untagged") << "the order panel was told at the start";
    EXPECT_FALSE(yard.arrivedPanel->activeSelf());

    EXPECT_NEAR(At([&] { return lever.isOpen; }), 2.0, kSlack);
    EXPECT_EQ(yard.gate->position(), kOpen) << "ends exactly on its target";
    EXPECT_FALSE(yard.truckScript->isWaitingForGate) << "the truck was told";
    EXPECT_TRUE(yard.truckAnimator->enabled());

    // Clears the trigger left by the opening, so the next check can only see the one fired by the
    // automatic close.
    yard.leverAnimator->ResetTrigger("Pull");
    // The gate comes to rest at 2 s and stands open for 9 s, so the next motion begins at 11 and
    // ends at 13.
    EXPECT_NEAR(At([&] { return lever.isAnimating; }), 11.0, kSlack);
    EXPECT_TRUE(Pulled()) << "an automatic close plays the lever too";
    EXPECT_EQ(tw.SoundPlays("gate_close"), 1);
    EXPECT_FALSE(yard.shopButton->interactable());

    EXPECT_NEAR(At([&] { return yard.shopButton->interactable(); }), 13.0, kSlack);
    EXPECT_FALSE(lever.isOpen);
    EXPECT_EQ(yard.gate->position(), kClosed);
    EXPECT_FALSE(lever.autoCloseCoroutine);

    EXPECT_TRUE(yard.truckBody->activeSelf());
    // Counted from the end of the opening, 2 + 13 s, and not affected by the gate having closed
    // meanwhile.
    EXPECT_NEAR(At([&] { return !yard.truckBody->activeSelf(); }), 15.0, kSlack);
    EXPECT_FALSE(yard.truckAnimator->enabled());
}

TEST_F(Gate, APullDuringAMotionChangesNothing) {
    yard.Begin();
    Pull();
    tw.AdvanceGame(0.5);
    yard.leverAnimator->ResetTrigger("Pull");
    // All three entry points are tried in the middle of the opening; none may fire the trigger,
    // play a sound or change when the motion ends.
    for (int i = 0; i < 3; ++i) {
        lever.ToggleLever();
        lever.CloseDoor();
        lever.OpenDoor();
    }
    EXPECT_FALSE(Pulled());
    EXPECT_EQ(tw.SoundPlays("gate_open"), 1);
    EXPECT_EQ(tw.SoundPlays("gate_close"), 0);
    EXPECT_NEAR(At([&] { return lever.isOpen; }), 2.0, kSlack);
    EXPECT_EQ(yard.gate->position(), kOpen);
}

TEST_F(Gate, OpenAndCloseRefuseTheStateTheyWouldReach) {
    yard.Begin();
    // The gate is already closed, so this must start no motion and leave the lever alone.
    lever.CloseDoor();
    EXPECT_FALSE(lever.isAnimating);
    EXPECT_FALSE(Pulled());
    Pull();
    tw.AdvanceGame(2.2);
    ASSERT_TRUE(lever.isOpen);
    yard.leverAnimator->ResetTrigger("Pull");
    lever.OpenDoor();
    EXPECT_FALSE(lever.isAnimating);
    EXPECT_EQ(tw.SoundPlays("gate_open"), 1);
    lever.CloseDoor();
    EXPECT_TRUE(lever.isAnimating);
    EXPECT_TRUE(Pulled()) << "CloseDoor fires the lever's trigger itself";
}

TEST_F(Gate, TheMotionEasesFromWhereTheGateStandsAndMovesInTheFirstStep) {
    // Without a truck no automatic close is started, so nothing but the test's own calls moves the
    // gate.
    lever.deliveryTruck = nullptr;
    yard.Begin();
    Pull();
    const float dt = Time::deltaTime();
    // Checked before any step: the call itself moves the gate by one frame. At 1/60 s, t is 1/120
    // and the gate has risen by about 0.0006, well above the tolerance.
    EXPECT_NEAR(yard.gate->position().y, 1.5f + 3 * Smoothstep(dt / 2), 1e-5f);
    // Together with the step made inside the call this is 60 frames, so t is 0.5 and the gate
    // stands at y = 3.
    tw.Step(59);
    EXPECT_NEAR(yard.gate->position().y, 1.5f + 3 * Smoothstep(60 * dt / 2), 1e-4f) << "half way at one second";
    tw.AdvanceGame(1.2);
    ASSERT_TRUE(lever.isOpen);

    // Moves the gate off its stored end on all three axes. Closing has to start from here and
    // still end on `kClosed`; merely lowering it by the travel would end at (7, 1, 8.5).
    const Vector3 pushed(7, 4, 8.5f);
    yard.gate->SetPosition(pushed);
    lever.ToggleLever();
    const float s = Smoothstep(dt / 2);
    const Vector3 expected = pushed + (kClosed - pushed) * s;
    EXPECT_NEAR(Math::Distance(yard.gate->position(), expected), 0, 1e-5f);
    tw.AdvanceGame(2.2);
    EXPECT_EQ(yard.gate->position(), kClosed) << "the stored end, not the start shifted";
}

class GateInstant : public Gate, public ::testing::WithParamInterface<float> {};

TEST_P(GateInstant, AZeroOrNegativeDurationJumpsInsideTheCall) {
    lever.animationTime = GetParam();
    yard.Begin();
    yard.shopButton->SetInteractable(false);
    yard.truckScript->isWaitingForGate = true;
    Pull();
    // No step has run since the pull: position, flags, the message to the truck and the start of
    // the automatic close all happen within the call.
    EXPECT_TRUE(lever.isOpen);
    EXPECT_FALSE(lever.isAnimating);
    EXPECT_EQ(yard.gate->position(), kOpen);
    EXPECT_FALSE(yard.truckScript->isWaitingForGate);
    EXPECT_TRUE(lever.autoCloseCoroutine);
    // The automatic close, nine seconds on, jumps too and ends the cycle there and then.
    EXPECT_NEAR(At([&] { return yard.shopButton->interactable(); }), 9.0, kSlack);
    EXPECT_FALSE(lever.isOpen);
    EXPECT_EQ(yard.gate->position(), kClosed);
}

INSTANTIATE_TEST_SUITE_P(Durations, GateInstant, ::testing::Values(0.0f, -1.0f));

TEST_F(Gate, WithoutATruckTheGateStaysOpenAndItsClosingTellsNoOne) {
    lever.deliveryTruck = nullptr;
    yard.Begin();
    yard.shopButton->SetInteractable(false);
    Pull();
    // Well past the 11 s at which an automatic close would begin and the 15 s at which the truck's
    // body would go.
    tw.AdvanceGame(20);
    EXPECT_TRUE(lever.isOpen);
    EXPECT_FALSE(lever.autoCloseCoroutine);
    EXPECT_TRUE(yard.truckBody->activeSelf()) << "no truck-disable timer either";
    lever.ToggleLever();
    tw.AdvanceGame(2.5);
    EXPECT_FALSE(lever.isOpen);
    // Without a truck the closing does not end a delivery cycle, so the shop button stays as the
    // test left it.
    EXPECT_FALSE(yard.shopButton->interactable());
}

TEST_F(Gate, AnEarlyCloseStopsThePendingTimerByItsHandle) {
    yard.Begin();
    yard.shopButton->SetInteractable(false);
    Pull();
    tw.AdvanceGame(5);
    lever.ToggleLever();  // closes at 5..7; the timer of the opening would have closed at 11
    EXPECT_NEAR(At([&] { return yard.shopButton->interactable(); }), 7.0, kSlack);
    EXPECT_FALSE(lever.autoCloseCoroutine);
    yard.shopButton->SetInteractable(false);

    tw.AdvanceGame(1);
    Pull();  // opens again; the first opening's timer would have closed it about 3 seconds from now
    // Runs from about 8 to 12 s on the first pull's clock, across the 11 s at which its timer
    // would have struck.
    tw.AdvanceGame(4);
    EXPECT_TRUE(lever.isOpen);
    EXPECT_FALSE(lever.isAnimating) << "the first opening's timer no longer runs";
    EXPECT_NEAR(At([&] { return lever.isAnimating; }), 11.0, kSlack);
    EXPECT_NEAR(At([&] { return yard.shopButton->interactable(); }), 13.0, kSlack);
}

TEST_F(Gate, EveryTruckOpeningStartsItsOwnTruckDisableTimer) {
    yard.Begin();
    Pull();
    tw.AdvanceGame(3);
    lever.ToggleLever();  // closed at 5
    tw.AdvanceGame(3);
    // Pulled at 6 s and open at 8, so its timer ends at 8 + 13 = 21 while the first one still ends
    // at 15.
    lever.ToggleLever();  // open again at 8: a second timer, to 21
    EXPECT_NEAR(At([&] { return !yard.truckBody->activeSelf(); }), 15.0, kSlack);
    // Switched on again by hand, so the second timer has something to switch off and can be told
    // from the first.
    yard.truckBody->SetActive(true);
    yard.truckAnimator->SetEnabled(true);
    EXPECT_NEAR(At([&] { return !yard.truckBody->activeSelf(); }), 21.0, kSlack);
    EXPECT_FALSE(yard.truckAnimator->enabled());
}

TEST_F(Gate, NothingMovesOrTimesOutWhileGameTimeStands) {
    yard.Begin();
    Pull();
    // Half a second into the opening, so time stops while the gate is between its ends.
    tw.Step(30);
    Time::SetTimeScale(0);
    const Vector3 at = yard.gate->position();
    tw.Step(600);
    EXPECT_EQ(yard.gate->position(), at);
    EXPECT_TRUE(lever.isAnimating);
    Time::SetTimeScale(1);
    tw.AdvanceGame(2);
    ASSERT_TRUE(lever.isOpen);
    Time::SetTimeScale(0);
    // 1200 frames would be 20 s at normal speed, longer than both the 9 s automatic close and the
    // 13 s truck timer.
    tw.Step(1200);
    EXPECT_TRUE(lever.isOpen);
    EXPECT_FALSE(lever.isAnimating);
    EXPECT_TRUE(yard.truckBody->activeSelf());
    // The time scale is set through static functions and does not belong to the fixture, so it is
    // put back at the end.
    Time::SetTimeScale(1);
}

TEST_F(Gate, TheGatesColliderMovesWithIt) {
    yard.Begin();
    // A ray at height 1 along z meets the closed gate at z = 8. Once the gate is 3 units higher it
    // passes below, and the ray at height 4 hits instead.
    const Vector3 from(6, 1, 0);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(from, Vector3(0, 0, 1), 20, LayerMask{}, hit));
    EXPECT_EQ(hit.gameObject, yard.gate);
    Pull();
    tw.AdvanceGame(2.2);
    ASSERT_TRUE(lever.isOpen);
    EXPECT_FALSE(Physics::Raycast(from, Vector3(0, 0, 1), 20, LayerMask{}, hit)) << "the raised gate lets the truck through";
    ASSERT_TRUE(Physics::Raycast(Vector3(6, 4, 0), Vector3(0, 0, 1), 20, LayerMask{}, hit));
    EXPECT_EQ(hit.gameObject, yard.gate);
}

struct TriggerCase {
    const char* name;
    bool animator;
    const char* triggerName;
    // Whether a trigger is expected at all; false for an empty name and for a lever without an
    // animator.
    bool fired;
};

class GateLeverTrigger : public Gate, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(GateLeverTrigger, FiresTheTriggerNamedInTheSettingsOnly) {
    const TriggerCase& c = GetParam();
    if (!c.animator) lever.targetAnimator = nullptr;
    lever.animationTriggerName = c.triggerName;
    // A second trigger besides "Pull", so the test can see that the configured one fires and the
    // other stays unset.
    yard.leverAnimator->parameters.push_back(AnimParameter{"Yank", AnimParameter::Kind::Trigger, false});
    yard.Begin();
    Pull();
    EXPECT_EQ(Pulled(), c.fired && std::string(c.triggerName) == "Pull");
    EXPECT_EQ(yard.leverAnimator->IsTriggerSet("Yank"), c.fired && std::string(c.triggerName) == "Yank");
    EXPECT_TRUE(lever.isAnimating) << "the gate moves whatever the lever plays";
}

INSTANTIATE_TEST_SUITE_P(Cases, GateLeverTrigger,
                         ::testing::Values(TriggerCase{"Named", true, "Pull", true},
                                           TriggerCase{"AnotherName", true, "Yank", true},
                                           TriggerCase{"EmptyName", true, "", false},
                                           TriggerCase{"NoAnimator", false, "Pull", false}),
                         [](const ::testing::TestParamInfo<TriggerCase>& i) { return std::string(i.param.name); });

TEST_F(Gate, WithoutAGateTheLeverDoesNothingAtAll) {
    // The gate is the one reference the lever cannot do without: with none set, there is no
    // trigger, no sound and no motion, and the stored positions stay at zero.
    lever.door = nullptr;
    yard.Begin();
    lever.ToggleLever();
    lever.OpenDoor();
    EXPECT_FALSE(Pulled());
    EXPECT_FALSE(lever.isAnimating);
    EXPECT_EQ(tw.SoundPlays("gate_open"), 0);
    EXPECT_EQ(lever.closedPosition, Vector3(0, 0, 0));
}

TEST_F(Gate, AMissingClipOrSourceSilencesOnlyThatSound) {
    // Only the closing clip is removed; the opening must still be heard and the closing must still
    // move the gate.
    lever.closeDoor.Clear();
    yard.Begin();
    Pull();
    tw.AdvanceGame(2.2);
    lever.ToggleLever();
    tw.AdvanceGame(2.2);
    EXPECT_EQ(tw.SoundPlays("gate_open"), 1);
    EXPECT_EQ(tw.SoundPlays("gate_close"), 0);
    EXPECT_FALSE(lever.isOpen);
    // Removed while the game runs: the third motion starts as usual, but the count of opening
    // sounds stays at 1.
    lever.openCloseDoor = nullptr;
    lever.ToggleLever();
    EXPECT_EQ(tw.SoundPlays("gate_open"), 1);
    EXPECT_TRUE(lever.isAnimating);
}

}  // namespace
}  // namespace gw::testing
