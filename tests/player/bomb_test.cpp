// Bombs: armed only once set down; the first visitor that enters dies, an explosion is made and the bomb is gone.
#include "Assets/Scripts/player/BombSystems.h"
#include "Assets/Scripts/progress/Level1Quest.h"
#include "tests/player/pistol_targets.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

using testing::MakeTarget;
using testing::MakeTemplate;
using testing::TargetKind;

// Follows a bomb from being carried, through being set down, to going off under whoever enters its
// trigger volume. ActivateBomb sets the flag and switches the volume on, and DeactivateBomb undoes
// both. A target that enters an armed bomb is killed, one explosion is made at the bomb's place
// and the bomb removes itself. Most tests build a BombRig, start their targets at kAway, step once
// and then put them on the bomb with WalkTo. Results are looked up by path or tag, because targets
// and bomb may no longer exist by then.
const Vector3 kBombAt{2, 0.25f, 3};

// A bomb lying at kBombAt, turned, with a 1 x 1 x 1 trigger volume that starts switched off, as it is carried.
struct BombRig {
    // The volume is switched off before the world first steps, so nothing can enter it early. The
    // 40 degree turn gives the check that the explosion is unrotated something to tell apart. The
    // template itself is not found by tag, so a search for "Explosion" counts only the ones that
    // were made.
    explicit BombRig(TestWorld& tw) {
        GameObject& o = tw.Create("Bomb");
        o.SetTag("Bomb");
        o.SetPosition(kBombAt);
        o.SetEulerAngles(Vector3(0, 40, 0));
        trigger = &tw.Add<BoxCollider>(o);
        trigger->SetIsTrigger(true);
        trigger->SetEnabled(false);
        tw.Add<Rigidbody>(o).SetIsKinematic(true);
        bomb = &tw.Add<BombSystems>(o);
        bomb->collider = Ref<Collider>(trigger);
        bomb->prefabExplosion = MakeTemplate("Explosion", "Explosion");
    }
    BoxCollider* trigger = nullptr;
    // Points at a component that goes with the bomb, so it must not be used after the bomb has
    // gone off.
    BombSystems* bomb = nullptr;
};

// Moves in one jump, not along a path, so nothing in between is touched. The two steps leave time
// for the contact and for the destruction it causes; the object may be gone on return.
void WalkTo(TestWorld& tw, GameObject& o, const Vector3& at) {
    o.SetPosition(at);
    tw.Step(2);
}

const Vector3 kAway{10, 0.5f, 10};

TEST(Bomb, LoadsFromSceneData) {
    TestWorld tw;
    ASSERT_TRUE(tw.LoadJson(R"({"objects": [
      {"name": "Bomb", "tag": "Bomb", "components": [
        {"type": "BoxCollider", "isTrigger": true},
        {"type": "BombSystems", "collider": "/Bomb"}]}]})"));
    auto* bomb = tw.Find("/Bomb")->GetComponent<BombSystems>();
    ASSERT_NE(bomb, nullptr);
    EXPECT_FALSE(bomb->isActive) << "disarmed as made";
    EXPECT_FALSE(bomb->prefabExplosion);
    // The path in the scene names the bomb's own object, and the reference has to find the
    // collider on it.
    EXPECT_EQ(bomb->collider.Get(), tw.Find("/Bomb")->GetComponent<BoxCollider>());
}

TEST(Bomb, ArmedOnlyOnceSetDown) {
    TestWorld tw;
    BombRig rig(tw);
    GameObject& visitor = MakeTarget(tw, "Visitor", kAway);
    tw.Step();

    // Never set down: even with its volume on, an unarmed bomb lets a visitor pass.
    rig.trigger->SetEnabled(true);
    WalkTo(tw, visitor, kBombAt);
    EXPECT_NE(tw.Find("/Visitor"), nullptr);
    // Takes the visitor out again, so that the next walk is a new entry and not an overlap that
    // began while the bomb was unarmed.
    WalkTo(tw, visitor, kAway);

    // Set down.
    rig.trigger->SetEnabled(false);
    rig.bomb->ActivateBomb();
    EXPECT_TRUE(rig.bomb->isActive);
    EXPECT_TRUE(rig.trigger->enabled());
    WalkTo(tw, visitor, kBombAt);
    EXPECT_EQ(tw.Find("/Visitor"), nullptr);
    EXPECT_EQ(tw.Find("/Bomb"), nullptr) << "the bomb is gone";
    auto explosions = FindGameObjectsWithTag("Explosion");
    ASSERT_EQ(explosions.size(), 1u);
    EXPECT_NEAR(glm::distance(explosions[0]->position(), kBombAt), 0.0f, 1e-5f);
    // The bomb is turned by 40 degrees, so an angle of 0 shows that its rotation is not passed on.
    EXPECT_NEAR(glm::angle(explosions[0]->rotation()), 0.0f, 1e-5f) << "made unrotated";
    EXPECT_EQ(explosions[0]->parent(), nullptr);

    // A later visitor crossing the spot meets nothing.
    GameObject& later = MakeTarget(tw, "Later", kAway);
    tw.Step();
    WalkTo(tw, later, kBombAt);
    EXPECT_NE(tw.Find("/Later"), nullptr);
    // Still the one explosion from before: neither a leftover volume nor a second blast may answer
    // the later visitor.
    EXPECT_EQ(FindGameObjectsWithTag("Explosion").size(), 1u);
}

TEST(Bomb, TakenUpAgainItIsDisarmed) {
    TestWorld tw;
    BombRig rig(tw);
    GameObject& visitor = MakeTarget(tw, "Visitor", kAway);
    tw.Step();
    rig.bomb->ActivateBomb();
    // Follows with no step in between, so arming and disarming must both take full effect within
    // the calls.
    rig.bomb->DeactivateBomb();
    EXPECT_FALSE(rig.bomb->isActive);
    EXPECT_FALSE(rig.trigger->enabled());
    WalkTo(tw, visitor, kBombAt);
    EXPECT_NE(tw.Find("/Visitor"), nullptr);
    EXPECT_NE(tw.Find("/Bomb"), nullptr);
}

TEST(Bomb, TheCarDiesOnAnArmedBombLikeAVisitor) {
    TestWorld tw;
    BombRig rig(tw);
    GameObject& car = MakeTarget(tw, "Car", kAway, TargetKind::Car);
    tw.Step();
    rig.bomb->ActivateBomb();
    WalkTo(tw, car, kBombAt);
    EXPECT_EQ(tw.Find("/Car"), nullptr) << "killed through the car's own Die";
    EXPECT_EQ(tw.Find("/Bomb"), nullptr);
    EXPECT_EQ(FindGameObjectsWithTag("Explosion").size(), 1u);
}

TEST(Bomb, TakenUpAndSetDownElsewhereItIsArmedAtTheNewPlaceOnly) {
    TestWorld tw;
    BombRig rig(tw);
    GameObject& visitor = MakeTarget(tw, "Visitor", kAway);
    tw.Step();
    rig.bomb->ActivateBomb();
    rig.bomb->DeactivateBomb();
    const Vector3 elsewhere(-4, 0.25f, -3);
    rig.bomb->gameObject().SetPosition(elsewhere);
    rig.bomb->ActivateBomb();

    WalkTo(tw, visitor, kBombAt);
    EXPECT_NE(tw.Find("/Visitor"), nullptr) << "nothing is left at the old place";
    // The target is a quarter unit above the bomb's centre, still within the volume, which reaches
    // half a unit up.
    WalkTo(tw, visitor, elsewhere + Vector3(0, 0.25f, 0));
    EXPECT_EQ(tw.Find("/Visitor"), nullptr);
    auto explosions = FindGameObjectsWithTag("Explosion");
    ASSERT_EQ(explosions.size(), 1u);
    EXPECT_NEAR(glm::distance(explosions[0]->position(), elsewhere), 0.0f, 1e-5f);
}

TEST(Bomb, ATrueVisitorKilledByItLosesTheLevel) {
    TestWorld tw;
    BombRig rig(tw);
    GameObject& questObject = tw.Create("Quest");
    Level1Quest& quest = tw.Add<Level1Quest>(questObject);
    quest.losePanel = &tw.Create("LosePanel", &questObject);
    quest.losePanel->SetActive(false);
    GameObject& visitor = MakeTarget(tw, "Visitor", kAway);
    // Set before the visitor dies, since this link is how the death gets to the quest.
    visitor.GetComponent<Enemy>()->level1Quest = &quest;
    tw.Step();
    rig.bomb->ActivateBomb();
    WalkTo(tw, visitor, kBombAt);
    ASSERT_EQ(tw.Find("/Visitor"), nullptr);
    // The panel is checked only after 3.1 seconds of game time, so the loss may be shown with a
    // delay.
    tw.AdvanceGame(3.1);
    EXPECT_TRUE(quest.losePanel->activeSelf());
}

TEST(Bomb, AnAiObjectThatCannotDieLeavesItArmed) {
    TestWorld tw;
    BombRig rig(tw);
    GameObject& bare = MakeTarget(tw, "Bare", kAway, TargetKind::BareAi);
    // The three targets start 3 units apart so that they do not overlap while waiting.
    GameObject& player = MakeTarget(tw, "Player", kAway + Vector3(3, 0, 0), TargetKind::Player);
    GameObject& visitor = MakeTarget(tw, "Visitor", kAway + Vector3(-3, 0, 0));
    tw.Step();
    rig.bomb->ActivateBomb();
    WalkTo(tw, bare, kBombAt);
    // The bare object is still on the bomb at this point, and both remain there when the visitor
    // comes, so neither may use up the bomb or shield it.
    WalkTo(tw, player, kBombAt);
    EXPECT_NE(tw.Find("/Bomb"), nullptr);
    EXPECT_TRUE(rig.bomb->isActive);
    EXPECT_TRUE(FindGameObjectsWithTag("Explosion").empty());
    WalkTo(tw, visitor, kBombAt);
    EXPECT_EQ(tw.Find("/Visitor"), nullptr);
    EXPECT_EQ(tw.Find("/Bomb"), nullptr);
}

TEST(Bomb, TwoVisitorsEnteringInOneFrameLoseOnlyTheFirst) {
    TestWorld tw;
    BombRig rig(tw);
    GameObject& a = MakeTarget(tw, "A", kAway);
    GameObject& b = MakeTarget(tw, "B", kAway + Vector3(3, 0, 0));
    tw.Step();
    rig.bomb->ActivateBomb();
    // Both are placed before a step is run, so the two entries fall into the same frame.
    a.SetPosition(kBombAt);
    b.SetPosition(kBombAt);
    tw.Step(2);
    // Adds two bools, so 1 means that exactly one is gone; which of them is left open.
    EXPECT_EQ((tw.Find("/A") == nullptr) + (tw.Find("/B") == nullptr), 1);
    EXPECT_EQ(FindGameObjectsWithTag("Explosion").size(), 1u);
}

TEST(Bomb, WithoutExplosionTemplateItStillGoes) {
    TestWorld tw;
    BombRig rig(tw);
    // An empty reference stands for a bomb with no template; killing the visitor and removing the
    // bomb must not depend on it.
    rig.bomb->prefabExplosion = PrefabRef();
    GameObject& visitor = MakeTarget(tw, "Visitor", kAway);
    tw.Step();
    rig.bomb->ActivateBomb();
    WalkTo(tw, visitor, kBombAt);
    EXPECT_EQ(tw.Find("/Visitor"), nullptr);
    EXPECT_EQ(tw.Find("/Bomb"), nullptr);
}

TEST(Bomb, WithoutColliderOnlyTheFlagChanges) {
    TestWorld tw;
    BombRig rig(tw);
    // Only the bomb's reference is cleared. The collider still exists and rig.trigger still
    // reaches it, so the test can see that it is left alone.
    rig.bomb->collider = nullptr;
    rig.bomb->ActivateBomb();
    EXPECT_TRUE(rig.bomb->isActive);
    EXPECT_FALSE(rig.trigger->enabled());
    // Switched on by hand, because a volume that was already off could not show whether
    // DeactivateBomb touched it.
    rig.trigger->SetEnabled(true);
    rig.bomb->DeactivateBomb();
    EXPECT_FALSE(rig.bomb->isActive);
    EXPECT_TRUE(rig.trigger->enabled());
}

}  // namespace
}  // namespace gw
