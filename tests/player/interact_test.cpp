// The interact press and its dispatch table, the drop ladder, the order of the desktop controls and the mobile
// buttons.
#include "Assets/Scripts/deliveries/LeverSystem.h"
#include "Assets/Scripts/player/DoorScripts.h"
#include "Assets/Scripts/player/GridCamera.h"
#include "Assets/Scripts/player/PistolManager.h"
#include "Assets/Scripts/player/PlayerRaycast.h"
#include "Assets/Scripts/progress/BusScript.h"
#include "Assets/Scripts/progress/BuyCola.h"
#include "Assets/Scripts/progress/CoinManager.h"
#include "Assets/Scripts/progress/Level1Quest.h"
#include "Assets/Scripts/visitors/AiPasport.h"
#include "Assets/Scripts/visitors/Enemy.h"
#include "Assets/Scripts/visitors/KassaScript.h"
#include "platform/Input.h"
#include "platform/UI.h"
#include "tests/support/PlayerRig.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace gw {
namespace {

using testing::Body;
using testing::PlayerRig;

using Slot = Ref<GameObject> PlayerRaycast::*;

// The index of a slot here is the number of the drop that must empty it: the weapon at 0 goes
// first, the wood at 6 last. Moving an entry therefore changes what the first DropLadder test
// demands. FillEverySlot and FilledSlots walk the same array, so a further hand slot counts in
// those tests once it is listed here.
constexpr Slot kSlots[] = {&PlayerRaycast::currentWeapon, &PlayerRaycast::currentMop,
                           &PlayerRaycast::currentGarbageBag, &PlayerRaycast::currentCola,
                           &PlayerRaycast::currentTrap, &PlayerRaycast::currentBomb, &PlayerRaycast::currentWood};

// Writes the slot directly instead of going through a pick-up, so a test can start from states
// that no press has to reach first, such as seven full slots at once. The object is created under
// r.hand, and no tag or body is added to it here.
GameObject& Hold(PlayerRig& r, Slot slot, const std::string& name = "Held") {
    GameObject& held = r.tw.Create(name, r.hand);
    r.player->*slot = &held;
    return held;
}

/// What one dispatch case works on: the looked-at object and whatever its setup made.
struct Press {
    // The rig and the target are held by reference, so a Press must not outlive them; the dispatch
    // test declares it after both.
    PlayerRig& r;
    // Once the press may have destroyed the target, this reference must not be used; the checks
    // for Meet, Coin and ItemShop ask targetRef instead.
    GameObject& target;
    // This and the next two pointers stay null unless the row's own setup fills them, so a check
    // may use just the ones its setup has set.
    GameObject* held = nullptr;
    GameObject* extra = nullptr;
    Level1Quest* quest = nullptr;
    // Turns false once the object is destroyed, which a reference or raw pointer could not show.
    // It is initialised from target, so it has to stay declared after it: members are initialised
    // in declaration order.
    Ref<GameObject> targetRef{&target};
};

// One row of the table: setup runs before the player starts, check runs after the press and one
// further step. The label becomes part of the test name, so it must be unique and made of letters,
// digits or underscores.
struct DispatchCase {
    const char* label;
    // Given to the target when it is created, so this is the value by which the press chooses its
    // action.
    const char* tag;
    Body body;
    std::function<void(Press&)> setup;
    std::function<void(Press&)> check;
};

// Rows that need no preparation pass this function, because calling an empty std::function throws
// std::bad_function_call.
void Nothing(Press&) {}
void NothingHeld(Press& p) { EXPECT_FALSE(p.r.player->HasAnyItem()); }

// Rows run in worlds of their own, so their order here does not matter. Several tags appear more
// than once with different hands or bodies, which pins the condition as well as the action: a Gun
// is taken with empty hands and left alone when a cola is held.
const DispatchCase kDispatchCases[] = {
    // Doors and levers get their own rules; the press reaches them whatever is held.
    {"DoorWithColaInHand", "Door", Body::None,
     [](Press& p) {
         p.r.tw.Add<DoorScripts>(p.target);
         p.held = &Hold(p.r, &PlayerRaycast::currentCola);
     },
     [](Press& p) {
         // The check runs one step after r.Use, so the door must still be moving by then; a toggle
         // that finished sooner would read as no toggle.
         EXPECT_TRUE(p.target.GetComponent<DoorScripts>()->IsAnimating()) << "the press toggles the door";
         EXPECT_EQ(p.r.player->currentCola.Get(), p.held);
     }},
    {"DoorWithoutItsComponent", "Door", Body::None, [](Press& p) { p.held = &Hold(p.r, &PlayerRaycast::currentCola); },
     [](Press& p) { EXPECT_EQ(p.r.player->currentCola.Get(), p.held); }},
    {"Lever", "Lever", Body::None,
     [](Press& p) { p.r.tw.Add<LeverSystem>(p.target).door = &p.r.tw.Create("Gate"); },
     [](Press& p) {
         EXPECT_TRUE(p.target.GetComponent<LeverSystem>()->IsAnimating()) << "the press pulls the lever";
         EXPECT_FALSE(p.r.player->HasAnyItem());
     }},
    {"GunHandsEmpty", "Gun", Body::Dynamic, Nothing,
     [](Press& p) {
         // Taking an item has two halves, and both are checked: the slot refers to the object
         // itself, and the object becomes a child of the hand.
         EXPECT_EQ(p.r.player->currentWeapon.Get(), &p.target);
         EXPECT_EQ(p.target.parent(), p.r.hand);
     }},
    {"GunWithColaInHand", "Gun", Body::Dynamic, [](Press& p) { Hold(p.r, &PlayerRaycast::currentCola); },
     [](Press& p) {
         EXPECT_FALSE(p.r.player->currentWeapon);
         EXPECT_EQ(p.target.parent(), nullptr);
     }},
    {"Mop", "Mop", Body::Dynamic, Nothing, [](Press& p) { EXPECT_EQ(p.r.player->currentMop.Get(), &p.target); }},
    {"DispenserHandsEmpty", "GarbageBag", Body::Dynamic, Nothing,
     [](Press& p) {
         // This has to be an ASSERT. With an empty slot Get() would be null, null differs from the
         // target, and the next check would pass although no bag was handed out.
         ASSERT_TRUE(p.r.player->currentGarbageBag);
         EXPECT_NE(p.r.player->currentGarbageBag.Get(), &p.target) << "the hands get a copy";
         // The dispenser itself stays where it was in the scene; had it been taken like a Gun, its
         // parent would be the hand.
         EXPECT_EQ(p.target.parent(), nullptr);
     }},
    {"Cola", "Cola", Body::Dynamic, Nothing, [](Press& p) { EXPECT_EQ(p.r.player->currentCola.Get(), &p.target); }},
    {"Trap", "Trap", Body::Dynamic, Nothing, [](Press& p) { EXPECT_EQ(p.r.player->currentTrap.Get(), &p.target); }},
    {"Bomb", "Bomb", Body::Dynamic, Nothing, [](Press& p) { EXPECT_EQ(p.r.player->currentBomb.Get(), &p.target); }},
    {"WoodLoose", "Wood", Body::Dynamic, Nothing,
     [](Press& p) { EXPECT_EQ(p.r.player->currentWood.Get(), &p.target); }},
    {"WoodInstalledIsTakenOff", "Wood", Body::Kinematic, Nothing,
     [](Press& p) {
         // An installed plank ends in the same slot as a loose one, so the slot cannot tell which
         // way it was taken. That is why the body is checked too.
         EXPECT_EQ(p.r.player->currentWood.Get(), &p.target);
         EXPECT_TRUE(p.target.GetComponent<Rigidbody>()->isKinematic()) << "taken off, not taken as a loose plank";
     }},
    {"WoodWithoutBody", "Wood", Body::None, Nothing, NothingHeld},
    {"WoodWithMopInHand", "Wood", Body::Dynamic, [](Press& p) { p.held = &Hold(p.r, &PlayerRaycast::currentMop); },
     [](Press& p) {
         EXPECT_FALSE(p.r.player->currentWood);
         EXPECT_EQ(p.r.player->currentMop.Get(), p.held);
     }},
    {"DispenserWithEmptyBagReturnsIt", "GarbageBag", Body::None,
     [](Press& p) { Hold(p.r, &PlayerRaycast::currentGarbageBag); },
     [](Press& p) { EXPECT_FALSE(p.r.player->currentGarbageBag); }},
    {"DispenserWithBagOfMeatDoesNothing", "GarbageBag", Body::None,
     [](Press& p) {
         p.held = &Hold(p.r, &PlayerRaycast::currentGarbageBag);
         // A filled bag is a flag and a count together, so both are set. MeetWithBag shows the
         // same pair arising from a press: one piece sets the flag and brings the count to 1.
         p.r.player->garbageBagHasGarbage = true;
         p.r.player->collectedMeatCount = 2;
     },
     [](Press& p) {
         // The same press takes back an empty bag, as the row before shows. With meat inside,
         // neither the bag nor the count of 2 may be lost.
         EXPECT_EQ(p.r.player->currentGarbageBag.Get(), p.held);
         EXPECT_EQ(p.r.player->collectedMeatCount, 2);
     }},
    {"MeetWithBag", "Meet", Body::None, [](Press& p) { Hold(p.r, &PlayerRaycast::currentGarbageBag); },
     [](Press& p) {
         EXPECT_TRUE(p.r.player->garbageBagHasGarbage);
         EXPECT_EQ(p.r.player->collectedMeatCount, 1);
         EXPECT_FALSE(p.targetRef) << "the meat piece is destroyed";
     }},
    {"MeetHandsEmpty", "Meet", Body::None, Nothing, [](Press& p) { EXPECT_TRUE(p.targetRef); }},
    {"GarbageWithBagOfMeat", "Garbage", Body::None,
     [](Press& p) {
         Hold(p.r, &PlayerRaycast::currentGarbageBag);
         p.r.player->garbageBagHasGarbage = true;
         p.r.player->collectedMeatCount = 2;
         p.quest = &p.r.tw.Add<Level1Quest>(p.r.tw.Create("Quest"));
         p.r.player->level1Quest = p.quest;
     },
     [](Press& p) {
         EXPECT_FALSE(p.r.player->currentGarbageBag);
         // One press hands over the whole bag: two pieces were collected, and the quest counter
         // stands at 2, not at 1.
         EXPECT_EQ(p.quest->level2MeetCountComplete, 2);
     }},
    {"GarbageWithEmptyBag", "Garbage", Body::None, [](Press& p) { p.held = &Hold(p.r, &PlayerRaycast::currentGarbageBag); },
     [](Press& p) { EXPECT_EQ(p.r.player->currentGarbageBag.Get(), p.held); }},
    {"AmmoBoxHandsEmpty", "AmmoBox", Body::None,
     [](Press& p) {
         // The gun is a child of the box the player looks at. The weapon slot must end up with
         // this child, not with the box that the press was aimed at.
         p.extra = &p.r.tw.Create("Gun", &p.target);
         p.extra->SetTag("Gun");
     },
     [](Press& p) { EXPECT_EQ(p.r.player->currentWeapon.Get(), p.extra); }},
    {"GridViewOff", "Grid", Body::None, Nothing,
     [](Press& p) {
         EXPECT_TRUE(p.r.player->isInGridMode);
         EXPECT_EQ(p.r.player->currentGridCamera.Get(), &p.target);
     }},
    {"GridViewOnAlready", "Grid", Body::None,
     [](Press& p) {
         // The view is already on through a different grid from the one looked at. If both were
         // the same object, the check could not tell an ignored press from a second entry.
         p.extra = &p.r.tw.Create("OtherGrid");
         p.r.player->isInGridMode = true;
         p.r.player->currentGridCamera = p.extra;
     },
     [](Press& p) {
         EXPECT_TRUE(p.r.player->isInGridMode);
         EXPECT_EQ(p.r.player->currentGridCamera.Get(), p.extra);
     }},
    {"Coin", "Coin", Body::None, Nothing, [](Press& p) { EXPECT_FALSE(p.targetRef); }},
    {"BuyColaWithACoin", "BuyCola", Body::None,
     [](Press& p) {
         p.r.tw.Add<BuyCola>(p.target);
         CoinManager& coins = p.r.tw.Add<CoinManager>(p.r.tw.Create("Coins"));
         // Starting from one coin makes the payment visible: the count must read 0 after the
         // press.
         coins.coinCount = 1;
         p.r.player->coinManager = &coins;
     },
     [](Press& p) { EXPECT_EQ(p.r.player->coinManager->coinCount, 0); }},
    {"ItemShop", "ItemShop", Body::None, Nothing,
     [](Press& p) {
         EXPECT_EQ(p.r.player->itemsCollectedFromShop, 1);
         EXPECT_FALSE(p.targetRef);
     }},
    {"Kassa", "Kassa", Body::None,
     [](Press& p) {
         p.r.tw.Add<KassaScript>(p.target);
         // The two counters start unequal and above zero, 3 to collect and 2 collected, so the
         // zeros in the check cannot be left over from the setup.
         p.r.player->SetItemsToCollect(3);
         p.r.player->itemsCollectedFromShop = 2;
     },
     [](Press& p) {
         EXPECT_EQ(p.r.player->itemsToCollect, 0);
         EXPECT_EQ(p.r.player->itemsCollectedFromShop, 0);
     }},
    {"AiPasportActive", "AiPasport", Body::None,
     [](Press& p) {
         AiPasport& papers = p.r.tw.Add<AiPasport>(p.target);
         papers.isActive = true;
         papers.uiInfoAi = p.extra = &p.r.tw.Create("Info");
     },
     [](Press& p) { EXPECT_TRUE(p.extra->activeSelf()); }},
    {"Bus", "Bus", Body::None,
     [](Press& p) {
         BusScript& bus = p.r.tw.Add<BusScript>(p.target);
         bus.resultPanel = p.extra = &p.r.tw.Create("Result");
         // Switched off beforehand, so that finding the panel active afterwards shows the press at
         // work.
         p.extra->SetActive(false);
     },
     [](Press& p) { EXPECT_TRUE(p.extra->activeSelf()); }},
    {"AiHasNoRule", "Ai", Body::None,
     [](Press& p) {
         Enemy& visitor = p.r.tw.Add<Enemy>(p.target);
         visitor.SetEnabled(false);
         // A visitor that can talk does get an outline, as the highlight table in the look ray
         // tests shows. Even so the press must leave it in place, since talking does not go
         // through this table.
         visitor.canTalk = true;
     },
     [](Press& p) { EXPECT_TRUE(p.targetRef); }},
};

class DispatchTable : public ::testing::TestWithParam<DispatchCase> {};

// The order of the steps matters. The target exists before setup because setup may add components
// to it, and setup comes before r.Begin so that the player's start-up already finds the slots,
// counters and references in place.
TEST_P(DispatchTable, ThePressRunsTheActionOfTheFirstMatchingRow) {
    const DispatchCase& c = GetParam();
    TestWorld tw;
    PlayerRig r(tw);
    GameObject& target = r.Ahead("Target", c.tag, c.body);
    // Names the first two members only; the pointers fall back to null and targetRef to a
    // reference to this target.
    Press press{r, target};
    c.setup(press);
    r.Begin();
    r.Use(target);
    tw.Step();  // destruction takes effect at the end of the frame
    c.check(press);
}

// The label is used as the test's suffix, so a failing row shows up by name, for example as
// DoorWithColaInHand, instead of by its index.
INSTANTIATE_TEST_SUITE_P(Rows, DispatchTable, ::testing::ValuesIn(kDispatchCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(InteractPress, APressIntoEmptySpaceDoesNothing) {
    TestWorld tw;
    PlayerRig r(tw);
    r.Begin();
    tw.AimAt(Vector3(0, 30, 5));
    tw.PressKey(Key::E);
    tw.Step();
    EXPECT_FALSE(r.player->HasAnyItem());
    EXPECT_FALSE(r.player->isInGridMode);
}

// Pins the order inside a frame: E is handled before Q. The other way round, Q would find empty
// hands and the cola would still be held at the end.
TEST(InteractPress, EThenQInOneFrameTakesAndDropsAgain) {
    TestWorld tw;
    PlayerRig r(tw);
    GameObject& cola = r.Ahead("Cola", "Cola", Body::Dynamic);
    r.Begin();
    // No step is run between aiming and pressing, so the look, the take and the drop all have to
    // happen within the single step below, in that order.
    tw.AimAt(cola);
    tw.PressKey(Key::E);
    tw.PressKey(Key::Q);
    tw.Step();
    EXPECT_FALSE(r.player->currentCola);
    EXPECT_EQ(cola.parent(), nullptr);
    EXPECT_FALSE(cola.GetComponent<Rigidbody>()->isKinematic()) << "taken and thrown in the same frame";
}

// ---- The drop ladder ----

/// Every slot filled with its own object; returns them in ladder order.
std::vector<GameObject*> FillEverySlot(PlayerRig& r) {
    std::vector<GameObject*> held;
    for (Slot s : kSlots) held.push_back(&Hold(r, s));
    return held;
}

// Sees just the slots listed in kSlots. A slot whose object has been destroyed counts as empty,
// since its Ref turns false.
int FilledSlots(const PlayerRaycast& p) {
    int n = 0;
    for (Slot s : kSlots) n += (p.*s) ? 1 : 0;
    return n;
}

TEST(DropLadder, DropsInTheOrderPistolMopBagColaTrapBombPlank) {
    TestWorld tw;
    PlayerRig r(tw);
    std::vector<GameObject*> held = FillEverySlot(r);
    r.Begin();
    // Looking into empty space keeps the floor aim, and with it the trap and bomb ghosts, out of
    // the drops.
    r.LookAway();
    for (std::size_t i = 0; i < std::size(kSlots); ++i) {
        r.Drop();
        // After drop i the slots up to i must be empty and the later ones still full. For i = 2
        // that means pistol, mop and bag are gone while cola, trap, bomb and plank remain, so a
        // drop that empties two slots or the wrong one fails at once.
        for (std::size_t j = 0; j < std::size(kSlots); ++j)
            EXPECT_EQ(static_cast<bool>(r.player->*kSlots[j]), j > i) << "after drop " << i << ", slot " << j;
    }
    r.Drop();  // empty hands: nothing happens
    EXPECT_FALSE(r.player->HasAnyItem());
}

// The bag stands third in the ladder, so the first two drops still work; from then on Q meets the
// filled bag and stops there.
TEST(DropLadder, ABagWithMeatStopsTheLadder) {
    TestWorld tw;
    PlayerRig r(tw);
    FillEverySlot(r);
    r.player->garbageBagHasGarbage = true;
    r.Begin();
    r.LookAway();
    r.Drop();
    r.Drop();
    EXPECT_FALSE(r.player->currentWeapon);
    EXPECT_FALSE(r.player->currentMop);
    // Three more tries separate a blocked ladder from one that steps over the bag. Stepping over
    // would drop cola, trap and bomb and leave 2 full slots, while a blocked ladder leaves 7 - 2 =
    // 5.
    for (int i = 0; i < 3; ++i) r.Drop();
    EXPECT_TRUE(r.player->currentGarbageBag);
    EXPECT_EQ(FilledSlots(*r.player), 5) << "nothing below the bag is dropped";
}

TEST(DropLadder, QLeavesTheGridViewInsteadOfDropping) {
    TestWorld tw;
    PlayerRig r(tw);
    GameObject& grid = r.Ahead("Grid", "Grid");
    GameObject& camera = tw.Create("GridCam");
    camera.SetActive(false);
    tw.Add<GridCamera>(grid).camera = &camera;
    // Gives Q something to drop. With empty hands the test could not show that leaving the view
    // replaces the drop.
    GameObject& cola = Hold(r, &PlayerRaycast::currentCola);
    r.Begin();
    r.Use(grid);
    // Without the view on, Q would be an ordinary drop and the rest of the test would be about
    // something else.
    ASSERT_TRUE(r.player->isInGridMode);
    r.Drop();
    EXPECT_FALSE(r.player->isInGridMode);
    EXPECT_EQ(r.player->currentCola.Get(), &cola);
}

// ---- Controls per device ----

struct MobileButtons {
    // Has to be built before r.Begin, because the player attaches its click listeners to these
    // buttons at start-up.
    explicit MobileButtons(PlayerRig& r) {
        // ClickButton finds the buttons by the paths "/Interact" and "/Drop", so these names and
        // their place at the root of the scene are part of the tests.
        interact = &r.tw.Create("Interact");
        drop = &r.tw.Create("Drop");
        r.player->interactButton = &r.tw.Add<Button>(*interact);
        r.player->dropButton = &r.tw.Add<Button>(*drop);
    }
    Button& interactButton() const { return *interact->GetComponent<Button>(); }
    Button& dropButton() const { return *drop->GetComponent<Button>(); }
    GameObject* interact;
    GameObject* drop;
};

TEST(Controls, DesktopLocksTheCursorAndLeavesTheMobileButtonsAlone) {
    TestWorld tw;
    PlayerRig r(tw);
    MobileButtons buttons(r);
    // The buttons start in opposite states, and the scene is one in which mobile code would flip
    // both: a held cola shows the drop button, and looking away hides the interact button.
    // Unchanged states thus show that desktop leaves them alone.
    buttons.drop->SetActive(false);
    Hold(r, &PlayerRaycast::currentCola);
    r.Begin();
    r.LookAway();
    EXPECT_EQ(Input::cursorLock(), Input::CursorLockMode::Locked);
    EXPECT_FALSE(r.player->isMobile);
    EXPECT_EQ(buttons.interactButton().listenerCount(), 0u);
    EXPECT_EQ(buttons.dropButton().listenerCount(), 0u);
    EXPECT_TRUE(buttons.interact->activeSelf());
    EXPECT_FALSE(buttons.drop->activeSelf());
}

TEST(Controls, MobileFreesTheCursorIgnoresKeysAndAnswersItsButtons) {
    TestWorld tw;
    PlayerRig r(tw, DeviceKind::Mobile);
    MobileButtons buttons(r);
    r.player->isMobile = false;  // a scene value is overwritten at start
    GameObject& cola = r.Ahead("Cola", "Cola", Body::Dynamic);
    r.Begin();
    EXPECT_TRUE(r.player->isMobile);
    EXPECT_EQ(Input::cursorLock(), Input::CursorLockMode::None);
    EXPECT_FALSE(buttons.drop->activeSelf());

    // Use both aims and presses E. The key is ignored, but the aim stays, and the outline it
    // leaves is what the button click below acts on.
    r.Use(cola);
    EXPECT_FALSE(r.player->currentCola) << "E is not polled on mobile";
    ASSERT_TRUE(buttons.interact->activeSelf()) << "something is outlined";

    tw.ClickButton("/Interact");
    tw.Step();
    EXPECT_EQ(r.player->currentCola.Get(), &cola);
    EXPECT_TRUE(buttons.drop->activeSelf());

    // Sends the Q key; the cola must survive it, so that the click on the drop button afterwards
    // has something to release.
    r.Drop();
    EXPECT_TRUE(r.player->currentCola) << "Q is not polled on mobile";
    tw.ClickButton("/Drop");
    tw.Step();
    EXPECT_FALSE(r.player->currentCola);
    EXPECT_FALSE(buttons.drop->activeSelf());
}

TEST(Controls, MobileInteractSwingsTheMopOnlyWhenNothingIsOutlined) {
    TestWorld tw;
    PlayerRig r(tw, DeviceKind::Mobile);
    MobileButtons buttons(r);
    GameObject& box = r.Ahead("Box", "AmmoBox");
    // A gun is waiting in the box, so an interact press with empty hands would fill the weapon
    // slot; the mop is what prevents it.
    tw.Create("Gun", &box).SetTag("Gun");
    GameObject& mop = Hold(r, &PlayerRaycast::currentMop);
    r.Begin();

    r.LookAway();
    EXPECT_TRUE(buttons.interact->activeSelf()) << "a held mop keeps the interact button";
    tw.ClickButton("/Interact");
    tw.Step();
    EXPECT_TRUE(r.player->mopAnimationCoroutine) << "a swing was started";

    // With the box outlined the button runs the interact press instead; the box gives nothing to a mop hand.
    r.player->mopAnimationCoroutine = {};
    r.Look(box);
    // The second half depends on this: the box must be outlined even though a mop is held, or the
    // click would again be one for the swing.
    ASSERT_EQ(r.player->currentHighlighted.Get(), &box);
    tw.ClickButton("/Interact");
    tw.Step();
    // The handle was cleared by hand above, so a set handle here could only come from this click.
    EXPECT_FALSE(r.player->mopAnimationCoroutine) << "no swing while something is outlined";
    EXPECT_FALSE(r.player->currentWeapon);
    EXPECT_EQ(r.player->currentMop.Get(), &mop);
}

TEST(Controls, BothMobileButtonsOnlyLeaveTheGridView) {
    // Each button gets a fresh world, since one click already ends the grid view.
    for (const char* button : {"/Interact", "/Drop"}) {
        TestWorld tw;
        PlayerRig r(tw, DeviceKind::Mobile);
        MobileButtons buttons(r);
        GameObject& grid = r.Ahead("Grid", "Grid");
        // A held cola gives the drop button its usual work, so a click that left the view and then
        // also dropped would be noticed.
        GameObject& cola = Hold(r, &PlayerRaycast::currentCola);
        r.Begin();
        // Entered by a direct call, so that the click under test is the first one the buttons
        // receive.
        r.player->EnterGridMode(&grid);
        tw.Step();
        ASSERT_TRUE(buttons.interact->activeSelf()) << "the grid view keeps the interact button";
        tw.ClickButton(button);
        tw.Step();
        EXPECT_FALSE(r.player->isInGridMode) << button;
        EXPECT_EQ(r.player->currentCola.Get(), &cola) << button;
        EXPECT_TRUE(r.rig->activeSelf()) << button;
    }
}

TEST(Controls, TheLeftButtonSwingsAHeldMopAtEveryClick) {
    TestWorld tw;
    PlayerRig r(tw);
    r.Begin();
    tw.PressMouse(MouseButton::Left);
    tw.Step();
    EXPECT_FALSE(r.player->mopAnimationCoroutine) << "no mop, no swing";

    // The slot is filled after start-up, which works because the click looks at the hand at the
    // time it happens.
    Hold(r, &PlayerRaycast::currentMop);
    GameObject& coin = r.Ahead("Coin", "Coin");
    // Something is outlined on purpose: on desktop the left button swings regardless, whereas the
    // mobile interact button would take the press instead.
    r.Look(coin);
    tw.PressMouse(MouseButton::Left);
    tw.Step();
    // Kept as a copy, because the player's own handle is replaced by the next click.
    const SequenceHandle first = r.player->mopAnimationCoroutine;
    EXPECT_TRUE(first) << "whatever is outlined";
    tw.PressMouse(MouseButton::Left);
    tw.Step();
    // Needed beside the comparison below: a handle that was merely cleared would also differ from
    // the first one.
    EXPECT_TRUE(r.player->mopAnimationCoroutine);
    EXPECT_NE(r.player->mopAnimationCoroutine, first) << "a second click restarts the swing";
}

TEST(Controls, OnMobileABagOfMeatShowsTheDropButtonButStaysInTheHand) {
    TestWorld tw;
    PlayerRig r(tw, DeviceKind::Mobile);
    MobileButtons buttons(r);
    GameObject& bag = Hold(r, &PlayerRaycast::currentGarbageBag);
    r.player->garbageBagHasGarbage = true;
    r.Begin();
    r.LookAway();
    // The button follows the filled slot, not whether a drop would succeed; the click then meets
    // the same refusal as Q does on desktop.
    EXPECT_TRUE(buttons.drop->activeSelf());
    tw.ClickButton("/Drop");
    tw.Step();
    EXPECT_EQ(r.player->currentGarbageBag.Get(), &bag);
}

// No MobileButtons are made, so start-up, the look and both actions run with the button references
// unset. The actions are called directly, as there is nothing to click.
TEST(Controls, OnMobileUnsetButtonsOnlySkipTheirOwnSteps) {
    TestWorld tw;
    PlayerRig r(tw, DeviceKind::Mobile);
    GameObject& cola = r.Ahead("Cola", "Cola", Body::Dynamic);
    r.Begin();
    r.Look(cola);
    r.player->HandleInteractAction();
    EXPECT_EQ(r.player->currentCola.Get(), &cola);
    r.player->HandleDropAction();
    EXPECT_FALSE(r.player->currentCola);
}

TEST(Controls, AButtonListenerOutlivingItsComponentDoesNothing) {
    TestWorld tw;
    PlayerRig r(tw, DeviceKind::Mobile);
    MobileButtons buttons(r);
    r.Begin();
    // Destruction takes effect in the step that follows, and the buttons are separate objects that
    // live on with their listeners.
    Destroy(r.host);
    tw.Step();
    // The button may have been hidden by then, so it is switched on to let the click through to
    // the leftover listener.
    buttons.interact->SetActive(true);
    tw.ClickButton("/Interact");
    tw.Step();
    SUCCEED() << "no call into the destroyed component";
}

}  // namespace
}  // namespace gw
