#pragma once
// The shipped game played headless: a TestWorld on the real Assets folder, a shipped scene loaded by name, and the
// player's means of acting on it (standing somewhere, looking at things, pressing E, Q and the mouse, clicking the
// HUD's buttons). Walking is done by putting the rig where the player would have walked to.
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace gw::e2e {

/// Collects the warnings and errors logged while it lives, passing every line on to the fixture's own sink.
class LogWatch {
public:
    LogWatch() {
        previous_ = Log::SetSink([this](LogLevel level, const std::string& line) {
            if (level != LogLevel::Plain) problems.push_back(line);
            if (previous_) previous_(level, line);
        });
    }
    ~LogWatch() { Log::SetSink(std::move(previous_)); }
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;

    std::string Joined() const {
        std::string all;
        for (auto& p : problems) all += p + "\n";
        return all;
    }
    std::vector<std::string> problems;

private:
    Log::Sink previous_;
};

/// The shipped scene `scene` in a fresh headless world, stepped by `step` seconds per frame.
class GameRun {
public:
    explicit GameRun(const std::string& scene = "Game", float step = 1.0f / 30.0f);

    TestWorld& tw() { return tw_; }
    World& world() { return tw_.world(); }
    /// The object at `path`; fails the test when there is none.
    GameObject& Obj(const std::string& path);
    template <class T>
    T& Get(const std::string& path) {
        T* c = Obj(path).GetComponent<T>();
        if (!c) ADD_FAILURE() << path << " has no " << T::kTypeName;
        return *c;
    }
    /// Whether the object at `path` is active in the hierarchy (false when there is none).
    bool Shown(const std::string& path) const;

    // ---- The player ----
    /// Puts the player rig on the floor at (x, z): where the player walks to before doing something.
    void StandAt(float x, float z);
    /// Looks at the point for one frame.
    void LookAt(const Vector3& point);
    /// Looks at the centre of the object's first collider (its position without one) for one frame.
    void LookAt(const std::string& path);
    void LookAt(const GameObject& target);
    /// Looks at `path` and presses E in that frame.
    void Use(const std::string& path);
    void Use(const GameObject& target);
    void UsePoint(const Vector3& point);
    void PressQ();
    /// A left click in the next frame (a shot with the pistol, a swing with the mop).
    void Click();
    /// Clicks the HUD button at `path` in the next frame.
    void ClickButton(const std::string& path);

    // ---- Time ----
    void Advance(double gameSeconds) { tw_.AdvanceGame(gameSeconds); }
    /// Steps until `done()` or until `gameSeconds` have passed; returns whether it held.
    bool WaitFor(const std::function<bool()>& done, double gameSeconds);

private:
    TestWorld tw_;
};

}  // namespace gw::e2e
