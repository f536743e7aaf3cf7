// The pistol: magazine and reload, one shot per frame, the shot ray, effects on game time, mobile buttons.
#include "Assets/Scripts/player/PistolManager.h"
#include "platform/Audio.h"
#include "platform/PlatformLayer.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "tests/player/pistol_targets.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <vector>

namespace gw {
namespace {

using testing::MakeTarget;
using testing::TargetKind;

// Drives a fully wired pistol with presses, keys and button clicks, and checks the magazine,
// sounds, icons, flash, model pose and targets. Input is set first and read by the next step; a
// kill takes effect at the end of its frame, so the tests step again before looking for the
// target. Flash, kick and reload wait on game time, which is why game and real time are advanced
// separately. Two ways of putting the pistol away are kept apart: disabling the component lets a
// reload finish, while switching its object off cuts the reload short.
constexpr Vector3 kModelRest{0.2f, -0.1f, 0.3f};

// A held pistol: the view at (0, 1, 0) looking along +Z, the pistol with its model, flash, six bullet icons, the
// two mobile buttons and a sound source with its two clips. Built switched off and switched on once wired, so
// that the component's first OnEnable already sees its settings.
struct PistolRig {
    explicit PistolRig(TestWorld& tw, DeviceKind device = DeviceKind::Desktop) : tw(tw) {
        // Chosen before the pistol is switched on, because enabling it decides whether the mobile
        // buttons are bound.
        PlatformLayer::Current().SetDeviceKind(device);
        view = &tw.Create("View");
        view->SetPosition(Vector3(0, 1, 0));

        GameObject& canvas = tw.Create("Canvas");
        panel = &tw.Create("Ammo", &canvas);
        for (int i = 0; i < 6; ++i) icons.push_back(&tw.Create("Bullet" + std::to_string(i), panel));
        shootButton = &tw.Add<Button>(tw.Create("Shoot", &canvas));
        reloadButton = &tw.Add<Button>(tw.Create("Reload", &canvas));

        pistol = &tw.Create("Pistol");
        pistol->SetActive(false);
        model = &tw.Create("Model", pistol);
        // A rest position away from zero, so a kick that returned the model to the origin would be
        // noticed.
        model->SetLocalPosition(kModelRest);
        flash = &tw.Create("Flash", pistol);
        audio = &tw.Add<AudioSource>(*pistol);
        gun = &tw.Add<PistolManager>(*pistol);
        // Needed for the shots to land: the component's own mask is zero and hits nothing, while
        // LayerMask{} takes in the layer on which MakeTarget leaves its boxes.
        gun->raycastLayer = LayerMask{};
        gun->raycastOrigin = view;
        gun->uiAmmo = panel;
        for (GameObject* icon : icons) gun->uiBullets.emplace_back(icon);
        gun->pistolAudio = audio;
        gun->shootSound = AudioClipRef(AudioClip::Create("shot", 0.2f));
        gun->reloadSound = AudioClipRef(AudioClip::Create("reload", 0.5f));
        gun->muzzleFlash = flash;
        gun->pistolModel = model;
        gun->shootButton = shootButton;
        gun->reloadButton = reloadButton;
        pistol->SetActive(true);
        // The first frame fills the magazine, so tests can count down from 6 straight after
        // building the rig.
        tw.Step();  // start
    }

    int IconsShown() const {
        // Looks at each icon's own switch and not at its parent, so the count still means
        // something while the ammo panel is hidden.
        return static_cast<int>(std::count_if(icons.begin(), icons.end(), [](GameObject* i) { return i->activeSelf(); }));
    }
    /// One left-mouse press, then the frame that reads it.
    void Fire() {
        // This goes through the polled mouse and not straight to the gun, so it does nothing when
        // the pistol is disabled or the device is mobile.
        tw.PressMouse(MouseButton::Left);
        tw.Step();
    }

    // The world owns the objects behind the pointers below and must outlive the rig.
    TestWorld& tw;
    GameObject* view = nullptr;
    GameObject* pistol = nullptr;
    GameObject* model = nullptr;
    GameObject* flash = nullptr;
    GameObject* panel = nullptr;
    std::vector<GameObject*> icons;
    Button* shootButton = nullptr;
    Button* reloadButton = nullptr;
    AudioSource* audio = nullptr;
    PistolManager* gun = nullptr;
};

TEST(Pistol, LoadsFromSceneDataWithItsDefaults) {
    TestWorld tw;
    ASSERT_TRUE(tw.LoadJson(R"({"objects": [
      {"name": "View"},
      {"name": "Pistol", "components": [{"type": "PistolManager", "raycastLayer": [0, 4], "raycastOrigin": "/View",
                                          "maxAmmo": 8, "uiBullets": ["/View", null]}]}]})"));
    auto* gun = tw.Find("/Pistol")->GetComponent<PistolManager>();
    ASSERT_NE(gun, nullptr);
    // Layers 0 and 4 set bits 0 and 4: 1 + 16 = 17, or 0b10001.
    EXPECT_EQ(gun->raycastLayer.value, 0b10001u);
    EXPECT_EQ(gun->raycastOrigin.Get(), tw.Find("/View"));
    // The null entry keeps its place, so icon positions in the list still match bullet numbers.
    EXPECT_EQ(gun->uiBullets.size(), 2u);
    EXPECT_FLOAT_EQ(gun->raycastDistance, 10);
    EXPECT_FLOAT_EQ(gun->reloadTime, 1.5f);
    EXPECT_FLOAT_EQ(gun->shootKickForce, 0.1f);
    EXPECT_FLOAT_EQ(gun->shootKickDuration, 0.05f);
    EXPECT_FLOAT_EQ(gun->muzzleFlashDuration, 0.05f);
    EXPECT_TRUE(gun->canShoot);
    // The magazine is filled when the component starts, so the ammo is read only after a frame.
    tw.Step();
    EXPECT_EQ(gun->GetCurrentAmmo(), 8) << "the magazine starts full at maxAmmo";
    EXPECT_EQ(gun->GetMaxAmmo(), 8);
    EXPECT_FALSE(PistolManager().raycastLayer.value) << "an unset mask hits nothing";
}

TEST(Pistol, SixShotsEmptyTheMagazineAndReloadItByItself) {
    TestWorld tw;
    PistolRig rig(tw);
    ASSERT_EQ(rig.gun->GetCurrentAmmo(), 6);
    EXPECT_TRUE(rig.panel->activeSelf());
    EXPECT_EQ(rig.IconsShown(), 6);
    EXPECT_FALSE(rig.flash->activeSelf());

    // Shots 1 to 5 leave 5, 4, 3, 2 and 1 bullets, with the icons in step. The sixth is fired on
    // its own below because it also starts the reload.
    for (int shot = 1; shot <= 5; ++shot) {
        rig.Fire();
        EXPECT_EQ(rig.gun->GetCurrentAmmo(), 6 - shot);
        EXPECT_EQ(rig.IconsShown(), 6 - shot);
        EXPECT_FALSE(rig.gun->IsReloading());
    }
    rig.Fire();
    EXPECT_EQ(rig.gun->GetCurrentAmmo(), 0);
    EXPECT_TRUE(rig.gun->IsReloading()) << "the last bullet starts the reload at once";
    EXPECT_EQ(tw.SoundPlays("shot"), 6);
    EXPECT_EQ(tw.SoundPlays("reload"), 1);

    // Presses during the reload do nothing; the icons keep the old count until the end.
    for (int i = 0; i < 3; ++i) rig.Fire();
    tw.PressKey(Key::R);
    tw.Step();
    EXPECT_EQ(tw.SoundPlays("shot"), 6);
    EXPECT_EQ(tw.SoundPlays("reload"), 1);
    EXPECT_EQ(rig.IconsShown(), 0);

    // The four frames stepped above also count towards the reload, so 1.3 stops short of 1.5 with
    // some room, and 0.4 more passes it.
    tw.AdvanceGame(1.3);
    EXPECT_TRUE(rig.gun->IsReloading()) << "a reload takes reloadTime (1.5 game seconds)";
    tw.AdvanceGame(0.4);
    EXPECT_FALSE(rig.gun->IsReloading());
    EXPECT_EQ(rig.gun->GetCurrentAmmo(), 6);
    EXPECT_EQ(rig.IconsShown(), 6);
    // Shows that the end of the reload gives back the right to shoot as well as the bullets.
    rig.Fire();
    EXPECT_EQ(rig.gun->GetCurrentAmmo(), 5);
}

TEST(Pistol, TwoShotRequestsInOneFrameFireOnce) {
    TestWorld tw;
    PistolRig rig(tw, DeviceKind::Mobile);

    // Two clicks on the shoot button in one frame.
    tw.ClickButton("/Canvas/Shoot");
    // Both clicks come before the step, so the second finds this frame's shot already spent: 6
    // goes to 5, not 4.
    tw.ClickButton("/Canvas/Shoot");
    tw.Step();
    EXPECT_EQ(rig.gun->GetCurrentAmmo(), 5);
    EXPECT_EQ(tw.SoundPlays("shot"), 1);

    // The next frame can fire again.
    tw.ClickButton("/Canvas/Shoot");
    tw.Step();
    EXPECT_EQ(rig.gun->GetCurrentAmmo(), 4);
}

// Asks its pistol for a shot every frame, after the pistol's own Update (it sits later in scene order).
class ShootRequester : public Behaviour {
    GW_COMPONENT(ShootRequester)
public:
    // A Ref, so the check in Update turns false if the pistol has been destroyed.
    Ref<PistolManager> target;
    void Update() override {
        if (target) target->Shoot();
    }
};

TEST(Pistol, AMousePressAndAnotherRequestInOneFrameFireOnce) {
    TestWorld tw;
    PistolRig rig(tw);
    GameObject& other = tw.Create("Other");
    // Created after the pistol, which puts its Update later in the frame. The mouse shot therefore
    // comes first and this request is the one refused.
    tw.Add<ShootRequester>(other).target = rig.gun;
    rig.Fire();
    EXPECT_EQ(rig.gun->GetCurrentAmmo(), 5);
    EXPECT_EQ(tw.SoundPlays("shot"), 1);
    // No press this time, so the bullet that goes is the requester's alone.
    tw.Step();
    EXPECT_EQ(rig.gun->GetCurrentAmmo(), 4) << "the next frame fires again";
}

TEST(Pistol, ReloadKeyIsRefusedWhenFullOrReloading) {
    TestWorld tw;
    PistolRig rig(tw);

    tw.PressKey(Key::R);
    tw.Step();
    EXPECT_FALSE(rig.gun->IsReloading()) << "a full magazine is not reloaded";
    EXPECT_EQ(tw.SoundPlays("reload"), 0);

    // One bullet must be gone before R is accepted.
    rig.Fire();
    tw.PressKey(Key::R);
    tw.Step();
    EXPECT_TRUE(rig.gun->IsReloading());
    EXPECT_EQ(tw.SoundPlays("reload"), 1);

    tw.AdvanceGame(1.0);
    tw.PressKey(Key::R);
    tw.Step();
    EXPECT_EQ(tw.SoundPlays("reload"), 1) << "R during a reload starts no second one";
    // About 1.6 seconds after the first R the reload is over. Had the second R restarted it, only
    // 0.6 of the 1.5 seconds would have passed and it would still be running.
    tw.AdvanceGame(0.6);
    EXPECT_FALSE(rig.gun->IsReloading()) << "the first reload still ends on its own time";
    EXPECT_EQ(rig.gun->GetCurrentAmmo(), 6);
}

TEST(Pistol, EmptyMagazineSizeNeverFires) {
    TestWorld tw;
    PistolRig rig(tw);
    rig.gun->maxAmmo = 0;
    // The rig has already loaded six bullets, so the count must be emptied by hand along with the
    // size. With 0 of 0 a shot finds no bullet and asks for a reload, and that is refused because
    // the count already equals the maximum.
    rig.gun->currentAmmo = 0;
    MakeTarget(tw, "Visitor", Vector3(0, 1, 5));
    rig.Fire();
    EXPECT_EQ(tw.SoundPlays("shot"), 0);
    EXPECT_FALSE(rig.gun->IsReloading()) << "the reload asked for is refused: the magazine counts as full";
    // The visitor stands in the line of fire and within reach, so its survival shows that no ray
    // was cast.
    EXPECT_NE(tw.Find("/Visitor"), nullptr);
}

TEST(Pistol, PuttingThePistolAwayDoesNotRefillIt) {
    TestWorld tw;
    PistolRig rig(tw);
    rig.Fire();
    rig.Fire();
    // Disables the component and leaves its object active. The panel is hidden at once, without
    // waiting for a frame.
    rig.gun->SetEnabled(false);
    EXPECT_FALSE(rig.panel->activeSelf());
    tw.Step();
    rig.Fire();
    EXPECT_EQ(rig.gun->GetCurrentAmmo(), 4) << "nothing is polled while the pistol is not held";
    rig.gun->SetEnabled(true);
    tw.Step();
    // Two of the six bullets were fired. Enabling again must show those four and not run the first
    // filling of the magazine a second time.
    EXPECT_EQ(rig.gun->GetCurrentAmmo(), 4);
    EXPECT_TRUE(rig.panel->activeSelf());
    EXPECT_EQ(rig.IconsShown(), 4);
}

TEST(Pistol, ADroppedPistolFinishesItsReloadWithThePanelHidden) {
    TestWorld tw;
    PistolRig rig(tw);
    rig.Fire();
    tw.PressKey(Key::R);
    tw.Step();
    ASSERT_TRUE(rig.gun->IsReloading());
    rig.gun->SetEnabled(false);
    // Longer than the 1.5 second reload, which goes on although the component is disabled.
    // Switching the whole object off behaves differently; see
    // SwitchingThePistolObjectOffMidReloadFreesIt.
    tw.AdvanceGame(2.0);
    EXPECT_FALSE(rig.gun->IsReloading());
    EXPECT_EQ(rig.gun->GetCurrentAmmo(), 6);
    EXPECT_FALSE(rig.panel->activeSelf()) << "the ammo panel stays hidden while the pistol is not held";
    // The icons are brought up to date under the hidden panel, so they are right when it is next
    // shown.
    EXPECT_EQ(rig.IconsShown(), 6);
}

// The shot ray: from the view along its forward, 10 units, nearest hit on the mask.
struct ShotCase {
    const char* name;
    float targetDistance;
    TargetKind kind;
    float wallDistance;  // 0: no wall
    bool killed;
};

// GoogleTest calls this to print a case in failure messages. It finds it through the argument's
// namespace, so it must stay in the same namespace as ShotCase.
void PrintTo(const ShotCase& c, std::ostream* os) { *os << c.name; }

// Has no state of its own; each case builds a fresh world and rig in the test body.
class PistolShot : public ::testing::TestWithParam<ShotCase> {};

TEST_P(PistolShot, KillsOnlyAVisitorTheRayReachesFirst) {
    const ShotCase& c = GetParam();
    TestWorld tw;
    PistolRig rig(tw);
    // The box is 1 deep: its near face stands half a unit before its centre.
    MakeTarget(tw, "Target", Vector3(0, 1, c.targetDistance + 0.5f), c.kind);
    // The wall is 0.2 deep, so one placed at 3 begins at 2.9, in front of a visitor whose near
    // face is at 5. One placed at 6 begins at 5.9, behind a near face at 3.
    if (c.wallDistance > 0) {
        GameObject& wall = tw.Create("Wall");
        wall.SetPosition(Vector3(0, 1, c.wallDistance));
        tw.Add<BoxCollider>(wall).SetSize(Vector3(4, 4, 0.2f));
    }
    rig.Fire();
    tw.Step();  // a death takes effect at the end of its frame
    // Compares two booleans, so one line covers both outcomes: the target is gone exactly when the
    // case says it was killed.
    EXPECT_EQ(tw.Find("/Target") == nullptr, c.killed);
    EXPECT_EQ(rig.gun->GetCurrentAmmo(), 5) << "the bullet is spent either way";
}

// Reach is decided at the near face: 9.5 lies within the 10 units and 10.5 does not, though the
// first box has its centre at 10. The last two cases show that the tag and a visitor or car
// component are both required. The names become part of the test names, so they may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PistolShot,
    ::testing::Values(ShotCase{"VisitorInReach", 9.5f, TargetKind::Visitor, 0, true},
                      ShotCase{"VisitorAt10_5", 10.5f, TargetKind::Visitor, 0, false},
                      ShotCase{"WallInFrontOfVisitor", 5.0f, TargetKind::Visitor, 3.0f, false},
                      ShotCase{"WallBehindVisitor", 3.0f, TargetKind::Visitor, 6.0f, true},
                      ShotCase{"CarInReach", 5.0f, TargetKind::Car, 0, true},
                      ShotCase{"VisitorNotTaggedAi", 5.0f, TargetKind::UntaggedVisitor, 0, false},
                      ShotCase{"AiWithoutVisitorOrCar", 5.0f, TargetKind::BareAi, 0, false}),
    [](const ::testing::TestParamInfo<ShotCase>& i) { return std::string(i.param.name); });

TEST(Pistol, TheShotRayKeepsToItsLayerMask) {
    TestWorld tw;
    PistolRig rig(tw);
    GameObject& visitor = MakeTarget(tw, "Visitor", Vector3(0, 1, 5));
    visitor.SetLayer(3);
    // Only bit 0 is set while the visitor is on layer 3, so the ray passes it by. Setting bit 3
    // below makes the next shot kill it, so the mask is read anew for each shot.
    rig.gun->raycastLayer = LayerMask{1u << 0};
    rig.Fire();
    tw.Step();
    EXPECT_NE(tw.Find("/Visitor"), nullptr) << "a visitor off the mask is not hit";
    rig.gun->raycastLayer = LayerMask{1u << 3};
    rig.Fire();
    tw.Step();
    EXPECT_EQ(tw.Find("/Visitor"), nullptr);
}

TEST(Pistol, WithoutOriginTheBulletIsSpentWithSoundAndFlash) {
    TestWorld tw;
    PistolRig rig(tw);
    MakeTarget(tw, "Visitor", Vector3(0, 1, 5));
    // Without an origin only the ray is left out; the bullet, sound and flash do not depend on it.
    rig.gun->raycastOrigin = nullptr;
    rig.Fire();
    tw.Step();
    EXPECT_NE(tw.Find("/Visitor"), nullptr);
    EXPECT_EQ(rig.gun->GetCurrentAmmo(), 5);
    EXPECT_EQ(tw.SoundPlays("shot"), 1);
    // The two frames run so far must be shorter than the flash's 0.05 game seconds, or it would
    // already be off.
    EXPECT_TRUE(rig.flash->activeSelf());
}

TEST(Pistol, FlashThenKickOnGameTime) {
    TestWorld tw;
    PistolRig rig(tw);
    rig.Fire();
    EXPECT_TRUE(rig.flash->activeSelf());
    float nearest = kModelRest.z;
    // Starts true and is cleared by any frame in which the model has left its rest while the flash
    // is still on. The 1e-5 margin keeps rounding from counting as movement.
    bool flashOverBeforeKick = true;
    // Enough frames for the flash and the whole kick, out and back. The smallest z seen is kept
    // because the model is at its furthest for a moment only: 0.3 - 0.1 = 0.2.
    for (int i = 0; i < 20; ++i) {
        tw.Step();
        float z = rig.model->localPosition().z;
        if (z < kModelRest.z - 1e-5f && rig.flash->activeSelf()) flashOverBeforeKick = false;
        nearest = std::min(nearest, z);
    }
    EXPECT_TRUE(flashOverBeforeKick) << "the kick follows the flash";
    EXPECT_FALSE(rig.flash->activeSelf());
    EXPECT_NEAR(nearest, kModelRest.z - 0.1f, 1e-4f) << "the model moves back by shootKickForce";
    EXPECT_NEAR(glm::distance(rig.model->localPosition(), kModelRest), 0.0f, 1e-6f) << "and returns to rest";
}

TEST(Pistol, ReloadTurnsTheModelAQuarterAboutItsZAndBack) {
    TestWorld tw;
    PistolRig rig(tw);
    const Quaternion rest = rig.model->localRotation();
    rig.Fire();
    tw.PressKey(Key::R);
    tw.Step();
    float widest = 0;
    Vector3 axis{0, 0, 0};
    // Ends with the reload, or after 120 frames if the reload never finishes, so a failure cannot
    // hang the test.
    for (int i = 0; i < 120 && rig.gun->IsReloading(); ++i) {
        tw.Step();
        // Undoing the rest rotation leaves only the turn made since, in the model's own axes, so
        // the test holds for whatever rest pose the model has.
        Quaternion d = glm::inverse(rest) * rig.model->localRotation();
        float a = glm::degrees(glm::angle(d));
        // The axis is taken only when the angle grows. For a turn of almost nothing the axis has
        // no useful direction, so the one at the widest point is kept.
        if (a > widest) {
            widest = a;
            axis = glm::axis(d);
        }
    }
    EXPECT_NEAR(widest, 90.0f, 0.01f);
    // An angle of 90 about -Z is the same as a turn of -90 about Z.
    EXPECT_NEAR(axis.z, -1.0f, 1e-3f);
    EXPECT_FALSE(rig.gun->IsReloading());
    EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(rest) * rig.model->localRotation())), 0.0f, 0.01f);
}

TEST(Pistol, StoppedTimeFreezesFlashKickAndReloadButNotTheShot) {
    TestWorld tw;
    PistolRig rig(tw);
    MakeTarget(tw, "Visitor", Vector3(0, 1, 5));
    const Quaternion rest = rig.model->localRotation();
    // Stopped after the rig has started. Frames still run and input is still read, but nothing
    // that waits on game time moves.
    Time::SetTimeScale(0);

    rig.Fire();
    tw.Step();
    EXPECT_EQ(tw.Find("/Visitor"), nullptr) << "the ray still kills while time is stopped";
    EXPECT_EQ(rig.gun->GetCurrentAmmo(), 5);
    // A whole real second is far more than the 0.05 of the flash, so a timer running on real time
    // would have switched it off.
    tw.AdvanceReal(1.0);
    EXPECT_TRUE(rig.flash->activeSelf()) << "the flash waits on game time";
    EXPECT_EQ(rig.model->localPosition(), kModelRest) << "the kick has not begun";

    // The one-shot-per-frame limit releases at each frame's end: five presses in five frames empty the magazine.
    for (int i = 0; i < 5; ++i) rig.Fire();
    EXPECT_EQ(rig.gun->GetCurrentAmmo(), 0);
    EXPECT_TRUE(rig.gun->IsReloading());
    tw.AdvanceReal(3.0);
    EXPECT_TRUE(rig.gun->IsReloading()) << "the reload stands still";
    EXPECT_EQ(rig.gun->GetCurrentAmmo(), 0);
    EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(rest) * rig.model->localRotation())), 0.0f, 0.01f);

    // Time runs again, and two game seconds cover the 1.5 of the reload as well as the flash and
    // kick left waiting. Afterwards all of them must be finished and the model back at rest.
    Time::SetTimeScale(1);
    tw.AdvanceGame(2.0);
    EXPECT_FALSE(rig.flash->activeSelf());
    EXPECT_FALSE(rig.gun->IsReloading());
    EXPECT_EQ(rig.gun->GetCurrentAmmo(), 6);
    EXPECT_NEAR(glm::distance(rig.model->localPosition(), kModelRest), 0.0f, 1e-6f);
}

TEST(Pistol, MobileButtonsActExactlyWhileThePistolIsHeld) {
    TestWorld tw;
    PistolRig rig(tw, DeviceKind::Mobile);
    GameObject& shootObj = rig.shootButton->gameObject();
    GameObject& reloadObj = rig.reloadButton->gameObject();
    EXPECT_TRUE(shootObj.activeSelf());
    EXPECT_TRUE(reloadObj.activeSelf()) << "the reload button shows with a full magazine too";
    // Exactly one: a second listener would ask for two shots per click, which the limit of one
    // shot per frame would hide.
    EXPECT_EQ(rig.shootButton->listenerCount(), 1u);

    rig.Fire();
    EXPECT_EQ(rig.gun->GetCurrentAmmo(), 6) << "the mouse is not polled on a mobile device";

    tw.ClickButton("/Canvas/Reload");
    tw.Step();
    EXPECT_FALSE(rig.gun->IsReloading()) << "full magazine";
    // Spends a bullet so that the next click on reload is accepted; the one before it was refused
    // at 6 of 6.
    tw.ClickButton("/Canvas/Shoot");
    tw.Step();
    tw.ClickButton("/Canvas/Reload");
    tw.Step();
    EXPECT_TRUE(rig.gun->IsReloading());
    EXPECT_FALSE(reloadObj.activeSelf()) << "hidden during a reload";
    EXPECT_TRUE(shootObj.activeSelf());
    // Past the 1.5 second reload, after which the reload button comes back by itself.
    tw.AdvanceGame(1.6);
    EXPECT_TRUE(reloadObj.activeSelf());

    // Dropped: both hidden, no listeners left.
    rig.gun->SetEnabled(false);
    // Checked without a step in between: hiding and unbinding happen while the component is being
    // disabled.
    EXPECT_FALSE(shootObj.activeSelf());
    EXPECT_FALSE(reloadObj.activeSelf());
    EXPECT_EQ(rig.shootButton->listenerCount(), 0u);
    EXPECT_EQ(rig.reloadButton->listenerCount(), 0u);

    // Taken again: both shown and bound once each.
    rig.gun->SetEnabled(true);
    EXPECT_TRUE(shootObj.activeSelf());
    EXPECT_TRUE(reloadObj.activeSelf());
    EXPECT_EQ(rig.shootButton->listenerCount(), 1u);
    EXPECT_EQ(rig.reloadButton->listenerCount(), 1u);
    // The reload brought the magazine back to 6, so one click after the pistol is taken again
    // leaves 5.
    tw.ClickButton("/Canvas/Shoot");
    tw.Step();
    EXPECT_EQ(rig.gun->GetCurrentAmmo(), 5);
}

TEST(Pistol, DesktopLeavesTheMobileButtonsAlone) {
    TestWorld tw;
    PistolRig rig(tw);
    // Leaves one button hidden and the other shown. A desktop pistol that showed or hid them both
    // when switched would upset one of the two checks at the end.
    rig.shootButton->gameObject().SetActive(false);
    rig.gun->SetEnabled(false);
    rig.gun->SetEnabled(true);
    rig.Fire();
    EXPECT_EQ(rig.shootButton->listenerCount(), 0u);
    EXPECT_EQ(rig.reloadButton->listenerCount(), 0u);
    EXPECT_FALSE(rig.shootButton->gameObject().activeSelf());
    EXPECT_TRUE(rig.reloadButton->gameObject().activeSelf());
}

TEST(Pistol, SwitchingThePistolObjectOffMidReloadFreesIt) {
    TestWorld tw;
    PistolRig rig(tw);
    const Quaternion rest = rig.model->localRotation();
    rig.Fire();
    tw.PressKey(Key::R);
    tw.Step();
    // Stops 0.4 seconds into a 1.5 second reload, with the model away from its rest rotation.
    tw.AdvanceGame(0.4);
    ASSERT_TRUE(rig.gun->IsReloading());
    // The rig (and with it the hand and the pistol) is switched off, for instance by the grid view.
    rig.pistol->SetActive(false);
    // The reload state and the model's rotation are put right as the object goes off, with no
    // frame in between. A reload left marked as running would block shots and reloads after the
    // pistol came back.
    EXPECT_FALSE(rig.gun->IsReloading());
    EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(rest) * rig.model->localRotation())), 0.0f, 0.01f);
    rig.pistol->SetActive(true);
    tw.Step();
    EXPECT_EQ(rig.gun->GetCurrentAmmo(), 5) << "the cut-off reload gave nothing back";
    // A fresh reload must be accepted and run its full time, which shows that nothing of the
    // cut-off one is left behind.
    tw.PressKey(Key::R);
    tw.Step();
    tw.AdvanceGame(1.6);
    EXPECT_EQ(rig.gun->GetCurrentAmmo(), 6);
}

}  // namespace
}  // namespace gw
