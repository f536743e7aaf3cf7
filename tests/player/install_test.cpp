// Installing with the item in the hands: planks into door slots (and back off), traps laid on the floor (and picked
// up), bombs set down and armed; the slot ghosts and slot colliders; the trap achievement.
#include "Assets/Scripts/player/BombSystems.h"
#include "Assets/Scripts/player/DoorScripts.h"
#include "Assets/Scripts/player/PlayerRaycast.h"
#include "platform/LocalPrefs.h"
#include "platform/Render.h"
#include "tests/support/PlayerRig.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace gw {
namespace {

using testing::Body;
using testing::ExpectNear;
using testing::MakeTagTemplate;
using testing::PlayerRig;

void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
    // The sign of a quaternion does not matter for the turn it describes, hence the absolute
    // value: q and -q pass as equal.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4f);
}

// The object must have a collider, as the result is read through without a null check. The things
// and templates used with it here are built with one.
bool ColliderOn(const GameObject& o) { return o.GetComponent<Collider>()->enabled(); }

/// A template tagged `tag` with a 0.4 box collider and, when asked, a dynamic rigid body.
PrefabRef MakeSolidTemplate(const std::string& name, const std::string& tag, bool body) {
    // The root is owned here until it is moved into the prefab, which the returned reference then
    // shares. After the move `root` is empty and must not be used.
    auto root = std::make_unique<GameObject>(name);
    root->SetTag(tag);
    root->AddComponent<BoxCollider>()->SetSize(Vector3(0.4f, 0.4f, 0.4f));
    if (body) root->AddComponent<Rigidbody>();
    return PrefabRef(std::make_shared<Prefab>(std::move(root), name));
}

// ---- Planks ----

// A door standing 2.5 ahead with two plank slots in front of it (tag "WoodInstall", a collider each), a third slot
// with no door above it, their ghosts (renderers that are not children of the slots) listed on the player, and a
// loose plank on the floor.
struct PlankScene {
    explicit PlankScene(TestWorld& tw) : r(tw) {
        doorObject = &tw.Create("Door");
        doorObject->SetPosition(Vector3(0, 0, 2.5f));
        door = &tw.Add<DoorScripts>(*doorObject);
        // The slots are children of the door object, and that is what ties a plank to a door. The
        // bare slot below has no such parent and so locks nothing.
        slotA = &r.Thing("SlotA", "WoodInstall", Vector3(-0.6f, 1.2f, 2), Body::None, 0.5f, doorObject);
        slotB = &r.Thing("SlotB", "WoodInstall", Vector3(0.6f, 1.2f, 2), Body::None, 0.5f, doorObject);
        // The tilt gives the slot a rotation of its own, so that a plank which kept its old pose
        // or was set upright would be noticed.
        slotA->SetRotation(Math::Euler(Vector3(0, 0, 30)));
        bareSlot = &r.Thing("BareSlot", "WoodInstall", Vector3(1.8f, 1.2f, 2));
        door->woodInstallMeshes = {slotA, slotB};
        for (const char* name : {"GhostA", "GhostB", "GhostBare"}) {
            MeshRenderer& ghost = tw.Add<MeshRenderer>(tw.Create(name));
            ghost.SetEnabled(false);
            ghosts.push_back(&ghost);
        }
        // The empty entry in the middle is deliberate. Ghosts B and Bare come after it, so they
        // show only if the player skips a null and goes on with the list.
        r.player->woodInstallMeshes = {ghosts[0], nullptr, ghosts[1], ghosts[2]};
        plank = &Loose("Plank", Vector3(0, 0.25f, 1.2f));
    }
    GameObject& Loose(const std::string& name, const Vector3& at) {
        return r.Thing(name, "Wood", at, Body::Dynamic, 0.3f);
    }
    /// Takes `loose` from the floor and installs it in `slot`.
    void Board(GameObject& loose, GameObject& slot) {
        // The hands must be free before this call, since taking and installing are two presses. A
        // failed ASSERT ends this helper but not the test around it.
        r.Use(loose);
        ASSERT_EQ(r.player->currentWood.Get(), &loose);
        r.Use(slot);
        ASSERT_EQ(loose.parent(), &slot);
    }
    bool GhostsShown() const {
        // Shown means all of them and hidden means none. The two are not opposites: with a single
        // ghost enabled both functions return false.
        for (MeshRenderer* g : ghosts)
            if (!g->enabled()) return false;
        return true;
    }
    bool GhostsHidden() const {
        for (MeshRenderer* g : ghosts)
            if (g->enabled()) return false;
        return true;
    }

    PlayerRig r;
    GameObject* doorObject = nullptr;
    DoorScripts* door = nullptr;
    GameObject* slotA = nullptr;
    GameObject* slotB = nullptr;
    GameObject* bareSlot = nullptr;
    std::vector<MeshRenderer*> ghosts;
    GameObject* plank = nullptr;
};

TEST(InstallWood, APlankGoesIntoTheSlotAndLocksItsDoor) {
    TestWorld tw;
    PlankScene s(tw);
    s.r.Begin();
    ASSERT_FALSE(ColliderOn(*s.slotA)) << "with empty hands the slots are closed to the ray";

    s.r.Use(*s.plank);
    EXPECT_TRUE(s.GhostsShown());
    // Taking the plank opens the empty slots to the look ray, the one without a door included. The
    // next press can reach a slot only because of this.
    EXPECT_TRUE(ColliderOn(*s.slotA));
    EXPECT_TRUE(ColliderOn(*s.bareSlot));

    s.r.Use(*s.slotA);
    GameObject& plank = *s.plank;
    EXPECT_EQ(plank.parent(), s.slotA);
    ExpectNear(plank.position(), s.slotA->position());
    // The plank takes on the slot's world pose, 30 degree tilt included, and stays kinematic so
    // that it does not fall off the door.
    ExpectSameRotation(plank.rotation(), s.slotA->rotation());
    const Rigidbody* rb = plank.GetComponent<Rigidbody>();
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_FALSE(rb->useGravity());
    EXPECT_TRUE(ColliderOn(plank)) << "the look ray must meet an installed plank";
    EXPECT_FALSE(s.r.player->currentWood);
    EXPECT_FALSE(s.r.player->currentHighlighted);
    // A single plank is enough to lock the door; the second slot is still empty here.
    EXPECT_EQ(s.door->installedWoodCount, 1);
    EXPECT_TRUE(s.door->doorLocked);
    EXPECT_TRUE(s.GhostsHidden());
    // The slots close for two reasons: slot A is filled, and the other two have no use while the
    // hands are empty.
    for (GameObject* slot : {s.slotA, s.slotB, s.bareSlot}) EXPECT_FALSE(ColliderOn(*slot)) << slot->name();

    // The door is toggled directly, not through the player, so the refusal is the door's own and
    // depends on its lock.
    s.door->ToggleDoor();
    EXPECT_FALSE(s.door->IsAnimating()) << "a boarded door stays shut";
}

TEST(InstallWood, WithAPlankHeldOnlyEmptyShownSlotsOpenAndEveryGhostShows) {
    TestWorld tw;
    PlankScene s(tw);
    GameObject& second = s.Loose("Second", Vector3(-0.5f, 0.25f, 1.2f));
    GameObject& hiddenSlot = s.r.Thing("HiddenSlot", "WoodInstall", Vector3(-1.8f, 1.2f, 2));
    s.r.Begin();
    // The slot is still active during Begin, so its collider is closed along with the others.
    // Hidden afterwards, it is passed over when a plank is taken, and the closed state must still
    // be there.
    hiddenSlot.SetActive(false);  // as the slots of an open door are
    s.Board(*s.plank, *s.slotA);

    s.r.Use(second);
    EXPECT_TRUE(s.GhostsShown()) << "the ghosts of filled slots show too";
    // The filled slot's collider stays off because the plank lies at the same place with its own
    // collider on, and it is the plank that the ray has to meet there.
    EXPECT_FALSE(ColliderOn(*s.slotA)) << "a filled slot stays closed";
    EXPECT_TRUE(ColliderOn(*s.slotB));
    EXPECT_TRUE(ColliderOn(*s.bareSlot));
    EXPECT_FALSE(ColliderOn(hiddenSlot)) << "switched-off slots are not found and keep their state";

    // Dropping undoes what the taking did: ghosts off and empty slots closed. The plank in slot A
    // is not touched by it.
    s.r.Drop();
    EXPECT_TRUE(s.GhostsHidden());
    EXPECT_FALSE(ColliderOn(*s.slotB));
    EXPECT_FALSE(ColliderOn(*s.bareSlot));
}

TEST(InstallWood, TakingPlanksOffCountsDownAndTheLastUnlocks) {
    TestWorld tw;
    PlankScene s(tw);
    GameObject& second = s.Loose("Second", Vector3(-0.5f, 0.25f, 1.2f));
    s.r.Begin();
    s.Board(*s.plank, *s.slotA);
    s.Board(second, *s.slotB);
    ASSERT_EQ(s.door->installedWoodCount, 2);

    s.r.Look(*s.plank);
    EXPECT_EQ(s.r.player->currentHighlighted.Get(), s.plank) << "an installed plank is outlined with empty hands";
    // Using an installed plank with empty hands is an ordinary taking with extra steps: the door's
    // count goes from 2 to 1 and, as it is not yet 0, the lock stays.
    s.r.Use(*s.plank);
    ASSERT_EQ(s.r.player->currentWood.Get(), s.plank);
    EXPECT_EQ(s.plank->parent(), s.r.hand);
    EXPECT_FALSE(ColliderOn(*s.plank));
    EXPECT_EQ(s.door->installedWoodCount, 1);
    EXPECT_TRUE(s.door->doorLocked);
    EXPECT_EQ(second.parent(), s.slotB) << "the other plank stays in place";
    // A plank is in the hand again, so the usual rule applies: all ghosts show, the emptied slot A
    // opens and the filled slot B stays closed.
    EXPECT_TRUE(s.GhostsShown());
    EXPECT_TRUE(ColliderOn(*s.slotA)) << "the emptied slot takes a plank again";
    EXPECT_FALSE(ColliderOn(*s.slotB));

    // The first plank has to leave the hands before the second can be taken off. Taking that one
    // brings the count from 1 to 0 and releases the lock.
    s.r.Drop();
    s.r.Use(second);
    EXPECT_EQ(s.door->installedWoodCount, 0);
    EXPECT_FALSE(s.door->doorLocked);
    s.door->ToggleDoor();
    // The same call that had no effect on the boarded door now starts the movement, which shows
    // that the lock alone held it.
    EXPECT_TRUE(s.door->IsAnimating());
}

TEST(InstallWood, TakingOffAPlankTheDoorNoLongerCountsLeavesTheCountAtZero) {
    TestWorld tw;
    PlankScene s(tw);
    s.r.Begin();
    s.Board(*s.plank, *s.slotA);
    // The count is set to 0 by hand while a plank is still in the slot and the lock is on. Taking
    // the plank off must not carry the count to -1, yet it must still unlock the door.
    s.door->installedWoodCount = 0;
    s.door->doorLocked = true;
    s.r.Use(*s.plank);
    EXPECT_EQ(s.r.player->currentWood.Get(), s.plank);
    EXPECT_EQ(s.door->installedWoodCount, 0);
    EXPECT_FALSE(s.door->doorLocked);
}

TEST(InstallWood, ASlotWithoutADoorTakesThePlankAndCountsNothing) {
    TestWorld tw;
    PlankScene s(tw);
    s.r.Begin();
    s.Board(*s.plank, *s.bareSlot);
    EXPECT_EQ(s.door->installedWoodCount, 0);
    // The slot closes once filled, and the plank can be taken off again. Neither step needs a
    // door, and the count of the nearby door stays at 0.
    EXPECT_FALSE(ColliderOn(*s.bareSlot));
    s.r.Use(*s.plank);
    EXPECT_EQ(s.r.player->currentWood.Get(), s.plank);
    EXPECT_EQ(s.door->installedWoodCount, 0);
}

// ---- Traps ----

struct TrapScene {
    explicit TrapScene(TestWorld& tw) : r(tw) {
        // Three templates stand for three stages: the ghost shown while aiming, the trap that
        // stands on the floor, and the carried copy given on pickup. Only the last has a rigid
        // body.
        r.player->trapGreen = MakeTagTemplate("TrapGhost", "Untagged");
        r.player->trapInstallPrefab = MakeSolidTemplate("InstalledTrap", "TrapInstall", false);
        r.player->trapOriginal = MakeSolidTemplate("CarriedTrap", "Trap", true);
        trap = &r.Ahead("Trap", "Trap", Body::Dynamic);
        panel = &tw.Create("TrapAchievement");
        // The panel starts hidden, so finding it active later can only come from the achievement.
        panel->SetActive(false);
        r.player->trapAchievementPanel = panel;
    }
    /// The installed traps in the scene.
    std::vector<GameObject*> Installed() const { return FindGameObjectsWithTag("TrapInstall"); }

    PlayerRig r;
    GameObject* trap = nullptr;
    GameObject* panel = nullptr;
};

TEST(InstallTrap, TheInstalledTrapStandsWhereItsGhostStood) {
    TestWorld tw;
    TrapScene s(tw);
    s.r.Begin();
    // The carried trap is destroyed by the install. A Ref can be asked about that afterwards,
    // while the scene's plain pointer cannot.
    const Ref<GameObject> carried(s.trap);
    s.r.Use(*s.trap);
    tw.AimAt(Vector3(0.3f, 0, 2.2f));
    tw.Step();
    const Ref<GameObject> ghost = s.r.player->trapGreenInstance;
    ASSERT_TRUE(ghost);
    // Position and rotation are copied out now, because the ghost no longer exists once the trap
    // has been laid.
    const Vector3 ghostAt = ghost->position();
    const Quaternion ghostTurn = ghost->rotation();

    tw.PressKey(Key::E);
    tw.Step();
    const std::vector<GameObject*> installed = s.Installed();
    ASSERT_EQ(installed.size(), 1u);
    ExpectNear(installed[0]->position(), ghostAt);
    ExpectSameRotation(installed[0]->rotation(), ghostTurn);
    // The expected turn is also written out as numbers. Comparing with the ghost alone would pass
    // if both had the same wrong rotation.
    ExpectSameRotation(installed[0]->rotation(), Math::Euler(Vector3(-90, 0, 0)));
    EXPECT_EQ(installed[0]->parent(), nullptr);
    EXPECT_FALSE(s.r.player->currentTrap);
    EXPECT_FALSE(s.r.player->trapGreenInstance);
    EXPECT_FALSE(carried) << "the carried trap is gone";
    EXPECT_FALSE(ghost);
    // The count rises with the install itself, not with the taking of the trap.
    EXPECT_EQ(s.r.player->trapsInstalledCount, 1);
}

TEST(InstallTrap, PickingUpHandsOverACarriedCopyAndKeepsTheCount) {
    TestWorld tw;
    TrapScene s(tw);
    s.r.Begin();
    s.r.Use(*s.trap);
    tw.AimAt(Vector3(0, 0, 2));
    tw.Step();
    tw.PressKey(Key::E);
    tw.Step();
    ASSERT_EQ(s.Installed().size(), 1u);
    Ref<GameObject> installed(s.Installed()[0]);

    s.r.Use(*installed);
    tw.Step();
    EXPECT_FALSE(installed);
    // This is a new object made from the carried template, as the first trap ended with its
    // install. It must therefore be made kinematic and lose its collider just like an item taken
    // from the floor.
    GameObject* carried = s.r.player->currentTrap.Get();
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->tag(), "Trap");
    EXPECT_EQ(carried->parent(), s.r.hand);
    ExpectNear(carried->position(), s.r.hand->position());
    EXPECT_TRUE(carried->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_FALSE(ColliderOn(*carried));
    // Picking up does not lower the count, so it tells how often a trap was laid, not how many are
    // standing.
    EXPECT_EQ(s.r.player->trapsInstalledCount, 1);
}

TEST(InstallTrap, WithoutTheInstalledTemplateTheTrapStaysInTheHands) {
    TestWorld tw;
    TrapScene s(tw);
    // With no template to place, the press must change nothing: the trap is not used up and the
    // count stays at 0.
    s.r.player->trapInstallPrefab = PrefabRef();
    s.r.Begin();
    s.r.Use(*s.trap);
    tw.AimAt(Vector3(0, 0, 2));
    tw.Step();
    tw.PressKey(Key::E);
    tw.Step();
    EXPECT_EQ(s.r.player->currentTrap.Get(), s.trap);
    EXPECT_TRUE(s.Installed().empty());
    EXPECT_EQ(s.r.player->trapsInstalledCount, 0);
}

/// One trap laid and picked up again `times` times in a row, through the player's presses.
void LayTimes(TrapScene& s, int times) {
    // Starts with empty hands and the scene's first trap on the floor. With 6 as the argument
    // there are 6 installs and 5 pickups, and the last trap stays installed with the hands empty.
    s.r.Use(*s.trap);
    for (int i = 0; i < times; ++i) {
        // Picking up turned the view to the trap, so each round aims at the floor again. The first
        // step brings up the ghost, and the second, with the key, lays the trap in its place.
        s.r.tw.AimAt(Vector3(0, 0, 2));
        s.r.tw.Step();
        s.r.tw.PressKey(Key::E);
        s.r.tw.Step();
        ASSERT_FALSE(s.r.player->currentTrap) << "install " << i + 1;
        if (i + 1 < times) {
            // The checked access throws if no trap is installed, which fails the test instead of
            // reading past the end of an empty list.
            s.r.Use(*s.Installed().at(0));
            ASSERT_TRUE(s.r.player->currentTrap) << "pickup " << i + 1;
        }
    }
}

// One row of the achievement table: the stored flag and the panel link at the start, the number of
// installs, and whether the panel should then be seen.
struct AchievementCase {
    const char* label;
    bool storedBefore;
    bool panelSet;
    int installs;
    bool panelShown;
};

// The test library finds this by its name and the argument's namespace and prints the label in
// messages; otherwise it would print the raw bytes of the struct.
void PrintTo(const AchievementCase& c, std::ostream* os) { *os << c.label; }

class TrapAchievement : public ::testing::TestWithParam<AchievementCase> {};

TEST_P(TrapAchievement, TheSixthInstallOfALevelEarnsIt) {
    const AchievementCase& c = GetParam();
    TestWorld tw;
    TrapScene s(tw);
    if (c.storedBefore) LocalPrefs::Current().SetInt("trap", 1);
    // Only the player's link is removed. The panel object stays in the scene, so the test can
    // still check that nobody switched it on.
    if (!c.panelSet) s.r.player->trapAchievementPanel = nullptr;
    s.r.Begin();
    LayTimes(s, c.installs);
    EXPECT_EQ(s.r.player->trapsInstalledCount, c.installs);
    // The key exists if it was there before or if the sixth install was reached: 5 installs
    // without a stored flag leave none, and 6 write it even without a panel.
    EXPECT_EQ(LocalPrefs::Current().HasKey("trap"), c.storedBefore || c.installs >= 6);
    EXPECT_EQ(s.panel->activeSelf(), c.panelShown);
    if (c.panelShown) {
        // The two steps bracket the limit: at 4.8 seconds the panel is still up, and at 4.8 + 0.3
        // = 5.1 it is gone.
        tw.AdvanceGame(4.8);
        EXPECT_TRUE(s.panel->activeSelf());
        tw.AdvanceGame(0.3);
        EXPECT_FALSE(s.panel->activeSelf()) << "shown for 5 game seconds";
    }
}

// Five and six installs mark both sides of the threshold. The last two rows reach six as well but
// show no panel, one because the flag was already stored and one because no panel is linked.
INSTANTIATE_TEST_SUITE_P(
    Installs, TrapAchievement,
    ::testing::Values(AchievementCase{"FiveAreNotEnough", false, true, 5, false},
                      AchievementCase{"TheSixthOneTrapLaidSixTimes", false, true, 6, true},
                      AchievementCase{"AlreadyStored", true, true, 6, false},
                      AchievementCase{"WithoutAPanelTheFlagIsStillWritten", false, false, 6, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(TrapAchievement, TheSeventhDoesNothingMore) {
    TestWorld tw;
    TrapScene s(tw);
    s.r.Begin();
    LayTimes(s, 6);
    // Waiting beyond the 5 seconds closes the panel first; otherwise one left open by the sixth
    // install could not be told from one opened by the seventh.
    tw.AdvanceGame(5.5);
    ASSERT_FALSE(s.panel->activeSelf());
    s.r.Use(*s.Installed().at(0));
    s.r.tw.AimAt(Vector3(0, 0, 2));
    tw.Step();
    tw.PressKey(Key::E);
    tw.Step();
    EXPECT_EQ(s.r.player->trapsInstalledCount, 7);
    EXPECT_FALSE(s.panel->activeSelf());
    EXPECT_EQ(LocalPrefs::Current().GetInt("trap"), 1);
}

// ---- Bombs ----

TEST(InstallBomb, ABombSetDownStandsVisibleAndArmedAtItsGhostAndIsDisarmedWhenTakenAgain) {
    TestWorld tw;
    PlayerRig r(tw);
    r.player->bombGreen = MakeTagTemplate("BombGhost", "Untagged");
    GameObject& bomb = r.Ahead("Bomb", "Bomb", Body::Dynamic);
    // The bomb starts turned on two axes, so the upright pose checked after the install has to
    // come from setting it down.
    bomb.SetRotation(Math::Euler(Vector3(0, 40, 10)));
    BombSystems& charge = tw.Add<BombSystems>(bomb);
    charge.collider = bomb.GetComponent<Collider>();
    r.Begin();
    r.Use(bomb);
    ASSERT_EQ(r.player->currentBomb.Get(), &bomb);
    tw.AimAt(Vector3(-0.4f, 0, 2.4f));
    tw.Step();
    const Ref<GameObject> ghost = r.player->bombGreenInstance;
    ASSERT_TRUE(ghost);
    // While the ghost stands in for it, the bomb itself is inactive, so the install has to switch
    // it on again as well as place it.
    ASSERT_FALSE(bomb.activeSelf());
    const Vector3 ghostAt = ghost->position();

    tw.PressKey(Key::E);
    tw.Step();
    // Unlike the trap, the bomb is not replaced by a template's copy: the same object is shown,
    // freed from the hand and moved to the ghost's place.
    EXPECT_TRUE(bomb.activeSelf());
    EXPECT_EQ(bomb.parent(), nullptr);
    ExpectNear(bomb.position(), ghostAt);
    // The first component is w, so this is the identity rotation: the 40 and 10 degree turns from
    // the start are gone.
    ExpectSameRotation(bomb.rotation(), Quaternion(1, 0, 0, 0));
    // A bomb set down stays kinematic without gravity and keeps its place, while a thrown one
    // becomes dynamic. The collider is on so that the ray can find it again.
    EXPECT_TRUE(bomb.GetComponent<Rigidbody>()->isKinematic());
    EXPECT_FALSE(bomb.GetComponent<Rigidbody>()->useGravity());
    EXPECT_TRUE(ColliderOn(bomb));
    EXPECT_TRUE(charge.isActive);
    EXPECT_FALSE(r.player->currentBomb);
    EXPECT_FALSE(r.player->bombGreenInstance);
    EXPECT_FALSE(ghost);

    r.Use(bomb);
    EXPECT_EQ(r.player->currentBomb.Get(), &bomb);
    // Taking it back disarms it, so a bomb in the hands is not armed whether it came from the
    // floor or from an install.
    EXPECT_FALSE(charge.isActive);
}

}  // namespace
}  // namespace gw
