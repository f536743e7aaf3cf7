// PlayerRaycast and GridCamera as scene data: every setting by name, references resolved, defaults kept.
#include "Assets/Scripts/player/GridCamera.h"
#include "Assets/Scripts/player/PlayerRaycast.h"
#include "Assets/Scripts/progress/CoinManager.h"
#include "Assets/Scripts/progress/Level1Quest.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

// Checks how scene JSON turns into component fields. The first test loads a scene where the
// PlayerRaycast and GridCamera entries point to other objects by path, then compares the resolved
// references with what the same paths find in the world. Settings left out of the JSON must keep
// the values built into the class. The second test loads a misspelt key and reads the returned
// error text instead.
TEST(PlayerSceneData, SettingsLoadByNameAndDefaultsStand) {
    TestWorld tw;
    ASSERT_TRUE(tw.LoadJson(R"({"objects": [
      {"name": "Rig", "children": [{"name": "View", "children": [{"name": "Hand"}]}]},
      {"name": "Slot", "components": [{"type": "MeshRenderer"}]},
      {"name": "Coins", "components": [{"type": "CoinManager"}]},
      {"name": "Quest", "components": [{"type": "Level1Quest"}]},
      {"name": "Interact", "components": [{"type": "Button"}]},
      {"name": "GridCam", "active": false},
      {"name": "Grid", "tag": "Grid", "components": [{"type": "GridCamera", "camera": "/GridCam"}]},
      {"name": "Interaction", "components": [{"type": "PlayerRaycast", "player": "/Rig", "raycastLayer": [0, 3],
        "raycastObject": "/Rig/View", "takePosition": "/Rig/View/Hand", "woodInstallMeshes": ["/Slot", null],
        "coinManager": "/Coins", "level1Quest": "/Quest", "interactButton": "/Interact", "throwForce": 7}]}]})"));
    auto* p = tw.Find("/Interaction")->GetComponent<PlayerRaycast>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->player.Get(), tw.Find("/Rig"));
    // A layer list becomes a bit mask with one bit per layer number: [0, 3] gives 1 + 8 = 9, which
    // is 0b1001.
    EXPECT_EQ(p->raycastLayer.value, 0b1001u);
    EXPECT_EQ(p->raycastObject.Get(), tw.Find("/Rig/View"));
    EXPECT_EQ(p->takePosition.Get(), tw.Find("/Rig/View/Hand"));
    // The null entry keeps its slot, so the list holds two elements, not one. Stopping here on a
    // wrong size protects the index below.
    ASSERT_EQ(p->woodInstallMeshes.size(), 2u);
    EXPECT_EQ(p->woodInstallMeshes[0].Get(), tw.Find("/Slot")->GetComponent<MeshRenderer>());
    EXPECT_EQ(p->coinManager.Get(), tw.Find("/Coins")->GetComponent<CoinManager>());
    EXPECT_EQ(p->level1Quest.Get(), tw.Find("/Quest")->GetComponent<Level1Quest>());
    EXPECT_EQ(p->interactButton.Get(), tw.Find("/Interact")->GetComponent<Button>());
    EXPECT_FLOAT_EQ(p->throwForce, 7);
    // raycastDistance and the mop settings are absent from the JSON, so these are the defaults.
    EXPECT_FLOAT_EQ(p->raycastDistance, 10);
    EXPECT_FLOAT_EQ(p->mopHitDistance, 1);
    EXPECT_FLOAT_EQ(p->mopHitSpeed, 0.3f);
    EXPECT_EQ(p->mopHitAxis, Vector3(0, 0, 1));
    EXPECT_EQ(tw.Find("/Grid")->GetComponent<GridCamera>()->camera.Get(), tw.Find("/GridCam"));

    // A component built without a scene shows that the 7 above replaced a default of 5.
    EXPECT_FLOAT_EQ(PlayerRaycast().throwForce, 5);
    EXPECT_EQ(PlayerRaycast().raycastLayer.value, 0u) << "the mask is the scene's to set";
}

TEST(PlayerSceneData, AnUnknownSettingIsALoadError) {
    TestWorld tw;
    const std::string error = tw.TryLoadJson(R"({"objects": [
      {"name": "Interaction", "components": [{"type": "PlayerRaycast", "raycastDistanse": 3}]}]})");
    EXPECT_NE(error.find("raycastDistanse"), std::string::npos) << error;
}

}  // namespace
}  // namespace gw
