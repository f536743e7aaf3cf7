/*
 * Loads scenes and templates from JSON and checks the resulting objects, the error texts, and what
 * remains of the world when a load fails. Most tests feed text through the fixture's TestWorld.
 * The template tests write files into its data directory and open a second world whose assets root
 * points there. Probe and Shelf must be registered before any load, since the loader finds
 * component types by name. The last two tests cover the random source and the repeatability of a
 * whole run with a given seed.
 */
#include "platform/Random.h"
#include "tests/engine/Probe.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>

namespace gw::test {
namespace {

struct SceneLoader : ::testing::Test {
    void SetUp() override {
        RegisterProbe();
        RegisterShelf();
        Journal().clear();
    }
    // The hook is static and would otherwise fire in later tests, whichever world their probes
    // live in.
    void TearDown() override { Probe::anyOnEnable = nullptr; }
    TestWorld tw;
};

// Till refers to Door both by path and by id, yet Door comes later in the text. References can
// therefore be resolved only once all objects have been created. Door is also inactive, which must
// not hide it from that lookup.
const char* kGood = R"({
  "objects": [
    {"name": "Shop", "children": [
      {"name": "Till", "id": "till", "tag": "Kassa", "layer": 3,
       "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
       "components": [{"type": "Probe", "label": "till", "number": 4, "speed": 2.5, "flag": true,
                       "offset": [1, 0, 0], "turn": {"euler": [0, 180, 0]}, "tint": [1, 0.5, 0.2],
                       "mask": [0, 3], "target": "/Shop/Door", "other": "#door", "list": ["/Shop/Door", null],
                       "numbers": [5, 6]}]},
      {"name": "Door", "id": "door", "active": false, "components": [{"type": "Probe", "label": "door"}]}
    ]}
  ]
})";

TEST_F(SceneLoader, LoadsObjectsFieldsAndReferences) {
    ASSERT_TRUE(tw.LoadJson(kGood));
    GameObject* till = tw.Find("/Shop/Till");
    GameObject* door = tw.Find("/Shop/Door");
    ASSERT_TRUE(till && door);
    EXPECT_EQ(till->tag(), "Kassa");
    EXPECT_EQ(till->layer(), 3);
    EXPECT_EQ(till->sceneId(), "till");
    EXPECT_FALSE(door->activeSelf());
    EXPECT_NEAR(till->eulerAngles().y, 90, 1e-3);
    auto* p = till->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->label, "till");
    EXPECT_EQ(p->number, 4);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_TRUE(p->flag);
    // Three numbers are enough for a colour; alpha then becomes 1.
    EXPECT_EQ(p->tint, Color(1, 0.5f, 0.2f, 1));
    // The mask lists layer numbers, so [0, 3] sets bits 0 and 3: 1 + 8 = 9.
    EXPECT_EQ(p->mask.value, 0b1001u);
    EXPECT_EQ(p->target.Get(), door);
    EXPECT_EQ(p->other.Get(), door->GetComponent<Probe>());
    // A null in a list keeps its place as an unset ref, so later entries do not shift.
    ASSERT_EQ(p->list.size(), 2u);
    EXPECT_EQ(p->list[0].Get(), door);
    EXPECT_FALSE(p->list[1]);
    EXPECT_EQ(p->numbers, (std::vector<int>{5, 6}));
}

TEST_F(SceneLoader, BadInputGivesOneErrorNamingFileObjectAndField) {
    struct Case {
        const char* what;
        std::string json;
        std::vector<std::string> expected;  // fragments of the error
    };
    // Puts the given component text on /Shop/Till, so a field error has a known object path to
    // name. The two roots called Twin exist for the ambiguous path case.
    auto one = [](const std::string& comps) {
        return R"({"objects": [{"name": "Shop", "children": [{"name": "Till", "components": [)" + comps +
               R"(]}]}, {"name": "Twin"}, {"name": "Twin"}]})";
    };
    // Indices in field names count from zero, so slots.[2] is the third record. The number
    // 3000000000 is above the 32-bit signed maximum of 2147483647. The layer 4294967299 is 2^32 +
    // 3: cut down to 32 bits before the range check it would pass as the valid layer 3.
    std::vector<Case> cases = {
        {"malformed", R"({"objects": [ {"name": )", {"bad.scene.json", "malformed JSON"}},
        {"unknown type", one(R"({"type": "Nope"})"), {"bad.scene.json", "/Shop/Till", "Nope", "unknown component type"}},
        {"unknown field", one(R"({"type": "Probe", "colour": 1})"), {"/Shop/Till", "Probe", "colour", "unknown field"}},
        {"wrong type int", one(R"({"type": "Probe", "number": "four"})"), {"/Shop/Till", "number", "integer"}},
        {"wrong type float", one(R"({"type": "Probe", "speed": true})"), {"field speed", "number"}},
        {"integer out of range", one(R"({"type": "Probe", "number": 3000000000})"), {"field number", "integer"}},
        {"wrong vector", one(R"({"type": "Probe", "offset": [1, 2]})"), {"field offset", "[x, y, z]"}},
        {"dangling path", one(R"({"type": "Probe", "target": "/Shop/Nothing"})"),
         {"/Shop/Till", "field target", "/Shop/Nothing", "resolves to nothing"}},
        {"ambiguous path", one(R"({"type": "Probe", "target": "/Twin"})"), {"field target", "matches 2 objects"}},
        {"missing component", one(R"({"type": "Probe", "other": "/Shop"})"), {"field other", "has no Probe"}},
        {"unknown id", one(R"({"type": "Probe", "target": "#ghost"})"), {"field target", "#ghost"}},
        {"list element", one(R"({"type": "Probe", "numbers": [1, "x"]})"), {"field numbers.[1]", "integer"}},
        {"field of a record in a list", one(R"({"type": "Shelf", "slots": [{"count": 1}, {"count": "x"}]})"),
         {"/Shop/Till", "Shelf", "field slots.[1].count", "integer"}},
        {"unknown field of a record in a list", one(R"({"type": "Shelf", "slots": [{}, {}, {"colour": 1}]})"),
         {"field slots.[2].colour", "unknown field"}},
        {"object field", R"({"objects": [{"name": "A", "colour": 1}]})", {"object /A", "colour", "unknown field"}},
        {"nameless", R"({"objects": [{"tag": "x"}]})", {"name"}},
        {"bad layer", R"({"objects": [{"name": "A", "layer": 40}]})", {"object /A", "layer"}},
        {"layer past any integer", R"({"objects": [{"name": "A", "layer": 4294967299}]})", {"object /A", "layer"}},
        {"bad template", R"({"objects": [{"name": "A", "template": "NoSuchTemplate"}]})",
         {"object /A", "template", "NoSuchTemplate"}},
    };
    for (auto& c : cases) {
        // A new world for each case starts without roots, so any root found afterwards came from
        // the failed load.
        TestWorld fresh;
        std::string err = fresh.TryLoadJson(c.json, "bad.scene.json");
        ASSERT_FALSE(err.empty()) << c.what;
        // Only fragments are compared, so the wording around them can change without breaking the
        // test.
        for (auto& frag : c.expected) EXPECT_NE(err.find(frag), std::string::npos) << c.what << ": " << err;
        EXPECT_TRUE(fresh.world().roots().empty()) << c.what << ": nothing is loaded";
    }
}

TEST_F(SceneLoader, TwoComponentsOfOneTypeOnAPlainObjectAreTwo) {
    ASSERT_TRUE(tw.LoadJson(R"({"objects": [{"name": "A", "components": [
        {"type": "Probe", "label": "first"}, {"type": "Probe", "label": "second"}]}]})"));
    // Scene entries of the same type are not merged on a plain object. Merging happens only with
    // components that come from a template, as the template test below shows.
    auto probes = tw.Find("/A")->GetComponents<Probe>();
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_EQ(probes[0]->label, "first");
    EXPECT_EQ(probes[1]->label, "second");
}

// Every object of the scene exists before the first OnEnable, so a callback may remove a root the load has not
// switched on yet.
TEST_F(SceneLoader, AnOnEnableThatDestroysALaterRootDuringTheLoadLeavesTheRestRunning) {
    // The label is already loaded when OnEnable runs, so the hook can tell the probes apart. This
    // differs from adding a Probe in code, where OnEnable runs before the caller can set any
    // field.
    Probe::anyOnEnable = [](Probe& p) {
        if (p.label == "a") DestroyImmediate(FindByPath("/B"));
    };
    ASSERT_TRUE(tw.LoadJson(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": "a"}]},
        {"name": "B", "components": [{"type": "Probe", "label": "b"}]},
        {"name": "C", "components": [{"type": "Probe", "label": "c"}]}]})"));
    EXPECT_EQ(tw.Find("/B"), nullptr);
    // B was never switched on, so it gets OnDestroy without OnEnable or OnDisable before it. C
    // must still be reached although the list of roots shrank during the walk.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.OnEnable", "b.OnDestroy", "c.OnEnable"}));
}

TEST_F(SceneLoader, AFailedLoadKeepsTheCurrentScene) {
    ASSERT_TRUE(tw.LoadJson(kGood));
    // TryLoadJson returns the error text, so a non-empty result means the load failed. The old
    // scene may be dropped only after the new one has proved good.
    EXPECT_FALSE(tw.TryLoadJson(R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})").empty());
    EXPECT_NE(tw.Find("/Shop/Till"), nullptr);
}

TEST_F(SceneLoader, MissingSceneFileIsAnErrorNamingIt) {
    std::string error;
    EXPECT_FALSE(tw.world().LoadSceneNow("NoSuchScene", error));
    EXPECT_NE(error.find("NoSuchScene.scene.json"), std::string::npos) << error;
}

TEST_F(SceneLoader, SceneChangeByNameAppliesAtTheStartOfTheNextFrame) {
    ASSERT_TRUE(tw.LoadJson(kGood));
    // This call only records the request. Callbacks can thus ask for a new scene without losing
    // their own object in the middle of a frame.
    SceneManager::LoadScene("Startup");
    EXPECT_NE(tw.Find("/Shop"), nullptr) << "not before the next frame";
    tw.Step();
    EXPECT_EQ(tw.Find("/Shop"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Startup");
}

TEST_F(SceneLoader, TemplatesLoadByNameAndInstantiate) {
    auto dir = tw.dataDir() / "Assets" / "Prefabs";
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // world reads it. The target path starts at the template's own root name, Crate, and must
    // still resolve when the instance is called something else.
    std::ofstream(dir / "Crate.json") << R"({"name": "Crate", "tag": "item", "children": [{"name": "Lid"}],
        "components": [{"type": "Probe", "label": "crate", "target": "/Crate/Lid"}]})";
    WorldOptions wo;
    // The assets root is handed over when a world is created, which is why this test needs a
    // second world.
    wo.assetsRoot = (tw.dataDir() / "Assets").string();
    auto world = CreateWorld(wo);
    std::string err;
    // The object takes its name from the scene and its tag from the template. The Probe entry
    // changes the template's Probe instead of adding another: number becomes 9, while label and
    // target stay as the template set them.
    ASSERT_TRUE(world->LoadSceneFromText(R"({"objects": [{"name": "A", "template": "Crate",
        "transform": {"position": [0, 1, 0]}, "components": [{"type": "Probe", "number": 9}]}]})", "t.scene.json", err))
        << err;
    GameObject* a = world->FindByPath("/A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->tag(), "item");
    auto* p = a->GetComponent<Probe>();
    EXPECT_EQ(p->label, "crate");
    EXPECT_EQ(p->number, 9) << "scene data overrides the template's component";
    EXPECT_EQ(a->GetComponents<Probe>().size(), 1u);
    EXPECT_EQ(p->target.Get(), a->Find("Lid"));
    auto prefab = world->LoadPrefab("Crate", err);
    ASSERT_TRUE(prefab);
    EXPECT_FALSE(prefab->root().activeInHierarchy()) << "a template never runs";
    GameObject* copy = Instantiate(PrefabRef(prefab), {5, 0, 0}, Quaternion(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    // Each instance points at its own Lid, not at the one in the template.
    EXPECT_EQ(copy->GetComponent<Probe>()->target.Get(), copy->Find("Lid"));
    // The fixture's world outlives the local one, so it is made current again before the local
    // world goes away.
    tw.world().MakeCurrent();
}

TEST_F(SceneLoader, ATemplateThatContainsItselfIsAnErrorSayingSo) {
    auto dir = tw.dataDir() / "Assets" / "Prefabs";
    std::filesystem::create_directories(dir);
    // Expanding Inner would load Loop again, which holds another Inner, without end. The loader
    // has to notice the cycle, and its error gives the file, the object path inside the template
    // and the field.
    std::ofstream(dir / "Loop.json") << R"({"name": "Loop", "children": [{"name": "Inner", "template": "Loop"}]})";
    WorldOptions wo;
    wo.assetsRoot = (tw.dataDir() / "Assets").string();
    auto world = CreateWorld(wo);
    std::string err;
    EXPECT_FALSE(world->LoadPrefab("Loop", err));
    for (const char* frag : {"Loop.json", "/Loop/Inner", "field template", "contains itself"})
        EXPECT_NE(err.find(frag), std::string::npos) << err;
    tw.world().MakeCurrent();
}

TEST(Determinism, SameSeedSameStepsSameStateHash) {
    RegisterProbe();
    // Builds a world from the seed, places and switches 20 objects by random draws, steps 30
    // frames and returns the hash of the state. The number and order of draws must not depend on
    // anything but the seed.
    auto run = [](std::uint64_t seed) {
        TestWorldOptions o;
        o.seed = seed;
        TestWorld tw(o);
        for (int i = 0; i < 20; ++i) {
            auto& obj = tw.Create("o" + std::to_string(i));
            obj.SetPosition(Random::insideUnitSphere() * Random::Range(1.0f, 10.0f));
            // The upper bound of the integer range is excluded, so the draw is 0 or 1 and about
            // half the objects are active.
            obj.SetActive(Random::Range(0, 2) == 1);
        }
        tw.Step(30);
        return tw.StateHash();
    };
    EXPECT_EQ(run(42), run(42));
    // Without this check a hash that ignored the state would pass.
    EXPECT_NE(run(42), run(43));
}

TEST(RandomSource, RangesKeepTheirBounds) {
    // A fixed start state makes the 20000 draws the same on each run, so the test cannot fail by
    // chance.
    Random::InitState(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 20000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        float f = Random::Range(20.0f, 30.0f);
        ASSERT_GE(f, 20.0f);
        // The float range may return its upper bound, unlike the integer range, which yields only
        // 0, 1 and 2 here.
        ASSERT_LE(f, 30.0f);
        Vector3 p = Random::insideUnitSphere();
        // The squared length is compared with 1, with a little room for rounding.
        ASSERT_LE(glm::dot(p, p), 1.0f + 1e-6f);
        sawLow |= v == 0;
        sawHigh |= v == 2;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty integer range returns its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

}  // namespace
}  // namespace gw::test
