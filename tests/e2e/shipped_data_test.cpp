// Every shipped scene and template loads without an error or a warning, starts and runs a few seconds, and holds
// what the other classes rely on finding in it by tag, layer and reference.
#include "tests/e2e/GameRun.h"

#include "Assets/Scripts/player/PlayerRaycast.h"
#include "Assets/Scripts/progress/BuyerSystems.h"
#include "Assets/Scripts/visitors/Enemy.h"
#include "platform/Physics.h"

#include <filesystem>
#include <set>

namespace gw::e2e {
namespace {

namespace fs = std::filesystem;

// Lists the files directly in dir whose names end in suffix, with the suffix cut off:
// "Game.scene.json" with the 11-character ".scene.json" gives "Game". Subfolders are not searched,
// and a directory that does not exist makes the iterator throw.
std::vector<std::string> Stems(const fs::path& dir, const std::string& suffix) {
    std::vector<std::string> out;
    for (auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        // The strict size test keeps the subtraction from wrapping below zero and skips a file
        // named by the suffix alone, which would give an empty stem.
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(name.substr(0, name.size() - suffix.size()));
    }
    // Directory order is unspecified, so sorting makes the runs and their failures come in the
    // same order everywhere.
    std::sort(out.begin(), out.end());
    return out;
}

// The path is joined from adjacent string literals, so GW_SOURCE_DIR has to be defined as a quoted
// string.
const fs::path kAssets = GW_SOURCE_DIR "/Assets";

TEST(ShippedData, EveryTemplateLoadsAndInstantiatesQuietly) {
    auto names = Stems(kAssets / "Prefabs", ".json");
    ASSERT_FALSE(names.empty());
    TestWorld tw;
    LogWatch watch;
    tw.world().MakeCurrent();
    for (auto& name : names) {
        std::string error;
        auto prefab = tw.world().LoadPrefab(name, error);
        ASSERT_TRUE(prefab) << error;
        // The name stored in a template must equal its file's stem, so renaming the file alone
        // fails here.
        EXPECT_EQ(prefab->name(), name);
        Instantiate(prefab->root(), Vector3(0, 5, 0), Quaternion(1, 0, 0, 0));
    }
    // By now a copy of every template stands in the one world, so they are stepped together rather
    // than one at a time.
    tw.Step(10);
    EXPECT_TRUE(watch.problems.empty()) << watch.Joined();
}

TEST(ShippedData, EveryScenePlaysTenSecondsQuietly) {
    auto names = Stems(kAssets / "Scenes", ".scene.json");
    // These names are a minimum: a missing one fails, while any further scene in the folder is
    // played below as well.
    std::set<std::string> expected = {"Startup", "Menu", "Game"};
    for (auto& e : expected) EXPECT_NE(std::find(names.begin(), names.end(), e), names.end()) << e;
    for (auto& name : names) {
        SCOPED_TRACE(name);
        GameRun run(name);
        LogWatch watch;
        run.Advance(10);
        EXPECT_TRUE(watch.problems.empty()) << watch.Joined();
    }
}

// What other classes find in the level by tag, layer and reference rather than by a field set on them.
TEST(ShippedData, TheLevelHoldsWhatTheRulesLookFor) {
    GameRun run;
    run.tw().Step();
    for (const char* tag : {"Floor", "Player", "AmmoBox", "Gun", "Mop", "GarbageBag", "Garbage", "Grid", "Coin",
                            "BuyCola", "Door", "WoodInstall", "Meet", "item"})
        EXPECT_FALSE(FindGameObjectsWithTag(tag).empty()) << "nothing shown is tagged " << tag;
    EXPECT_FALSE(run.Shown("/Street/Bus")) << "the bus waits hidden for the go-home state";
    EXPECT_FALSE(run.Shown("/Shop/HorrorCarZone")) << "the car's threat is armed only by the served-visitor counter";
    EXPECT_FALSE(run.Shown("/Yard/HorrorCar"));

    auto& queue = run.Get<BuyerSystems>("/Systems/Queue");
    // Fatal, because buyers[0] is read after the loop.
    ASSERT_GE(queue.buyers.size(), 6u);
    int doppelgangers = 0;
    for (auto& b : queue.buyers) {
        ASSERT_TRUE(b);
        EXPECT_FALSE(b->activeSelf()) << b->name() << " waits switched off in the queue";
        EXPECT_EQ(b->tag(), "Ai");
        auto* e = b->GetComponent<Enemy>();
        ASSERT_NE(e, nullptr);
        // Counts doppelgangers only; a true visitor adds 0.
        doppelgangers += e->isDopelganger ? 1 : 0;
        EXPECT_EQ(e->allShopPoints.size(), 6u);
        EXPECT_TRUE(e->aiTrigger && e->aiTrigger->isTrigger()) << b->name();
        EXPECT_NE(&e->aiTrigger->gameObject(), b.Get()) << "the reach sphere sits on a child of " << b->name();
        EXPECT_TRUE(e->pasportAi && e->pasportAi->tag() == "AiPasport") << b->name();
    }
    EXPECT_GE(doppelgangers, 2);
    EXPECT_FALSE(queue.buyers[0]->GetComponent<Enemy>()->isDopelganger) << "the first visitor is a true one";

    // Every plank slot has its door above it and its ghost beside it, never under it.
    auto& player = run.Get<PlayerRaycast>("/Interaction");
    EXPECT_EQ(player.woodInstallMeshes.size(), 6u);
    for (auto& ghost : player.woodInstallMeshes) {
        ASSERT_TRUE(ghost);
        EXPECT_FALSE(ghost->enabled()) << ghost->gameObject().name() << " shows only while a plank is held";
        // Only the direct parent is checked: Ghost2 sits under BackDoor next to Slot2, and moving
        // it under Slot2 would fail.
        EXPECT_NE(ghost->gameObject().parent()->tag(), "WoodInstall");
    }
}

}  // namespace
}  // namespace gw::e2e
