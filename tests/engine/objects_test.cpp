/*
 * Exercises object lifetime, weak references, scene search, cloning and transforms against a real
 * world. Each test gets its own TestWorld from the fixture, while the Journal that Probe callbacks
 * write to is shared between tests and is cleared before each one. The lifetime tests hold a Ref
 * across a deferred or immediate destroy and check when it reads as unset. The cloning tests build
 * a template with references both into and out of itself, then compare the copy with the two
 * sources. The transform tests check world poses, and the version number that tells other systems
 * a pose changed.
 */
#include "tests/engine/Probe.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace gw::test {
namespace {

struct Objects : ::testing::Test {
    // Registration comes first so that the component types are known before a test adds or clones
    // them. The journal is reached through a function and outlives the fixture, so entries of an
    // earlier test would otherwise show up in these counts.
    void SetUp() override {
        RegisterProbe();
        RegisterShelf();
        Journal().clear();
    }
    TestWorld tw;
};

TEST_F(Objects, DestroyTakesEffectAtTheEndOfTheFrame) {
    auto& o = tw.Create("A");
    auto& p = tw.Add<Probe>(o);
    Ref<GameObject> ref(&o);
    Ref<Probe> pref(&p);
    tw.Step();
    Destroy(&o);
    Destroy(&o);  // two kills in one frame are safe
    EXPECT_TRUE(ref);
    // Until the frame ends the object is only marked: refs still resolve and its data, such as the
    // name, stays readable.
    EXPECT_TRUE(o.isDestroying());
    EXPECT_EQ(o.name(), "A");
    tw.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(pref);
    EXPECT_EQ(tw.Find("/A"), nullptr);
    // Both Destroy calls together lead to a single OnDestroy.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "p.OnDestroy"), 1);
}

TEST_F(Objects, DestroyedChildrenAndTheirRefsGoWithTheParent) {
    auto& a = tw.Create("A");
    auto& b = tw.Create("B", &a);
    Ref<GameObject> child(&b);
    DestroyImmediate(&a);
    EXPECT_FALSE(child);
}

TEST_F(Objects, RefsReadUnsetAfterTheSlotIsReused) {
    Ref<GameObject> stale;
    {
        auto& a = tw.Create("A");
        stale = &a;
        DestroyImmediate(&a);
    }
    auto& b = tw.Create("B");  // likely takes the freed slot
    // Whatever memory B receives, a ref made for A must not turn into a ref to B, so comparing
    // addresses alone would not be enough.
    EXPECT_FALSE(stale);
    EXPECT_TRUE(Ref<GameObject>(&b));
}

TEST_F(Objects, SceneOrderSearchReturnsActiveObjectsOnly) {
    auto& a = tw.Create("A");
    auto& a1 = tw.Create("A1", &a);
    auto& b = tw.Create("B");
    auto& b1 = tw.Create("B1", &b);
    auto& c = tw.Create("C");
    for (GameObject* o : {&a, &a1, &b, &b1, &c}) {
        o->SetTag("Ai");
        tw.Add<Probe>(*o);
    }
    // Switching B off hides B1 as well, although B1's own flag stays on. A1 drops out of the tag
    // search only by its tag, so that search yields A and C, while the type search yields A, A1
    // and C.
    b.SetActive(false);
    a1.SetTag("Untagged");
    std::vector<GameObject*> tagged = FindGameObjectsWithTag("Ai");
    EXPECT_EQ(tagged, (std::vector<GameObject*>{&a, &c}));
    std::vector<Probe*> probes = FindObjectsOfType<Probe>();
    ASSERT_EQ(probes.size(), 3u);
    EXPECT_EQ(&probes[0]->gameObject(), &a);
    EXPECT_EQ(&probes[1]->gameObject(), &a1);
    EXPECT_EQ(&probes[2]->gameObject(), &c);
    // The upward search begins at the object itself, so B1's own Probe wins over B's, and it finds
    // it although B1 is inactive in the hierarchy.
    EXPECT_EQ(b1.GetComponentInParent<Probe>()->gameObject().name(), "B1");
    // The downward search counts the starting object too: A and A1 make 2.
    EXPECT_EQ(a.GetComponentsInChildren<Probe>().size(), 2u);
}

TEST_F(Objects, InstantiateRemapsInternalReferencesAndKeepsExternalOnes) {
    auto& outside = tw.Create("Outside");
    auto& tmpl = tw.Create("Template");
    auto& inner = tw.Create("Inner", &tmpl);
    auto& p = tw.Add<Probe>(tmpl);
    auto& innerProbe = tw.Add<Probe>(inner);
    p.label = "root";
    p.number = 7;
    p.target = &inner;
    p.other = &innerProbe;
    // One entry points out of the template and one into it, so a clone that remaps everything or
    // nothing fails on one of the two.
    p.list = {Ref<GameObject>(&outside), Ref<GameObject>(&inner)};
    p.numbers = {1, 2, 3};
    tmpl.SetLocalScale({0.5f, 0.5f, 0.5f});

    GameObject& copy = Instantiate(tmpl, {1, 2, 3}, Math::Euler({0, 90, 0}));
    auto* cp = copy.GetComponent<Probe>();
    ASSERT_NE(cp, nullptr);
    GameObject* copyInner = copy.Find("Inner");
    ASSERT_NE(copyInner, nullptr);
    EXPECT_NE(copyInner, &inner);
    EXPECT_EQ(cp->label, "root");
    EXPECT_EQ(cp->number, 7);
    EXPECT_EQ(cp->target.Get(), copyInner);
    EXPECT_EQ(cp->other.Get(), copyInner->GetComponent<Probe>());
    ASSERT_EQ(cp->list.size(), 2u);
    EXPECT_EQ(cp->list[0].Get(), &outside);
    EXPECT_EQ(cp->list[1].Get(), copyInner);
    EXPECT_EQ(cp->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_NEAR(glm::length(copy.position() - Vector3(1, 2, 3)), 0, 1e-5);
    EXPECT_NEAR(copy.localScale().x, 0.5f, 1e-6);
    // Start belongs to the frame, not to Instantiate, so a step has to run before the count can
    // reach 1.
    tw.Step();
    EXPECT_EQ(cp->starts, 1);
}

TEST_F(Objects, InstantiateRemapsReferencesInsideListsOfRecordsAndSharesAssets) {
    auto& outside = tw.Create("Outside");
    auto& tmpl = tw.Create("Template");
    auto& inner = tw.Create("Inner", &tmpl);
    auto& innerProbe = tw.Add<Probe>(inner);
    auto& shelf = tw.Add<Shelf>(tmpl);
    // The first record nests a component ref and a list of object refs. The second leaves both
    // empty, to show that unset refs stay unset in the copy.
    shelf.slots = {{"a", 2, Ref<Probe>(&innerProbe), {Ref<GameObject>(&inner), Ref<GameObject>(&outside)}},
                   {"b", 3, {}, {}}};
    auto tune = std::make_shared<Tune>();
    shelf.tune.Set(tune, "Audio/tune.ogg");

    GameObject& copy = Instantiate(tmpl);
    auto* cs = copy.GetComponent<Shelf>();
    ASSERT_NE(cs, nullptr);
    GameObject* copyInner = copy.Find("Inner");
    ASSERT_NE(copyInner, nullptr);
    ASSERT_EQ(cs->slots.size(), 2u);
    EXPECT_EQ(cs->slots[0].name, "a");
    EXPECT_EQ(cs->slots[1].count, 3);
    EXPECT_EQ(cs->slots[0].probe.Get(), copyInner->GetComponent<Probe>());
    EXPECT_FALSE(cs->slots[1].probe);
    ASSERT_EQ(cs->slots[0].marks.size(), 2u);
    EXPECT_EQ(cs->slots[0].marks[0].Get(), copyInner);
    EXPECT_EQ(cs->slots[0].marks[1].Get(), &outside);
    EXPECT_TRUE(cs->slots[1].marks.empty());
    // Assets are shared by pointer, unlike child objects, and the path travels with the handle.
    EXPECT_EQ(cs->tune.Get(), tune.get());
    EXPECT_EQ(cs->tune.path(), "Audio/tune.ogg");
    EXPECT_EQ(shelf.slots[0].probe.Get(), &innerProbe) << "the original keeps its own references";
}

// Physics and navigation re-read an object's pose only when this number differs from the one they saw last.
TEST_F(Objects, TransformVersionChangesWhenTheObjectMovesToAnotherParent) {
    // A version summed from counters along the parent chain could come out equal when C leaves a
    // parent that moved k times for one that never moved. Trying k from 0 to 5 catches such
    // coincidences.
    for (int parentMoves = 0; parentMoves < 6; ++parentMoves) {
        TestWorld w;
        auto& a = w.Create("A");
        auto& b = w.Create("B");
        auto& c = w.Create("C", &a);
        for (int i = 0; i < parentMoves; ++i) a.SetLocalPosition({float(i + 1), 0, 0});
        for (GameObject* to : {&b, &a, static_cast<GameObject*>(nullptr), &b}) {
            std::uint64_t before = c.transformVersion();
            c.SetParent(to, false);
            EXPECT_NE(c.transformVersion(), before) << parentMoves << " moves of A, to " << (to ? to->name() : "root");
        }
        std::uint64_t before = c.transformVersion();
        // C's world pose depends on B, so a move of B has to show in C's number even though C
        // itself was not touched.
        b.SetLocalPosition({0, 0, 1});
        EXPECT_NE(c.transformVersion(), before) << "a parent's move";
    }
}

TEST_F(Objects, WorldTransformComposesThroughParents) {
    auto& a = tw.Create("A");
    auto& b = tw.Create("B", &a);
    a.SetPosition({10, 0, 0});
    a.SetEulerAngles({0, 90, 0});
    a.SetLocalScale({2, 2, 2});
    b.SetLocalPosition({0, 0, 1});
    // Local (0,0,1) scaled by 2 is (0,0,2), the 90 degree yaw turns it to (2,0,0), and adding A's
    // (10,0,0) gives (12,0,0).
    EXPECT_NEAR(glm::length(b.position() - Vector3(12, 0, 0)), 0, 1e-5);
    EXPECT_NEAR(glm::length(b.forward() - Vector3(1, 0, 0)), 0, 1e-5);
    EXPECT_NEAR(b.eulerAngles().y, 90, 1e-3);
    // The setter takes a world position and has to undo A's pose: the offset (0,5,0) is unaffected
    // by the yaw and halves to a local (0,2.5,0).
    b.SetPosition({10, 5, 0});
    EXPECT_NEAR(glm::length(b.position() - Vector3(10, 5, 0)), 0, 1e-5);
    // Detaching without a second argument keeps the world pose, so the scale of 2 inherited from A
    // has to move into B itself.
    b.SetParent(nullptr);
    EXPECT_NEAR(glm::length(b.position() - Vector3(10, 5, 0)), 0, 1e-5);
    EXPECT_NEAR(b.lossyScale().x, 2, 1e-5);
}

TEST_F(Objects, EulerAnglesRoundTrip) {
    for (Vector3 e : {Vector3(10, 20, 30), Vector3(80, 270, 0), Vector3(0, 0, 0), Vector3(300, 45, 10)}) {
        Vector3 back = Math::EulerAngles(Math::Euler(e));
        Quaternion a = Math::Euler(e), b = Math::Euler(back);
        // Several angle triples can describe one rotation, so the rotations are compared instead
        // of the angles. A quaternion and its negative are the same rotation, hence the absolute
        // value of the dot product.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5) << e.x << "," << e.y << "," << e.z;
    }
}

}  // namespace
}  // namespace gw::test
