#include "platform/Time.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

class Seqs : public Behaviour {
    GW_COMPONENT(Seqs)
    std::vector<std::string> log;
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
    EXPECT_EQ(s.resumedFrame, f0 + 1);
}

TEST_F(SequenceTest, TimeScaleZeroFreezesGameWaitsButNotRealWaits) {
    Seqs& r = *obj.AddComponent<Seqs>();
    s.StartSequence(s.Game(1));
    r.StartSequence(r.Real(1));
    tw.Step();
    tw.world().SetTimeScale(0);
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
    EXPECT_EQ(s.log, (std::vector<std::string>{"frame2", "frame3", "frame4"}));
}

TEST_F(SequenceTest, AwaitingAnotherSequenceResumesAfterItFinished) {
    s.StartSequence(s.Parent());
    tw.AdvanceGame(0.5);
    EXPECT_TRUE(s.log.empty());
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
    parent.SetActive(false);
    parent.SetActive(true);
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
    EXPECT_FALSE(s.StartSequence(s.Game(1)));
    EXPECT_TRUE(s.log.empty());
}

class SelfStopper : public Behaviour {
    GW_COMPONENT(SelfStopper)
    int after = 0;
    Sequence Run() {
        co_await NextFrame();
        gameObject().SetActive(false);  // ends this very sequence while it runs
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

}  // namespace
}  // namespace gw
