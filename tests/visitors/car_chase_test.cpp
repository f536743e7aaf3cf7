// The hostile car: its start, the chase and the catch, closed and boarded doors, hiding from it and its giving up,
// its death and what every end of its episode does to the visitor queue.
#include "tests/visitors/car_scene.h"

#include "platform/Time.h"
#include "tests/support/PlayerRig.h"

#include <gtest/gtest.h>

namespace gw::test {
namespace {

// One and a half frames, 0.025 s at 60 frames a second. An event is noticed at a frame boundary,
// up to a frame late, and the half leaves room for rounding; a wait of 3 s passes from 2.975 to
// 3.025.
constexpr double kFrameTolerance = 1.5 / 60.0;

TEST(CarStart, NotesItsStartAddsAMissingAgentAndHidesBothScreens) {
    TestWorld tw;
    CarScene scene(tw);
    // A car made without an agent gets one when it starts.
    Destroy(scene.agent);
    // The step lets the destruction take effect, and the assert after it proves that an agent
    // found after Release is a new one.
    tw.Step();
    ASSERT_EQ(scene.carObject->GetComponent<NavMeshAgent>(), nullptr);
    // The car is moved 3.6 units from where the scene built it, far more than the 0.3 tolerance
    // below, so the check shows that startPosition is noted at the start and not earlier.
    scene.carObject->SetPosition(Vector3(3, 0, -12));

    scene.Release();
    EXPECT_FALSE(scene.blackScreen->activeSelf());
    EXPECT_FALSE(scene.deathPanel->activeSelf());
    ASSERT_TRUE(scene.car->agent);
    EXPECT_EQ(scene.car->agent.Get(), scene.carObject->GetComponent<NavMeshAgent>());
    EXPECT_LT(Math::Distance(scene.car->startPosition, Vector3(3, 0, -12)), 0.3f);
    EXPECT_TRUE(scene.car->isChasing);
    EXPECT_FALSE(scene.car->isDead);
    EXPECT_EQ(scene.car->doorLayer.value, 0xFFFFFFFFu) << "the door probe tests every layer by default";

    tw.AdvanceGame(1);
    // The car set out at (3, 0, -12) and the player stands at (0, 0, 10), 22.2 apart, so it must
    // have come more than a unit closer in this second.
    EXPECT_LT(scene.CarDistanceTo(scene.player->position()), 21.0f) << "it drives towards the player";
}

TEST(CarStart, WithoutAPlayerItStandsStill) {
    TestWorld tw;
    CarScene scene(tw);
    // Cleared before Release, so the car already starts without a target.
    scene.car->player = nullptr;
    scene.Release();
    tw.AdvanceGame(2);
    // This is the place where the scene puts the car, so two seconds of game time have not moved
    // it.
    EXPECT_LT(scene.CarDistanceTo(Vector3(0, 0, -10)), 0.3f);
    EXPECT_FALSE(scene.blackScreen->activeSelf());
}

TEST(CarCatch, BlackScreenInTheSameFrameDeathPanelThreeGameSecondsLaterAndTimeRunsOn) {
    TestWorld tw;
    CarScene scene(tw);
    scene.Release();
    // On a car that is still in the scene, isDead means its chase has ended with a catch.
    // StepUntil returns on the first frame that shows it, so the checks that follow look at that
    // same frame.
    ASSERT_TRUE(scene.StepUntil([&] { return scene.car->isDead; }));
    EXPECT_TRUE(scene.blackScreen->activeSelf()) << "the black screen comes with the catch";
    EXPECT_FALSE(scene.car->isChasing);
    EXPECT_LE(scene.CarDistanceTo(scene.player->position()), 2.0f);
    // The lower bound shows that the catch was not late: a car slower than 12 units a second
    // covers less than 0.2 in a frame, so the first frame within 2 still finds it beyond 1.8.
    EXPECT_GT(scene.CarDistanceTo(scene.player->position()), 1.8f) << "caught as soon as it is within 2";

    const double caughtAt = scene.Now();
    // The limit of 5 is longer than the expected 3, so a panel that comes late fails on the
    // measured time below and not on a bare timeout.
    ASSERT_TRUE(scene.StepUntil([&] { return scene.deathPanel->activeSelf(); }, 5));
    EXPECT_NEAR(scene.Now() - caughtAt, 3.0, kFrameTolerance);
    // The wait for the panel is measured in game time, which would stand still if the catch set
    // the scale to 0.
    EXPECT_EQ(Time::timeScale(), 1.0f) << "game time keeps running";
    EXPECT_TRUE(scene.player->activeSelf());
    EXPECT_TRUE(scene.carObject->activeSelf());
    EXPECT_TRUE(scene.queue->isLockNextBuyer) << "a catch does not release the queue";
}

TEST(CarCatch, AChaseDistanceSetInTheSceneIsTheCatchDistance) {
    TestWorld tw;
    CarScene scene(tw);
    scene.car->chaseDistance = 5;
    scene.Release();
    ASSERT_TRUE(scene.StepUntil([&] { return scene.car->isDead; }));
    EXPECT_LE(scene.CarDistanceTo(scene.player->position()), 5.0f);
    // With the default distance of 2 the car would drive on much closer, so the range 4.8 to 5 can
    // only come from the value set above.
    EXPECT_GT(scene.CarDistanceTo(scene.player->position()), 4.8f);
}

// ---------------------------------------------------------------- doors

TEST(CarDoors, AClosedDoorIsOpenedAndTheCarDrivesOnThrough) {
    TestWorld tw;
    CarScene scene(tw);
    // The arguments are the door's z and its number of planks: this one stands halfway between the
    // car at z -10 and the player at z 10, with nothing nailed to it.
    DoorScripts& door = scene.AddDoor(0, 0);
    scene.Release();
    ASSERT_TRUE(scene.StepUntil([&] { return door.IsAnimating(); }, 10));
    EXPECT_TRUE(scene.car->isBlocked);
    EXPECT_TRUE(scene.agent->isStopped());
    EXPECT_EQ(tw.SoundPlays("dooropen"), 1);
    // A 3-unit probe towards a door at z 0 first meets it near z -3; the bound leaves half a unit
    // of slack.
    EXPECT_LE(scene.carObject->position().z, -2.5f) << "stopped where the 3-unit probe meets the door";

    // One frame is enough: blocking and driving on are decided by successive probes, without
    // waiting for the door to finish its swing.
    tw.Step();
    EXPECT_FALSE(scene.car->isBlocked) << "the next probe finds the door swinging and sets the car moving";
    EXPECT_FALSE(scene.agent->isStopped());
    ASSERT_TRUE(scene.StepUntil([&] { return scene.car->isDead; }, 15));
    // The player stands at z 10 and is caught within 2, so the car ends near z 8, which it can
    // reach only by passing the door at z 0.
    EXPECT_GT(scene.carObject->position().z, 5.0f) << "caught the player beyond the door";
    EXPECT_EQ(tw.SoundPlays("dooropen"), 1) << "a door once open is not opened again";
}

TEST(CarDoors, AStandingCarProbesTowardsThePlayer) {
    TestWorld tw;
    CarScene scene(tw);
    // The car faces +z; the player lies off to its side (-x), behind a door 2 units away in that direction.
    scene.player->SetPosition(Vector3(-10, 0, -10));
    // The door lies on the line from the car at (0, 0, -10) to the player at x -10. A probe along
    // the car's own facing would pass it by, so a swinging door proves the direction.
    DoorScripts& door = scene.AddDoorAt(Vector3(-2, 0, -10), 90, 0, Vector3(0, 1.25f, 0));

    scene.Release();  // the first probe runs at start-up, before the car has moved
    EXPECT_TRUE(door.IsAnimating()) << "the probe of a car with no velocity looks towards the player";
    EXPECT_TRUE(scene.car->isBlocked);
}

// The boarded doors below stand 2 before the car's start, so that the standing car's probe towards the player
// meets them in every frame. (A car that drives up stops where its probe first reaches the door, and its next
// probe, towards the player, may fall just short: AProbeThatMissesTheBoardedDoorOnce shows what that does.)
constexpr float kDoorBeforeCar = -8;

// The door of three planks that the probe meets in every frame.
TEST(CarDoors, ABoardedDoorLosesAPlankEveryThreeSecondsThenOpens) {
    // Records the moment of each plank loss frame by frame, then checks the whole timeline: planks
    // at 3, 6 and 9 seconds after the stop, the door right after the last, and the kick sound on
    // throughout.
    TestWorld tw;
    CarScene scene(tw);
    DoorScripts& door = scene.AddDoor(kDoorBeforeCar, 3);
    scene.Release();
    ASSERT_TRUE(scene.car->isBreakingWood) << "stopped by the first probe";
    const double stoppedAt = scene.Now();
    EXPECT_TRUE(scene.car->isBlocked);
    EXPECT_TRUE(scene.agent->isStopped());
    EXPECT_EQ(scene.car->currentBlockedDoor.Get(), &door);
    EXPECT_TRUE(scene.kickSound->activeSelf());
    const Vector3 stoppedPosition = scene.carObject->position();

    std::vector<double> breaks;
    double openedAt = -1;
    bool kickOffEarly = false;
    int lastCount = 3;
    // Twelve seconds leave three to spare after the last plank is due, and a door that never opens
    // ends the loop with openedAt still -1.
    while (scene.Now() < stoppedAt + 12 && openedAt < 0) {
        tw.Step();
        // A change in the count is noted once, whatever its size, so two planks lost in one frame
        // would give a single entry and fail the size check below.
        if (scene.Planks(door) != lastCount) {
            lastCount = scene.Planks(door);
            breaks.push_back(scene.Now());
        }
        // The loop is left before the kick sound is looked at, so a sound that stops in the frame
        // of the opening does not count as early.
        if (door.IsAnimating()) {
            openedAt = scene.Now();
            break;
        }
        if (!scene.kickSound->activeSelf()) kickOffEarly = true;
    }
    // An assert and not an expect: the lines below read breaks[0] to breaks[2].
    ASSERT_EQ(breaks.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(breaks[i] - stoppedAt, 3.0 * (i + 1), kFrameTolerance) << "plank " << i;
    EXPECT_EQ(tw.SoundPlays("woodcrash"), 3) << "one crash per plank";
    ASSERT_GT(openedAt, 0);
    // The half-second pause that the breaking sequence makes after its last plank has not passed
    // yet: with the player present, the car's probe finds a door without planks and opens it
    // first.
    EXPECT_LE(openedAt - breaks[2], kFrameTolerance) << "the door starts to open within a frame of the last plank";
    EXPECT_FALSE(kickOffEarly) << "the kick sound is on from the stop until the door opens";
    EXPECT_LT(Math::Distance(scene.carObject->position(), stoppedPosition), 0.05f) << "the car waited at the door";

    // The limit is six frames, so the breaking has to wind up almost at once after the door starts
    // to move.
    ASSERT_TRUE(scene.StepUntil([&] { return !scene.kickSound->activeSelf(); }, 0.1));
    EXPECT_FALSE(scene.car->isBreakingWood);
    EXPECT_FALSE(scene.car->currentBlockedDoor);
    ASSERT_TRUE(scene.StepUntil([&] { return scene.car->isDead; }, 15));
    EXPECT_EQ(tw.SoundPlays("woodcrash"), 3);
}

TEST(CarDoors, WithThePlayerGoneTheBreakingOpensTheDoorItselfAndTheCarGoesOnToTheLastKnownPlace) {
    TestWorld tw;
    CarScene scene(tw);
    DoorScripts& door = scene.AddDoor(0, 3);
    scene.Release();
    ASSERT_TRUE(scene.StepUntil([&] { return scene.car->isBreakingWood; }, 10));
    const double stoppedAt = scene.Now();
    // Switched off after the breaking began: the sequence goes on without a target and takes all
    // three planks, 9 seconds in all.
    scene.player->SetActive(false);  // the grid view

    ASSERT_TRUE(scene.StepUntil([&] { return scene.Planks(door) == 0; }, 10));
    EXPECT_NEAR(scene.Now() - stoppedAt, 9.0, kFrameTolerance);
    const double lastPlankAt = scene.Now();
    ASSERT_TRUE(scene.StepUntil([&] { return door.IsAnimating(); }, 1));
    EXPECT_NEAR(scene.Now() - lastPlankAt, 0.5, kFrameTolerance) << "no probe runs: the sequence opens the door";
    const double openedAt = scene.Now();
    EXPECT_TRUE(scene.agent->isStopped());

    ASSERT_TRUE(scene.StepUntil([&] { return !scene.agent->isStopped(); }, 2));
    // Counted from the stop, the car stands for 9 seconds of planks, 0.5 until the door opens and
    // 1.5 more until it drives: 11 seconds.
    EXPECT_NEAR(scene.Now() - openedAt, 1.5, kFrameTolerance);
    EXPECT_FALSE(scene.car->isBlocked);
    // The player stood at (0, 0, 10) when it was switched off, and no new destination was given
    // while the car was breaking the planks.
    EXPECT_LT(Math::Distance(scene.agent->destination(), Vector3(0, 0, 10)), 0.3f)
        << "it drives to the destination it was last given, the last known place";
    ASSERT_TRUE(scene.StepUntil([&] { return scene.CarDistanceTo(Vector3(0, 0, 10)) <= 2; }, 10));
}

TEST(CarDoors, AProbeThatMissesTheBoardedDoorOnceStartsTheCountAfresh) {
    TestWorld tw;
    CarScene scene(tw);
    DoorScripts& door = scene.AddDoor(kDoorBeforeCar, 2);
    scene.Release();
    ASSERT_TRUE(scene.StepUntil([&] { return scene.car->isBreakingWood; }, 10));
    // Two of the three seconds for the first plank have passed. Had the count gone on after the
    // interruption, the plank would fall about a second later, not the full three that are checked
    // below.
    tw.AdvanceGame(2);
    ASSERT_EQ(scene.Planks(door), 2);

    // For one frame the ray passes the door by.
    auto* doorBox = door.gameObject().GetComponent<BoxCollider>();
    // Without its collider the door cannot be hit by the probe, while its planks and its lock stay
    // as they were.
    doorBox->SetEnabled(false);
    tw.Step();
    EXPECT_FALSE(scene.car->isBreakingWood) << "a probe that does not stop the car ends the breaking";
    EXPECT_FALSE(scene.kickSound->activeSelf());
    EXPECT_FALSE(scene.car->isBlocked);
    doorBox->SetEnabled(true);

    ASSERT_TRUE(scene.StepUntil([&] { return scene.car->isBreakingWood; }, 1));
    const double restartedAt = scene.Now();
    EXPECT_TRUE(scene.kickSound->activeSelf());
    ASSERT_TRUE(scene.StepUntil([&] { return scene.Planks(door) == 1; }, 5));
    EXPECT_NEAR(scene.Now() - restartedAt, 3.0, kFrameTolerance) << "the first plank of the new count";
    // One crash in all shows that the two seconds before the interruption did not cost a plank of
    // their own.
    EXPECT_EQ(tw.SoundPlays("woodcrash"), 1);
}

TEST(CarDoors, APlayerWhoComesWithinReachOfTheCarStoppedAtABoardedDoorIsCaughtAtOnce) {
    TestWorld tw;
    CarScene scene(tw);
    scene.AddDoor(0, 2);
    scene.Release();
    ASSERT_TRUE(scene.StepUntil([&] { return scene.car->isBreakingWood; }, 10));
    tw.AdvanceGame(1);
    // The car has stopped well short of the player, so a catch seen below must come from the move
    // and not from the drive.
    ASSERT_FALSE(scene.car->isDead);

    // An offset of 1.5 along x is inside the catch distance of 2 and keeps the player on the car's
    // side of the door.
    scene.player->SetPosition(scene.carObject->position() + Vector3(1.5f, 0, 0));
    tw.Step();
    EXPECT_TRUE(scene.car->isDead);
    EXPECT_TRUE(scene.blackScreen->activeSelf());
}

TEST(CarDoors, ACatchAtABoardedDoorLeavesThePlankBreakingRunning) {
    TestWorld tw;
    CarScene scene(tw);
    DoorScripts& door = scene.AddDoor(kDoorBeforeCar, 2);
    scene.Release();
    ASSERT_TRUE(scene.StepUntil([&] { return scene.car->isBreakingWood; }, 10));
    const double stoppedAt = scene.Now();
    // A catch distance that reaches the player behind the door: the probe still meets the door in that frame.
    scene.car->chaseDistance = 25;
    // Car and player are 20 apart, at z -10 and z 10, so 25 catches in this very frame where the
    // default of 2 would not.
    tw.Step();
    ASSERT_TRUE(scene.car->isDead);
    EXPECT_TRUE(scene.car->isBreakingWood);

    ASSERT_TRUE(scene.StepUntil([&] { return scene.Planks(door) == 0; }, 8));
    // Two planks at three seconds each, counted from the stop: the catch in between neither ended
    // nor restarted the count.
    EXPECT_NEAR(scene.Now() - stoppedAt, 6.0, kFrameTolerance);
    const double lastPlankAt = scene.Now();
    ASSERT_TRUE(scene.StepUntil([&] { return door.IsAnimating(); }, 1));
    // The same half second as with the player gone, against a single frame when a chasing car's
    // probe gets there first.
    EXPECT_NEAR(scene.Now() - lastPlankAt, 0.5, kFrameTolerance) << "the sequence itself opens the door";
    tw.Step();
    EXPECT_FALSE(scene.kickSound->activeSelf());
    EXPECT_FALSE(scene.car->isBreakingWood);
}

TEST(CarDoors, PlanksTakenOffByOtherHandsLetTheNextProbeOpenTheDoor) {
    TestWorld tw;
    CarScene scene(tw);
    DoorScripts& door = scene.AddDoor(kDoorBeforeCar, 2);
    scene.Release();
    ASSERT_TRUE(scene.StepUntil([&] { return scene.car->isBreakingWood; }, 10));
    // As the player taking the planks into the hands leaves the door.
    door.installedWoodCount = 0;
    // Both fields are changed, since the count and the lock are separate: a door with no planks
    // that was still locked would not be the state wanted here.
    door.doorLocked = false;
    tw.Step();
    EXPECT_TRUE(door.IsAnimating()) << "closed and unlocked: opened at once";
    tw.Step();
    EXPECT_FALSE(scene.car->isBreakingWood);
    EXPECT_FALSE(scene.kickSound->activeSelf());
    // Four seconds is longer than the three that one plank takes, so a breaking sequence that had
    // survived would be heard by now.
    tw.AdvanceGame(4);
    EXPECT_EQ(tw.SoundPlays("woodcrash"), 0);
}

// ---------------------------------------------------------------- hiding and giving up

struct CarFixtureRun {
    // The order of the two members matters: scene is built from tw, so tw has to be declared
    // first, and it is destroyed last.
    TestWorld tw;
    CarScene scene{tw};
    /// Lets the car loose, then hides the player after `seconds`; returns the player's last position.
    Vector3 ReleaseAndHideAfter(double seconds) {
        scene.Release();
        tw.AdvanceGame(seconds);
        // Read just before the player is switched off, so this is the place the car has to go to.
        Vector3 last = scene.player->position();
        scene.player->SetActive(false);
        return last;
    }
};

TEST(CarHiding, APlayerWhoReturnsBeforeTheCarReachesTheLastKnownPlaceIsChasedOn) {
    CarFixtureRun run;
    CarScene& scene = run.scene;
    const Vector3 last = run.ReleaseAndHideAfter(1);
    // Two frames give the car the chance to notice the missing player and to set its new
    // destination.
    run.tw.Step(2);
    EXPECT_TRUE(scene.car->isSearchingLastPosition);
    EXPECT_LT(Math::Distance(scene.agent->destination(), last), 0.3f);
    // Eight is far outside the range of 2 in which the car counts as arrived, so the player
    // returns while the search is still on its way.
    ASSERT_TRUE(scene.StepUntil([&] { return scene.CarDistanceTo(last) < 8; }, 10));

    scene.player->SetPosition(Vector3(8, 0, 8));
    scene.player->SetActive(true);
    run.tw.Step();
    EXPECT_FALSE(scene.car->isSearchingLastPosition);
    // One frame after the return the car already heads for the player's new place and no longer
    // for the last known one.
    EXPECT_LT(Math::Distance(scene.agent->destination(), Vector3(8, 0, 8)), 0.3f);
    ASSERT_TRUE(scene.StepUntil([&] { return scene.car->isDead; }, 10));
    EXPECT_LE(scene.CarDistanceTo(Vector3(8, 0, 8)), 2.0f);
}

TEST(CarHiding, APlayerBackWhenTheThreeSecondWaitEndsStartsANewChase) {
    CarFixtureRun run;
    CarScene& scene = run.scene;
    const Vector3 last = run.ReleaseAndHideAfter(1);
    // Arrival is taken as coming within 2 of the place; the three-second wait is counted from
    // here.
    ASSERT_TRUE(scene.StepUntil([&] { return scene.CarDistanceTo(last) <= 2; }, 10));
    // Moved while still switched off, so the car cannot notice the player on the way, and far
    // enough that the new chase is a real drive.
    scene.player->SetPosition(Vector3(-12, 0, -12));
    run.tw.AdvanceGame(1);
    scene.player->SetActive(true);
    // 1 + 1.8 makes 2.8 of the 3 seconds. The player has been back for most of that time, and the
    // car still has not reacted.
    run.tw.AdvanceGame(1.8);
    EXPECT_LT(scene.CarDistanceTo(last), 0.3f) << "during the wait the car stays at the last known place";

    // The total is now 3.1 seconds, just past the end of the wait.
    run.tw.AdvanceGame(0.3);
    EXPECT_FALSE(scene.car->isSearchingLastPosition);
    ASSERT_TRUE(scene.StepUntil([&] { return scene.car->isDead; }, 15)) << "the new chase catches the player";
    EXPECT_LE(scene.CarDistanceTo(Vector3(-12, 0, -12)), 2.0f);
}

TEST(CarHiding, OtherwiseTheCarDrivesHomeGivesUpEndsTheThreatAndTheQueueAsksForAVisitor) {
    CarFixtureRun run;
    CarScene& scene = run.scene;
    scene.zone->SetActive(true);
    // Zone and lamp are put into the threat state by hand, so that the checks at the end can see
    // it undone.
    scene.lights[0]->SetColor(HorrorCarTrigger::kThreatColor);
    const Vector3 last = run.ReleaseAndHideAfter(1);
    ASSERT_TRUE(scene.StepUntil([&] { return scene.CarDistanceTo(last) <= 2; }, 10));
    const double arrivedAt = scene.Now();
    const Vector3 home(0, 0, -10);
    // The destination changing to the start place marks the end of the wait; the car itself has
    // hardly moved yet.
    ASSERT_TRUE(scene.StepUntil([&] { return Math::Distance(scene.agent->destination(), home) < 0.3f; }, 5));
    EXPECT_NEAR(scene.Now() - arrivedAt, 3.0, kFrameTolerance) << "3 game seconds at the last known place";

    // The player's presence is no longer looked at on the way back.
    scene.player->SetPosition(Vector3(10, 0, 0));
    scene.player->SetActive(true);
    ASSERT_TRUE(scene.StepUntil([&] { return !scene.carObject->activeSelf(); }, 10));
    EXPECT_LE(scene.CarDistanceTo(home), 1.0f) << "switched off within 1 of its start";
    // The lower bound rules out a car that is switched off only once it has come to rest on its
    // start place.
    EXPECT_GT(scene.CarDistanceTo(home), 0.4f) << "checked every 0.1 game seconds, not only at the end of the path";
    EXPECT_TRUE(scene.car->isDead);
    EXPECT_FALSE(scene.car->isChasing);
    EXPECT_FALSE(scene.blackScreen->activeSelf()) << "the player came back on the way and was not caught";
    EXPECT_FALSE(scene.zone->activeSelf()) << "the threat ended";
    EXPECT_EQ(scene.lights[0]->color(), HorrorCarTrigger::kNormalColor);
    EXPECT_FALSE(scene.queue->isLockNextBuyer);

    // 19.9 and 10.2 add up to 30.1, so the next visitor has to come between about 20 and 30 game
    // seconds after the car gave up.
    run.tw.AdvanceGame(19.9);
    EXPECT_FALSE(scene.visitors[1]->activeSelf());
    run.tw.AdvanceGame(10.2);
    EXPECT_TRUE(scene.visitors[1]->activeSelf()) << "the queue asked for the next visitor";
    // One request brings one visitor; the one after it stays off.
    EXPECT_FALSE(scene.visitors[2]->activeSelf());
}

TEST(CarHiding, ACarSwitchedOnAgainAfterGivingUpStaysIdleAndCanStillBeKilled) {
    CarFixtureRun run;
    CarScene& scene = run.scene;
    run.ReleaseAndHideAfter(1);
    ASSERT_TRUE(scene.StepUntil([&] { return !scene.carObject->activeSelf(); }, 30));
    const Vector3 parkedAt = scene.carObject->position();
    scene.player->SetActive(true);
    // Five units away is outside the catch distance, so a car that chased again would have to
    // move, and the position check below would show it.
    scene.player->SetPosition(parkedAt + Vector3(0, 0, 5));

    scene.carObject->SetActive(true);  // a later serve re-arms the zone and the player walks in
    run.tw.AdvanceGame(3);
    EXPECT_LT(Math::Distance(scene.carObject->position(), parkedAt), 0.05f);
    EXPECT_FALSE(scene.blackScreen->activeSelf());

    // The car already counts as dead from giving up, and Die still has to remove it.
    scene.car->Die();
    run.tw.Step();
    EXPECT_EQ(run.tw.Find("/Car"), nullptr);
}

// Through the player's own rig: its controller walks into the zone, and the grid view switches it off.
TEST(CarHiding, ThePlayerRigReleasesTheCarAndTheGridViewHidesItUntilTheCarGivesUp) {
    TestWorld tw;
    testing::PlayerRig rig(tw);
    rig.rig->SetTag("Player");
    rig.rig->SetPosition(Vector3(0, 0, 10));
    GameObject& grid = rig.Thing("GridScreen", "Grid", Vector3(0, 1.6f, 11.5f));
    // The scene gets the rig as its player, so the car chases the object that the controller
    // moves.
    CarScene scene(tw, rig.rig);
    rig.Begin();
    scene.zone->SetActive(true);
    tw.Step();

    // A step back to z 14 takes the player into the zone; after the release it returns to z 10, in
    // front of the grid screen at z 11.5.
    rig.rig->SetPosition(Vector3(0, 0, 14));
    tw.Step(2);
    ASSERT_TRUE(scene.carObject->activeSelf()) << "the controller's entry released the car";
    rig.rig->SetPosition(Vector3(0, 0, 10));
    tw.AdvanceGame(1);
    // The car has been loose for a second. Had it caught the player already, the grid view would
    // have nothing left to hide.
    ASSERT_FALSE(scene.car->isDead);

    rig.Use(grid);
    ASSERT_FALSE(rig.rig->activeSelf()) << "the grid view switches the player off";
    // Thirty seconds cover the drive to the last known place, the three-second wait and the way
    // home.
    ASSERT_TRUE(scene.StepUntil([&] { return !scene.carObject->activeSelf(); }, 30));
    EXPECT_FALSE(scene.blackScreen->activeSelf());
    EXPECT_FALSE(scene.zone->activeSelf());
    EXPECT_FALSE(scene.queue->isLockNextBuyer);
}

// ---------------------------------------------------------------- death

TEST(CarDeath, KilledWhileBreakingPlanksItLeavesRemainsEndsTheThreatAndReleasesTheQueue) {
    TestWorld tw;
    CarScene scene(tw);
    scene.zone->SetActive(true);
    for (int i = 0; i < 3; ++i)
        scene.car->meets.push_back(CarRemainsTemplate("Meat" + std::to_string(i), "Meet", Vector3(2, 2, 2)));
    scene.car->bloodDecalPrefab = CarRemainsTemplate("Blood", "Stain", Vector3(1.5f, 0.2f, 1.5f));
    // Two spawn points for three meat templates. They are children of the car, so they are gone
    // with it and the remains have to be made before that.
    for (int i = 0; i < 2; ++i) {
        GameObject& p = tw.Create("Spawn" + std::to_string(i), scene.carObject);
        p.SetLocalPosition(Vector3(static_cast<float>(i), 0, 0));
        scene.car->spawnPoints.emplace_back(&p);
    }
    DoorScripts& door = scene.AddDoor(kDoorBeforeCar, 3);
    scene.Release();
    ASSERT_TRUE(scene.StepUntil([&] { return scene.car->isBreakingWood; }, 10));
    tw.AdvanceGame(3.5);
    // The first plank fell at 3 seconds and the second is due at 6, so the car is killed in the
    // middle of a count.
    ASSERT_EQ(scene.Planks(door), 2);

    scene.car->Die();
    // Checked before any frame is stepped: Die itself ends the threat and frees the queue, whereas
    // the object goes with the next step.
    EXPECT_FALSE(scene.zone->activeSelf()) << "the threat ended";
    EXPECT_FALSE(scene.queue->isLockNextBuyer);
    tw.Step();
    EXPECT_EQ(tw.Find("/Car"), nullptr);

    // Fewer spawn points than meat templates: the surplus template leaves nothing.
    std::vector<GameObject*> pieces = FindGameObjectsWithTag("Meet");
    ASSERT_EQ(pieces.size(), 2u);
    for (GameObject* piece : pieces) {
        // Pieces stand at the top level of the scene; under the car they would have vanished with
        // it.
        EXPECT_EQ(piece->parent(), nullptr);
        // The templates are scaled 2, so 0.7 means that the scale is set outright; multiplied with
        // the template's own it would be 1.4.
        EXPECT_LT(Math::Distance(piece->localScale(), Vector3(0.7f, 0.7f, 0.7f)), 1e-4f);
    }
    // Two stains for two spawn points, although bloodDecalCount keeps its default of 4: the stains
    // too are limited by the points.
    EXPECT_EQ(FindGameObjectsWithTag("Stain").size(), 2u);

    // 3.5 + 10 = 13.5 seconds after the stop, past the 6 and 9 at which the other two planks would
    // have fallen.
    tw.AdvanceGame(10);
    EXPECT_EQ(scene.Planks(door), 2) << "the breaking stops with the car";
    // Together with the ten seconds above this makes 30.1 since the death, past the longest wait
    // for a visitor.
    tw.AdvanceGame(20.1);
    EXPECT_TRUE(scene.visitors[1]->activeSelf()) << "the queue asked for the next visitor";
}

TEST(CarDeath, TwoKillsInOneFrameLeaveTwoSetsOfRemainsAndAskForTwoVisitors) {
    TestWorld tw;
    CarScene scene(tw);
    scene.car->meets.push_back(CarRemainsTemplate("Meat", "Meet", Vector3(1, 1, 1)));
    scene.car->spawnPoints.emplace_back(&tw.Create("Spawn", scene.carObject));
    // No stains are asked for, so the remains counted below are meat alone.
    scene.car->bloodDecalCount = 0;
    scene.Release();

    scene.car->Die();
    // No frame lies between the two calls, so the car object still exists and the second call runs
    // in full.
    scene.car->Die();
    tw.Step();
    // One template and one spawn point give one piece for each call.
    EXPECT_EQ(FindGameObjectsWithTag("Meet").size(), 2u);
    tw.AdvanceGame(30.1);
    EXPECT_TRUE(scene.visitors[1]->activeSelf());
    EXPECT_TRUE(scene.visitors[2]->activeSelf());
    // Both requests moved the queue on, one visitor each, and neither replaced the other.
    EXPECT_EQ(scene.queue->currentBuyerIndex, 2);
}

TEST(CarDeath, KilledWithinTheThreeSecondsAfterTheCatchNoDeathPanelFollows) {
    TestWorld tw;
    CarScene scene(tw);
    scene.Release();
    ASSERT_TRUE(scene.StepUntil([&] { return scene.car->isDead; }));
    tw.AdvanceGame(1);
    scene.car->Die();  // no guard: after the catch too
    // One second before the kill and three after it make four since the catch, so a death panel
    // still pending would have shown by now.
    tw.AdvanceGame(3);
    EXPECT_FALSE(scene.deathPanel->activeSelf());
    EXPECT_FALSE(scene.queue->isLockNextBuyer);
}

TEST(CarDeath, DestroyedWithoutDyingItOnlyUnlocksTheQueue) {
    TestWorld tw;
    CarScene scene(tw);
    scene.Release();
    // The object is removed without a call to Die, so what follows shows what the car's
    // destruction does by itself.
    Destroy(scene.carObject);
    tw.Step();
    EXPECT_FALSE(scene.queue->isLockNextBuyer);
    // Longer than the 30 seconds within which a requested visitor appears, so visitors that are
    // still off mean that no request was made.
    tw.AdvanceGame(31);
    for (GameObject* v : scene.visitors) EXPECT_FALSE(v->activeSelf()) << "no visitor is asked for";
}

TEST(CarDeath, WithoutTriggerQueueOrRemainsSettingsItIsStillDestroyed) {
    TestWorld tw;
    CarScene scene(tw);
    // The references are cleared before Release, so the start, which hides the two screens, has to
    // cope with their absence as well.
    scene.car->horrorCarTrigger = nullptr;
    scene.car->buyerSystems = nullptr;
    scene.car->blackScreen = nullptr;
    scene.car->deathPanel = nullptr;
    scene.car->kickSound = nullptr;
    scene.zone->SetActive(true);
    scene.Release();
    scene.car->Die();
    tw.Step();
    EXPECT_EQ(tw.Find("/Car"), nullptr);
    // Without a link to the trigger and the queue the car cannot reach them, so the zone stays on
    // and the queue stays locked.
    EXPECT_TRUE(scene.zone->activeSelf());
    EXPECT_TRUE(scene.queue->isLockNextBuyer);
}

// ---------------------------------------------------------------- scene data

TEST(CarSceneData, TheCarAndItsZoneLoadUnderTheirNamesAndDefaults) {
    TestWorld tw;
    // The zone refers to "/Car" before that object appears in the text, so paths have to be
    // resolved after all objects are made. The assert stops the test on a load error, before the
    // unchecked Find results below are dereferenced.
    ASSERT_TRUE(tw.LoadJson(R"({"objects": [
      {"name": "Player", "tag": "Player"},
      {"name": "Black"}, {"name": "Death"}, {"name": "Kick"},
      {"name": "Progress", "components": [{"type": "BuyerSystems"}]},
      {"name": "Lamp", "components": [{"type": "Light"}]},
      {"name": "Zone", "active": false, "components": [
        {"type": "BoxCollider", "isTrigger": true},
        {"type": "AudioSource"},
        {"type": "HorrorCarTrigger", "ai": "/Car", "horrorCarSound": "/Zone", "signalAudioSource": "/Zone",
         "lights": ["/Lamp"]}]},
      {"name": "Car", "tag": "Ai", "active": false, "components": [
        {"type": "NavMeshAgent"},
        {"type": "AiCar", "player": "/Player", "blackScreen": "/Black", "deathPanel": "/Death",
         "kickSound": "/Kick", "buyerSystems": "/Progress", "doorLayer": [4], "horrorCarTrigger": "/Zone",
         "spawnPoints": ["/Car/Spawn"]}],
       "children": [{"name": "Spawn"}]}]})"));
    auto* car = tw.Find("/Car")->GetComponent<AiCar>();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->player.Get(), tw.Find("/Player"));
    EXPECT_EQ(car->kickSound.Get(), tw.Find("/Kick"));
    EXPECT_EQ(car->buyerSystems.Get(), tw.Find("/Progress")->GetComponent<BuyerSystems>());
    EXPECT_EQ(car->horrorCarTrigger.Get(), tw.Find("/Zone")->GetComponent<HorrorCarTrigger>());
    // The JSON lists layer numbers and the mask holds bits: [4] becomes 1 << 4, which is 16.
    EXPECT_EQ(car->doorLayer.value, 1u << 4);
    // The values from here to bloodDecalCount are not in the JSON, so these are the defaults a
    // scene gets when it leaves them out.
    EXPECT_EQ(car->chaseDistance, 2.0f);
    EXPECT_EQ(car->raycastDistance, 3.0f);
    EXPECT_EQ(car->raycastHeight, 0.5f);
    EXPECT_EQ(car->bloodDecalCount, 4);
    EXPECT_EQ(car->spawnPoints.size(), 1u);
    // The car is loaded switched off and no frame has run, so these two flags are its initial
    // values and not the result of a start.
    EXPECT_TRUE(car->isChasing);
    EXPECT_FALSE(car->isDead);

    auto* zone = tw.Find("/Zone")->GetComponent<HorrorCarTrigger>();
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->ai.Get(), tw.Find("/Car"));
    // An assert, since the next line reads the first element.
    ASSERT_EQ(zone->lights.size(), 1u);
    EXPECT_EQ(zone->lights[0].Get(), tw.Find("/Lamp")->GetComponent<Light>());
}

}  // namespace
}  // namespace gw::test
