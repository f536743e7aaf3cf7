/*
 * Checks the Animator state machine in a small world stepped by hand: parameters choose
 * transitions, states run on game time, and tracks write the pose of objects named by path. Each
 * test loads the same scene into a world of its own, sets parameters, lets frames or seconds pass,
 * and reads the state name and the transforms. A parameter can be read back at once, but the state
 * changes when the Animator next updates, so a step stands between setting one and checking the
 * state.
 */
#include "platform/Animation.h"
#include "platform/Scene.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

// A door whose leaf swings open on "Open", a lever that plays a pull on a trigger and returns after it, and a truck
// that drives on "Go": the three ways the game drives its animations.
const char* kScene = R"({
  "objects": [
    {"name": "Door", "components": [{"type": "Animator", "defaultState": "Closed",
      "parameters": [{"name": "Open", "kind": "bool"}],
      "states": [
        {"name": "Closed", "tracks": [{"path": "Leaf", "rotationKeys": [{"time": 0, "value": {"euler": [0, 0, 0]}}]}]},
        {"name": "Opened", "tracks": [{"path": "Leaf", "rotationKeys": [{"time": 0, "value": {"euler": [0, 0, 0]}},
                                                                        {"time": 1, "value": {"euler": [0, 90, 0]}}]}]}],
      "transitions": [
        {"from": "Closed", "to": "Opened", "conditions": [{"parameter": "Open", "mode": "true"}]},
        {"from": "Opened", "to": "Closed", "conditions": [{"parameter": "Open", "mode": "false"}]}]}],
     "children": [{"name": "Leaf"}]},
    {"name": "Lever", "components": [{"type": "Animator",
      "parameters": [{"name": "Activate", "kind": "trigger"}],
      "states": [
        {"name": "Idle", "tracks": [{"positionKeys": [{"time": 0, "value": [0, 0, 0]}]}]},
        {"name": "Pull", "tracks": [{"positionKeys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, -1, 0]}]}]}],
      "transitions": [
        {"from": "Idle", "to": "Pull", "conditions": [{"parameter": "Activate", "mode": "trigger"}]},
        {"from": "Pull", "to": "Idle", "hasExitTime": true, "exitTime": 1}]}]},
    {"name": "Truck", "transform": {"position": [5, 0, 0]}, "components": [{"type": "Animator",
      "parameters": [{"name": "Go", "kind": "trigger"}, {"name": "Lights", "kind": "bool", "defaultBool": true}],
      "states": [
        {"name": "Parked", "tracks": [{"positionKeys": [{"time": 0, "value": [0, 0, 0]}]}]},
        {"name": "Drive", "loop": true, "tracks": [
          {"positionKeys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [0, 0, 20]}]},
          {"path": "Body/Wheel", "scaleKeys": [{"time": 0, "value": [1, 1, 1]}, {"time": 2, "value": [3, 3, 3]}]}]}],
      "transitions": [{"from": "Parked", "to": "Drive", "conditions": [{"parameter": "Go", "mode": "trigger"}]}]}],
     "children": [{"name": "Body", "children": [{"name": "Wheel"}]}]}
  ]
})";

struct AnimatorTest : ::testing::Test {
    // A scene that does not load ends the test here: a fatal failure in SetUp keeps the test body
    // from running.
    void SetUp() override { ASSERT_TRUE(tw.LoadJson(kScene)); }
    // The path must name an object with an Animator, since both lookups are dereferenced
    // unchecked.
    Animator& Anim(const char* path) { return *tw.Find(path)->GetComponent<Animator>(); }
    TestWorld tw;
};

TEST_F(AnimatorTest, BoolDrivesTransitionsAndChildPoseByPath) {
    Animator& door = Anim("/Door");
    GameObject* leaf = tw.Find("/Door/Leaf");
    tw.Step();
    EXPECT_EQ(door.currentStateName(), "Closed");
    EXPECT_FALSE(door.GetBool("Open"));

    door.SetBool("Open", true);
    EXPECT_TRUE(door.GetBool("Open"));
    tw.AdvanceGame(0.5);
    EXPECT_EQ(door.currentStateName(), "Opened");
    // The leaf turns 90 degrees in a second, so 0.5 s gives 45. The margin of 3 degrees is 1/30 s
    // of swing, room for the frame in which the transition fires.
    EXPECT_NEAR(leaf->localEulerAngles().y, 45, 3);  // halfway through its one-second swing
    tw.AdvanceGame(1.0);
    EXPECT_NEAR(leaf->localEulerAngles().y, 90, 1e-3);  // the last key holds after the end

    door.SetBool("Open", false);
    tw.Step();
    EXPECT_EQ(door.currentStateName(), "Closed");
    // One step shuts the leaf, as Closed has a single key and the change is not blended. w is the
    // cosine of half the angle, so 1 means no rotation.
    EXPECT_NEAR(leaf->localRotation().w, 1, 1e-5);
    EXPECT_FALSE(door.GetBool("Open"));  // a bool is never consumed
}

TEST_F(AnimatorTest, TriggerIsConsumedByItsTransitionAndWaitsUntilOneCanFire) {
    Animator& lever = Anim("/Lever");
    GameObject* handle = tw.Find("/Lever");
    lever.SetTrigger("Activate");
    EXPECT_TRUE(lever.IsTriggerSet("Activate"));
    // The lever names no default state and so starts in Idle, the first one listed.
    tw.Step();
    EXPECT_EQ(lever.currentStateName(), "Pull");
    EXPECT_FALSE(lever.IsTriggerSet("Activate"));

    // Set again during the pull: no transition from Pull uses it, so it stays set and fires back in Idle.
    lever.SetTrigger("Activate");
    tw.AdvanceGame(0.25);
    // The pull goes from 0 to -1 in 0.5 s, so y is -0.5 after 0.25 s.
    EXPECT_NEAR(handle->localPosition().y, -0.5f, 0.05f);
    EXPECT_TRUE(lever.IsTriggerSet("Activate"));
    // An exitTime of 1 is one whole pass of the 0.5 s clip, and 0.25 + 0.3 = 0.55 s lies beyond
    // it, with time left for the second pull to begin.
    tw.AdvanceGame(0.3);  // the exit time passed: back to Idle, where the waiting trigger fired the next frame
    EXPECT_EQ(lever.currentStateName(), "Pull");
    EXPECT_FALSE(lever.IsTriggerSet("Activate"));

    // The second pull has only just begun, so 0.6 s carries it past its end too. No trigger waits
    // this time, and Idle lasts.
    tw.AdvanceGame(0.6);
    EXPECT_EQ(lever.currentStateName(), "Idle");
    EXPECT_NEAR(handle->localPosition().y, 0, 1e-5);
}

TEST_F(AnimatorTest, ResetTriggerCancelsAPendingTrigger) {
    Animator& truck = Anim("/Truck");
    truck.SetTrigger("Go");
    truck.ResetTrigger("Go");
    tw.Step(5);
    EXPECT_EQ(truck.currentStateName(), "Parked");
}

TEST_F(AnimatorTest, RebindAndUpdateZeroPutTheInitialPoseInPlaceAtOnce) {
    Animator& truck = Anim("/Truck");
    GameObject* body = tw.Find("/Truck");
    GameObject* wheel = tw.Find("/Truck/Body/Wheel");
    truck.SetTrigger("Go");
    truck.SetBool("Lights", false);
    tw.AdvanceGame(1.0);
    ASSERT_EQ(truck.currentStateName(), "Drive");
    // Halfway through the 2 s drive: z is half of 20, and the wheel's scale is midway between 1
    // and 3.
    EXPECT_NEAR(body->localPosition().z, 10, 0.3f);
    EXPECT_NEAR(wheel->localScale().x, 2, 0.05f);

    const Vector3 wheelScale = wheel->localScale();
    truck.SetEnabled(false);
    // Entering Drive consumed the first trigger, so another is set to give Rebind something
    // pending to clear.
    truck.SetTrigger("Go");
    truck.Rebind();
    EXPECT_EQ(truck.currentStateName(), "Parked");
    EXPECT_TRUE(truck.GetBool("Lights"));  // back to its default
    EXPECT_FALSE(truck.IsTriggerSet("Go"));
    EXPECT_NEAR(body->localPosition().z, 10, 0.3f);  // Rebind alone writes no pose

    truck.Update(0);  // works on a disabled Animator, without a frame
    // The scene places the truck at x = 5, yet it ends at the origin: a position key replaces the
    // whole local position and is not added to it.
    EXPECT_EQ(body->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(wheel->localScale(), wheelScale) << "Parked has no wheel track: the wheel keeps its scale";
}

TEST_F(AnimatorTest, LoopingStateWrapsAndTimeScaleZeroOrDisablingFreezesIt) {
    Animator& truck = Anim("/Truck");
    GameObject* body = tw.Find("/Truck");
    truck.SetTrigger("Go");
    // Enters Drive first, so the 2.5 s below count from about its start. They wrap at 2 s and
    // leave 0.5 s: 0.5 / 2 * 20 = 5.
    tw.Step();
    tw.AdvanceGame(2.5);
    EXPECT_NEAR(body->localPosition().z, 5, 0.5f);  // second pass, a quarter in

    const Vector3 before = body->localPosition();
    tw.world().SetTimeScale(0);
    tw.AdvanceReal(0.5);
    EXPECT_EQ(body->localPosition(), before);
    tw.world().SetTimeScale(1);

    truck.SetEnabled(false);
    tw.AdvanceGame(0.5);
    EXPECT_EQ(body->localPosition(), before);
    truck.SetEnabled(true);
    tw.Step();
    EXPECT_NE(body->localPosition(), before);
}

TEST_F(AnimatorTest, UnknownParametersWarnAndChangeNothing) {
    Animator& door = Anim("/Door");
    door.SetBool("Opne", true);
    door.SetTrigger("Open");  // a bool, not a trigger
    EXPECT_FALSE(door.GetBool("Open"));
    EXPECT_TRUE(tw.Logged("[Animator] /Door: no bool parameter 'Opne'"));
    EXPECT_TRUE(tw.Logged("[Animator] /Door: no trigger parameter 'Open'"));
    tw.Step();
    EXPECT_EQ(door.currentStateName(), "Closed");

    // Broken state machines are reported once, when they are first bound, and otherwise left standing.
    auto& broken = tw.Add<Animator>(tw.Create("Broken"));
    // The states are filled in before the first step, because that is when the Animator binds
    // them.
    broken.states.push_back({.name = "Idle"});
    broken.transitions.push_back({.from = "Idle", .to = "Nowhere", .conditions = {{.parameter = "Ghost"}}});
    // Drops the warnings about the door, so the count below covers the broken Animator alone.
    tw.ClearLog();
    tw.Step(3);
    EXPECT_EQ(broken.currentStateName(), "Idle");
    EXPECT_TRUE(tw.Logged("[Animator] /Broken: transition to unknown state 'Nowhere'"));
    EXPECT_TRUE(tw.Logged("[Animator] /Broken: transition condition on unknown parameter 'Ghost'"));
    EXPECT_EQ(tw.logLines().size(), 2u);
}

TEST_F(AnimatorTest, CopiesAnimateTheirOwnChildren) {
    // The track path is resolved from the copy's own object, so the copied Animator turns the
    // copied leaf and the template's stays shut.
    GameObject& copy = Instantiate(*tw.Find("/Door"), Vector3(0, 0, 3), Quaternion(1, 0, 0, 0));
    copy.GetComponent<Animator>()->SetBool("Open", true);
    tw.AdvanceGame(1.2);
    EXPECT_NEAR(copy.Find("Leaf")->localEulerAngles().y, 90, 1e-3);
    EXPECT_NEAR(tw.Find("/Door/Leaf")->localRotation().w, 1, 1e-5);
}

}  // namespace
}  // namespace gw
