// The one-item hands: taking, the release point and the throw impulse, the garbage bag and the ammo box.
#include "Assets/Scripts/player/BombSystems.h"
#include "Assets/Scripts/player/PistolManager.h"
#include "Assets/Scripts/player/PlayerRaycast.h"
#include "Assets/Scripts/progress/Level1Quest.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "tests/support/PlayerRig.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace gw {
namespace {

using testing::Body;
using testing::ExpectNear;
using testing::MakeTagTemplate;
using testing::PlayerRig;

/// Held: under the hand anchor at its pose, kinematic without gravity, collider off.
void ExpectHeld(const PlayerRig& r, const GameObject& item) {
    // The parent is compared as a pointer, so the rig's own anchor has to be the direct parent; an
    // item hung deeper under the hand would fail.
    EXPECT_EQ(item.parent(), r.hand);
    ExpectNear(item.position(), r.hand->position());
    // A rotation and its negated quaternion are the same turn, so the dot product of two equal
    // poses is 1 or -1. Taking the absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(item.rotation(), r.hand->rotation())), 1.0f, 1e-4f);
    // Body and collider are checked only where they exist. That lets a trap without a rigid body
    // go through the same helper as a full item.
    if (const Rigidbody* rb = item.GetComponent<Rigidbody>()) {
        EXPECT_TRUE(rb->isKinematic());
        EXPECT_FALSE(rb->useGravity());
    }
    if (const Collider* c = item.GetComponent<Collider>()) {
        EXPECT_FALSE(c->enabled());
    }
}

/// Thrown: no parent, dynamic with gravity, collider on.
void ExpectLoose(const GameObject& item) {
    EXPECT_EQ(item.parent(), nullptr);
    const Rigidbody* rb = item.GetComponent<Rigidbody>();
    // A failed ASSERT leaves this helper only, not the test that called it. It stands here because
    // the two checks below read through the pointer.
    ASSERT_NE(rb, nullptr);
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_TRUE(rb->useGravity());
    if (const Collider* c = item.GetComponent<Collider>()) {
        EXPECT_TRUE(c->enabled());
    }
}

// ---- Taking and throwing ----

TEST(Hands, ATakenItemHangsAtTheAnchorAndKeepsItsScale) {
    TestWorld tw;
    PlayerRig r(tw);
    GameObject& mop = r.Ahead("Mop", "Mop", Body::Dynamic);
    // An uneven scale makes a lost, reset or swapped scale visible after the change of parent,
    // which a scale of 1 on all axes would hide.
    mop.SetLocalScale(Vector3(1, 2, 1));
    r.Begin();
    r.Use(mop);
    ASSERT_EQ(r.player->currentMop.Get(), &mop);
    ExpectHeld(r, mop);
    ExpectNear(mop.lossyScale(), Vector3(1, 2, 1));
    ExpectNear(r.player->mopOriginalLocalPosition, Vector3(0, 0, 0));
    EXPECT_FALSE(r.player->currentHighlighted) << "taking clears the highlight";

    // Held items do not stop the look ray: the box behind the hand is outlined.
    GameObject& box = r.Thing("Box", "AmmoBox", Vector3(0, 1.6f, 3));
    // The box is added after the mop is in the hand, and it lies further along the view. The
    // outline can reach it only if the carried mop, whose collider is off, lets the ray pass.
    r.Look(box);
    EXPECT_EQ(r.player->currentHighlighted.Get(), &box);
}

// One row of the throw table. Mass and force vary separately, so that a throw which ignores the
// mass, or uses a fixed force, fails in at least one row.
struct ThrowCase {
    const char* label;
    Vector3 aim;      // a point the view looks at
    float mass;
    float throwForce;
};

class Throw : public ::testing::TestWithParam<ThrowCase> {};

TEST_P(Throw, StartsHalfAUnitAheadAtRestWithOneImpulse) {
    const ThrowCase& c = GetParam();
    TestWorld tw;
    PlayerRig r(tw);
    r.player->throwForce = c.throwForce;
    GameObject& cola = r.Ahead("Cola", "Cola", Body::Dynamic);
    cola.GetComponent<Rigidbody>()->SetMass(c.mass);
    r.Begin();
    r.Use(cola);
    ASSERT_EQ(r.player->currentCola.Get(), &cola);

    // The view is turned before the key press, and both take effect in the one step that follows.
    // The item is therefore released along the new direction, not along the one it was taken with.
    tw.AimAt(c.aim);
    tw.PressKey(Key::Q);
    tw.Step();
    // The direction is read after the step, from the same view pose that the throw used, and
    // serves for both the release point and the impulse below.
    const Vector3 forward = r.view->forward();
    ASSERT_FALSE(r.player->currentCola);
    ExpectLoose(cola);
    // The match holds only if the new velocity has not yet carried the item onward within the step
    // of the throw.
    ExpectNear(cola.position(), r.hand->position() + forward * 0.5f);
    // The impulse is the view direction times the force plus a fixed 1 upwards, and the velocity
    // is that divided by the mass. For "Aslant", with force 5 and mass 2, the speed along the view
    // is 2.5 and the upward extra 0.5.
    const Vector3 impulse = forward * c.throwForce + Vector3(0, 1, 0);
    ExpectNear(cola.GetComponent<Rigidbody>()->velocity(), impulse / c.mass);
    // An impulse applied off the centre of mass would also set the item spinning.
    ExpectNear(cola.GetComponent<Rigidbody>()->angularVelocity(), Vector3(0, 0, 0));
}

// The label becomes part of the test's name, so each one must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Throw,
                         ::testing::Values(ThrowCase{"Ahead", Vector3(0, 1.6f, 5), 1, 5},
                                           ThrowCase{"Aslant", Vector3(3, 3, 4), 2, 5},
                                           ThrowCase{"OtherForce", Vector3(-2, 1, 6), 1, 8}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(Hands, LookingStraightDownTheImpulseIsUpMinusThrowForce) {
    TestWorld tw;
    PlayerRig r(tw);
    GameObject& cola = r.Ahead("Cola", "Cola", Body::Dynamic);
    r.Begin();
    r.Use(cola);
    // The view stands above the origin, so aiming at the origin leaves the direction no sideways
    // part and the sum can be checked by hand.
    tw.AimAt(Vector3(0, 0, 0));
    tw.PressKey(Key::Q);
    tw.Step();
    ExpectNear(r.view->forward(), Vector3(0, -1, 0));
    // With the rig's force of 5 and a mass of 1, the downward 5 and the fixed upward 1 add up to
    // -5 + 1 = -4.
    ExpectNear(cola.GetComponent<Rigidbody>()->velocity(), Vector3(0, -4, 0));
}

TEST(Hands, AColaWithoutABodyGetsOneAndIsThrownLikeTheRest) {
    TestWorld tw;
    PlayerRig r(tw);
    GameObject& cola = r.Ahead("Cola", "Cola");
    r.Begin();
    r.Use(cola);
    // The body is checked before the drop, because it has to be added by the taking and not by the
    // throw.
    ASSERT_NE(cola.GetComponent<Rigidbody>(), nullptr);
    ExpectHeld(r, cola);
    r.Drop();
    ExpectLoose(cola);
    // The impulse is compared with the velocity without a division, which expects the added body
    // to have a mass of 1.
    ExpectNear(cola.GetComponent<Rigidbody>()->velocity(), r.view->forward() * 5.0f + Vector3(0, 1, 0));
}

TEST(Hands, AnItemWithoutABodyIsCarriedAndReleasedWithoutPhysics) {
    TestWorld tw;
    PlayerRig r(tw);
    GameObject& trap = r.Ahead("Trap", "Trap");
    r.Begin();
    r.Use(trap);
    ASSERT_EQ(r.player->currentTrap.Get(), &trap);
    ExpectHeld(r, trap);
    r.LookAway();
    r.Drop();
    EXPECT_EQ(trap.parent(), nullptr);
    // Unlike the cola, a trap gets no body added. Its release is just the lost parent and the
    // collider switched on again, which is why ExpectLoose, which demands a body, is not used
    // here.
    EXPECT_EQ(trap.GetComponent<Rigidbody>(), nullptr);
    EXPECT_TRUE(trap.GetComponent<Collider>()->enabled());
}

TEST(Hands, ThePistolIsPointedAtTheViewWhileHeldAndSwitchedOffWhenDropped) {
    TestWorld tw;
    PlayerRig r(tw);
    GameObject& gun = r.Ahead("Pistol", "Gun", Body::Dynamic);
    PistolManager& pistol = tw.Add<PistolManager>(gun);
    // The script starts switched off, so that finding it enabled after the press proves that
    // taking the gun did it.
    pistol.SetEnabled(false);
    r.Begin();
    r.Use(gun);
    ASSERT_EQ(r.player->currentWeapon.Get(), &gun);
    EXPECT_TRUE(pistol.enabled());
    // Taking also hands the gun the player's view as the origin of its shots, so it fires where
    // the player looks and not along its own pose.
    EXPECT_EQ(pistol.raycastOrigin.Get(), r.view);
    r.Drop();
    EXPECT_FALSE(pistol.enabled());
    ExpectLoose(gun);
}

TEST(Hands, ATrapDroppedBehindItsGhostIsShownAgainAndTheGhostIsGone) {
    TestWorld tw;
    PlayerRig r(tw);
    // The template is what the player's ghost is made from. One step of aiming at the floor with
    // the trap in hand then creates the ghost and hides the trap itself.
    r.player->trapGreen = MakeTagTemplate("TrapGhost", "Untagged");
    GameObject& trap = r.Ahead("Trap", "Trap", Body::Dynamic);
    r.Begin();
    r.Use(trap);
    tw.AimAt(Vector3(0, 0, 2));
    tw.Step();
    ASSERT_FALSE(trap.activeSelf());
    // A Ref turns false once its object is destroyed. The copy is kept because the player clears
    // its own field on the drop, and the ghost could not be followed afterwards.
    const Ref<GameObject> ghost = r.player->trapGreenInstance;
    ASSERT_TRUE(ghost);

    r.Drop();  // still aiming at the floor
    EXPECT_TRUE(trap.activeSelf());
    ExpectLoose(trap);
    EXPECT_FALSE(r.player->trapGreenInstance);
    // The player's field is empty at once, while the end of the ghost object is checked one step
    // later, when a pending destruction has been carried out.
    tw.Step();
    EXPECT_FALSE(ghost);
}

TEST(Hands, ABombIsDisarmedWhenTakenAndStaysSoWhenThrown) {
    TestWorld tw;
    PlayerRig r(tw);
    r.player->bombGreen = MakeTagTemplate("BombGhost", "Untagged");
    GameObject& bomb = r.Ahead("Bomb", "Bomb", Body::Dynamic);
    BombSystems& charge = tw.Add<BombSystems>(bomb);
    // The charge is armed by hand first, since a bomb that was never armed would pass the check
    // after the taking without proving anything.
    charge.isActive = true;
    r.Begin();
    r.Use(bomb);
    EXPECT_FALSE(charge.isActive);
    tw.AimAt(Vector3(0, 0, 2));
    tw.Step();
    ASSERT_FALSE(bomb.activeSelf());
    r.Drop();
    EXPECT_TRUE(bomb.activeSelf());
    EXPECT_FALSE(r.player->bombGreenInstance);
    // Throwing leaves the charge disarmed. Arming belongs to setting the bomb down with the use
    // key, not to letting go of it.
    EXPECT_FALSE(charge.isActive);
    ExpectLoose(bomb);
}

TEST(Hands, WithoutAHandAnchorItemsAreStillTakenAndThrown) {
    TestWorld tw;
    PlayerRig r(tw);
    r.player->takePosition = nullptr;
    GameObject& cola = r.Ahead("Cola", "Cola", Body::Dynamic);
    r.Begin();
    r.Use(cola);
    ASSERT_EQ(r.player->currentCola.Get(), &cola);
    // With no anchor there is nothing to hang the item on, so it keeps no parent but still becomes
    // kinematic. ExpectHeld cannot be used, as it compares with the anchor's pose.
    EXPECT_EQ(cola.parent(), nullptr);
    EXPECT_TRUE(cola.GetComponent<Rigidbody>()->isKinematic());
    r.Drop();
    EXPECT_FALSE(r.player->currentCola);
    ExpectLoose(cola);
}

// ---- The garbage bag ----

struct BagScene {
    // The rig is the first member and is built from the world before this body runs, so the body
    // can already place things through it.
    explicit BagScene(TestWorld& tw) : r(tw) {
        dispenser = &r.Thing("Dispenser", "GarbageBag", Vector3(-1.5f, 0.5f, 1.5f), Body::Kinematic, 1);
        dispenser->SetLocalScale(Vector3(1, 2, 1));
        garbage = &r.Thing("Garbage", "Garbage", Vector3(1.5f, 0.25f, 1.5f));
        quest = &tw.Add<Level1Quest>(tw.Create("Quest"));
        quest->level2Complete = &tw.Create("Task2");
        // The task object starts switched off, so its being active later is the sign that the
        // quest has completed the task.
        quest->level2Complete->SetActive(false);
        r.player->level1Quest = quest;
    }
    GameObject& Meat(int i) {
        // Pieces stand 0.6 apart in a row: numbers 0 to 3 have x at -0.6, 0, 0.6 and 1.2. Each is
        // created when asked for, so a test can add one while a bag is already held.
        return r.Thing("Meat" + std::to_string(i), "Meet", Vector3(-0.6f + 0.6f * i, 0.15f, 2.5f), Body::None, 0.3f);
    }

    PlayerRig r;
    GameObject* dispenser = nullptr;
    GameObject* garbage = nullptr;
    Level1Quest* quest = nullptr;
};

TEST(GarbageBag, EveryBagIsAHalfScaleCopyOfTheDispenser) {
    TestWorld tw;
    BagScene s(tw);
    s.r.Begin();
    // Looking first gives the dispenser an outline before it is copied. Without this the later
    // checks on the copy's outline would have nothing to be inherited.
    s.r.Look(*s.dispenser);
    ASSERT_TRUE(s.dispenser->GetComponent<Outline>());
    s.r.Use(*s.dispenser);
    GameObject* bag = s.r.player->currentGarbageBag.Get();
    ASSERT_NE(bag, nullptr);
    ASSERT_NE(bag, s.dispenser);
    ExpectHeld(s.r, *bag);
    ExpectNear(bag->lossyScale(), Vector3(0.5f, 1, 0.5f));
    // The dispenser keeps its outline component, merely disabled, whereas the copy must lose its
    // own altogether by the next step.
    EXPECT_FALSE(s.dispenser->GetComponent<Outline>()->enabled());
    const Outline* copied = bag->GetComponent<Outline>();
    EXPECT_TRUE(copied == nullptr || !copied->enabled()) << "the copy's outline never draws";
    tw.Step();
    EXPECT_EQ(bag->GetComponent<Outline>(), nullptr);
    EXPECT_EQ(s.dispenser->parent(), nullptr) << "the dispenser stays where it is";
    ExpectNear(s.dispenser->localScale(), Vector3(1, 2, 1));

    // Returned, and a second bag starts empty again.
    s.r.player->collectedMeatCount = 0;
    s.r.Use(*s.dispenser);
    EXPECT_FALSE(s.r.player->currentGarbageBag);
    s.r.Use(*s.dispenser);
    ASSERT_TRUE(s.r.player->currentGarbageBag);
    EXPECT_EQ(s.r.player->collectedMeatCount, 0);
    // The second bag again measures half of the dispenser. A quarter here would mean that taking
    // the first bag had shrunk the dispenser or that the scale had piled up.
    ExpectNear(s.r.player->currentGarbageBag->lossyScale(), Vector3(0.5f, 1, 0.5f));
}

TEST(GarbageBag, ABagHoldingMeatCanOnlyGoIntoTheGarbage) {
    TestWorld tw;
    BagScene s(tw);
    s.r.Begin();
    s.r.Use(*s.dispenser);
    const Ref<GameObject> bag = s.r.player->currentGarbageBag;
    ASSERT_TRUE(bag);
    GameObject& meat = s.Meat(0);
    s.r.Use(meat);
    EXPECT_TRUE(s.r.player->garbageBagHasGarbage);
    EXPECT_EQ(s.r.player->collectedMeatCount, 1);

    // Both ways to get rid of an empty bag are tried, the drop key and the dispenser. The step
    // after them lets a pending destruction happen, so the check on the handle is a real one.
    s.r.Drop();
    s.r.Use(*s.dispenser);
    tw.Step();
    EXPECT_TRUE(bag) << "neither dropped nor returned";
    EXPECT_EQ(s.r.player->currentGarbageBag, bag);

    s.r.Use(*s.garbage);
    tw.Step();
    EXPECT_FALSE(bag);
    EXPECT_FALSE(s.r.player->currentGarbageBag);
    EXPECT_FALSE(s.r.player->garbageBagHasGarbage);
    EXPECT_EQ(s.r.player->collectedMeatCount, 0);
    // The quest moves on by the number of pieces in the bag, and only when the bag goes into the
    // garbage; collecting the meat alone changes just the player's count.
    EXPECT_EQ(s.quest->level2MeetCountComplete, 1);
}

TEST(GarbageBag, AnEmptyBagIsDestroyedByTheDropKeyNotThrown) {
    TestWorld tw;
    BagScene s(tw);
    s.r.Begin();
    s.r.Use(*s.dispenser);
    const Ref<GameObject> bag = s.r.player->currentGarbageBag;
    s.r.Use(*s.garbage);
    // With no meat inside, the garbage ignores the press and the same bag stays in the hand.
    EXPECT_EQ(s.r.player->currentGarbageBag, bag) << "the garbage takes only a bag with meat";
    s.r.Drop();
    tw.Step();
    EXPECT_FALSE(bag);
    EXPECT_FALSE(s.r.player->currentGarbageBag);
    EXPECT_EQ(s.quest->level2MeetCountComplete, 0);
}

TEST(GarbageBag, EachPieceIsOneTaskStepAndTheFourthCompletesTheTask) {
    TestWorld tw;
    BagScene s(tw);
    s.r.Begin();
    s.r.Use(*s.dispenser);
    for (int i = 0; i < 3; ++i) s.r.Use(s.Meat(i));
    EXPECT_EQ(s.r.player->collectedMeatCount, 3);
    s.r.Use(*s.garbage);
    // The bag's whole count is handed over at once, so one press takes the quest from 0 to 3, one
    // short of completion.
    EXPECT_EQ(s.quest->level2MeetCountComplete, 3) << "three steps in one go";
    EXPECT_FALSE(s.quest->level2Complete->activeSelf());

    s.r.Use(*s.dispenser);
    s.r.Use(s.Meat(3));
    s.r.Use(*s.garbage);
    // The quest keeps its sum from bag to bag while the player's count starts again: 3 from the
    // first and 1 from the second make the 4 that switches the task object on.
    EXPECT_EQ(s.quest->level2MeetCountComplete, 4);
    EXPECT_TRUE(s.quest->level2Complete->activeSelf());
}

TEST(GarbageBag, WithoutTheQuestTheBagIsStillEmptied) {
    TestWorld tw;
    BagScene s(tw);
    // Only the player's link is cut; the quest still exists in the world. Its count staying at 0
    // shows that the player did not reach it in some other way.
    s.r.player->level1Quest = nullptr;
    s.r.Begin();
    s.r.Use(*s.dispenser);
    s.r.Use(s.Meat(0));
    s.r.Use(*s.garbage);
    EXPECT_FALSE(s.r.player->currentGarbageBag);
    EXPECT_EQ(s.r.player->collectedMeatCount, 0);
    EXPECT_EQ(s.quest->level2MeetCountComplete, 0);
}

// ---- The ammo box ----

struct AmmoScene {
    explicit AmmoScene(TestWorld& tw) : r(tw) {
        box = &r.Thing("AmmoBox", "AmmoBox", Vector3(0, 0.25f, 1.5f));
        gun = &r.Thing("Gun", "Gun", Vector3(0, 0, 0), Body::Kinematic, 0.2f, box);
        // The gun rests at the box's origin, kinematic, with its collider and script off. This is
        // the stored state that the return has to restore.
        gun->SetLocalPosition(Vector3(0, 0, 0));
        // With the gun's collider off, the look ray meets the box around it, and the box hands the
        // gun out.
        gun->GetComponent<Collider>()->SetEnabled(false);
        pistol = &tw.Add<PistolManager>(*gun);
        pistol->SetEnabled(false);
        cola = &r.Thing("Cola", "Cola", Vector3(1.5f, 0.25f, 1.5f), Body::Dynamic);
        mop = &r.Thing("Mop", "Mop", Vector3(-1.5f, 0.25f, 1.5f), Body::Dynamic);
    }
    PlayerRig r;
    GameObject* box = nullptr;
    GameObject* gun = nullptr;
    PistolManager* pistol = nullptr;
    GameObject* cola = nullptr;
    GameObject* mop = nullptr;
};

TEST(AmmoBox, HandsOutThePistolAndTakesItBack) {
    TestWorld tw;
    AmmoScene s(tw);
    s.r.Begin();
    s.r.Use(*s.box);
    ASSERT_EQ(s.r.player->currentWeapon.Get(), s.gun);
    ExpectHeld(s.r, *s.gun);
    EXPECT_TRUE(s.pistol->enabled());

    // The gun is turned in the hand so that a return which forgot to reset the rotation would
    // show.
    s.gun->SetLocalRotation(Math::Euler(Vector3(0, 30, 0)));
    s.r.Use(*s.box);
    EXPECT_FALSE(s.r.player->currentWeapon);
    EXPECT_EQ(s.gun->parent(), s.box);
    ExpectNear(s.gun->localPosition(), Vector3(0, 0, 0));
    // No rotation means w is 1 or -1. A 30 degree turn left in place would give the cosine of 15
    // degrees, about 0.966, and fail.
    EXPECT_NEAR(std::abs(s.gun->localRotation().w), 1.0f, 1e-5f);
    EXPECT_TRUE(s.gun->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_FALSE(s.gun->GetComponent<Collider>()->enabled());
    EXPECT_FALSE(s.pistol->enabled());
}

TEST(AmmoBox, DoesNothingForAHandHoldingTheMop) {
    TestWorld tw;
    AmmoScene s(tw);
    s.r.Begin();
    s.r.Use(*s.mop);
    // The mop blocks the box, while the cola in the next test does not. The gun staying under the
    // box shows that the press moved nothing.
    s.r.Use(*s.box);
    EXPECT_FALSE(s.r.player->currentWeapon);
    EXPECT_EQ(s.gun->parent(), s.box);
}

TEST(AmmoBox, GivesThePistolBesideAColaAndTheDropsReleasePistolFirst) {
    TestWorld tw;
    AmmoScene s(tw);
    s.r.Begin();
    s.r.Use(*s.cola);
    s.r.Use(*s.box);
    EXPECT_EQ(s.r.player->currentWeapon.Get(), s.gun);
    EXPECT_EQ(s.r.player->currentCola.Get(), s.cola);

    s.r.LookAway();
    // One press releases one item. The pistol goes first and the cola needs a second press,
    // although it was taken earlier.
    s.r.Drop();
    EXPECT_FALSE(s.r.player->currentWeapon);
    EXPECT_EQ(s.r.player->currentCola.Get(), s.cola);
    s.r.Drop();
    EXPECT_FALSE(s.r.player->currentCola);
}

TEST(AmmoBox, PrefersTheChildNamedGunOverTheFirstTaggedOne) {
    TestWorld tw;
    PlayerRig r(tw);
    GameObject& box = r.Ahead("AmmoBox", "AmmoBox");
    // The decoy comes first among the children and carries the tag, while the real one has just
    // the name. The name must win over both the order and the tag.
    tw.Create("Decoy", &box).SetTag("Gun");
    GameObject& named = tw.Create("Gun", &box);
    r.Begin();
    r.Use(box);
    EXPECT_EQ(r.player->currentWeapon.Get(), &named);
}

TEST(AmmoBox, APistolStickingOutOfItsBoxIsNotOutlinedButIsTaken) {
    TestWorld tw;
    PlayerRig r(tw);
    GameObject& box = r.Thing("AmmoBox", "AmmoBox", Vector3(0, 0.25f, 2.5f));
    // The gun is the box's child but stands 1 unit nearer to the player with its collider on, so
    // the ray meets the gun itself. Its name is "Pistol", so it is known by its tag.
    GameObject& gun = r.Thing("Pistol", "Gun", Vector3(0, 0.25f, 1.5f), Body::Kinematic, 0.4f, &box);
    r.Begin();
    r.Look(gun);
    EXPECT_FALSE(r.player->currentHighlighted);
    r.Use(gun);
    EXPECT_EQ(r.player->currentWeapon.Get(), &gun);
}

TEST(AmmoBox, ABoxWithoutAPistolGivesNothing) {
    TestWorld tw;
    PlayerRig r(tw);
    GameObject& box = r.Ahead("AmmoBox", "AmmoBox");
    // The child has neither the name nor the tag of a gun, so having some child is not enough for
    // the box to give it out.
    tw.Create("Lid", &box);
    r.Begin();
    r.Use(box);
    EXPECT_FALSE(r.player->HasAnyItem());
}

}  // namespace
}  // namespace gw
