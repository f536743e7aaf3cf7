/*
 * Runs deliveries in a simulated yard and checks when the truck leaves, what it throws out and
 * what state it leaves behind. A delivery goes from StartDelivery (horn, waiting for the gate)
 * through OnGateOpened to setting off, unloading and reporting task five. The fixture drives the
 * first half and RunDelivery watches the second, stepping frame by frame and noting each new item.
 * Tests change the truck's settings before `yard.Begin()` and read the results from sounds, tags,
 * animator states and active flags. Expected times are sums of 2 s before unloading, one interval
 * per item and 3 s after it.
 */
#include "Assets/Scripts/deliveries/DeliveryTruck.h"
#include "platform/Physics.h"
#include "platform/Time.h"
#include "tests/support/SupplyYard.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace gw::testing {
namespace {

// One simulation step; events can only be seen on a step, so it serves as the tolerance for times.
constexpr double kFrame = 1.0 / 60.0;

// The fixture does not call `yard.Begin()`: each test does so itself, after any settings that must
// be in place at the start. `truck` refers into `yard`, so it has to be declared after it.
struct Truck : ::testing::Test {
    TestWorld tw;
    SupplyYard yard{tw};
    DeliveryTruck& truck = *yard.truckScript;

    // Rests on a play count that is not reset between deliveries, so it tells a departure only for
    // the first delivery of a test.
    bool Departed() const { return tw.SoundPlays("truck_go") > 0; }
    bool Task5() const { return yard.markers[4]->activeSelf(); }
    /// Starts a delivery now, reports the gate open `openAt` seconds later and returns when the truck set off,
    /// in seconds since the start (-1 when it did not within 20 seconds).
    double StartOpenAndDepart(double openAt) {
        const double t0 = Time::time();
        truck.StartDelivery();
        // The small margin keeps rounding in the summed frame times from costing one step more
        // than `openAt` asks for.
        yard.SecondsUntil([&] { return Time::time() - t0 >= openAt - 1e-6; });
        truck.OnGateOpened();
        if (yard.SecondsUntil([&] { return Departed(); }, 20) < 0) return -1;
        return Time::time() - t0;
    }
};

// ---- Waiting for the gate ----

struct DepartCase {
    const char* name;
    float hornDuration;
    double openAt;
    // Bounds on the departure in seconds since the start, one frame to either side of the expected
    // moment.
    double earliest, latest;
};

class TruckDeparts : public Truck, public ::testing::WithParamInterface<DepartCase> {};

TEST_P(TruckDeparts, NoEarlierThanTheHornAndAtTheNextTenthAfterTheGate) {
    const DepartCase& c = GetParam();
    truck.hornDuration = c.hornDuration;
    yard.Begin();
    // If the truck never leaves, the result is -1, which fails the lower bound.
    const double departed = StartOpenAndDepart(c.openAt);
    EXPECT_GE(departed, c.earliest);
    EXPECT_LE(departed, c.latest);
    EXPECT_EQ(tw.SoundPlays("horn"), 1);
    EXPECT_EQ(yard.truckAnimator->currentStateName(), "Drive") << "the trigger \"Go\" sets the truck off";
}

// The truck leaves at the end of the horn if the gate is open by then, and otherwise at the next
// tenth of a second. With a 3 s horn, an opening at 1.0 gives 3.0 and one at 4.05 gives 4.1; with
// a 0.5 s horn, an opening at 7.52 gives 7.6.
INSTANTIATE_TEST_SUITE_P(
    Cases, TruckDeparts,
    ::testing::Values(DepartCase{"GateOpenDuringTheHorn", 3, 1.0, 3.0 - kFrame, 3.0 + kFrame},
                      DepartCase{"GateOpenAfterTheHorn", 3, 4.05, 4.1 - kFrame, 4.1 + kFrame},
                      DepartCase{"ShortHorn", 0.5f, 0.2, 0.5 - kFrame, 0.5 + kFrame},
                      DepartCase{"GateOpenLongAfter", 0.5f, 7.52, 7.6 - kFrame, 7.6 + kFrame}),
    [](const ::testing::TestParamInfo<DepartCase>& i) { return std::string(i.param.name); });

// StartDelivery begins a fresh wait, so the gate has to be reported open after it; an earlier
// report does not carry over.
TEST_F(Truck, AnOpeningReportedBeforeTheStartIsForgotten) {
    yard.Begin();
    truck.OnGateOpened();
    truck.StartDelivery();
    EXPECT_TRUE(truck.isWaitingForGate);
    tw.AdvanceGame(8);
    EXPECT_FALSE(Departed());
    EXPECT_TRUE(truck.isWaitingForGate);
}

TEST_F(Truck, ASecondStartDoesNothingUntilTheTruckIsReset) {
    yard.Begin();
    truck.StartDelivery();
    tw.AdvanceGame(1);
    truck.StartDelivery();
    // The horn sounds once per accepted start, so its count shows whether the second call was
    // ignored.
    EXPECT_EQ(tw.SoundPlays("horn"), 1);

    // Null for both the start point and the body: there is nothing to move, yet the delivery flags
    // are cleared and the animator is switched off.
    truck.ResetTruckPosition(nullptr, nullptr);
    EXPECT_FALSE(truck.hasDeliveryStarted);
    EXPECT_FALSE(truck.isWaitingForGate);
    EXPECT_FALSE(yard.truckAnimator->enabled());
    truck.StartDelivery();
    EXPECT_EQ(tw.SoundPlays("horn"), 2);
    EXPECT_TRUE(truck.hasDeliveryStarted);
    EXPECT_TRUE(truck.isWaitingForGate);
}

TEST_F(Truck, AnOpeningWhileNotWaitingOnlyResetsTheAnimation) {
    yard.Begin();
    // Brings the animator into "Drive" and then switches it off, so that both effects of the call,
    // enabling and rewinding, can be seen.
    yard.truckAnimator->SetTrigger("Go");
    tw.Step();
    ASSERT_EQ(yard.truckAnimator->currentStateName(), "Drive");
    yard.truckAnimator->SetEnabled(false);

    truck.OnGateOpened();
    EXPECT_TRUE(yard.truckAnimator->enabled());
    // No step lies between the call and this check, so the rewind has to happen inside
    // OnGateOpened.
    EXPECT_EQ(yard.truckAnimator->currentStateName(), "Idle") << "in its initial state at once";
    EXPECT_FALSE(truck.hasDeliveryStarted);
    tw.AdvanceGame(6);
    EXPECT_FALSE(Departed());
    EXPECT_FALSE(Task5());
}

TEST_F(Truck, ResetPutsTheBodyAtTheStartPointsPose) {
    yard.Begin();
    // The turned and scaled parent makes the start point's world pose differ from its local one.
    // Position and rotation must follow the world pose, while the scale is copied from the local
    // value: 1.5 on x, where the world scale would be 4.5.
    GameObject& parent = tw.Create("Rotated");
    parent.SetEulerAngles(Vector3(0, 45, 0));
    parent.SetLocalScale(Vector3(3, 3, 3));
    yard.truckStart->SetParent(&parent);
    yard.truckStart->SetLocalScale(Vector3(1.5f, 1, 1));
    truck.ResetTruckPosition(yard.truckStart, yard.truckBody);
    EXPECT_NEAR(Math::Distance(yard.truckBody->position(), yard.truckStart->position()), 0, 1e-4);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(yard.truckBody->rotation(), yard.truckStart->rotation())), 1, 1e-4);
    EXPECT_EQ(yard.truckBody->localScale(), Vector3(1.5f, 1, 1)) << "the start point's own scale, not its world one";
}

// ---- Unloading ----

struct Ejected {
    double at;  // seconds since setting off
    std::string tag;
    Vector3 position;
    Vector3 velocity;
    bool hasBody;
};

struct Unloading {
    std::vector<Ejected> items;
    // Stays -1 when the truck never set off or task five was not reported in time, which fails the
    // tests' time checks.
    double task5At = -1;  // seconds since setting off
};

/// Runs a delivery whose gate opens during the horn; records every item in the frame it appears.
Unloading RunDelivery(Truck& t) {
    Unloading out;
    if (t.StartOpenAndDepart(1.0) < 0) return out;
    const double departed = Time::time();
    // Items stay in the scene after they appear and are found again on later frames; the set makes
    // sure each is recorded once.
    std::set<GameObject*> seen;
    // The 30 s limit ends the loop when task five never comes.
    while (!t.Task5() && Time::time() - departed < 30) {
        t.tw.Step();
        for (const char* tag : {"Wood", "Trap", "Bomb"})
            for (GameObject* o : FindGameObjectsWithTag(tag))
                if (seen.insert(o).second) {
                    Rigidbody* rb = o->GetComponent<Rigidbody>();
                    // The velocity is read in the frame the item appears, close to the impulse it
                    // was given. An item without a body gets zero and `hasBody` false, so it can
                    // be told from one that is merely at rest.
                    out.items.push_back({Time::time() - departed, tag, o->position(),
                                         rb ? rb->velocity() : Vector3(0, 0, 0), rb != nullptr});
                }
    }
    if (t.Task5()) out.task5At = Time::time() - departed;
    return out;
}

TEST_F(Truck, EjectsPlanksThenTrapsThenBombsOnePerIntervalAndReportsTaskFive) {
    yard.Begin();
    // Tagged by hand, since no order was placed here; otherwise the "Untagged" check at the end
    // would not show that the truck reported anything.
    yard.lever->SetTag("Lever");
    truck.SetDeliveryItems(2, 1, 1);
    const Unloading u = RunDelivery(*this);
    ASSERT_EQ(u.items.size(), 4u);
    const std::array<const char*, 4> tags{"Wood", "Wood", "Trap", "Bomb"};
    for (std::size_t i = 0; i < u.items.size(); ++i) {
        const Ejected& e = u.items[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(e.tag, tags[i]);
        // Four items come at 2.0, 2.5, 3.0 and 3.5 s. The last one is followed by a full interval
        // too, so task five is due at 2 + 2 + 3 = 7 s.
        EXPECT_NEAR(e.at, 2.0 + 0.5 * static_cast<double>(i), kFrame + 1e-6);
        bool atASpawnPoint = false;
        // The point is drawn at random, so a match with any one of them will do.
        for (GameObject* p : yard.spawnPoints) atASpawnPoint |= Math::Distance(p->position(), e.position) < 1e-4f;
        EXPECT_TRUE(atASpawnPoint);
        // The impulse of a unit base direction is exactly ejectForce long (mass 1) and leans at most ~17.5°.
        EXPECT_NEAR(glm::length(e.velocity), 10.0f, 1e-3f);
        const float lean = std::acos(glm::dot(glm::normalize(e.velocity), Vector3(0, 0, 1))) * Math::Rad2Deg;
        EXPECT_LE(lean, 17.5f + 0.1f);
    }
    EXPECT_NEAR(u.task5At, 2.0 + 0.5 * 4 + 3.0, kFrame + 1e-6);
    EXPECT_EQ(yard.lever->tag(), "Untagged") << "the order panel was told";
    EXPECT_FALSE(yard.truck->activeSelf());
    EXPECT_FALSE(yard.truckAnimator->enabled());
    EXPECT_FALSE(truck.hasDeliveryStarted);
}

TEST_F(Truck, TheSpawnPointIsDrawnAtRandomFromTheWholeList) {
    // With two points drawn evenly, the chance that 24 items all land on the same one is about 1
    // in 8 million, so the test does not fail by bad luck. The short interval keeps the unloading
    // to 1.2 s.
    truck.SetDeliveryItems(24, 0, 0);
    truck.itemSpawnInterval = 0.05f;
    yard.Begin();
    const Unloading u = RunDelivery(*this);
    ASSERT_EQ(u.items.size(), 24u);
    std::array<int, 2> hits{0, 0};
    for (const Ejected& e : u.items)
        for (std::size_t p = 0; p < 2; ++p)
            if (Math::Distance(yard.spawnPoints[p]->position(), e.position) < 1e-4f) ++hits[p];
    // A sum of 24 means that each item lay on one of the two points.
    EXPECT_EQ(hits[0] + hits[1], 24);
    EXPECT_GT(hits[0], 0);
    EXPECT_GT(hits[1], 0);
}

// One way of having nothing to throw out; `counts` holds planks, traps and bombs in that order,
// and a false flag removes the spawn points or the templates.
struct EmptyCase {
    const char* name;
    std::array<int, 3> counts;
    bool spawnPoints;
    bool templates;
};

class TruckWithNothingToEject : public Truck, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(TruckWithNothingToEject, StillReportsTaskFiveAfterTheTwoDelays) {
    const EmptyCase& c = GetParam();
    if (!c.spawnPoints) truck.spawnPoints.clear();
    if (!c.templates) {
        truck.woodPrefab = PrefabRef();
        truck.trapPrefab = PrefabRef();
        truck.bombPrefab = PrefabRef();
    }
    truck.SetDeliveryItems(c.counts[0], c.counts[1], c.counts[2]);
    yard.Begin();
    yard.lever->SetTag("Lever");
    const Unloading u = RunDelivery(*this);
    EXPECT_TRUE(u.items.empty());
    // Only the fixed delays remain, 2 + 3 s: an item that cannot be made uses up no interval, and
    // negative counts act as zero.
    EXPECT_NEAR(u.task5At, 5.0, kFrame + 1e-6);
    EXPECT_EQ(yard.lever->tag(), "Untagged");
    EXPECT_FALSE(yard.truck->activeSelf());
    EXPECT_FALSE(truck.hasDeliveryStarted);
}

INSTANTIATE_TEST_SUITE_P(Cases, TruckWithNothingToEject,
                         ::testing::Values(EmptyCase{"NoCounts", {0, 0, 0}, true, true},
                                           EmptyCase{"NegativeCounts", {-2, -1, -5}, true, true},
                                           EmptyCase{"NoSpawnPoints", {2, 1, 1}, false, true},
                                           EmptyCase{"NoTemplates", {2, 1, 1}, true, false}),
                         [](const ::testing::TestParamInfo<EmptyCase>& i) { return std::string(i.param.name); });

TEST_F(Truck, AKindWithoutATemplateCostsNoTime) {
    truck.woodPrefab = PrefabRef();
    truck.SetDeliveryItems(3, 1, 1);
    yard.Begin();
    const Unloading u = RunDelivery(*this);
    ASSERT_EQ(u.items.size(), 2u);
    EXPECT_EQ(u.items[0].tag, "Trap");
    // The three planks that cannot be made would have taken 1.5 s; the trap comes at 2.0 as if
    // none had been ordered.
    EXPECT_NEAR(u.items[0].at, 2.0, kFrame + 1e-6);
    EXPECT_EQ(u.items[1].tag, "Bomb");
    EXPECT_NEAR(u.items[1].at, 2.5, kFrame + 1e-6);
    EXPECT_NEAR(u.task5At, 2.0 + 0.5 * 2 + 3.0, kFrame + 1e-6);
}

TEST_F(Truck, ACopyWithoutARigidBodyStaysWhereItWasMadeAndStillCostsAnInterval) {
    // Replaces the trap's template with one that has no rigid body, so there is nothing to apply
    // the impulse to.
    truck.trapPrefab = MakeItemTemplate("LooseTrap", "Trap", false);
    truck.SetDeliveryItems(0, 1, 1);
    yard.Begin();
    const Unloading u = RunDelivery(*this);
    ASSERT_EQ(u.items.size(), 2u);
    EXPECT_FALSE(u.items[0].hasBody);
    EXPECT_NEAR(u.items[1].at, 2.5, kFrame + 1e-6);
    // Both items cost their interval: 2 + 0.5 * 2 + 3 = 6 s.
    EXPECT_NEAR(u.task5At, 6.0, kFrame + 1e-6);
    GameObject* trap = FindGameObjectWithTag("Trap");
    ASSERT_NE(trap, nullptr);
    // Compared after the whole delivery, so the trap has not moved since the frame it appeared in.
    EXPECT_EQ(trap->position(), u.items[0].position);
    EXPECT_EQ(trap->parent(), nullptr);
}

TEST_F(Truck, AZeroBaseDirectionLeavesOnlyTheRandomLean) {
    truck.ejectDirection = Vector3(0, 0, 0);
    truck.ejectForce = 50;
    truck.SetDeliveryItems(6, 0, 0);
    yard.Begin();
    const Unloading u = RunDelivery(*this);
    ASSERT_EQ(u.items.size(), 6u);
    // Only the random lean is left: normalised, so still ejectForce long, in any direction.
    for (const Ejected& e : u.items) EXPECT_NEAR(glm::length(e.velocity), 50.0f, 1e-2f);
}

}  // namespace
}  // namespace gw::testing
