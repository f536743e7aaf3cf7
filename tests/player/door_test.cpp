// Hinged doors: the eased swing, its refusals, the plank slots hidden while open, and planks broken one per call.
#include "Assets/Scripts/player/DoorScripts.h"
#include "platform/Audio.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

namespace gw {
namespace {

/// Where the door's leaf points: its right (+X) direction, the hinge at the door's origin.
Vector3 Leaf(const GameObject& door) { return door.right(); }

// Compares each component separately with an absolute tolerance and no wrapping of angles: 270 and
// -90 would count as different. Tests where the scene may read an angle back in another form
// therefore compare leaf directions instead.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

/// The leaf direction of a door turned by `yaw` degrees from shut.
Vector3 LeafAt(float yaw) { return Math::Euler(Vector3(0, yaw, 0)) * Vector3(1, 0, 0); }

// A door hinged at the origin, its 1 x 2 leaf reaching out along +X, with two plank slots below it and its three
// sounds on one source. Started by the first Step.
struct DoorRig {
    explicit DoorRig(TestWorld& tw) : tw(tw) {
        doorObject = &tw.Create("Door");
        doorObject->SetTag("Door");
        auto& box = tw.Add<BoxCollider>(*doorObject);
        // Centre 0.5 with width 1 makes the box span x from 0 to 1, so the hinge lies on its edge
        // and a turn sweeps the leaf instead of spinning it about its middle.
        box.SetCenter(Vector3(0.5f, 1, 0));
        box.SetSize(Vector3(1, 2, 0.1f));
        source = &tw.Add<AudioSource>(*doorObject);
        door = &tw.Add<DoorScripts>(*doorObject);
        // All three clips go through this one source, so its current clip tells which sound was
        // started last.
        door->openCloseDoor = source;
        door->openDoor = AudioClipRef(AudioClip::Create("dooropen", 0.5f));
        door->closeDoor = AudioClipRef(AudioClip::Create("doorclose", 0.5f));
        door->woodCrash = AudioClipRef(AudioClip::Create("woodcrash", 0.3f));
        slotA = &Slot("SlotA", Vector3(0.5f, 0.6f, 0));
        slotB = &Slot("SlotB", Vector3(0.5f, 1.4f, 0));
        // The order matters: planks are broken from the first listed slot onwards.
        door->woodInstallMeshes = {slotA, slotB};
    }

    GameObject& Slot(const std::string& name, const Vector3& local) {
        GameObject& s = tw.Create(name, doorObject);
        s.SetTag("WoodInstall");
        s.SetLocalPosition(local);
        return s;
    }
    /// An installed plank (or, with another tag, anything else) under `slot`, counted by the door when tagged "Wood".
    GameObject& Plank(GameObject& slot, const std::string& name, const std::string& tag = "Wood") {
        GameObject& p = tw.Create(name, &slot);
        p.SetTag(tag);
        // Going through AddInstalledWood also locks the door, so a single "Wood" plank is enough
        // to make it refuse; any other tag leaves count and lock alone.
        if (tag == "Wood") door->AddInstalledWood();
        return p;
    }
    // The sum over the three clips rises whichever sound is played, so an unchanged sum proves
    // silence.
    int Sounds() const { return tw.SoundPlays("dooropen") + tw.SoundPlays("doorclose") + tw.SoundPlays("woodcrash"); }
    // The extra 0.1 s carries the game past the end of the swing, wherever in the swing the call
    // is made.
    void FinishSwing() { tw.AdvanceGame(door->animationTime + 0.1); }

    TestWorld& tw;
    GameObject* doorObject = nullptr;
    AudioSource* source = nullptr;
    DoorScripts* door = nullptr;
    GameObject* slotA = nullptr;
    GameObject* slotB = nullptr;
};

TEST(Door, LoadsFromSceneDataAndTakesItsPosesAtStart) {
    TestWorld tw;
    // The first door leaves its swing settings out to show the defaults, while the hatch sets each
    // of them to something else.
    ASSERT_TRUE(tw.LoadJson(R"({"objects": [
      {"name": "Door", "tag": "Door", "transform": {"rotation": {"euler": [0, 30, 0]}},
       "components": [{"type": "AudioSource"}, {"type": "BoxCollider"},
        {"type": "DoorScripts", "openCloseDoor": "/Door", "woodInstallMeshes": ["/Door/Slot", null]}],
       "children": [{"name": "Slot", "tag": "WoodInstall"}]},
      {"name": "Hatch", "components": [{"type": "DoorScripts", "openAngle": 60, "animationTime": 2,
        "rotationAxis": [1, 0, 0], "installedWoodCount": 1, "doorLocked": true}]}]})"));
    // The closed and open poses are taken at start, which this first step runs; before it they are
    // not yet derived from the transform.
    tw.Step();
    auto* door = tw.Find("/Door")->GetComponent<DoorScripts>();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->openAngle, 90);
    EXPECT_EQ(door->animationTime, 1);
    ExpectNear(door->rotationAxis, Vector3(0, 1, 0));
    EXPECT_EQ(door->openCloseDoor.Get(), tw.Find("/Door")->GetComponent<AudioSource>());
    // The null entry keeps its place in the list, so code walking the slots has to expect empty
    // ones.
    ASSERT_EQ(door->woodInstallMeshes.size(), 2u);
    EXPECT_EQ(door->woodInstallMeshes[0].Get(), tw.Find("/Door/Slot"));
    ExpectNear(door->closedRotation, Vector3(0, 30, 0));
    // The open pose is the closed one plus axis times angle: 30 + 1 * 90 = 120 about Y.
    ExpectNear(door->openRotation, Vector3(0, 120, 0));
    EXPECT_FALSE(door->isOpen);
    EXPECT_FALSE(door->doorLocked);
    EXPECT_EQ(door->installedWoodCount, 0);

    auto* hatch = tw.Find("/Hatch")->GetComponent<DoorScripts>();
    // The same sum about X: 0 + 1 * 60 = 60.
    ExpectNear(hatch->openRotation, Vector3(60, 0, 0));
    EXPECT_EQ(hatch->animationTime, 2);
    EXPECT_TRUE(hatch->doorLocked);
    EXPECT_EQ(hatch->installedWoodCount, 1);
}

TEST(Door, ToggleOpensWithSoundHidesTheSlotsAndCountsAsOpenOnlyAtTheEnd) {
    TestWorld tw;
    DoorRig rig(tw);
    tw.Step();

    rig.door->ToggleDoor();
    EXPECT_TRUE(rig.door->IsAnimating()) << "swinging as soon as the call returns";
    EXPECT_FALSE(rig.door->IsOpen());
    EXPECT_EQ(tw.SoundPlays("dooropen"), 1);
    EXPECT_EQ(rig.source->clip()->name(), "dooropen");
    EXPECT_FALSE(rig.slotA->activeSelf());
    EXPECT_FALSE(rig.slotB->activeSelf());

    // With the frame covered inside the call this makes about 0.92 s of a 1 s swing, so the door
    // is close to its end but not there.
    tw.AdvanceGame(0.9);
    EXPECT_FALSE(rig.door->IsOpen()) << "an opening door still counts as shut";
    rig.FinishSwing();
    EXPECT_TRUE(rig.door->IsOpen());
    EXPECT_FALSE(rig.door->IsAnimating());
    ExpectNear(rig.doorObject->eulerAngles(), rig.door->openRotation);

    rig.door->ToggleDoor();
    EXPECT_EQ(tw.SoundPlays("doorclose"), 1);
    EXPECT_TRUE(rig.slotA->activeSelf()) << "slots come back as the closing swing starts";
    EXPECT_TRUE(rig.door->IsOpen()) << "a closing door still counts as open";
    rig.FinishSwing();
    EXPECT_FALSE(rig.door->IsOpen());
    // Checked as a direction, because a shut door's yaw could read back as 0 or as nearly 360.
    ExpectNear(Leaf(*rig.doorObject), Vector3(1, 0, 0));
    EXPECT_EQ(tw.SoundPlays("dooropen"), 1);
}

// The swing is eased with 3t² − 2t³; the frame's time is added before each pose, so the pose set inside the call
// has already covered one frame.
struct EaseCase {
    int frames;  // frames of 1/60 s covered, the call's own included
    // Share of the full turn after t = frames / 60. For 15 frames t = 0.25, so 3 * 0.0625 - 2 *
    // 0.015625 = 0.15625, which is about 14.06 of the 90 degrees.
    float covered;
};

// GoogleTest finds this by argument lookup and prints the text for the parameter instead of its
// raw bytes.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.frames << " frames"; }

class DoorEase : public ::testing::TestWithParam<EaseCase> {};

TEST_P(DoorEase, StandsWhereTheEasingPutsIt) {
    TestWorld tw;
    DoorRig rig(tw);
    tw.Step();
    rig.door->OpenDoor();
    // OpenDoor has already covered one frame, so only the rest are stepped; the one-frame case
    // steps zero times and looks at the pose the call itself set.
    tw.Step(GetParam().frames - 1);
    // The tolerance is tight enough for the smallest case: one frame turns the door by 90 *
    // 0.000824, about 0.074 degrees, which still stands clear of 0.
    EXPECT_NEAR(rig.doorObject->eulerAngles().y, 90 * GetParam().covered, 0.01f);
    EXPECT_TRUE(rig.door->IsAnimating());
}

INSTANTIATE_TEST_SUITE_P(Swing, DoorEase,
                         ::testing::Values(EaseCase{1, 0.000824f}, EaseCase{15, 0.15625f}, EaseCase{30, 0.5f},
                                           EaseCase{45, 0.84375f}));

TEST(Door, WithoutSwingTimeJumpsAtOnce) {
    TestWorld tw;
    DoorRig rig(tw);
    rig.door->animationTime = 0;
    tw.Step();
    // No step follows, so the door must reach its open pose and its resting state within the call
    // itself.
    rig.door->OpenDoor();
    EXPECT_TRUE(rig.door->IsOpen());
    EXPECT_FALSE(rig.door->IsAnimating());
    ExpectNear(Leaf(*rig.doorObject), LeafAt(90));
}

// A door swinging the other way opens to -90, which the scene reads back as 270: closing must still take the
// quarter turn back, not three quarters the long way round.
TEST(Door, ANegativeSwingClosesTheShortWay) {
    TestWorld tw;
    DoorRig rig(tw);
    // Turning the axis over gives an open yaw of 0 + (-1) * 90 = -90 with openAngle still
    // positive.
    rig.door->rotationAxis = Vector3(0, -1, 0);
    tw.Step();
    rig.door->OpenDoor();
    rig.FinishSwing();
    ExpectNear(Leaf(*rig.doorObject), LeafAt(-90));

    rig.door->CloseDoor();
    // These 29 frames and the one inside CloseDoor make 30, half of the swing, where the easing is
    // also at one half. The short way stands at -45 here, while the long way from 270 down to 0
    // would stand at 135. Only this midpoint separates the two, since both end shut.
    tw.Step(29);
    ExpectNear(Leaf(*rig.doorObject), LeafAt(-45));
    rig.FinishSwing();
    ExpectNear(Leaf(*rig.doorObject), LeafAt(0));
}

// Refused calls change nothing and play nothing.
struct RefusalCase {
    // Becomes the last part of the test name, so labels must be unique and hold only letters,
    // digits and underscores.
    const char* label;
    // Runs after the first step, when the door has already taken its poses; it brings the door
    // into the state in which the call must be refused.
    std::function<void(DoorRig&)> setup;
    std::function<void(DoorScripts&)> call;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.label; }

class DoorRefusal : public ::testing::TestWithParam<RefusalCase> {};

void Lock(DoorRig& r) { r.Plank(*r.slotA, "Plank"); }
// Leaves the door open and at rest, whereas Swinging returns in the middle of the opening swing.
void OpenFully(DoorRig& r) {
    r.door->OpenDoor();
    r.FinishSwing();
}
void Swinging(DoorRig& r) { r.door->OpenDoor(); }

TEST_P(DoorRefusal, ChangesNothing) {
    TestWorld tw;
    DoorRig rig(tw);
    tw.Step();
    GetParam().setup(rig);
    // The baseline is read after the setup, because opening the door there already plays a sound
    // and hides the slots.
    const int sounds = rig.Sounds();
    const bool open = rig.door->isOpen, animating = rig.door->isAnimating;
    const bool slotShown = rig.slotA->activeSelf();
    const Vector3 leaf = Leaf(*rig.doorObject);

    GetParam().call(*rig.door);
    EXPECT_EQ(rig.Sounds(), sounds);
    EXPECT_EQ(rig.door->isAnimating, animating);
    EXPECT_EQ(rig.slotA->activeSelf(), slotShown);
    // A door that was swinging goes on moving by right, so its pose and state are compared only
    // when it was at rest. The 1.5 s wait outlasts a 1 s swing, so one started by mistake would
    // have finished and would show.
    if (!animating) {
        tw.AdvanceGame(1.5);
        EXPECT_EQ(rig.door->isOpen, open);
        ExpectNear(Leaf(*rig.doorObject), leaf);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Calls, DoorRefusal,
    ::testing::Values(RefusalCase{"ToggleWhileSwinging", Swinging, [](DoorScripts& d) { d.ToggleDoor(); }},
                      RefusalCase{"OpenWhileSwinging", Swinging, [](DoorScripts& d) { d.OpenDoor(); }},
                      RefusalCase{"ToggleLockedShut", Lock, [](DoorScripts& d) { d.ToggleDoor(); }},
                      RefusalCase{"OpenLocked", Lock, [](DoorScripts& d) { d.OpenDoor(); }},
                      RefusalCase{"CloseLockedOpen",
                                  [](DoorRig& r) {
                                      // The order is needed: a locked door refuses to open, so it
                                      // is opened first and locked afterwards. AddInstalledWood
                                      // raises the count without any plank object.
                                      OpenFully(r);
                                      r.door->AddInstalledWood();
                                  },
                                  [](DoorScripts& d) { d.CloseDoor(); }},
                      RefusalCase{"CloseShut", [](DoorRig&) {}, [](DoorScripts& d) { d.CloseDoor(); }},
                      RefusalCase{"OpenOpen", OpenFully, [](DoorScripts& d) { d.OpenDoor(); }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Door, WithoutSoundsStillSwingsAndHidesItsSlots) {
    TestWorld tw;
    DoorRig rig(tw);
    // The clips stay assigned; only the source to play them is gone, and neither the swing nor the
    // slots may depend on it.
    rig.door->openCloseDoor = nullptr;
    // An empty entry in front shows that the walk over the slots skips it and still reaches slotA.
    rig.door->woodInstallMeshes.insert(rig.door->woodInstallMeshes.begin(), Ref<GameObject>());
    tw.Step();
    rig.door->ToggleDoor();
    EXPECT_FALSE(rig.slotA->activeSelf());
    rig.FinishSwing();
    EXPECT_TRUE(rig.door->IsOpen());
    EXPECT_EQ(rig.Sounds(), 0);
}

TEST(Door, APlankInstalledWhileClosingLocksItAndTheSwingStillEndsShut) {
    TestWorld tw;
    DoorRig rig(tw);
    tw.Step();
    OpenFully(rig);
    rig.door->CloseDoor();
    // Ten more frames leave the door well inside its 60-frame closing swing when the plank is
    // added.
    tw.Step(10);
    rig.door->AddInstalledWood();
    EXPECT_TRUE(rig.door->doorLocked);
    // The lock stops new calls, not a swing already under way; the toggle below is the first call
    // it refuses.
    rig.FinishSwing();
    EXPECT_FALSE(rig.door->IsOpen());
    ExpectNear(Leaf(*rig.doorObject), Vector3(1, 0, 0));
    rig.door->ToggleDoor();
    EXPECT_FALSE(rig.door->IsAnimating());
}

// The collider moves with the door: a ray through the doorway is stopped while it is shut and passes once open.
TEST(Door, TheSwingMovesItsCollider) {
    TestWorld tw;
    DoorRig rig(tw);
    tw.Step();
    // The ray runs from z = -3 to z = 3 at x = 0.7 and so meets the shut leaf, which covers x from
    // 0 to 1. After a quarter turn the leaf lies along Z, only 0.05 to either side of x = 0, and
    // the ray passes it.
    const Vector3 from(0.7f, 1, -3), along(0, 0, 1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(from, along, 6, LayerMask{}, hit));
    EXPECT_EQ(hit.gameObject, rig.doorObject);
    rig.door->OpenDoor();
    rig.FinishSwing();
    EXPECT_FALSE(Physics::Raycast(from, along, 6, LayerMask{}, hit));
}

TEST(Door, BreaksOnePlankPerCallFirstSlotFirstThenUnlocks) {
    TestWorld tw;
    DoorRig rig(tw);
    rig.door->woodInstallMeshes.insert(rig.door->woodInstallMeshes.begin(), Ref<GameObject>());
    // Created before the plank in the same slot, so the search meets the nail first and has to
    // pass over it by its tag.
    Ref<GameObject> nail(&rig.Plank(*rig.slotA, "Nail", "Untagged"));
    Ref<GameObject> first(&rig.Plank(*rig.slotA, "First"));
    Ref<GameObject> second(&rig.Plank(*rig.slotB, "Second"));
    tw.Step();
    ASSERT_EQ(rig.door->installedWoodCount, 2);
    ASSERT_TRUE(rig.door->doorLocked);

    rig.door->RemoveInstalledWood();
    EXPECT_EQ(tw.SoundPlays("woodcrash"), 1);
    EXPECT_EQ(rig.door->installedWoodCount, 1);
    EXPECT_TRUE(rig.door->doorLocked);
    // The count and the lock change within the call, but the plank itself disappears only when the
    // frame ends.
    tw.Step();
    EXPECT_FALSE(first) << "the first child tagged \"Wood\" of the first slot goes";
    EXPECT_TRUE(nail) << "other children of a slot are passed over";
    EXPECT_TRUE(second);

    rig.door->RemoveInstalledWood();
    tw.Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(rig.door->installedWoodCount, 0);
    EXPECT_FALSE(rig.door->doorLocked);
    EXPECT_EQ(tw.SoundPlays("woodcrash"), 2);

    // A call with no plank left must neither take the count below 0 nor fall back on the nail.
    rig.door->RemoveInstalledWood();
    EXPECT_EQ(rig.door->installedWoodCount, 0);
    EXPECT_EQ(tw.SoundPlays("woodcrash"), 2) << "with no plank left nothing plays";
    EXPECT_TRUE(nail);

    rig.door->ToggleDoor();
    EXPECT_TRUE(rig.door->IsAnimating()) << "unlocked, it opens again";
}

// A plank broken earlier in the same frame still hangs in its slot until the frame ends; the next call must break
// the next plank, not count the same one twice.
TEST(Door, TwoBreaksInOneFrameTakeTwoPlanks) {
    TestWorld tw;
    DoorRig rig(tw);
    Ref<GameObject> first(&rig.Plank(*rig.slotA, "First"));
    Ref<GameObject> second(&rig.Plank(*rig.slotA, "Second"));
    Ref<GameObject> third(&rig.Plank(*rig.slotB, "Third"));
    tw.Step();
    rig.door->RemoveInstalledWood();
    // No step lies between the calls, so "First" is still a child of slotA. Finding it again would
    // lower the count twice for one plank; taking "Second" leaves 3 - 2 = 1 plank, and the door
    // stays locked.
    rig.door->RemoveInstalledWood();
    tw.Step();
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(third);
    EXPECT_EQ(rig.door->installedWoodCount, 1);
    EXPECT_TRUE(rig.door->doorLocked);
}

// When nothing is found to break the count is only kept from going below 0 and the lock recomputed.
struct NothingToBreakCase {
    int count;
    // Set to disagree with the count in the {0, true} case, which shows that the lock follows from
    // the count and is not simply kept.
    bool lockedBefore;
    int countAfter;
    bool lockedAfter;
};

void PrintTo(const NothingToBreakCase& c, std::ostream* os) { *os << "count " << c.count; }

class DoorNothingToBreak : public ::testing::TestWithParam<NothingToBreakCase> {};

TEST_P(DoorNothingToBreak, KeepsTheCountAndRecomputesTheLock) {
    const NothingToBreakCase& c = GetParam();
    TestWorld tw;
    DoorRig rig(tw);
    // The nail gives the search a child to reject and, not being "Wood", leaves the count alone;
    // the two lines after it then force count and lock directly, even into states that do not
    // match.
    rig.Plank(*rig.slotA, "Nail", "Untagged");
    rig.door->installedWoodCount = c.count;
    rig.door->doorLocked = c.lockedBefore;
    tw.Step();
    rig.door->RemoveInstalledWood();
    EXPECT_EQ(rig.door->installedWoodCount, c.countAfter);
    EXPECT_EQ(rig.door->doorLocked, c.lockedAfter);
    EXPECT_EQ(tw.SoundPlays("woodcrash"), 0);
    EXPECT_NE(tw.Find("/Door/SlotA/Nail"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Counts, DoorNothingToBreak,
                         ::testing::Values(NothingToBreakCase{1, true, 1, true},  // counted but gone: stays locked
                                           NothingToBreakCase{0, true, 0, false},
                                           NothingToBreakCase{-2, false, 0, false}));

TEST(Door, LockAndQueries) {
    TestWorld tw;
    DoorRig rig(tw);
    tw.Step();
    // The answer depends on the door being unlocked and at rest, not on whether it is open or
    // shut.
    EXPECT_TRUE(rig.door->CanBeOpenedByAI());
    rig.door->OpenDoor();
    EXPECT_FALSE(rig.door->CanBeOpenedByAI()) << "swinging";
    rig.FinishSwing();
    EXPECT_TRUE(rig.door->CanBeOpenedByAI()) << "an open, resting door as well";

    // Writing the field directly leaves the lock as it was; only UpdateDoorLock brings it in line
    // with the count, locked above 0 and unlocked at 0.
    rig.door->installedWoodCount = 2;
    EXPECT_FALSE(rig.door->doorLocked);
    rig.door->UpdateDoorLock();
    EXPECT_TRUE(rig.door->doorLocked);
    EXPECT_FALSE(rig.door->CanBeOpenedByAI());
    EXPECT_EQ(rig.door->GetInstalledWoodCount(), 2);
    rig.door->installedWoodCount = 0;
    rig.door->UpdateDoorLock();
    EXPECT_FALSE(rig.door->doorLocked);
}

}  // namespace
}  // namespace gw
