#include "tests/engine/Probe.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <map>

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

// What the engine's modules (physics: colliders joining and leaving) were told last about each component.
struct ActiveSpy : EngineModule {
    std::map<const Component*, bool> told;
    void OnComponentActive(Component& c, bool active) override { told[&c] = active; }
};

// A callback that switches its own object off while the object is being switched on (or on while it is being
// switched off) leaves every component, also those of the children, in the object's real state, and the modules
// told so.
TEST_F(Lifecycle, ACallbackThatFlipsItsOwnObjectMidWalkLeavesEveryComponentInTheRealState) {
    auto& spy = *tw.world().AddModule(std::make_unique<ActiveSpy>());
    auto& o = tw.Create("O");
    auto& kid = tw.Create("Kid", &o);
    auto& a = tw.Add<Probe>(o);
    auto& b = tw.Add<Probe>(o);
    auto& c = tw.Add<Probe>(kid);
    a.label = "a", b.label = "b", c.label = "c";
    tw.Step();

    o.SetActive(false);
    Journal().clear();
    a.onEnable = [&](Probe&) { o.SetActive(false); };
    o.SetActive(true);
    EXPECT_FALSE(o.activeSelf());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.OnEnable", "a.OnDisable"}));
    for (Probe* p : {&a, &b, &c}) EXPECT_FALSE(spy.told[p]) << p->label;
    tw.Step();
    EXPECT_EQ(b.updates + c.updates, 2) << "nothing of the switched-off object runs";

    a.onEnable = nullptr;
    o.SetActive(true);
    Journal().clear();
    a.onDisable = [&](Probe&) { o.SetActive(true); };
    o.SetActive(false);
    EXPECT_TRUE(o.activeSelf());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));
    for (Probe* p : {&a, &b, &c}) EXPECT_TRUE(spy.told[p]) << p->label;
    a.onDisable = nullptr;
    tw.Step();
    EXPECT_EQ(b.updates, 2);
    EXPECT_EQ(c.updates, 2);
}

// The walks over a subtree (switching off, switching on, destroying) reach every child even when one child
// destroys itself at once from its callback.
TEST_F(Lifecycle, AChildThatDestroysItselfInACallbackDoesNotHideItsSiblingFromTheWalk) {
    enum class Walk { Off, On, Destroy };
    struct Case {
        const char* what;
        Walk walk;
        std::vector<std::string> siblingGets;
    };
    for (const Case& k : std::vector<Case>{{"switch off", Walk::Off, {"b.OnDisable"}},
                                           {"switch on", Walk::On, {"b.OnEnable"}},
                                           {"destroy", Walk::Destroy, {"b.OnDisable", "b.OnDestroy"}}}) {
        TestWorld w;
        Journal().clear();
        auto& parent = w.Create("P");
        auto& a = w.Add<Probe>(w.Create("A", &parent));
        auto& b = w.Add<Probe>(w.Create("B", &parent));
        a.label = "a", b.label = "b";
        if (k.walk == Walk::On) parent.SetActive(false);
        auto selfDestroy = [](Probe& p) { DestroyImmediate(&p.gameObject()); };
        (k.walk == Walk::On ? a.onEnable : a.onDisable) = selfDestroy;
        Journal().clear();
        if (k.walk == Walk::Off) parent.SetActive(false);
        if (k.walk == Walk::On) parent.SetActive(true);
        if (k.walk == Walk::Destroy) DestroyImmediate(&parent);
        std::vector<std::string> got;
        for (auto& line : Journal())
            if (line.rfind("b.", 0) == 0) got.push_back(line);
        EXPECT_EQ(got, k.siblingGets) << k.what;
    }
}

}  // namespace
}  // namespace gw::test
