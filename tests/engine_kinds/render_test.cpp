/*
 * Tests the component data that rendering reads: fields filled from scene data, the choice of the
 * camera that renders, and the colours of decal projectors. The tests draw nothing; each builds a
 * world, changes components, and reads values back or asks FindRenderingCamera.
 */
#include "engine/render/RenderData.h"
#include "platform/Render.h"
#include "platform/Scene.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

TEST(RenderData, SceneDataFillsEveryKind) {
    TestWorld tw;
    ASSERT_TRUE(tw.LoadJson(R"({"objects": [
      {"name": "Lamp", "components": [{"type": "Light", "lightType": "spot", "color": [1, 0.984, 0.729],
                                        "intensity": 2, "range": 15, "spotAngle": 45}]},
      {"name": "Shelf", "components": [{"type": "MeshRenderer", "shape": "mesh", "mesh": "Models/shelf.obj",
                                         "color": [0.5, 0.4, 0.3, 1]},
                                        {"type": "Outline", "color": [1, 1, 0], "width": 6, "target": "/Shelf"}]},
      {"name": "Eye", "components": [{"type": "Camera", "fieldOfView": 70, "nearClipPlane": 0.05,
                                       "farClipPlane": 200, "depth": 1}]}]})"));
    auto* light = tw.Find("/Lamp")->GetComponent<Light>();
    EXPECT_EQ(light->type(), LightType::Spot);
    // The scene gives three numbers, and alpha becomes 1.
    EXPECT_EQ(light->color(), Color(1, 0.984f, 0.729f, 1));
    EXPECT_FLOAT_EQ(light->range(), 15);
    EXPECT_FLOAT_EQ(light->spotAngle(), 45);
    auto* mesh = tw.Find("/Shelf")->GetComponent<MeshRenderer>();
    EXPECT_EQ(mesh->shape(), PrimitiveShape::Mesh);
    EXPECT_EQ(mesh->mesh(), "Models/shelf.obj");
    auto* outline = tw.Find("/Shelf")->GetComponent<Outline>();
    // The scene names the target by object path, and loading resolves it to the MeshRenderer on
    // that object.
    EXPECT_EQ(outline->target(), mesh);
    EXPECT_FLOAT_EQ(outline->width(), 6);
    auto* cam = tw.Find("/Eye")->GetComponent<Camera>();
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 70);
    EXPECT_FLOAT_EQ(cam->farClipPlane(), 200);
}

TEST(RenderData, TheEnabledCameraOnAnActiveObjectRenders) {
    TestWorld tw;
    auto& player = tw.Add<Camera>(tw.Create("PlayerView"));
    auto& grid = tw.Add<Camera>(tw.Create("GridView"));
    EXPECT_EQ(FindRenderingCamera(tw.world()), &grid) << "equal depth: the last in scene order";
    grid.SetEnabled(false);
    EXPECT_EQ(FindRenderingCamera(tw.world()), &player);
    grid.SetEnabled(true);
    // Switching off the object takes its camera out just as disabling the component does.
    grid.gameObject().SetActive(false);
    EXPECT_EQ(FindRenderingCamera(tw.world()), &player);
    grid.gameObject().SetActive(true);
    player.SetDepth(2);
    // Depth goes before scene order: the grid is active again and comes last, yet the player's
    // greater depth wins.
    EXPECT_EQ(FindRenderingCamera(tw.world()), &player);
    player.SetEnabled(false);
    grid.SetEnabled(false);
    // With no camera left the result is null, which callers have to expect.
    EXPECT_EQ(FindRenderingCamera(tw.world()), nullptr);
}

TEST(RenderData, EachDecalProjectorHasItsOwnBaseColour) {
    TestWorld tw;
    GameObject& stain = tw.Create("Stain");
    auto& decal = tw.Add<DecalProjector>(stain);
    decal.SetColor("_BaseColor", Color(0.5f, 0, 0, 1));
    // Both copies are made before any colour changes, so a colour shared between them would show
    // up below.
    GameObject& a = Instantiate(stain, Vector3(1, 0, 0), Quaternion(1, 0, 0, 0));
    GameObject& b = Instantiate(stain, Vector3(2, 0, 0), Quaternion(1, 0, 0, 0));
    auto* da = a.GetComponent<DecalProjector>();
    auto* db = b.GetComponent<DecalProjector>();
    EXPECT_EQ(da->GetColor("_BaseColor"), Color(0.5f, 0, 0, 1)) << "a copy starts with its template's colour";

    Color c = da->GetColor("_BaseColor");
    c.a = 2.0f / 3.0f;
    da->SetColor("_BaseColor", c);
    EXPECT_FLOAT_EQ(da->GetColor("_BaseColor").a, 2.0f / 3.0f);
    // Only the copy that was set has an alpha of 2/3; its sibling and the template keep 1.
    EXPECT_FLOAT_EQ(db->GetColor("_BaseColor").a, 1);
    EXPECT_FLOAT_EQ(decal.GetColor("_BaseColor").a, 1);

    EXPECT_TRUE(da->HasColor("_BaseColor"));
    EXPECT_FALSE(da->HasColor("_Color"));
    da->SetColor("_Color", Color::White());
    // Setting a name the projector does not have adds nothing: the call is logged, and reading the
    // name gives transparent black.
    EXPECT_EQ(da->GetColor("_Color"), Color(0, 0, 0, 0));
    EXPECT_TRUE(tw.Logged("[DecalProjector] /Stain"));
    EXPECT_EQ(da->GetColor("_BaseColor").r, 0.5f);
}

}  // namespace
}  // namespace gw
