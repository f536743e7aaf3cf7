// Rays, rigid bodies and trigger contacts on the Bullet-backed physics module.
#include "engine/physics/PhysicsModule.h"
#include "platform/Physics.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace gw {
namespace {

// Records the trigger calls its object receives, as "enter:Other" / "exit:Other".
class TriggerLog : public Behaviour {
    GW_COMPONENT(TriggerLog)
public:
    std::vector<std::string> events;
    // Optional hook that runs after the event is recorded, so the log keeps the entry even when
    // the hook destroys or switches off an object.
    std::function<void(Collider&)> onEnter;
    void OnTriggerEnter(Collider& other) override {
        events.push_back("enter:" + other.gameObject().name());
        // Calling an empty std::function throws, and most tests set no hook.
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override { events.push_back("exit:" + other.gameObject().name()); }
};

using Events = std::vector<std::string>;

GameObject& MakeBox(TestWorld& tw, const std::string& name, const Vector3& pos, const Vector3& size = {1, 1, 1},
                    int layer = 0) {
    GameObject& o = tw.Create(name);
    o.SetPosition(pos);
    o.SetLayer(layer);
    tw.Add<BoxCollider>(o).SetSize(size);
    return o;
}

// ---------------------------------------------------------------------------------------------------- rays

struct RayCase {
    // Also becomes the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::function<void(TestWorld&)> change;  // applied to the row of boxes "Near" (z 5), "Mid" (z 10), "Far" (z 15)
    // A default mask {} lets every layer used here through, both 0 and 3.
    LayerMask mask;
    float length;
    const char* expected;  // null: no hit
    // Distance from the origin to the near face of the expected box; not read when no hit is
    // expected.
    float distance;
};

class RayTable : public ::testing::TestWithParam<RayCase> {};

// Runs once for each row of the table below, each time in a new world, so a change made by one row
// cannot reach another.
TEST_P(RayTable, NearestAllowedHit) {
    const RayCase& c = GetParam();
    TestWorld tw;
    // Only this box is on layer 3, so a mask can drop it or pick it alone.
    MakeBox(tw, "Near", {0, 0, 5}, {1, 1, 1}, 3);
    MakeBox(tw, "Mid", {0, 0, 10}, {1, 1, 1}, 0);
    MakeBox(tw, "Far", {0, 0, 15}, {1, 1, 1}, 0);
    // Applied before the step, so the ray meets a world that has already run a frame with the
    // change.
    if (c.change) c.change(tw);
    tw.Step();

    RaycastHit hit;
    // The ray starts at the origin along +z with unit length, so the hit distance and the z of the
    // hit point are the same number.
    bool got = Physics::Raycast({0, 0, 0}, {0, 0, 1}, c.length, c.mask, hit);
    if (!c.expected) {
        EXPECT_FALSE(got);
        // Leaves before the checks below, which need a filled hit and a name to compare with.
        return;
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(hit.gameObject->name(), c.expected);
    EXPECT_EQ(hit.collider, hit.gameObject->GetComponent<Collider>());
    EXPECT_NEAR(hit.distance, c.distance, 1e-3);
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3);
    // The face that is hit looks back toward the start of the ray.
    EXPECT_NEAR(hit.normal.z, -1, 1e-3);
}

// Sets every bit but one: for layer 3 the mask is 0xFFFFFFF7. The layer has to be 0 to 31, as a
// wider shift is undefined.
LayerMask Without(int layer) { return LayerMask{~(1u << layer)}; }

// Distances are centre minus half the depth: Near 5 - 0.5 = 4.5, Mid 10 - 0.5 = 9.5, and Near
// scaled by three 5 - 1.5 = 3.5. TooShort ends 0.1 before the first face. In StartInside the moved
// box spans z = -0.3 to 0.7 around the origin, so the ray must leave it unreported and go on to
// Mid.
INSTANTIATE_TEST_SUITE_P(
    Rays, RayTable,
    ::testing::Values(
        RayCase{"NearestOfThree", nullptr, {}, 100, "Near", 4.5f},
        RayCase{"MaskSkipsLayer", nullptr, Without(3), 100, "Mid", 9.5f},
        RayCase{"MaskOfOnlyThatLayer", nullptr, LayerMask{1u << 3}, 100, "Near", 4.5f},
        RayCase{"TooShort", nullptr, {}, 4.4f, nullptr, 0},
        RayCase{"DisabledColliderSkipped",
                [](TestWorld& tw) { tw.Find("/Near")->GetComponent<Collider>()->SetEnabled(false); }, {}, 100, "Mid",
                9.5f},
        RayCase{"InactiveObjectSkipped", [](TestWorld& tw) { tw.Find("/Near")->SetActive(false); }, {}, 100, "Mid",
                9.5f},
        RayCase{"TriggerSkippedByDefault",
                [](TestWorld& tw) { tw.Find("/Near")->GetComponent<Collider>()->SetIsTrigger(true); }, {}, 100, "Mid",
                9.5f},
        RayCase{"TriggerHitWhenAsked",
                [](TestWorld& tw) {
                    tw.Find("/Near")->GetComponent<Collider>()->SetIsTrigger(true);
                    // Needed together with the trigger flag above; the row before this one shows
                    // that rays pass through triggers by default.
                    Physics::SetRaysHitTriggers(true);
                },
                {}, 100, "Near", 4.5f},
        RayCase{"StartInsideIgnoresThatCollider",
                [](TestWorld& tw) { tw.Find("/Near")->SetPosition({0, 0, 0.2f}); }, {}, 100, "Mid", 9.5f},
        RayCase{"ScaledShape", [](TestWorld& tw) { tw.Find("/Near")->SetLocalScale({3, 3, 3}); }, {}, 100, "Near",
                3.5f},
        RayCase{"DynamicBodyIsHit",
                [](TestWorld& tw) {
                    auto& rb = tw.Add<Rigidbody>(*tw.Find("/Near"));
                    // Without gravity the step before the ray leaves the body in its row, so the
                    // distance stays that of the plain box.
                    rb.SetUseGravity(false);
                },
                {}, 100, "Near", 4.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Rays, TriggerSettingFromSceneAndAColliderSwitchedOffAndOn) {
    TestWorld tw;
    ASSERT_TRUE(tw.LoadJson(R"({
      "settings": {"physics": {"raysHitTriggers": true}},
      "objects": [{"name": "Zone", "transform": {"position": [0, 0, 3]},
                   "components": [{"type": "SphereCollider", "radius": 1, "isTrigger": true}]}]})"));
    tw.Step();
    RaycastHit hit;
    // The direction is two units long on purpose. The sphere's surface is at 3 - 1 = 2, and the
    // distance must come back as 2 world units, not as 1 length of the direction.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, 10, {}, hit));
    EXPECT_EQ(hit.gameObject->name(), "Zone");
    EXPECT_NEAR(hit.distance, 2.0f, 1e-3);

    Collider* zone = hit.collider;
    // No step follows either switch, so rays must take notice of the collider's state at once.
    zone->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10));
    zone->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10));
}

TEST(Rays, BadPhysicsSettingIsReported) {
    TestWorld tw;
    // The key lacks the final s of the real setting. The load has to name the unknown key in the
    // log and leave the setting at false.
    tw.TryLoadJson(R"({"settings": {"physics": {"raysHitTrigger": true}}, "objects": []})");
    EXPECT_TRUE(tw.Logged("raysHitTrigger"));
    EXPECT_FALSE(Physics::raysHitTriggers());
}

TEST(Rays, MeshColliderIsSingleSided) {
    TestWorld tw;
    GameObject& floor = tw.Create("Floor");
    tw.Add<MeshCollider>(floor).SetPrimitive(PrimitiveMesh::Plane);
    tw.Step();
    RaycastHit hit;
    // Both rays cross the plane at the same point, one from each side, so only the direction can
    // explain the different results.
    ASSERT_TRUE(Physics::Raycast({1, 2, 1}, {0, -1, 0}, 10, {}, hit));
    EXPECT_NEAR(hit.distance, 2.0f, 1e-3);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3);
    EXPECT_FALSE(Physics::Raycast({1, -2, 1}, {0, 1, 0}, 10)) << "from below the plane's back face";
}

TEST(Rays, MissingMeshFileIsLoggedAndTakesNoPart) {
    TestWorld tw;
    GameObject& o = tw.Create("Shelf");
    // The object stays in the world with a collider that has no shape; stepping and casting must
    // cope with that and find nothing.
    tw.Add<MeshCollider>(o).SetMesh("Assets/Models/NoSuchShelf.obj");
    tw.Step();
    EXPECT_TRUE(tw.Logged("NoSuchShelf.obj"));
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10));
}

TEST(Rays, ObjMeshFileCollides) {
    TestWorld tw;
    auto path = tw.dataDir() / "ramp.obj";
    {
        // The inner block ends the stream's life, which flushes and closes the file before the
        // collider reads it.
        std::ofstream f(path);
        // OBJ indices count from 1. The corner order 1, 3, 2 makes the triangle's normal point to
        // +y, which the downward ray needs because mesh colliders are hit on their front side
        // only.
        f << "# a 2 x 2 square at y = 1, facing up\nv -1 1 -1\nv 1 1 -1\nv 1 1 1\nv -1 1 1\nf 1 3 2\nf 1 4 3\n";
    }
    GameObject& o = tw.Create("Ramp");
    tw.Add<MeshCollider>(o).SetMesh(path.string());
    tw.Step();
    RaycastHit hit;
    // At x = z the ray comes down on the edge shared by the two triangles, so a gap along that
    // seam would show as a miss.
    ASSERT_TRUE(Physics::Raycast({0.5f, 3, 0.5f}, {0, -1, 0}, 10, {}, hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3);
}

// ------------------------------------------------------------------------------------- colliders moved by code

TEST(MovedByCode, DoorBlocksRayAtItsNewPoseAtOnce) {
    // Covers both ways to move a collider by code: one with no body, and one whose body is
    // kinematic.
    for (bool kinematicBody : {false, true}) {
        SCOPED_TRACE(kinematicBody ? "kinematic door" : "static door");
        TestWorld tw;
        // A hinge at x = 0 with a 2-unit door leaf running along +x; the ray runs along z at x = 1.
        GameObject& hinge = tw.Create("Hinge");
        hinge.SetPosition({0, 0, 5});
        GameObject& door = MakeBox(tw, "Door", {0, 0, 0}, {2, 2, 0.1f});
        door.SetParent(&hinge, false);
        // Half the leaf's width away from the hinge, so the turn swings the leaf about its end
        // instead of its middle.
        door.SetLocalPosition({1, 0, 0});
        if (kinematicBody) tw.Add<Rigidbody>(door).SetIsKinematic(true);
        hinge.SetLocalEulerAngles({0, -90, 0});  // open: the leaf swung out of the ray's way
        // Lets physics take in the open pose first; otherwise the later hit would not show that a
        // known collider was moved.
        tw.Step();
        EXPECT_FALSE(Physics::Raycast({1, 0, 0}, {0, 0, 1}, 20));

        hinge.SetLocalEulerAngles({0, 0, 0});  // closed, moved by code, no step yet
        RaycastHit hit;
        // With no step since the turn, the query itself has to bring in the changed transform of
        // the parent.
        ASSERT_TRUE(Physics::Raycast({1, 0, 0}, {0, 0, 1}, 20, {}, hit));
        EXPECT_EQ(hit.gameObject, &door);
        // The leaf is 0.1 thick, so its near face is at 5 - 0.05 = 4.95.
        EXPECT_NEAR(hit.distance, 4.95f, 1e-3);
        // Further steps would reveal a simulation that writes its older pose back over the one set
        // by code.
        tw.Step(3);
        EXPECT_NEAR(door.position().z, 5.0f, 1e-5) << "a body moved by code stays where code put it";
    }
}

// ----------------------------------------------------------------------------------------------- rigid bodies

TEST(Bodies, ImpulseChangesMomentumByItsAmount) {
    // The change in momentum must not depend on the mass, while the change in velocity does: the z
    // impulse of -3 gives -6 at mass 0.5 and -0.75 at mass 4.
    for (float mass : {0.5f, 1.0f, 4.0f}) {
        SCOPED_TRACE(mass);
        TestWorld tw;
        GameObject& o = MakeBox(tw, "Crate", {0, 10, 0});
        auto& rb = tw.Add<Rigidbody>(o);
        rb.SetMass(mass);
        rb.SetUseGravity(false);
        tw.Step();
        const Vector3 impulse(2, 1, -3);
        Vector3 before = rb.velocity() * mass;
        rb.AddForce(impulse, ForceMode::Impulse);
        // Read without a step in between, since an impulse has to show in the velocity
        // immediately.
        Vector3 after = rb.velocity() * mass;
        EXPECT_NEAR(after.x - before.x, impulse.x, 1e-4);
        EXPECT_NEAR(after.y - before.y, impulse.y, 1e-4);
        EXPECT_NEAR(after.z - before.z, impulse.z, 1e-4);
        // And the body travels at that speed: one second of free flight.
        Vector3 start = o.position();
        tw.AdvanceGame(1.0);
        Vector3 travelled = o.position() - start;
        // The tolerance is 5 percent of the expected distance plus a small constant, because that
        // distance runs from 0.5 to 4 units over the three masses.
        EXPECT_NEAR(travelled.x, impulse.x / mass, 0.05f * std::abs(impulse.x / mass) + 1e-3f);
        EXPECT_NEAR(travelled.z, impulse.z / mass, 0.05f * std::abs(impulse.z / mass) + 1e-3f);
    }
}

TEST(Bodies, HeldItemThrownInTheSameFrameItTurnsDynamic) {
    TestWorld tw;
    GameObject& hand = tw.Create("Hand");
    hand.SetPosition({0, 1.5f, 0});
    GameObject& cola = MakeBox(tw, "Cola", {0, 0, 0}, {0.2f, 0.3f, 0.2f});
    cola.SetParent(&hand, false);
    auto& rb = tw.Add<Rigidbody>(cola);
    // While held, the item is placed by its parent and not by forces.
    rb.SetIsKinematic(true);
    rb.SetUseGravity(false);
    tw.Step(5);
    hand.SetPosition({1, 1.5f, 0});
    tw.Step();
    EXPECT_NEAR(cola.position().x, 1.0f, 1e-5) << "a kinematic body follows its carrying parent";

    // With true the item keeps its world pose, so the throw starts at the hand and not at the
    // item's local offset.
    cola.SetParent(nullptr, true);
    // The body has to be dynamic before the impulse comes, as a kinematic one does not respond to
    // forces.
    rb.SetIsKinematic(false);
    rb.SetUseGravity(true);
    // Clears any speed left from being carried, so that the velocity checked below comes from the
    // impulse alone.
    rb.SetVelocity({0, 0, 0});
    rb.SetAngularVelocity({0, 0, 0});
    rb.AddForce({0, 1, 5}, ForceMode::Impulse);
    // An impulse of 5 gives a speed of 5, so the default mass is 1. All of this happens with no
    // step since the body turned dynamic.
    EXPECT_NEAR(rb.velocity().z, 5.0f, 1e-4);
    EXPECT_NEAR(rb.velocity().y, 1.0f, 1e-4);
    tw.Step(10);
    EXPECT_GT(cola.position().z, 0.5f);
    EXPECT_LT(rb.velocity().y, 1.0f) << "gravity is on again";
}

TEST(Bodies, ForceActsForOneStepAndGravityPullsOnlyWhenOn) {
    TestWorld tw;
    GameObject& a = MakeBox(tw, "Pushed", {0, 0, 0});
    auto& ra = tw.Add<Rigidbody>(a);
    ra.SetMass(2);
    ra.SetUseGravity(false);
    // The three boxes stand 5 units apart, so none can touch another and disturb its motion.
    GameObject& b = MakeBox(tw, "Floating", {5, 0, 0});
    tw.Add<Rigidbody>(b).SetUseGravity(false);
    GameObject& c = MakeBox(tw, "Falling", {10, 0, 0});
    tw.Add<Rigidbody>(c);
    tw.Step();
    ra.AddForce({12, 0, 0}, ForceMode::Force);
    // Five steps run, but the force may count in only one: 12 / 2 * 1/60 = 0.1. Acting in all five
    // it would give 0.5.
    tw.Step(5);
    EXPECT_NEAR(ra.velocity().x, 12.0f / 2.0f * (1.0f / 60.0f), 1e-4);
    EXPECT_NEAR(b.position().y, 0.0f, 1e-5);
    EXPECT_LT(c.position().y, -0.01f);
}

TEST(Bodies, DynamicBodyComesToRestOnTheFloorAndWritesItsPose) {
    TestWorld tw;
    MakeBox(tw, "Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject& crate = MakeBox(tw, "Crate", {0, 3, 0});
    tw.Add<Rigidbody>(crate);
    tw.AdvanceGame(3.0);
    // The floor's top is at 0 and the crate is 1 high, so its centre rests at 0.5. The value is
    // read from the object, which also proves that the simulated pose is written back to it.
    EXPECT_NEAR(crate.position().y, 0.5f, 0.05f);
    EXPECT_NEAR(crate.position().x, 0.0f, 0.05f);
}

TEST(Bodies, NoStepsWhileTimeIsStopped) {
    TestWorld tw;
    GameObject& crate = MakeBox(tw, "Crate", {0, 3, 0});
    tw.Add<Rigidbody>(crate);
    tw.world().SetTimeScale(0);
    tw.Step(30);
    EXPECT_FLOAT_EQ(crate.position().y, 3.0f);
    // Running the same crate again shows that it was held by the stopped time and not by a body
    // that was never set up.
    tw.world().SetTimeScale(1);
    tw.Step(30);
    EXPECT_LT(crate.position().y, 3.0f);
}

// --------------------------------------------------------------------------------------------------- triggers

struct TriggerFixture {
    // Owns the zone and its log, so the pointers below last no longer than this world, and less if
    // a test destroys the zone.
    TestWorld tw;
    GameObject* zone = nullptr;
    TriggerLog* zoneLog = nullptr;

    // The zone spans -1 to 1 on each axis and has no rigid body, so whether a contact counts is
    // decided by the visitor or by a body that a test adds.
    TriggerFixture() {
        zone = &MakeBox(tw, "Zone", {0, 0, 0}, {2, 2, 2});
        zone->GetComponent<Collider>()->SetIsTrigger(true);
        zoneLog = &tw.Add<TriggerLog>(*zone);
    }
    // A visitor is a solid half-unit box with its own log, so tests can check both sides of a
    // contact. Without a body the kinematic argument has no effect. Gravity is off so that a
    // dynamic visitor moves only when told to.
    GameObject& Visitor(const std::string& name, const Vector3& pos, bool withBody, bool kinematic) {
        GameObject& o = MakeBox(tw, name, pos, {0.5f, 0.5f, 0.5f});
        if (withBody) {
            auto& rb = tw.Add<Rigidbody>(o);
            rb.SetIsKinematic(kinematic);
            rb.SetUseGravity(false);
        }
        tw.Add<TriggerLog>(o);
        return o;
    }
    // Needs an object with a TriggerLog. The reference points into the component, so it must not
    // be used after the object is destroyed.
    static Events& LogOf(GameObject& o) { return o.GetComponent<TriggerLog>()->events; }
};

TEST(Triggers, EnterAndExitReachBothSides) {
    for (bool kinematic : {true, false}) {
        SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
        TriggerFixture f;
        GameObject& v = f.Visitor("Visitor", {5, 0, 0}, true, kinematic);
        // Steps outside the zone first, so that an enter sent merely for being created would be
        // noticed.
        f.tw.Step(2);
        EXPECT_TRUE(f.zoneLog->events.empty());

        v.SetPosition({0.5f, 0, 0});  // teleported in by code
        // The visitor now spans x = 0.25 to 0.75, wholly inside, and a jump with no path through
        // the boundary must still count as entering.
        f.tw.Step();
        EXPECT_EQ(f.zoneLog->events, Events{"enter:Visitor"});
        EXPECT_EQ(TriggerFixture::LogOf(v), Events{"enter:Zone"});
        f.tw.Step(10);
        EXPECT_EQ(f.zoneLog->events.size(), 1u) << "staying inside sends nothing more";

        // The kinematic visitor is put outside by code and needs one step. The dynamic one gets a
        // speed instead and must carry its centre from 0.5 past 1.25, where its rear face clears
        // the zone, hence the 20 steps below.
        if (kinematic) v.SetPosition({5, 0, 0});
        else v.GetComponent<Rigidbody>()->SetVelocity({20, 0, 0});  // flies out on its own
        f.tw.Step(kinematic ? 1 : 20);
        EXPECT_EQ(f.zoneLog->events, (Events{"enter:Visitor", "exit:Visitor"}));
        EXPECT_EQ(TriggerFixture::LogOf(v), (Events{"enter:Zone", "exit:Zone"}));
    }
}

TEST(Triggers, NothingBetweenTwoCollidersWithoutABody) {
    TriggerFixture f;
    // It overlaps the zone from the start, so only the absence of a body on both sides can explain
    // the silence.
    GameObject& wall = f.Visitor("Wall", {0.5f, 0, 0}, false, false);
    f.tw.Step(3);
    EXPECT_TRUE(f.zoneLog->events.empty());
    // A kinematic body on the trigger's own object makes the pair count.
    auto& rb = f.tw.Add<Rigidbody>(*f.zone);
    rb.SetIsKinematic(true);
    f.tw.Step();
    // Neither object has moved; the enter comes because the overlap that was already there begins
    // to count.
    EXPECT_EQ(f.zoneLog->events, Events{"enter:Wall"});
    EXPECT_EQ(TriggerFixture::LogOf(wall), Events{"enter:Zone"});
}

// The events name the object that holds the collider, Bumper, while the log on the body's object,
// Car, is called as well.
TEST(Triggers, BodyOnAParentCountsAndItsObjectHearsToo) {
    TriggerFixture f;
    GameObject& car = f.tw.Create("Car");
    car.SetPosition({6, 0, 0});
    auto& rb = f.tw.Add<Rigidbody>(car);
    rb.SetIsKinematic(true);
    auto& carLog = f.tw.Add<TriggerLog>(car);
    GameObject& bumper = MakeBox(f.tw, "Bumper", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    // Local values are kept, so the bumper jumps from the origin to the car at x = 6 before the
    // first step and does not begin inside the zone.
    bumper.SetParent(&car, false);
    f.tw.Step();
    car.SetPosition({0, 0, 0});
    f.tw.Step();
    EXPECT_EQ(f.zoneLog->events, Events{"enter:Bumper"});
    EXPECT_EQ(carLog.events, Events{"enter:Zone"});
}

TEST(Triggers, SwitchedOffSideSendsItsExitAtOnce) {
    enum class How { DisableCollider, DeactivateObject, Destroy, DisableTrigger };
    // Each way of ending the contact gets a new fixture, since it leaves its objects switched off
    // or destroyed.
    for (How how : {How::DisableCollider, How::DeactivateObject, How::Destroy, How::DisableTrigger}) {
        SCOPED_TRACE(static_cast<int>(how));
        TriggerFixture f;
        GameObject& v = f.Visitor("Visitor", {0, 0, 0}, true, true);
        f.tw.Step();
        ASSERT_EQ(f.zoneLog->events, Events{"enter:Visitor"});
        // Apart from Destroy, no case steps the world, so the check after the switch demands that
        // the exit was sent during the call itself.
        switch (how) {
        case How::DisableCollider: v.GetComponent<Collider>()->SetEnabled(false); break;
        case How::DeactivateObject: v.SetActive(false); break;
        case How::Destroy:
            Destroy(&v);
            f.tw.Step();  // destruction takes effect at the end of the frame
            break;
        case How::DisableTrigger: f.zone->GetComponent<Collider>()->SetEnabled(false); break;
        }
        EXPECT_EQ(f.zoneLog->events, (Events{"enter:Visitor", "exit:Visitor"}));
        // The other two cases are left out because the visitor is then inactive or destroyed, and
        // its log must not be read once it is gone.
        if (how == How::DisableCollider || how == How::DisableTrigger) {
            EXPECT_EQ(TriggerFixture::LogOf(v), (Events{"enter:Zone", "exit:Zone"}))
                << "a side whose object is still active hears the exit too";
        }
        f.tw.Step(3);
        EXPECT_EQ(f.zoneLog->events.size(), 2u) << "no second exit, no new enter";
        if (how == How::DisableCollider) {
            // The visitor has not moved, so this enter shows that switching off made the contact
            // be forgotten and not just muted.
            v.GetComponent<Collider>()->SetEnabled(true);
            f.tw.Step();
            EXPECT_EQ(f.zoneLog->events.back(), "enter:Visitor") << "switched on inside again: a new enter";
        }
    }
}

TEST(Triggers, HandlerThatDestroysTheOtherSide) {
    TriggerFixture f;
    GameObject& a = f.Visitor("A", {6, 0, 0}, true, true);
    GameObject& b = f.Visitor("B", {-6, 0, 0}, true, true);
    // Like a bomb: the first entrant is killed, and the bomb object goes too.
    f.zoneLog->onEnter = [&](Collider& other) {
        Destroy(&other.gameObject());
        // Two entrants run this handler twice, so the zone is marked for destruction a second time
        // while it still exists; that must do no harm.
        Destroy(f.zone);
    };
    f.tw.Step();
    // At 0.3 and -0.3 the half-unit boxes leave a gap of 0.1 between them, so the visitors meet
    // the zone but not each other.
    a.SetPosition({0.3f, 0, 0});
    b.SetPosition({-0.3f, 0, 0});
    f.tw.Step();  // both enter in the same frame; both handlers run, destruction at the end of the frame
    f.tw.Step(3);
    // Looked up by path, since the references and pointers held by the test no longer lead to live
    // objects.
    EXPECT_EQ(f.tw.Find("/Zone"), nullptr);
    EXPECT_EQ(f.tw.Find("/A"), nullptr);
    EXPECT_EQ(f.tw.Find("/B"), nullptr);
}

TEST(Triggers, HandlerThatSwitchesTheOtherSideOffStopsItsPendingEnters) {
    TestWorld tw;
    GameObject& first = MakeBox(tw, "First", {0, 0, 0}, {2, 2, 2});
    first.GetComponent<Collider>()->SetIsTrigger(true);
    auto& firstLog = tw.Add<TriggerLog>(first);
    // First spans x = -1 to 1 and Second -0.8 to 1.2, so a visitor at 0.1 enters both in the same
    // step. Neither trigger has a body, so the two send each other nothing.
    GameObject& second = MakeBox(tw, "Second", {0.2f, 0, 0}, {2, 2, 2});
    second.GetComponent<Collider>()->SetIsTrigger(true);
    auto& secondLog = tw.Add<TriggerLog>(second);
    GameObject& visitor = MakeBox(tw, "Visitor", {8, 0, 0}, {0.5f, 0.5f, 0.5f});
    tw.Add<Rigidbody>(visitor).SetIsKinematic(true);
    tw.Step();
    // Both triggers get the same handler because the test does not rely on which of them is called
    // first.
    firstLog.onEnter = [](Collider& other) { other.gameObject().SetActive(false); };
    secondLog.onEnter = [](Collider& other) { other.gameObject().SetActive(false); };
    visitor.SetPosition({0.1f, 0, 0});
    tw.Step();
    // Whichever trigger heard it first switched the visitor off; the other trigger then gets nothing.
    std::size_t enters = 0, exits = 0;
    // Adds up both logs; rfind with start 0 matches only at the beginning of the text, so it works
    // as a prefix test.
    for (auto* log : {&firstLog.events, &secondLog.events})
        for (auto& e : *log) (e.rfind("enter:", 0) == 0 ? enters : exits) += 1;
    EXPECT_EQ(enters, 1u);
    // The trigger that heard the enter also gets the exit caused by switching the visitor off, and
    // the skipped trigger gets no exit without an enter.
    EXPECT_EQ(exits, 1u);
}

TEST(Triggers, NothingHappensWhileTimeIsStopped) {
    TriggerFixture f;
    GameObject& v = f.Visitor("Visitor", {5, 0, 0}, true, true);
    f.tw.Step();
    f.tw.world().SetTimeScale(0);
    // The move happens during stopped time; the contact is not lost but reported in the first step
    // after time runs again.
    v.SetPosition({0, 0, 0});
    f.tw.Step(5);
    EXPECT_TRUE(f.zoneLog->events.empty());
    f.tw.world().SetTimeScale(1);
    f.tw.Step();
    EXPECT_EQ(f.zoneLog->events, Events{"enter:Visitor"});
}

TEST(Triggers, DynamicBodyFallingThroughATriggerFromSceneData) {
    TestWorld tw;
    ASSERT_TRUE(tw.LoadJson(R"({"objects": [
      {"name": "Floor", "transform": {"position": [0, -0.5, 0]},
       "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
      {"name": "Trap", "transform": {"position": [0, 0.25, 0]},
       "components": [{"type": "BoxCollider", "size": [2, 0.5, 2], "isTrigger": true}]},
      {"name": "Meat", "transform": {"position": [0, 4, 0]},
       "components": [{"type": "SphereCollider", "radius": 0.2}, {"type": "Rigidbody", "mass": 0.5}]}]})"));
    // Added before any time passes, so the log is in place when the sphere arrives.
    auto& trapLog = tw.Add<TriggerLog>(*tw.Find("/Trap"));
    tw.AdvanceGame(3.0);
    // The trap fills y = 0 to 0.5, and the resting sphere of radius 0.2 fills 0 to 0.4. It never
    // leaves the volume, so a single enter is the full record.
    EXPECT_EQ(trapLog.events, Events{"enter:Meat"}) << "it lands inside the trap's volume and stays";
    // Resting at its own radius above the floor shows that the trigger did not hold the sphere up.
    EXPECT_NEAR(tw.Find("/Meat")->position().y, 0.2f, 0.05f);
}

}  // namespace
}  // namespace gw
