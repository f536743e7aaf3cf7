// The car-threat zone: armed with its signal, released only by the player (car on, alarm, dark red lights), stopped
// again by the car, and what a later arming does once the car has given up or been killed.
#include "tests/visitors/car_scene.h"

#include <gtest/gtest.h>

namespace gw::test {
namespace {

// The zone's box is 4 x 2 x 2 centred on (0, 1, 14), so it covers z from 13 to 15. The player's
// box is 0.6 deep: here it spans z 13.7 to 14.3, well inside.
const Vector3 kInZone{0, 0, 14};
// The scene's own starting spot for the player. The box ends at z = 10.3, which is 2.7 short of
// the zone.
const Vector3 kOutOfZone{0, 0, 10};
const Color kBlue{0, 0, 1, 1};

// Arms the zone as the served-visitor counter does and runs its start-up.
void Arm(CarScene& scene) {
    scene.zone->SetActive(true);
    // The signal is expected right after this call, so the zone's start-up has to run within this
    // step.
    scene.tw.Step();
}

// A jump, not a path: the object is set down at the target, and nothing between the two spots is
// touched. The two frames give the trigger time to notice the new overlap before the caller
// checks.
void Walk(CarScene& scene, GameObject& o, const Vector3& to) {
    o.SetPosition(to);
    scene.tw.Step(2);
}

TEST(CarThreat, ArmingPlaysTheSignalAndOnlyThePlayerReleasesTheCar) {
    TestWorld tw;
    CarScene scene(tw);
    // One light stays white and one turns blue, so the loop below can tell untouched lights from
    // lights reset to a single colour.
    scene.lights[1]->SetColor(kBlue);
    Arm(scene);
    EXPECT_EQ(tw.SoundPlays("signal"), 1);
    EXPECT_TRUE(scene.signal->isPlaying());

    struct Intruder {
        const char* name;
        const char* tag;
        bool kinematic;
    };
    // The rows vary both tag and body type, so neither a kinematic body nor a free one is enough
    // to release the car.
    const Intruder intruders[] = {
        {"Visitor", "Ai", true},           // a visitor, or the car itself, is tagged "Ai"
        {"ThrownItem", "Untagged", false},  // a thrown item is a free body
        {"Cola", "Cola", false},
    };
    for (const Intruder& i : intruders) {
        SCOPED_TRACE(i.name);
        GameObject& o = tw.Create(i.name);
        o.SetTag(i.tag);
        // With a half width of 0.25 the box starts at x = 4.75, clear of the zone's edge at x = 2,
        // so the later move is a real entry.
        o.SetPosition(Vector3(5, 0, 14));
        tw.Add<BoxCollider>(o).SetSize(Vector3(0.5f, 0.5f, 0.5f));
        auto& body = tw.Add<Rigidbody>(o);
        body.SetIsKinematic(i.kinematic);
        // A free body would otherwise start to fall during the steps and might not be where the
        // test put it.
        body.SetUseGravity(false);
        tw.Step();
        Walk(scene, o, Vector3(0, 1, 14));
        EXPECT_FALSE(scene.carObject->activeSelf());
        EXPECT_EQ(tw.SoundPlays("alarm"), 0);
        EXPECT_TRUE(scene.signal->isPlaying());
        EXPECT_EQ(scene.lights[0]->color(), Color::White());
        EXPECT_EQ(scene.lights[1]->color(), kBlue);
        // Removed before the next row, so each intruder is tested alone and the player later
        // enters an empty zone.
        Destroy(&o);
        tw.Step();
    }

    Walk(scene, *scene.player, kInZone);
    EXPECT_TRUE(scene.carObject->activeSelf());
    EXPECT_TRUE(scene.alarm->isPlaying());
    EXPECT_FALSE(scene.signal->isPlaying());
    for (Light* light : scene.lights) EXPECT_EQ(light->color(), HorrorCarTrigger::kThreatColor);
    EXPECT_TRUE(scene.zone->activeSelf()) << "the zone stays on after an entry";
}

TEST(CarThreat, EveryLaterEntryReleasesAgainAndRestartsTheAlarm) {
    TestWorld tw;
    CarScene scene(tw);
    Arm(scene);
    Walk(scene, *scene.player, kInZone);
    ASSERT_EQ(tw.SoundPlays("alarm"), 1);

    Walk(scene, *scene.player, kOutOfZone);
    EXPECT_TRUE(scene.carObject->activeSelf()) << "leaving the zone does nothing";
    EXPECT_TRUE(scene.alarm->isPlaying());
    // The first entry already gave this light the threat colour. Without the repaint the last
    // check would pass even if the second entry coloured nothing.
    scene.lights[0]->SetColor(kBlue);

    Walk(scene, *scene.player, kInZone);
    EXPECT_EQ(tw.SoundPlays("alarm"), 2) << "played from its beginning once more";
    EXPECT_TRUE(scene.carObject->activeSelf());
    EXPECT_EQ(scene.lights[0]->color(), HorrorCarTrigger::kThreatColor);
}

TEST(CarThreat, StoppedItParksTheCarSilencesTheAlarmGivesTheFixedNormalColourAndSwitchesItselfOff) {
    TestWorld tw;
    CarScene scene(tw);
    scene.lights[1]->SetColor(kBlue);  // a light that had another colour before the threat
    Arm(scene);
    Walk(scene, *scene.player, kInZone);

    // No frame is stepped before the checks, so the call itself must have done all of this by the
    // time it returns.
    scene.trigger->StopHorrorCar();
    EXPECT_FALSE(scene.carObject->activeSelf());
    EXPECT_FALSE(scene.alarm->isPlaying());
    // The lights began as white and blue, so putting the earlier colours back would fail here.
    for (Light* light : scene.lights) EXPECT_EQ(light->color(), Color(1, 0.984f, 0.729f, 1));
    EXPECT_FALSE(scene.zone->activeSelf());
}

TEST(CarThreat, ReArmedAfterTheCarGaveUpNoSignalPlaysAndAnEntrySwitchesTheIdleCarOnAgain) {
    TestWorld tw;
    CarScene scene(tw);
    Arm(scene);
    Walk(scene, *scene.player, kInZone);
    scene.trigger->StopHorrorCar();  // as the car's giving up does
    tw.Step();
    // The player leaves while the zone is off, so that the move after the second arming counts as
    // a new entry.
    Walk(scene, *scene.player, kOutOfZone);

    Arm(scene);
    EXPECT_EQ(tw.SoundPlays("signal"), 1) << "the zone's start-up does not run again";
    Walk(scene, *scene.player, kInZone);
    EXPECT_TRUE(scene.carObject->activeSelf());
    EXPECT_EQ(tw.SoundPlays("alarm"), 2);
    EXPECT_EQ(scene.lights[0]->color(), HorrorCarTrigger::kThreatColor);
}

TEST(CarThreat, ReArmedAfterTheCarWasKilledAnEntryChangesNothing) {
    TestWorld tw;
    CarScene scene(tw);
    Arm(scene);
    Walk(scene, *scene.player, kInZone);
    scene.car->Die();
    tw.Step();
    // From here on the test leaves scene.carObject and scene.car alone, because the car is no
    // longer in the world.
    ASSERT_EQ(tw.Find("/Car"), nullptr);
    ASSERT_FALSE(scene.zone->activeSelf()) << "the car's death ended the threat";
    Walk(scene, *scene.player, kOutOfZone);
    // Blue is neither the threat colour nor the normal one, so any recolouring by the later entry
    // would show.
    scene.lights[0]->SetColor(kBlue);

    Arm(scene);
    Walk(scene, *scene.player, kInZone);
    // Play counts add up over the whole test: this one play belongs to the first entry.
    EXPECT_EQ(tw.SoundPlays("alarm"), 1) << "no alarm";
    EXPECT_FALSE(scene.alarm->isPlaying());
    EXPECT_EQ(scene.lights[0]->color(), kBlue) << "no colour change";
    EXPECT_EQ(tw.SoundPlays("signal"), 1);
}

TEST(CarThreat, UnsetSettingsSkipOnlyTheirSteps) {
    TestWorld tw;
    CarScene scene(tw);
    // Cleared before arming, so that the start-up, the entry and the stop all meet the missing
    // settings.
    scene.trigger->horrorCarSound = nullptr;
    scene.trigger->signalAudioSource = nullptr;
    scene.trigger->lights.clear();
    Arm(scene);
    Walk(scene, *scene.player, kInZone);
    EXPECT_TRUE(scene.carObject->activeSelf());
    scene.trigger->StopHorrorCar();
    EXPECT_FALSE(scene.carObject->activeSelf());
    EXPECT_FALSE(scene.zone->activeSelf());
    EXPECT_EQ(tw.SoundPlays("signal") + tw.SoundPlays("alarm"), 0);
}

}  // namespace
}  // namespace gw::test
