/*
 * Checks when coroutine sequences start, resume and end. Seqs offers small sequences that log each
 * step, and the tests start them on an object, move the world on by frames or seconds and read the
 * log. A sequence runs at once up to its first wait, and the world resumes it in later frames. The
 * rest covers how sequences end: by handle, by switching off the object or a parent, and by
 * destroying the owner, even from within the sequence or from the owner's last callbacks.
 */
#include "platform/Scene.h"
#include "platform/Time.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

class Seqs : public Behaviour {
    GW_COMPONENT(Seqs)
    std::vector<std::string> log;
    // Here and below, -1 means not resumed yet. Game stores game time and Real stores real time,
    // so values from the two are not comparable.
    double resumedAt = -1;
    long resumedFrame = -1;

    Sequence Game(double s) {
        log.push_back("begin");
        co_await WaitForSeconds(s);
        resumedAt = Time::time();
        resumedFrame = Time::frameCount();
        log.push_back("game");
    }
    Sequence Real(double s) {
        co_await WaitForSecondsRealtime(s);
        resumedAt = Time::realtimeSinceStartup();
        log.push_back("real");
    }
    Sequence Frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame();
            log.push_back("frame" + std::to_string(Time::frameCount()));
        }
    }
    Sequence Child() {
        co_await WaitForSeconds(1);
        log.push_back("child-done");
    }
    Sequence Parent() {
        // Child runs up to its own wait inside this call, so it is already under way when Parent
        // begins to wait on the handle.
        SequenceHandle h = StartSequence(Child());
        co_await h;
        log.push_back("parent-after-child");
    }
    Sequence Forever() {
        for (;;) {
            co_await NextFrame();
            log.push_back("tick");
        }
    }
};

// Members are initialised in the order of declaration, and each one uses the one before it.
// Reordering them would use a world or object that does not exist yet.
struct SequenceTest : ::testing::Test {
    TestWorld tw;
    GameObject& obj = tw.Create("Owner");
    Seqs& s = *obj.AddComponent<Seqs>();
};

TEST_F(SequenceTest, FirstStepRunsInsideTheStartCall) {
    s.StartSequence(s.Game(1));
    EXPECT_EQ(s.log, (std::vector<std::string>{"begin"}));
}

TEST_F(SequenceTest, GameSecondsWaitResumesOnTheFirstFrameAtOrPastTheDuration) {
    tw.Step();
    double t0 = Time::time();
    s.StartSequence(s.Game(3));
    // At 60 frames a second, 3 seconds are 180 frames. This advances 179 of them, so the wait must
    // still be pending, and the one step that follows completes it.
    tw.AdvanceGame(3.0 - 1.0 / 60.0);
    EXPECT_EQ(s.resumedAt, -1);
    tw.Step();
    EXPECT_NEAR(s.resumedAt - t0, 3.0, 1e-6);
}

TEST_F(SequenceTest, ZeroSecondWaitStillWaitsForTheNextFrame) {
    tw.Step();
    long f0 = Time::frameCount();
    s.StartSequence(s.Game(0));
    EXPECT_EQ(s.resumedFrame, -1);
    tw.Step();
    // A wait of zero does not resume within the frame that started it, so a loop around such a
    // wait cannot hang a frame.
    EXPECT_EQ(s.resumedFrame, f0 + 1);
}

TEST_F(SequenceTest, TimeScaleZeroFreezesGameWaitsButNotRealWaits) {
    // A second component gives the real-time sequence its own log.
    Seqs& r = *obj.AddComponent<Seqs>();
    s.StartSequence(s.Game(1));
    r.StartSequence(r.Real(1));
    tw.Step();
    tw.world().SetTimeScale(0);
    // Two real seconds pass while game time stands still: enough for the one-second real wait,
    // nothing for the game wait.
    tw.AdvanceReal(2);
    EXPECT_EQ(s.log, (std::vector<std::string>{"begin"}));
    EXPECT_EQ(r.log, (std::vector<std::string>{"real"}));
    tw.world().SetTimeScale(1);
    tw.AdvanceGame(1);
    EXPECT_EQ(s.log.back(), "game");
}

TEST_F(SequenceTest, NextFrameResumesOncePerFrame) {
    tw.Step();
    s.StartSequence(s.Frames(3));
    tw.Step(5);
    // The sequence starts after frame 1, so its three waits end in frames 2, 3 and 4. The two
    // remaining steps add nothing.
    EXPECT_EQ(s.log, (std::vector<std::string>{"frame2", "frame3", "frame4"}));
}

TEST_F(SequenceTest, AwaitingAnotherSequenceResumesAfterItFinished) {
    s.StartSequence(s.Parent());
    tw.AdvanceGame(0.5);
    EXPECT_TRUE(s.log.empty());
    // Now 1.1 seconds have passed, beyond the child's 1 second. The extra step leaves the parent a
    // frame to resume in after the child has finished.
    tw.AdvanceGame(0.6);
    tw.Step();
    EXPECT_EQ(s.log, (std::vector<std::string>{"child-done", "parent-after-child"}));
}

TEST_F(SequenceTest, StopByHandleEndsOnlyThatSequence) {
    SequenceHandle a = s.StartSequence(s.Forever());
    Seqs& other = *obj.AddComponent<Seqs>();
    other.StartSequence(other.Forever());
    tw.Step(2);
    s.StopSequence(a);
    s.StopSequence(a);  // twice is harmless
    // An empty handle is accepted and stops nothing.
    s.StopSequence({});
    tw.Step(2);
    EXPECT_EQ(s.log.size(), 2u);
    EXPECT_EQ(other.log.size(), 4u);
}

TEST_F(SequenceTest, SequencesEndWhenTheObjectOrAParentIsSwitchedOffButNotWhenTheComponentIsDisabled) {
    auto& parent = tw.Create("Parent");
    obj.SetParent(&parent);
    s.StartSequence(s.Forever());
    tw.Step();
    s.SetEnabled(false);
    tw.Step();
    EXPECT_EQ(s.log.size(), 2u) << "disabling the component keeps its sequences";
    // No frame runs between these two calls, so the sequence has to end inside SetActive itself. A
    // check made once per frame would see the parent active and miss it.
    parent.SetActive(false);
    parent.SetActive(true);
    // The component is enabled again so that its being disabled cannot be the reason for the
    // silent log.
    s.SetEnabled(true);
    tw.Step(3);
    EXPECT_EQ(s.log.size(), 2u) << "switching off ended the sequence; switching on does not revive it";
    EXPECT_EQ(tw.world().runningSequenceCount(), 0u);
}

TEST_F(SequenceTest, SequencesEndWhenTheObjectIsDestroyed) {
    s.StartSequence(s.Forever());
    tw.Step();
    Destroy(&obj);
    tw.Step(3);
    EXPECT_EQ(tw.world().runningSequenceCount(), 0u);
}

TEST_F(SequenceTest, StartingOnAnInactiveObjectDoesNothing) {
    obj.SetActive(false);
    // The returned handle is empty and not even "begin" is logged. Calling Game only creates the
    // sequence; its body first runs when StartSequence accepts it.
    EXPECT_FALSE(s.StartSequence(s.Game(1)));
    EXPECT_TRUE(s.log.empty());
}

class SelfStopper : public Behaviour {
    GW_COMPONENT(SelfStopper)
    int after = 0;
    Sequence Run() {
        co_await NextFrame();
        gameObject().SetActive(false);  // ends this very sequence while it runs
        // Ending a sequence does not cut off the code that is running: it continues to its next
        // wait and is not resumed from there. So after reaches 1 and never 2.
        ++after;
        co_await NextFrame();
        ++after;
    }
};

TEST_F(SequenceTest, ASequenceThatSwitchesItsOwnObjectOffEndsAtItsNextWait) {
    auto& st = *obj.AddComponent<SelfStopper>();
    st.StartSequence(st.Run());
    tw.Step(4);
    EXPECT_EQ(st.after, 1);
    EXPECT_EQ(tw.world().runningSequenceCount(), 0u);
}

class SelfDestroyer : public Behaviour {
    GW_COMPONENT(SelfDestroyer)
    int* after = nullptr;
    Sequence Run() {
        co_await NextFrame();
        // The pointer is copied into the coroutine's own storage because the member disappears
        // with the component. That storage must in turn survive until the running body reaches its
        // next wait.
        int* a = after;
        DestroyImmediate(&gameObject());
        ++*a;  // only locals from here on: the component is gone
        co_await NextFrame();
        ++*a;
    }
};

TEST_F(SequenceTest, ASequenceThatDestroysItsOwnObjectAtOnceEndsAtItsNextWait) {
    // The counter lives in the test, so it can still be read once the component is gone.
    int after = 0;
    auto& sd = *obj.AddComponent<SelfDestroyer>();
    sd.after = &after;
    sd.StartSequence(sd.Run());
    tw.Step(3);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(tw.world().runningSequenceCount(), 0u);
}

// A component's last callbacks may start a sequence while the object is still shown; it must not outlive the
// component (nor keep a sequence that awaits it waiting).
class LastWords : public Behaviour {
    GW_COMPONENT(LastWords)
    bool fromDisable = false;  // else from OnDestroy
    // Points to a handle outside the component, so the test can examine it after the owner's end.
    SequenceHandle* out = nullptr;
    // The wait is far longer than the test runs, so the sequence can finish only by being ended.
    Sequence Long() { co_await WaitForSeconds(100); }
    void OnDisable() override {
        if (fromDisable) *out = StartSequence(Long());
    }
    void OnDestroy() override {
        if (!fromDisable) *out = StartSequence(Long());
    }
};

TEST_F(SequenceTest, ASequenceStartedInTheLastCallbacksEndsWithTheDestroyedOwner) {
    enum class Kill { Object, Component, Scene };
    struct Case {
        const char* what;
        Kill kill;
        bool fromDisable;
    };
    for (const Case& k : std::vector<Case>{{"object, OnDisable", Kill::Object, true},
                                           {"object, OnDestroy", Kill::Object, false},
                                           {"component, OnDisable", Kill::Component, true},
                                           {"component, OnDestroy", Kill::Component, false},
                                           {"scene cleared, OnDestroy", Kill::Scene, false}}) {
        TestWorld w;
        GameObject& o = w.Create("Dying");
        auto& lw = *o.AddComponent<LastWords>();
        SequenceHandle h;
        lw.fromDisable = k.fromDisable;
        lw.out = &h;
        // One frame passes first so that the component is in normal running state before it is
        // removed.
        w.Step();
        if (k.kill == Kill::Object) Destroy(&o);
        if (k.kill == Kill::Component) Destroy(&lw);
        if (k.kill == Kill::Scene) w.world().ClearScene();
        w.Step();
        // The handle keeps its id after the sequence has ended, so it being set shows that the
        // start was accepted, not that the sequence still runs.
        EXPECT_TRUE(h) << k.what << ": the callback ran and started it";
        // A sequence awaiting this one depends on it being reported as finished, so removing it
        // from the running count alone would not do.
        EXPECT_TRUE(w.world().SequenceFinished(h.id)) << k.what;
        EXPECT_EQ(w.world().runningSequenceCount(), 0u) << k.what;
    }
}

}  // namespace
}  // namespace gw
