/*
 * Implements the player's actions as thin steps over TestWorld: aim, queue a key or mouse press,
 * then step one frame so the game reacts before the call returns. Scene problems are reported as
 * test failures while the run goes on.
 */
#include "tests/e2e/GameRun.h"

#include "platform/Input.h"
#include "platform/PlayerController.h"

namespace gw::e2e {

namespace {
TestWorldOptions Options(float step) {
    TestWorldOptions o;
    o.step = step;
    return o;
}
}  // namespace

GameRun::GameRun(const std::string& scene, float step) : tw_(Options(step)) {
    std::string error;
    world().MakeCurrent();
    EXPECT_TRUE(world().LoadSceneNow(scene, error)) << error;
}

GameObject& GameRun::Obj(const std::string& path) {
    GameObject* o = tw_.Find(path);
    if (!o) {
        ADD_FAILURE() << "the scene has no object " << path;
        // Gives callers a valid reference after the failure is recorded. It is one static object
        // shared by all missing paths, so changes made to it persist between calls.
        static GameObject missing("missing");
        return missing;
    }
    return *o;
}

bool GameRun::Shown(const std::string& path) const {
    GameObject* o = tw_.Find(path);
    return o && o->activeInHierarchy();
}

void GameRun::StandAt(float x, float z) {
    GameObject& rig = Obj("/Player");
    rig.SetPosition(Vector3(x, 0.02f, z));
    tw_.Step();
}

void GameRun::LookAt(const Vector3& point) {
    tw_.AimAt(point);
    tw_.Step();
}

void GameRun::LookAt(const std::string& path) { LookAt(Obj(path)); }

void GameRun::LookAt(const GameObject& target) {
    tw_.AimAt(target);
    tw_.Step();
}

void GameRun::Use(const std::string& path) { Use(Obj(path)); }

void GameRun::Use(const GameObject& target) {
    tw_.AimAt(target);
    tw_.PressKey(Key::E);
    tw_.Step();
}

void GameRun::UsePoint(const Vector3& point) {
    tw_.AimAt(point);
    tw_.PressKey(Key::E);
    tw_.Step();
}

void GameRun::PressQ() {
    tw_.PressKey(Key::Q);
    tw_.Step();
}

void GameRun::Click() {
    tw_.PressMouse(MouseButton::Left);
    tw_.Step();
}

void GameRun::ClickButton(const std::string& path) {
    tw_.ClickButton(path);
    tw_.Step();
}

// The condition is tested before the clock, so one that already holds returns true without a step,
// even for 0 seconds, and one met by the last step still counts.
bool GameRun::WaitFor(const std::function<bool()>& done, double gameSeconds) {
    double end = world().time() + gameSeconds;
    while (!done()) {
        if (world().time() >= end) return false;
        tw_.Step();
    }
    return true;
}

}  // namespace gw::e2e
