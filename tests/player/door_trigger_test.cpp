// Automatic doors: whatever enters the zone opens the doors with the door sound and the chime; whatever leaves
// closes them with the door sound. The zone counts nothing: the last entry or exit decides.
#include "Assets/Scripts/player/DoorTrigger.h"
#include "platform/Animation.h"
#include "platform/Audio.h"
#include "platform/Physics.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace gw {
namespace {

// Moves boxes in and out of a trigger zone and reads the outcome from the "Open" flag of two
// animators and from the play counts of two clips. EntranceRig wires zone, doors and sounds
// together; a Walker starts outside, and Enter and Leave shift it and step the world so the
// trigger can react. Tests create their walkers and change the trigger's fields before the first
// Step, so the run begins with an empty zone and shut doors.
const Vector3 kInside{0, 1, 0};

Animator& SlidingDoor(TestWorld& tw, const std::string& name) {
    Animator& a = tw.Add<Animator>(tw.Create(name));
    // The animator gets nothing but this parameter, which is enough: the tests read the flag back
    // and look at no movement.
    AnimParameter open;
    open.name = "Open";
    a.parameters.push_back(open);
    return a;
}

AudioSource& Sound(TestWorld& tw, GameObject& o, const std::string& clip) {
    // Each sound sits on a child object of its own with its own source, so the slide and the chime
    // can play at the same time and are counted apart.
    GameObject& holder = tw.Create(clip, &o);
    AudioSource& s = tw.Add<AudioSource>(holder);
    s.SetClip(AudioClipRef(AudioClip::Create(clip, 1.0f)));
    return s;
}

// A 4 x 2 x 4 zone at the origin in front of two sliding doors.
struct EntranceRig {
    explicit EntranceRig(TestWorld& tw) : tw(tw) {
        GameObject& zone = tw.Create("Zone");
        auto& box = tw.Add<BoxCollider>(zone);
        // With its centre at height 1 the zone spans -2 to 2 in x and z and 0 to 2 in y, so a
        // walker at kInside lies wholly within its floor area.
        box.SetSize(Vector3(4, 2, 4));
        box.SetCenter(Vector3(0, 1, 0));
        box.SetIsTrigger(true);
        left = &SlidingDoor(tw, "LeftDoor");
        right = &SlidingDoor(tw, "RightDoor");
        trigger = &tw.Add<DoorTrigger>(zone);
        trigger->animatorDoors = {left, right};
        trigger->openCloseDoor = &Sound(tw, zone, "slide");
        trigger->musicDoor = &Sound(tw, zone, "chime");
    }

    /// A walker outside the zone: a 1 x 2 x 1 box on a body (kinematic unless `dynamic`), tagged `tag`.
    GameObject& Walker(const std::string& name, const std::string& tag, bool dynamic = false) {
        GameObject& o = tw.Create(name);
        o.SetTag(tag);
        o.SetPosition(Outside());
        tw.Add<BoxCollider>(o).SetSize(Vector3(1, 2, 1));
        // The zone has no body of its own, so the walker brings one.
        Rigidbody& rb = tw.Add<Rigidbody>(o);
        rb.SetIsKinematic(!dynamic);
        // Without this a dynamic walker would start to fall during the steps and could leave by
        // itself.
        rb.SetUseGravity(false);
        return o;
    }
    // Gives each new walker its own place at x = 10, 13, 16 and so on; being 1 wide, they overlap
    // neither each other nor the zone, which ends at 2.
    Vector3 Outside() { return Vector3(10 + 3.0f * static_cast<float>(walkers++), 1, 0); }
    void Enter(GameObject& o) {
        o.SetPosition(kInside);
        tw.Step(2);
    }
    void Leave(GameObject& o) {
        // The far side from the starting places, so a leaver does not land on a walker still
        // waiting there.
        o.SetPosition(Vector3(-10, 1, 0));
        tw.Step(2);
    }
    // Open and Shut are not opposites: when the two doors disagree both are false, so either check
    // also demands that the doors agree.
    bool Open() const { return left->GetBool("Open") && right->GetBool("Open"); }
    bool Shut() const { return !left->GetBool("Open") && !right->GetBool("Open"); }

    TestWorld& tw;
    Animator* left = nullptr;
    Animator* right = nullptr;
    DoorTrigger* trigger = nullptr;
    int walkers = 0;
};

TEST(DoorTrigger, LoadsFromSceneData) {
    TestWorld tw;
    // Both sound fields name the same object and so share one source; each path resolves to the
    // component type its field holds.
    ASSERT_TRUE(tw.LoadJson(R"({"objects": [
      {"name": "Door", "components": [{"type": "Animator"}]},
      {"name": "Zone", "components": [{"type": "AudioSource"}, {"type": "BoxCollider", "isTrigger": true},
        {"type": "DoorTrigger", "animatorDoors": ["/Door"], "openCloseDoor": "/Zone", "musicDoor": "/Zone"}]}]})"));
    auto* trigger = tw.Find("/Zone")->GetComponent<DoorTrigger>();
    ASSERT_NE(trigger, nullptr);
    ASSERT_EQ(trigger->animatorDoors.size(), 1u);
    EXPECT_EQ(trigger->animatorDoors[0].Get(), tw.Find("/Door")->GetComponent<Animator>());
    EXPECT_EQ(trigger->openCloseDoor.Get(), tw.Find("/Zone")->GetComponent<AudioSource>());
    EXPECT_EQ(trigger->musicDoor.Get(), tw.Find("/Zone")->GetComponent<AudioSource>());
}

// Anything crossing the zone opens and closes the doors alike, whatever its tag or body.
struct CrosserCase {
    const char* label;
    const char* tag;
    bool dynamic;
};

void PrintTo(const CrosserCase& c, std::ostream* os) { *os << c.label; }

class DoorTriggerCrossing : public ::testing::TestWithParam<CrosserCase> {};

TEST_P(DoorTriggerCrossing, OpensWithBothSoundsAndClosesWithTheDoorSound) {
    TestWorld tw;
    EntranceRig rig(tw);
    GameObject& walker = rig.Walker("Walker", GetParam().tag, GetParam().dynamic);
    tw.Step();
    // Rules out doors that open merely because the scene started.
    ASSERT_TRUE(rig.Shut());

    rig.Enter(walker);
    EXPECT_TRUE(rig.Open());
    EXPECT_EQ(tw.SoundPlays("slide"), 1);
    EXPECT_EQ(tw.SoundPlays("chime"), 1);

    rig.Leave(walker);
    EXPECT_TRUE(rig.Shut());
    // One slide for opening and one for closing.
    EXPECT_EQ(tw.SoundPlays("slide"), 2);
    EXPECT_EQ(tw.SoundPlays("chime"), 1) << "no chime on the way out";
}

INSTANTIATE_TEST_SUITE_P(Crossers, DoorTriggerCrossing,
                         ::testing::Values(CrosserCase{"Player", "Player", false}, CrosserCase{"Car", "Ai", false},
                                           CrosserCase{"ThrownItem", "Cola", true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(DoorTrigger, TheFirstToLeaveClosesTheDoorsOnTheOneStillInside) {
    TestWorld tw;
    EntranceRig rig(tw);
    GameObject& player = rig.Walker("Player", "Player");
    GameObject& visitor = rig.Walker("Visitor", "Ai");
    tw.Step();
    rig.Enter(player);
    // Entering through doors that are already open still plays both sounds, so by now slide and
    // chime stand at 2 each; the first exit brings slide to 3.
    rig.Enter(visitor);
    EXPECT_EQ(tw.SoundPlays("chime"), 2);

    rig.Leave(player);
    EXPECT_TRUE(rig.Shut()) << "the visitor is still inside, yet the last exit decides";
    EXPECT_EQ(tw.SoundPlays("slide"), 3);

    rig.Leave(visitor);
    rig.Enter(visitor);
    EXPECT_TRUE(rig.Open()) << "only a new entry opens them again";
}

TEST(DoorTrigger, WithoutDoorsTheSoundsStillPlayAndUnsetOnesAreSkipped) {
    TestWorld tw;
    EntranceRig rig(tw);
    // The list holds one null entry instead of being empty, so the loop over the doors has to skip
    // it.
    rig.trigger->animatorDoors = {nullptr};
    rig.trigger->musicDoor = nullptr;
    GameObject& player = rig.Walker("Player", "Player");
    tw.Step();
    rig.Enter(player);
    // The real doors are no longer linked to the trigger, so they stay shut although the slide is
    // heard.
    EXPECT_TRUE(rig.Shut());
    EXPECT_EQ(tw.SoundPlays("slide"), 1);
    EXPECT_EQ(tw.SoundPlays("chime"), 0);
}

}  // namespace
}  // namespace gw
