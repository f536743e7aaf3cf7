// The look ray: the highlight table, outline reuse, question buttons, the cola price canvas, placement ghosts and
// the rules that hold without a view object.
#include "Assets/Scripts/player/PlayerRaycast.h"
#include "Assets/Scripts/progress/BuyCola.h"
#include "Assets/Scripts/visitors/AiPasport.h"
#include "Assets/Scripts/visitors/Enemy.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "tests/support/PlayerRig.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace gw {
namespace {

using testing::Body;
using testing::MakeTagTemplate;
using testing::PlayerRig;

using Slot = Ref<GameObject> PlayerRaycast::*;

/// Puts a plain stand-in object into one hand slot.
GameObject& Hold(PlayerRig& r, Slot slot) {
    GameObject& held = r.tw.Create("Held", r.hand);
    r.player->*slot = &held;
    return held;
}

// A missing outline and a disabled one both count as not outlined, because looking away disables
// the component and leaves it on the object.
bool Outlined(const GameObject& o) {
    const Outline* outline = o.GetComponent<Outline>();
    return outline && outline->enabled();
}

/// A visitor standing still (its component off, so it does not shop), with a question panel to watch.
Enemy& StillVisitor(PlayerRig& r, GameObject& body, bool canTalk) {
    Enemy& visitor = r.tw.Add<Enemy>(body);
    visitor.SetEnabled(false);
    visitor.canTalk = canTalk;
    visitor.questionsPanel = &r.tw.Create("Questions");
    // Closed at first, so an open panel in a test must have been opened by the look.
    visitor.questionsPanel->SetActive(false);
    return visitor;
}

// A row states what is looked at, what the hands hold and whether that must be outlined. Setup
// runs after the player has started, so it can undo what start-up did, as the WoodInstallWithPlank
// row does with the collider.
struct HighlightCase {
    const char* label;
    const char* tag;
    Body body;
    std::function<void(PlayerRig&, GameObject& target)> setup;
    bool outlined;
};

void Nothing(PlayerRig&, GameObject&) {}

// Rows with the same tag vary the hands, the body or a flag to mark where the outline stops. An
// outline is no promise that a press will act: the AmmoBox row outlines the box for a player
// holding a mop, although that hand gets no gun from it.
const HighlightCase kHighlightCases[] = {
    {"AmmoBox", "AmmoBox", Body::None, [](PlayerRig& r, GameObject&) { Hold(r, &PlayerRaycast::currentMop); }, true},
    {"Door", "Door", Body::None, [](PlayerRig& r, GameObject&) { Hold(r, &PlayerRaycast::currentCola); }, true},
    {"Lever", "Lever", Body::None, Nothing, true},
    {"GunLoose", "Gun", Body::Dynamic, Nothing, true},
    {"GunInAmmoBox", "Gun", Body::None,
     [](PlayerRig& r, GameObject& gun) {
         // The parent carries the AmmoBox tag, and that tag is what denies the gun its own
         // outline; the box is outlined in its place, as the first row shows.
         GameObject& box = r.tw.Create("Box");
         box.SetTag("AmmoBox");
         gun.SetParent(&box, true);
     },
     false},
    {"GunWithColaInHand", "Gun", Body::Dynamic, [](PlayerRig& r, GameObject&) { Hold(r, &PlayerRaycast::currentCola); },
     false},
    {"Mop", "Mop", Body::Dynamic, Nothing, true},
    {"MopWithPistolInHand", "Mop", Body::Dynamic,
     [](PlayerRig& r, GameObject&) { Hold(r, &PlayerRaycast::currentWeapon); }, false},
    {"Cola", "Cola", Body::Dynamic, Nothing, true},
    {"Trap", "Trap", Body::Dynamic, Nothing, true},
    {"TrapInstall", "TrapInstall", Body::None, Nothing, true},
    {"TrapInstallWithBombInHand", "TrapInstall", Body::None,
     [](PlayerRig& r, GameObject&) { Hold(r, &PlayerRaycast::currentBomb); }, false},
    {"Bomb", "Bomb", Body::Dynamic, Nothing, true},
    {"WoodLoose", "Wood", Body::Dynamic, Nothing, true},
    {"WoodInstalled", "Wood", Body::Kinematic, Nothing, true},
    {"WoodWithoutBody", "Wood", Body::None, Nothing, false},
    {"WoodWithMopInHand", "Wood", Body::Dynamic, [](PlayerRig& r, GameObject&) { Hold(r, &PlayerRaycast::currentMop); },
     false},
    {"WoodInstallWithPlank", "WoodInstall", Body::None,
     [](PlayerRig& r, GameObject& slot) {
         // Start-up has already switched this slot's collider off, and a ray does not meet a
         // disabled collider, so holding the plank alone would not be enough for the look.
         Hold(r, &PlayerRaycast::currentWood);
         slot.GetComponent<Collider>()->SetEnabled(true);  // as the slot update does while a plank is held
     },
     true},
    {"WoodInstallHandsEmpty", "WoodInstall", Body::None, Nothing, false},
    {"DispenserWithBagOfMeat", "GarbageBag", Body::None,
     [](PlayerRig& r, GameObject&) {
         // Outlined although pressing on it with meat in the bag changes nothing, as the dispatch
         // table in the interact tests shows.
         Hold(r, &PlayerRaycast::currentGarbageBag);
         r.player->garbageBagHasGarbage = true;
     },
     true},
    {"DispenserHandsEmpty", "GarbageBag", Body::None, Nothing, true},
    {"DispenserWithColaInHand", "GarbageBag", Body::None,
     [](PlayerRig& r, GameObject&) { Hold(r, &PlayerRaycast::currentCola); }, false},
    {"MeetWithBag", "Meet", Body::None, [](PlayerRig& r, GameObject&) { Hold(r, &PlayerRaycast::currentGarbageBag); },
     true},
    {"MeetHandsEmpty", "Meet", Body::None, Nothing, false},
    {"GarbageWithBagOfMeat", "Garbage", Body::None,
     [](PlayerRig& r, GameObject&) {
         // Here the contents decide, not the bag: the next row holds the same kind of bag without
         // the flag and gets no outline.
         Hold(r, &PlayerRaycast::currentGarbageBag);
         r.player->garbageBagHasGarbage = true;
     },
     true},
    {"GarbageWithEmptyBag", "Garbage", Body::None,
     [](PlayerRig& r, GameObject&) { Hold(r, &PlayerRaycast::currentGarbageBag); }, false},
    {"GridViewOff", "Grid", Body::None, Nothing, true},
    {"GridViewOn", "Grid", Body::None, [](PlayerRig& r, GameObject&) { r.player->isInGridMode = true; }, false},
    {"Coin", "Coin", Body::None, Nothing, true},
    {"BuyCola", "BuyCola", Body::None, Nothing, true},
    {"ItemShop", "ItemShop", Body::None, Nothing, true},
    {"Kassa", "Kassa", Body::None, Nothing, true},
    {"Bus", "Bus", Body::None, [](PlayerRig& r, GameObject&) { Hold(r, &PlayerRaycast::currentTrap); }, true},
    {"VisitorThatCanTalk", "Ai", Body::None, [](PlayerRig& r, GameObject& o) { StillVisitor(r, o, true); }, true},
    {"VisitorThatCannotTalk", "Ai", Body::None, [](PlayerRig& r, GameObject& o) { StillVisitor(r, o, false); }, false},
    {"CarWithoutVisitor", "Ai", Body::None, Nothing, false},
    {"PapersActive", "AiPasport", Body::None,
     [](PlayerRig& r, GameObject& o) { r.tw.Add<AiPasport>(o).isActive = true; }, true},
    {"PapersInactive", "AiPasport", Body::None, [](PlayerRig& r, GameObject& o) { r.tw.Add<AiPasport>(o); }, false},
    {"Floor", "Floor", Body::None, Nothing, false},
    {"Untagged", "Untagged", Body::None, Nothing, false},
};

class HighlightTable : public ::testing::TestWithParam<HighlightCase> {};

TEST_P(HighlightTable, OutlinesExactlyTheTargetsOfItsRow) {
    const HighlightCase& c = GetParam();
    TestWorld tw;
    PlayerRig r(tw);
    GameObject& target = r.Ahead("Target", c.tag, c.body);
    // Begin comes before setup here, the reverse of the dispatch test. Values that a row sets,
    // such as isInGridMode, are therefore written on a player that is already running.
    r.Begin();
    c.setup(r, target);
    r.Look(target);
    EXPECT_EQ(Outlined(target), c.outlined);
    // The visible outline and the player's own record must agree, since presses act on the record.
    // Comparing with c.outlined checks both directions: true rows must match the target, false
    // rows must not.
    EXPECT_EQ(r.player->currentHighlighted.Get() == &target, c.outlined);
}

INSTANTIATE_TEST_SUITE_P(Rows, HighlightTable, ::testing::ValuesIn(kHighlightCases),
                         [](const auto& info) { return std::string(info.param.label); });

// An enabled collider on an empty plank slot would catch the look ray and hide what lies behind
// it, which is why start-up turns these colliders off.
TEST(LookRay, StartUpSwitchesThePlankSlotCollidersOff) {
    TestWorld tw;
    PlayerRig r(tw);
    GameObject& slot = r.Ahead("Slot", "WoodInstall");
    // Shares the tag but is given no Collider here, so start-up has to get past a slot that has
    // none.
    GameObject& bare = tw.Create("BareSlot");
    bare.SetTag("WoodInstall");
    GameObject& hidden = r.Thing("HiddenSlot", "WoodInstall", Vector3(2, 1, 2));
    // Must be inactive before Begin, because the search for slots happens at start-up. It stands
    // off to the side, clear of the look at the first slot.
    hidden.SetActive(false);
    r.Begin();
    EXPECT_FALSE(slot.GetComponent<Collider>()->enabled());
    EXPECT_TRUE(hidden.GetComponent<Collider>()->enabled()) << "switched-off slots are not found";
    r.Look(slot);
    EXPECT_FALSE(r.player->currentHighlighted) << "the ray passes through an empty slot";
}

TEST(LookRay, LookingLongAddsOneOutlineAndLookingAwayDisablesIt) {
    TestWorld tw;
    PlayerRig r(tw);
    GameObject& coin = r.Ahead("Coin", "Coin");
    r.Begin();
    // Ten looks in a row would leave ten Outline components if one were added per frame; the count
    // must stay at 1.
    for (int i = 0; i < 10; ++i) r.Look(coin);
    EXPECT_EQ(coin.GetComponents<Outline>().size(), 1u);
    EXPECT_TRUE(Outlined(coin));

    r.LookAway();
    // The component is still there at this point, just disabled, and the second look has to find
    // it and enable it again.
    EXPECT_FALSE(Outlined(coin));
    EXPECT_FALSE(r.player->currentHighlighted);
    r.Look(coin);
    EXPECT_EQ(coin.GetComponents<Outline>().size(), 1u) << "the outline is reused, not added again";
    EXPECT_TRUE(Outlined(coin));
}

TEST(LookRay, AnAddedOutlineTargetsTheObjectsOwnRenderer) {
    TestWorld tw;
    PlayerRig r(tw);
    GameObject& coin = r.Ahead("Coin", "Coin");
    // Added before the first look, so it is present when that look creates the outline and picks
    // the renderer to draw.
    MeshRenderer& renderer = tw.Add<MeshRenderer>(coin);
    r.Begin();
    r.Look(coin);
    ASSERT_NE(coin.GetComponent<Outline>(), nullptr);
    EXPECT_EQ(coin.GetComponent<Outline>()->target(), &renderer);
}

TEST(LookRay, QuestionButtonsFollowTheVisitorsCanTalk) {
    TestWorld tw;
    PlayerRig r(tw);
    GameObject& body = r.Ahead("Visitor", "Ai");
    Enemy& visitor = StillVisitor(r, body, false);
    r.Begin();

    r.Look(body);
    EXPECT_FALSE(Outlined(body));
    EXPECT_FALSE(visitor.questionsPanel->activeSelf());

    // Changed while the visitor is already being looked at: the next look has to notice it without
    // the player looking away first.
    visitor.canTalk = true;
    r.Look(body);
    EXPECT_TRUE(Outlined(body));
    EXPECT_TRUE(visitor.questionsPanel->activeSelf());

    // The player closes the panel himself; looking on does not open it again, since the buttons are shown once.
    visitor.questionsPanel->SetActive(false);
    for (int i = 0; i < 5; ++i) r.Look(body);
    EXPECT_FALSE(visitor.questionsPanel->activeSelf());

    // Opened by hand because the previous step left the panel closed; without this, finding it
    // closed at the end would show nothing about the hiding.
    visitor.questionsPanel->SetActive(true);
    visitor.canTalk = false;
    r.Look(body);
    EXPECT_FALSE(Outlined(body));
    EXPECT_FALSE(visitor.questionsPanel->activeSelf()) << "hidden whatever canTalk is";
}

TEST(LookRay, LookingAwayFromATalkingVisitorHidesItsButtons) {
    TestWorld tw;
    PlayerRig r(tw);
    GameObject& body = r.Ahead("Visitor", "Ai");
    Enemy& visitor = StillVisitor(r, body, true);
    r.Begin();
    r.Look(body);
    // The panel has to be open first, or the closed state after looking away would prove nothing.
    ASSERT_TRUE(visitor.questionsPanel->activeSelf());
    r.LookAway();
    EXPECT_FALSE(visitor.questionsPanel->activeSelf());
}

TEST(LookRay, TheColaMachineShowsItsPriceCanvasWhileLookedAt) {
    TestWorld tw;
    PlayerRig r(tw);
    GameObject& machine = r.Ahead("Machine", "BuyCola");
    BuyCola& vendor = tw.Add<BuyCola>(machine);
    vendor.canvasBuy = &tw.Create("Price");
    vendor.canvasBuy->SetActive(false);
    // Stands beside the machine, so the view can go straight from one target to another. The price
    // must vanish on such a change too, not just when the ray meets nothing.
    GameObject& coin = r.Thing("Coin", "Coin", Vector3(1.5f, 0.25f, 1.5f));
    r.Begin();

    r.Look(machine);
    EXPECT_TRUE(vendor.canvasBuy->activeSelf());
    EXPECT_EQ(r.player->currentColaVendor.Get(), &vendor);
    r.Look(coin);
    EXPECT_FALSE(vendor.canvasBuy->activeSelf());
    // The reference is cleared together with the canvas, so the player does not keep pointing at a
    // machine he no longer looks at.
    EXPECT_FALSE(r.player->currentColaVendor);
}

TEST(LookRay, AHeldTrapHidesBehindATurnedGhostOnTheFloor) {
    TestWorld tw;
    PlayerRig r(tw);
    // The ghost shown on the floor is created from this template, while the trap in the hand is
    // merely switched off.
    r.player->trapGreen = MakeTagTemplate("TrapGhost", "Untagged");
    GameObject& trap = Hold(r, &PlayerRaycast::currentTrap);
    // A hit that is not the floor: it tests leaving the floor for another surface, whereas
    // LookAway below tests having no hit at all.
    GameObject& wall = r.Thing("Wall", "Untagged", Vector3(0, 1.6f, 4), Body::None, 1);
    r.Begin();

    tw.AimAt(Vector3(0, 0, 2));
    tw.Step();
    GameObject* ghost = r.player->trapGreenInstance.Get();
    ASSERT_NE(ghost, nullptr);
    // Notices the destruction of the ghost later on; the raw pointer would dangle by then and
    // could not be asked.
    const Ref<GameObject> firstGhost(ghost);
    EXPECT_FALSE(trap.activeSelf());
    EXPECT_TRUE(r.player->isAimingAtFloor);
    EXPECT_NEAR(ghost->position().z, 2.0f, 1e-3f);
    EXPECT_NEAR(ghost->position().y, 0.0f, 1e-3f);
    const Quaternion turned = Math::Euler(Vector3(-90, 0, 0));
    // For unit quaternions the dot product is the cosine of half the angle between the two
    // rotations, so 1 means they are equal. The absolute value is needed because q and -q describe
    // the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(ghost->rotation(), turned)), 1.0f, 1e-4f);

    // Moving along the floor moves the same ghost.
    tw.AimAt(Vector3(1, 0, 3));
    tw.Step();
    // The same address means the ghost was moved, not destroyed and created again for the new
    // point.
    EXPECT_EQ(r.player->trapGreenInstance.Get(), ghost);
    EXPECT_NEAR(ghost->position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(ghost->position().z, 3.0f, 1e-3f);

    // Off the floor: ghost gone, trap shown again.
    r.Look(wall);
    EXPECT_FALSE(r.player->trapGreenInstance);
    EXPECT_TRUE(trap.activeSelf());
    EXPECT_FALSE(r.player->isAimingAtFloor);
    EXPECT_FALSE(firstGhost) << "destroyed, not hidden";

    // Into empty space: the same.
    tw.AimAt(Vector3(0, 0, 2));
    // Aims at the floor once more, so that looking into empty space also starts with a live ghost
    // and a hidden trap.
    tw.Step();
    ASSERT_TRUE(r.player->trapGreenInstance);
    r.LookAway();
    EXPECT_FALSE(r.player->trapGreenInstance);
    EXPECT_TRUE(trap.activeSelf());
    EXPECT_FALSE(r.player->isAimingAtFloor);
}

TEST(LookRay, AHeldBombGetsAnUnturnedGhost) {
    TestWorld tw;
    PlayerRig r(tw);
    r.player->bombGreen = MakeTagTemplate("BombGhost", "Untagged");
    GameObject& bomb = Hold(r, &PlayerRaycast::currentBomb);
    r.Begin();
    tw.AimAt(Vector3(0, 0, 2));
    tw.Step();
    GameObject* ghost = r.player->bombGreenInstance.Get();
    ASSERT_NE(ghost, nullptr);
    EXPECT_FALSE(bomb.activeSelf());
    // Quaternion(1, 0, 0, 0) has w first and is the identity: the bomb's ghost keeps its upright
    // pose, unlike the trap's, which is turned by -90 degrees about x.
    EXPECT_NEAR(std::abs(glm::dot(ghost->rotation(), Quaternion(1, 0, 0, 0))), 1.0f, 1e-4f);
    r.LookAway();
    EXPECT_FALSE(r.player->bombGreenInstance);
    EXPECT_TRUE(bomb.activeSelf());
}

TEST(LookRay, OnMobileTheFloorAimSwapsTheDropButtonForTheInteractButton) {
    TestWorld tw;
    PlayerRig r(tw, DeviceKind::Mobile);
    GameObject& interact = tw.Create("Interact");
    GameObject& drop = tw.Create("Drop");
    r.player->interactButton = &tw.Add<Button>(interact);
    r.player->dropButton = &tw.Add<Button>(drop);
    // This test sets no ghost template, so the buttons have to follow the floor aim itself and not
    // the presence of a ghost.
    Hold(r, &PlayerRaycast::currentTrap);
    r.Begin();

    r.LookAway();
    EXPECT_TRUE(drop.activeSelf());
    // With nothing outlined and no floor in view there is nothing to interact with, while the held
    // trap can still be dropped.
    EXPECT_FALSE(interact.activeSelf());
    tw.AimAt(Vector3(0, 0, 2));
    tw.Step();
    EXPECT_FALSE(drop.activeSelf());
    EXPECT_TRUE(interact.activeSelf());
}

TEST(LookRay, WithoutAViewObjectNothingIsOutlinedAndPressesDoNothing) {
    TestWorld tw;
    PlayerRig r(tw);
    GameObject& cola = r.Ahead("Cola", "Cola", Body::Dynamic);
    r.Begin();
    r.Look(cola);
    // Starts from a real outline, so its absence later shows that it was removed and not that the
    // cola could never get one.
    ASSERT_TRUE(Outlined(cola));

    // Taken away while the player is running: the next look must clear the old outline, and E in
    // that same frame must not act on the cola that was highlighted before.
    r.player->raycastObject = nullptr;
    r.Use(cola);
    EXPECT_FALSE(Outlined(cola));
    EXPECT_FALSE(r.player->currentCola);
}

TEST(LookRay, TheLayerMaskDecidesWhatTheRayMeets) {
    TestWorld tw;
    PlayerRig r(tw);
    GameObject& coin = r.Ahead("Coin", "Coin");
    coin.SetLayer(5);
    // Layer 5 is bit 1 << 5, which is 32. The inverted mask lets in the other layers but not this
    // one; the mask below has this bit alone.
    r.player->raycastLayer = LayerMask{~(1u << 5)};
    r.Begin();
    r.Look(coin);
    EXPECT_FALSE(Outlined(coin));
    // Set without another Begin, so the mask has to be read anew at the next look.
    r.player->raycastLayer = LayerMask{1u << 5};
    r.Look(coin);
    EXPECT_TRUE(Outlined(coin));
}

TEST(LookRay, TheRayEndsAtRaycastDistance) {
    TestWorld tw;
    PlayerRig r(tw);
    // The box is 0.5 wide and centred at z = 10.5, so its near face is at 10.5 - 0.25 = 10.25.
    // What counts is the distance to that face, not to the centre.
    GameObject& far = r.Thing("Coin", "Coin", Vector3(0, 1.6f, 10.5f), Body::None, 0.5f);
    r.Begin();
    r.Look(far);
    EXPECT_FALSE(Outlined(far)) << "its near face lies 10.25 away";
    // 11 reaches past the near face at 10.25, so the same object is now hit; the new distance
    // applies from the next look on.
    r.player->raycastDistance = 11;
    r.Look(far);
    EXPECT_TRUE(Outlined(far));
}

}  // namespace
}  // namespace gw
