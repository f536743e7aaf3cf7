#include "tests/engine/Probe.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace gw::test {
namespace {

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    TestWorld tw;
};

TEST_F(Lifecycle, OnEnableComesBeforeStartAndStartRunsOnceBeforeTheFirstUpdate) {
    auto& o = tw.Create("A");
    auto& p = tw.Add<Probe>(o);
    p.label = "a";
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p.OnEnable"}));  // at once, with the default label
    tw.Step();
    tw.Step();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p.OnEnable", "a.Start", "a.Update", "a.Update"}));
}

TEST_F(Lifecycle, SwitchingOffAndOnAgainDoesNotRestart) {
    auto& o = tw.Create("A");
    auto& p = tw.Add<Probe>(o);
    tw.Step();
    o.SetActive(false);
    tw.Step();
    o.SetActive(true);
    tw.Step();
    EXPECT_EQ(p.starts, 1);
    EXPECT_EQ(p.updates, 2);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p.OnEnable", "p.Start", "p.Update", "p.OnDisable", "p.OnEnable",
                                                   "p.Update"}));
}

TEST_F(Lifecycle, ComponentOnAnInactiveParentWaitsUntilShown) {
    auto& parent = tw.Create("Parent");
    auto& child = tw.Create("Child", &parent);
    parent.SetActive(false);
    auto& p = tw.Add<Probe>(child);
    tw.Step(3);
    EXPECT_EQ(p.starts, 0);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    parent.SetActive(true);
    tw.Step();
    EXPECT_EQ(p.starts, 1);
    EXPECT_EQ(p.updates, 1);
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdateAndNoStart) {
    auto& o = tw.Create("A");
    auto& p = tw.Add<Probe>(o);
    p.SetEnabled(false);
    tw.Step(2);
    EXPECT_EQ(p.starts, 0);
    p.SetEnabled(true);
    tw.Step();
    EXPECT_EQ(p.starts, 1);
    EXPECT_EQ(p.updates, 1);
}

// The frame's phases in order: start, update, sequences, end of frame, destruction.
class OrderProbe : public Behaviour {
    GW_COMPONENT(OrderProbe)
    std::vector<std::string>* out = nullptr;
    void Start() override {
        out->push_back("Start");
        StartSequence(Seq());
        StartSequence(Late());
    }
    void Update() override {
        out->push_back("Update");
        if (++frames == 1) Destroy(&gameObject());
    }
    void OnDestroy() override { out->push_back("OnDestroy"); }
    Sequence Seq() {
        out->push_back("seq-first-step");
        co_await NextFrame();
        out->push_back("seq-resumed");
    }
    Sequence Late() {
        co_await EndOfFrame();
        out->push_back("end-of-frame");
    }
    int frames = 0;
};

TEST_F(Lifecycle, FrameOrderIsStartUpdateSequencesEndOfFrameDestroy) {
    std::vector<std::string> out;
    auto& o = tw.Create("A");
    o.AddComponent<OrderProbe>()->out = &out;
    tw.Step();
    // The next-frame wait began in this frame's start phase, so it resumes only next frame; the object is gone then.
    EXPECT_EQ(out, (std::vector<std::string>{"Start", "seq-first-step", "Update", "end-of-frame", "OnDestroy"}));
}

TEST_F(Lifecycle, ReparentingUnderAnInactiveParentDisables) {
    auto& off = tw.Create("Off");
    off.SetActive(false);
    auto& o = tw.Create("A");
    auto& p = tw.Add<Probe>(o);
    tw.Step();
    o.SetParent(&off);
    EXPECT_FALSE(p.isActiveAndEnabled());
    EXPECT_EQ(Journal().back(), "p.OnDisable");
}

}  // namespace
}  // namespace gw::test
