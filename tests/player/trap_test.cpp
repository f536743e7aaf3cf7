// Floor traps: every "Ai" visitor or car that walks in is killed, with the trap's animation and sound each time.
#include "Assets/Scripts/player/TrapTrigger.h"
#include "Assets/Scripts/progress/Level1Quest.h"
#include "platform/Animation.h"
#include "platform/Audio.h"
#include "tests/player/pistol_targets.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <ostream>

namespace gw {
namespace {

using testing::MakeTarget;
using testing::TargetKind;

// An installed trap at the origin: a 2 x 1 x 2 trigger, an animator answering "Activate" and a sound.
struct TrapRig {
    explicit TrapRig(TestWorld& tw) {
        GameObject& o = tw.Create("TrapInstall");
        o.SetTag("TrapInstall");
        auto& box = tw.Add<BoxCollider>(o);
        box.SetSize(Vector3(2, 1, 2));
        box.SetIsTrigger(true);
        animator = &tw.Add<Animator>(o);
        AnimParameter activate;
        activate.name = "Activate";
        activate.kind = AnimParameter::Kind::Trigger;
        animator->parameters.push_back(activate);
        audio = &tw.Add<AudioSource>(o);
        audio->SetClip(AudioClipRef(AudioClip::Create("trapsnap", 0.3f)));
        trap = &tw.Add<TrapTrigger>(o);
        trap->animator = animator;
        trap->audioSource = audio;
        trapObject = &o;
    }
    GameObject* trapObject = nullptr;
    Animator* animator = nullptr;
    AudioSource* audio = nullptr;
    TrapTrigger* trap = nullptr;
};

/// Moves `o` onto the trap at the origin and lets the frame's physics and the end-of-frame destruction run.
void WalkOnto(TestWorld& tw, GameObject& o) {
    o.SetPosition(Vector3(0, 0.5f, 0));
    tw.Step(2);
}

TEST(Trap, LoadsFromSceneData) {
    TestWorld tw;
    ASSERT_TRUE(tw.LoadJson(R"({"objects": [
      {"name": "TrapInstall", "tag": "TrapInstall", "components": [
        {"type": "Animator"}, {"type": "AudioSource"},
        {"type": "TrapTrigger", "animator": "/TrapInstall", "audioSource": "/TrapInstall"}]}]})"));
    GameObject* o = tw.Find("/TrapInstall");
    auto* trap = o->GetComponent<TrapTrigger>();
    ASSERT_NE(trap, nullptr);
    EXPECT_EQ(trap->animator.Get(), o->GetComponent<Animator>());
    EXPECT_EQ(trap->audioSource.Get(), o->GetComponent<AudioSource>());
}

TEST(Trap, KillsEveryVisitorThatEnters) {
    TestWorld tw;
    TrapRig rig(tw);
    GameObject& first = MakeTarget(tw, "First", Vector3(6, 0.5f, 0));
    GameObject& second = MakeTarget(tw, "Second", Vector3(-6, 0.5f, 0));
    tw.Step();

    WalkOnto(tw, first);
    EXPECT_EQ(tw.Find("/First"), nullptr);
    EXPECT_TRUE(rig.animator->IsTriggerSet("Activate"));
    EXPECT_EQ(tw.SoundPlays("trapsnap"), 1);

    rig.animator->ResetTrigger("Activate");
    WalkOnto(tw, second);
    EXPECT_EQ(tw.Find("/Second"), nullptr);
    EXPECT_TRUE(rig.animator->IsTriggerSet("Activate")) << "the trap has no limit and fires again";
    EXPECT_EQ(tw.SoundPlays("trapsnap"), 2);
    EXPECT_NE(tw.Find("/TrapInstall"), nullptr) << "a kill neither removes nor switches off the trap";
    EXPECT_TRUE(rig.trap->enabled());
}

// Whatever enters, only an "Ai" object with a visitor or a car sets the trap off.
struct CrossingCase {
    const char* name;
    TargetKind kind;
    bool firesTrap;
    bool dies;
};

void PrintTo(const CrossingCase& c, std::ostream* os) { *os << c.name; }

class TrapCrossing : public ::testing::TestWithParam<CrossingCase> {};

TEST_P(TrapCrossing, FiresOnlyForWhatCanDie) {
    const CrossingCase& c = GetParam();
    TestWorld tw;
    TrapRig rig(tw);
    GameObject& walker = MakeTarget(tw, "Walker", Vector3(6, 0.5f, 0), c.kind);
    tw.Step();
    WalkOnto(tw, walker);
    EXPECT_EQ(tw.Find("/Walker") == nullptr, c.dies);
    EXPECT_EQ(rig.animator->IsTriggerSet("Activate"), c.firesTrap);
    EXPECT_EQ(tw.SoundPlays("trapsnap"), c.firesTrap ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrapCrossing,
    ::testing::Values(CrossingCase{"Visitor", TargetKind::Visitor, true, true},
                      // The car dies through its own Die, which destroys it like a visitor.
                      CrossingCase{"Car", TargetKind::Car, true, true},
                      CrossingCase{"Player", TargetKind::Player, false, false},
                      CrossingCase{"VisitorNotTaggedAi", TargetKind::UntaggedVisitor, false, false},
                      CrossingCase{"AiWithoutVisitorOrCar", TargetKind::BareAi, false, false}),
    [](const ::testing::TestParamInfo<CrossingCase>& i) { return std::string(i.param.name); });

// The trap kills through the visitor's own death, so the quest's rules follow: a true visitor loses the level, a
// doppelganger completes task 6.
TEST(Trap, ATrueVisitorKilledOnItLosesTheLevelAndADoppelgangerReportsTaskSix) {
    for (const bool doppelganger : {false, true}) {
        SCOPED_TRACE(doppelganger ? "doppelganger" : "true visitor");
        TestWorld tw;
        TrapRig rig(tw);
        GameObject& questObject = tw.Create("Quest");
        Level1Quest& quest = tw.Add<Level1Quest>(questObject);
        quest.losePanel = &tw.Create("LosePanel", &questObject);
        quest.losePanel->SetActive(false);
        quest.level6Complete = &tw.Create("Task6", &questObject);
        quest.level6Complete->SetActive(false);
        GameObject& walker = MakeTarget(tw, "Visitor", Vector3(6, 0.5f, 0));
        Enemy* visitor = walker.GetComponent<Enemy>();
        visitor->level1Quest = &quest;
        visitor->isDopelganger = doppelganger;
        tw.Step();

        WalkOnto(tw, walker);
        ASSERT_EQ(tw.Find("/Visitor"), nullptr);
        EXPECT_EQ(quest.level6Complete->activeSelf(), doppelganger);
        tw.AdvanceGame(3.1);
        EXPECT_EQ(quest.losePanel->activeSelf(), !doppelganger);
    }
}

TEST(Trap, WithoutAnimatorOrSoundStillKills) {
    TestWorld tw;
    TrapRig rig(tw);
    rig.trap->animator = nullptr;
    rig.trap->audioSource = nullptr;
    GameObject& visitor = MakeTarget(tw, "Visitor", Vector3(6, 0.5f, 0));
    tw.Step();
    WalkOnto(tw, visitor);
    EXPECT_EQ(tw.Find("/Visitor"), nullptr);
    EXPECT_FALSE(rig.animator->IsTriggerSet("Activate"));
    EXPECT_EQ(tw.SoundPlays("trapsnap"), 0);
}

}  // namespace
}  // namespace gw
