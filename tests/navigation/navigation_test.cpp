// The walkable surface and navigation agents.
#include "engine/navigation/NavigationModule.h"
#include "platform/Navigation.h"
#include "platform/Physics.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gw {
namespace {

// Agents are sent across small floors laid out in code, and their position, path and velocity are
// checked after a number of frames or seconds of game time. Most agent tests share WallFloor,
// whose wall forces a detour or is passed at its side, depending on where the agent starts.
// Distances to a goal are measured on the ground plane only, so a small height offset from the
// surface does not count. The surface tests load their scene from JSON and question the navigation
// module directly.
float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// A 20 x 20 floor at y = 0 with a wall across the middle (x from -4 to 4 at z = 0), so that walking from
// z = -6 to z = +6 must go round one of its ends.
struct WallFloor {
    TestWorld tw;
    GameObject* wall = nullptr;
    WallFloor() {
        tw.LayNavFloor({0, 0, 0}, {20, 1, 20});
        wall = &tw.Create("Wall");
        wall->SetPosition({0, 1, 0});
        auto& box = tw.Add<BoxCollider>(*wall);
        box.SetSize({8, 2, 1});
        // The flag has to be set before the rebuild below; marking a collider does not change a
        // surface that is already built.
        box.SetNavigationStatic(true);
        tw.RebuildNavMesh();
    }
    NavMeshAgent& Agent(const Vector3& at, float stoppingDistance = 0.5f) {
        GameObject& o = tw.Create("Agent");
        // Placed before the component is added, so the agent joins the surface at this spot.
        o.SetPosition(at);
        auto& a = tw.Add<NavMeshAgent>(o);
        a.SetSpeed(3.5f);
        a.SetAcceleration(20);
        a.SetStoppingDistance(stoppingDistance);
        return a;
    }
};

TEST(Agents, WalksRoundAnObstacleAndArrivesWithinItsStoppingDistance) {
    WallFloor f;
    NavMeshAgent& a = f.Agent({0, 0, -6});
    const Vector3 goal(0, 0, 6);
    ASSERT_TRUE(a.SetDestination(goal));
    EXPECT_TRUE(a.hasPath());
    // The straight line would be 12 units. Rounding the wall's end about half a unit clear of it,
    // near (4.5, -1) and (4.5, 1), takes roughly 6.7 + 2 + 6.7 = 15.4.
    EXPECT_GT(a.remainingDistance(), 12.5f) << "the path bends round the wall";

    GameObject& o = a.gameObject();
    float walked = 0;
    Vector3 last = o.position();
    // Ends on arrival or after 900 frames, so an agent that gets stuck fails the checks below and
    // does not hang the test.
    for (int frame = 0; frame < 60 * 15 && Flat(o.position(), goal) > 0.5f + 1e-3f; ++frame) {
        f.tw.Step();
        Vector3 p = o.position();
        walked += glm::length(p - last);
        last = p;
        // Tests the agent's centre against the wall's footprint in every frame; the end position
        // alone would not reveal a shortcut.
        bool insideWall = std::fabs(p.x) < 4.0f && std::fabs(p.z) < 0.5f;
        ASSERT_FALSE(insideWall) << "walked through the wall at " << p.x << ", " << p.z;
    }
    // Extra frames to come to rest, because the loop stops as soon as the agent is within range.
    f.tw.Step(30);
    EXPECT_LE(Flat(o.position(), goal), 0.5f + 1e-3f);
    EXPECT_NEAR(o.position().y, 0.0f, 0.1f) << "stays on the floor";
    // The detour of about 15.4 less the stopping distance of 0.5 leaves nearly 15, while a walk
    // straight through would give 11.5.
    EXPECT_GT(walked, 14.0f);
    EXPECT_LT(glm::length(a.velocity()), 1e-3f) << "at rest once there";
    EXPECT_LE(a.remainingDistance(), 0.5f + 1e-3f);
}

TEST(Agents, StopsWhenToldAndGoesOnWhenReleased) {
    WallFloor f;
    NavMeshAgent& a = f.Agent({-8, 0, -6});
    // At x = -8 the way runs past the wall, which ends at x = -4, so it is a straight 12 units.
    ASSERT_TRUE(a.SetDestination({-8, 0, 6}));
    f.tw.Step(30);
    EXPECT_GT(glm::length(a.velocity()), 1.0f);

    a.SetStopped(true);
    EXPECT_TRUE(a.isStopped());
    Vector3 held = a.gameObject().position();
    f.tw.Step(60);
    EXPECT_LT(Flat(a.gameObject().position(), held), 1e-4f);
    EXPECT_EQ(a.velocity(), Vector3(0));
    EXPECT_TRUE(a.hasPath()) << "a stopped agent keeps its path";

    a.SetStopped(false);
    // The whole way takes about 3.5 seconds at 3.5 units a second, so 6 are ample for what is
    // left.
    f.tw.AdvanceGame(6);
    EXPECT_LE(Flat(a.gameObject().position(), {-8, 0, 6}), 0.5f + 1e-3f);
}

TEST(Agents, ResetPathLeavesItStanding) {
    WallFloor f;
    NavMeshAgent& a = f.Agent({-8, 0, -6});
    ASSERT_TRUE(a.SetDestination({-8, 0, 6}));
    f.tw.Step(20);
    a.ResetPath();
    EXPECT_FALSE(a.hasPath());
    Vector3 held = a.gameObject().position();
    f.tw.Step(30);
    EXPECT_LT(Flat(a.gameObject().position(), held), 1e-4f);
    // With no path the remaining distance is 0, so that value alone does not mean a goal was
    // reached; hasPath tells the two apart.
    EXPECT_FLOAT_EQ(a.remainingDistance(), 0);
}

TEST(Agents, UnreachableDestinationLeavesItAsNearAsItGets) {
    TestWorld tw;
    tw.LayNavFloor({0, 0, 0}, {10, 1, 10});
    tw.LayNavFloor({0, 0, 20}, {10, 1, 10});  // an island with a 10-unit gap before it
    tw.RebuildNavMesh();
    GameObject& o = tw.Create("Agent");
    auto& a = tw.Add<NavMeshAgent>(o);
    a.SetAcceleration(50);
    // The first target lies on the island, the second on no surface at all, high up and beyond it.
    // Both must bring the agent to the same edge.
    for (const Vector3& target : {Vector3(0, 0, 20), Vector3(0, 30, 40)}) {
        SCOPED_TRACE(target.z);
        // Returns the agent to the start; otherwise the second round would begin at the edge it is
        // meant to reach.
        o.SetPosition({0, 0, 0});
        tw.Step();
        tw.ClearLog();
        // The call succeeds even for a place that cannot be reached, so a true result does not
        // promise arrival.
        EXPECT_TRUE(a.SetDestination(target));
        tw.AdvanceGame(8);
        // The near floor ends at z = 5; with the agents' radius of 0.5 the walkable edge is at 4.5.
        EXPECT_NEAR(o.position().z, 4.5f, 0.35f);
        EXPECT_NEAR(o.position().x, 0.0f, 0.35f);
        EXPECT_TRUE(tw.logLines().empty());
    }
}

TEST(Agents, AddedAtRunTimeSnapsOntoTheSurface) {
    WallFloor f;
    GameObject& o = f.tw.Create("Late");
    o.SetPosition({5, 2.5f, -5});  // above the floor
    auto& a = f.tw.Add<NavMeshAgent>(o);
    ASSERT_TRUE(a.SetDestination({5, 0, -3}));  // usable at once, before any frame
    EXPECT_TRUE(a.isOnNavMesh());
    EXPECT_NEAR(o.position().y, 0.0f, 0.1f);
    f.tw.AdvanceGame(3);
    EXPECT_LE(Flat(o.position(), {5, 0, -3}), 1e-2f) << "stopping distance 0: it walks right onto the point";
}

TEST(Agents, TurnsTowardsItsWayAndStandsStillWhileTimeIsStopped) {
    WallFloor f;
    NavMeshAgent& a = f.Agent({-8, 0, -6});
    a.SetAngularSpeed(360);
    ASSERT_TRUE(a.SetDestination({-2, 0, -6}));  // straight along +x
    f.tw.Step(40);
    // A yaw of 0 faces +z and 90 faces +x. At 360 degrees a second the quarter turn takes 0.25
    // seconds.
    EXPECT_NEAR(a.gameObject().eulerAngles().y, 90.0f, 1.0f);
    f.tw.world().SetTimeScale(0);
    Vector3 held = a.gameObject().position();
    f.tw.Step(30);
    // An exact comparison: with time stopped the position must not drift at all.
    EXPECT_EQ(a.gameObject().position(), held);
}

TEST(Agents, MovedByCodeWalksOnFromItsNewPlace) {
    WallFloor f;
    NavMeshAgent& a = f.Agent({-8, 0, -6});
    ASSERT_TRUE(a.SetDestination({-8, 0, -2}));
    f.tw.Step(10);
    // The destination is not set again. From here it is about 16.5 units away, under 5 seconds at
    // 3.5 units a second, so 8 seconds are enough.
    a.gameObject().SetPosition({8, 0, -6});
    f.tw.AdvanceGame(8);
    EXPECT_LE(Flat(a.gameObject().position(), {-8, 0, -2}), 0.5f + 1e-3f);
}

TEST(Surface, BuiltFromSceneDataWithItsSettingsAndOnlyOnLoadOrRebuild) {
    TestWorld tw;
    ASSERT_TRUE(tw.LoadJson(R"({
      "settings": {"navigation": {"agentRadius": 0.3, "agentHeight": 1.8, "agentClimb": 0.3, "agentSlope": 40}},
      "objects": [
        {"name": "Floor", "transform": {"position": [0, -0.5, 0]},
         "components": [{"type": "BoxCollider", "size": [6, 1, 6], "navigationStatic": true}]},
        {"name": "Decor", "transform": {"position": [20, -0.5, 0]},
         "components": [{"type": "BoxCollider", "size": [6, 1, 6]}]},
        {"name": "Walker", "transform": {"position": [0, 0, 0]},
         "components": [{"type": "NavMeshAgent", "speed": 2, "stoppingDistance": 0.2}]}]})"));
    auto* nav = tw.world().GetModule<NavigationModule>();
    ASSERT_TRUE(nav->hasSurface());
    EXPECT_FLOAT_EQ(nav->settings().agentRadius, 0.3f);
    Vector3 p;
    // The floor's side is at x = 3, so the surface reaches 2.7 and the point at 2.5 lies on it.
    EXPECT_TRUE(nav->SamplePosition({2.5f, 0, 0}, 0.1f, p)) << "the edge is 0.3 in from the floor's side";
    EXPECT_FALSE(nav->SamplePosition({20, 0, 0}, 1, p)) << "a collider not marked navigationStatic is no surface";

    auto* agent = tw.Find("/Walker")->GetComponent<NavMeshAgent>();
    EXPECT_FLOAT_EQ(agent->speed(), 2);
    EXPECT_FLOAT_EQ(agent->stoppingDistance(), 0.2f);

    // Decor has been there since the load and only now gets the flag, which takes effect at the
    // explicit rebuild, not at the next frame.
    tw.Find("/Decor")->GetComponent<Collider>()->SetNavigationStatic(true);
    tw.Step();
    EXPECT_FALSE(nav->SamplePosition({20, 0, 0}, 1, p)) << "no rebuild during play";
    tw.RebuildNavMesh();
    EXPECT_TRUE(nav->SamplePosition({20, 0, 0}, 1, p));
}

TEST(Surface, BadSettingIsReportedAndTheDefaultsStand) {
    TestWorld tw;
    tw.TryLoadJson(R"({"settings": {"navigation": {"agentRadios": 1}}, "objects": []})");
    EXPECT_TRUE(tw.Logged("agentRadios"));
    // The unknown key is logged by name and its value of 1 goes nowhere: the radius keeps its
    // default.
    EXPECT_FLOAT_EQ(tw.world().GetModule<NavigationModule>()->settings().agentRadius, 0.5f);
}

}  // namespace
}  // namespace gw
