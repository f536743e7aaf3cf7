// The first-person controller: walking on its capsule, being stopped, looking, and the fixture's aim.
#include "engine/physics/PhysicsModule.h"
#include "platform/Physics.h"
#include "platform/PlayerController.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace gw {
namespace {

// Drives a first-person rig with simulated move and look input and checks where it ends up, where
// it looks and which trigger calls it causes. Most tests build a fresh Rig, which settles the
// player on a floor, then set input, run the world for some frames or seconds and read the result
// from the player object or its controller. Move input stays in force until it is set again, so
// one SetMove covers a whole walk. EnterLog collects trigger calls as text so that tests can
// compare the full sequence. The last test skips the rig and reads a controller's settings from
// scene data.
class EnterLog : public Behaviour {
    GW_COMPONENT(EnterLog)
public:
    std::vector<std::string> events;
    void OnTriggerEnter(Collider& other) override { events.push_back("enter:" + other.gameObject().name()); }
    void OnTriggerExit(Collider& other) override { events.push_back("exit:" + other.gameObject().name()); }
};

// The position is the centre of the box and the size its full extent: the floor at y = -0.5 with
// height 1 has its top at y = 0.
GameObject& MakeBox(TestWorld& tw, const std::string& name, const Vector3& pos, const Vector3& size) {
    GameObject& o = tw.Create(name);
    o.SetPosition(pos);
    tw.Add<BoxCollider>(o).SetSize(size);
    return o;
}

// A 30 x 30 floor at y = 0 and the rig standing at the origin, looking along +z.
struct Rig {
    // The pointers below refer to objects in this world, so they are of use only while it lives.
    TestWorld tw;
    GameObject* player = nullptr;
    GameObject* view = nullptr;
    FirstPersonController* fpc = nullptr;
    Rig() {
        MakeBox(tw, "Floor", {0, -0.5f, 0}, {30, 1, 30});
        player = &tw.Create("Player");
        player->SetTag("Player");
        view = &tw.Create("View", player);
        view->SetLocalPosition({0, 1.6f, 0});
        fpc = &tw.Add<FirstPersonController>(*player);
        fpc->view = Ref<GameObject>(view);
        // The tests repeat this speed and the radius below as plain numbers, so a change here must
        // be carried over to their expected distances.
        fpc->walkSpeed = 3;
        fpc->radius = 0.4f;
        tw.Step(10);  // settle onto the floor
    }
};

TEST(Controller, WalksAtItsSpeedAlongWhereItFaces) {
    Rig r;
    EXPECT_NEAR(r.player->position().y, 0.0f, 0.05f) << "the capsule rests on the floor";
    r.fpc->SetLookAngles(90, 0);  // facing +x
    Vector3 start = r.player->position();
    // Input is relative to the facing: forward {0, 1} moves along +x after the 90 degree turn, so
    // 3 units a second for one second gives x = 3 and leaves z alone.
    r.tw.SetMove({0, 1});
    r.tw.AdvanceGame(1.0);
    Vector3 moved = r.player->position() - start;
    EXPECT_NEAR(moved.x, 3.0f, 0.2f);
    EXPECT_NEAR(moved.z, 0.0f, 0.05f);
    EXPECT_NEAR(r.player->position().y, 0.0f, 0.05f);
    EXPECT_TRUE(r.fpc->isGrounded());
}

TEST(Controller, StoppedByAWall) {
    Rig r;
    MakeBox(r.tw, "Wall", {0, 1.5f, 5}, {10, 3, 1});  // its near face at z = 4.5
    r.tw.SetMove({0, 1});
    // Unhindered, four seconds would carry the rig 12 units, well past the wall. Its centre has to
    // stop one radius short of the near face, at about 4.5 - 0.4 = 4.1.
    r.tw.AdvanceGame(4.0);
    float z = r.player->position().z;
    EXPECT_LE(z, 4.5f - 0.4f + 0.05f);
    EXPECT_GT(z, 3.5f) << "it walked up to the wall";
    EXPECT_NEAR(r.player->position().x, 0.0f, 0.05f);
}

TEST(Controller, StoppedByADoorThatCodeSwungShut) {
    Rig r;
    GameObject& hinge = r.tw.Create("Hinge");
    hinge.SetPosition({-1, 0, 3});
    GameObject& door = MakeBox(r.tw, "Door", {0, 0, 0}, {2, 2.2f, 0.1f});
    // With false the door keeps its local values instead of its world pose. Set 1 unit along x
    // from the hinge at x = -1, the shut leaf then spans x = -1 to 1 across the walker's path.
    door.SetParent(&hinge, false);
    door.SetLocalPosition({1, 1.1f, 0});
    hinge.SetLocalEulerAngles({0, -90, 0});  // open
    r.tw.Step();
    r.tw.SetMove({0, 1});
    // The walker has to be under way but still short of z = 3 here, or the leaf would shut behind
    // it.
    r.tw.Step(20);
    hinge.SetLocalEulerAngles({0, 0, 0});  // shut in front of the walker, by code
    r.tw.AdvanceGame(3.0);
    EXPECT_LE(r.player->position().z, 3.0f - 0.05f - 0.4f + 0.05f);
}

TEST(Controller, StandsAndKeepsItsViewWhileTimeIsStopped) {
    Rig r;
    r.tw.world().SetTimeScale(0);
    Vector3 start = r.player->position();
    r.tw.SetMove({0, 1});
    r.tw.SetLook({50, 20});
    r.tw.Step(30);
    // Compared exactly, since even a tiny drift would mean that the controller moved during
    // stopped time.
    EXPECT_EQ(r.player->position(), start);
    EXPECT_NEAR(r.fpc->yaw(), 0.0f, 1e-4);
    EXPECT_NEAR(r.fpc->pitch(), 0.0f, 1e-4);
}

TEST(Controller, LookTurnsTheRigAndPitchesTheViewWithinItsLimits) {
    Rig r;
    r.fpc->lookSensitivity = 0.5f;
    r.tw.SetLook({10, -4});
    // One step applies the whole look delta times the sensitivity: 10 * 0.5 = 5 degrees of yaw and
    // -4 * 0.5 = -2 of pitch.
    r.tw.Step();
    r.tw.SetLook({0, 0});
    EXPECT_NEAR(r.fpc->yaw(), 5.0f, 1e-3);
    EXPECT_NEAR(r.fpc->pitch(), -2.0f, 1e-3) << "moving the mouse up looks up";
    EXPECT_NEAR(r.player->localEulerAngles().x, 0.0f, 1e-3) << "the rig only turns about +y";

    // 1000 * 0.5 asks for 500 degrees and the later -5000 for -2500, so both runs must end exactly
    // on a limit.
    r.tw.SetLook({0, 1000});
    r.tw.Step();
    EXPECT_NEAR(r.fpc->pitch(), r.fpc->maxPitch, 1e-3);
    r.tw.SetLook({0, -5000});
    r.tw.Step();
    EXPECT_NEAR(r.fpc->pitch(), r.fpc->minPitch, 1e-3);
}

TEST(Controller, AimAtPointsTheViewSoItsRayMeetsTheTarget) {
    Rig r;
    GameObject& can = MakeBox(r.tw, "Can", {3, 0.4f, -4}, {0.3f, 0.3f, 0.3f});
    GameObject& high = MakeBox(r.tw, "Lamp", {-2, 4, 1}, {0.3f, 0.3f, 0.3f});
    // One target lies below eye height and behind the rig, the other above it, so the aim needs
    // large turns and both signs of pitch.
    for (GameObject* target : {&can, &high}) {
        SCOPED_TRACE(target->name());
        r.tw.AimAt(*target);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(r.view->position(), r.view->forward(), 20, {}, hit))
            << "the look ray starts inside the rig's capsule and passes out of it";
        EXPECT_EQ(hit.gameObject, target);
    }
}

TEST(Controller, WalkingIntoATriggerSetsItOff) {
    Rig r;
    // The zone reaches from z = 3 to 5. At 3 units a second the player is near z = 4.5 after 1.5
    // seconds, still inside, and near 9 after three, well out.
    GameObject& zone = MakeBox(r.tw, "Zone", {0, 1, 4}, {4, 2, 2});
    zone.GetComponent<Collider>()->SetIsTrigger(true);
    auto& zoneLog = r.tw.Add<EnterLog>(zone);
    auto& playerLog = r.tw.Add<EnterLog>(*r.player);
    r.tw.SetMove({0, 1});
    r.tw.AdvanceGame(1.5);
    EXPECT_EQ(zoneLog.events, std::vector<std::string>{"enter:Player"}) << "the trigger walks through, blocking nothing";
    EXPECT_EQ(playerLog.events, std::vector<std::string>{"enter:Zone"});
    EXPECT_GT(r.player->position().z, 4.0f);
    r.tw.AdvanceGame(1.5);
    EXPECT_EQ(zoneLog.events.back(), "exit:Player");
}

TEST(Controller, SettingsFromSceneData) {
    TestWorld tw;
    ASSERT_TRUE(tw.LoadJson(R"({"objects": [
      {"name": "Rig", "tag": "Player", "components": [{"type": "FirstPersonController", "walkSpeed": 4.5,
        "lookSensitivity": 0.2, "minPitch": -60, "maxPitch": 70, "radius": 0.35, "height": 1.7,
        "center": [0, 0.85, 0], "stepOffset": 0.25, "view": "/Rig/Eyes"}],
       "children": [{"name": "Eyes", "transform": {"position": [0, 1.5, 0]}}]}]})"));
    auto* fpc = tw.Find("/Rig")->GetComponent<FirstPersonController>();
    ASSERT_NE(fpc, nullptr);
    // A few fields stand for the rest here; the other settings only have to load without failing.
    EXPECT_FLOAT_EQ(fpc->walkSpeed, 4.5f);
    EXPECT_FLOAT_EQ(fpc->maxPitch, 70);
    EXPECT_FLOAT_EQ(fpc->radius, 0.35f);
    // The path names a child of the controller's own object, which the scene lists after the
    // components, so the reference must resolve once the child exists.
    EXPECT_EQ(fpc->view.Get(), tw.Find("/Rig/Eyes"));
}

}  // namespace
}  // namespace gw
