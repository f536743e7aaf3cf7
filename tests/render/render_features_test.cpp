// The renderer's kinds one at a time on small scenes: eight coloured lights at once, spot and directional
// lights, distance fog, see-through meshes and OBJ meshes.
#include "tests/render/RenderFixture.h"

#include "platform/GameObject.h"
#include "platform/Render.h"

#include <fstream>

namespace gw {
namespace {

using testing::RenderFixture;

// Compares hue and ignores brightness: (0.2, 0.1, 0) against (1, 0.5, 0) gives 1. The lower bound
// on the divisor makes a black pixel give 0 instead of dividing by zero.
float Cosine(const Color& a, const Color& b) {
    Vector3 x(a.r, a.g, a.b), y(b.r, b.g, b.b);
    return glm::dot(x, y) / std::max(glm::length(x) * glm::length(y), 1e-6f);
}

struct RenderFeatures : ::testing::Test {
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running without a renderer.
        if (!f.Open(false, 320, 240)) GTEST_SKIP() << f.skipReason;
    }
    // Draws one frame and then captures the next. The result refers to the renderer's last
    // capture, so read it before calling this again.
    const FrameCapture& Show(const std::string& json) {
        EXPECT_TRUE(f.Load(json));
        f.Frames(1);
        return f.Capture();
    }
    // Projects with the view of the last rendered frame, so the image passed in has to come from
    // that same frame.
    Color At(const FrameCapture& img, Vector3 p) {
        Vector2 s = f.Screen(p);
        return img.At(int(s.x), int(s.y));
    }
    RenderFixture f;
};

// A top-down view of a white floor.
std::string TopDown(const std::string& settings, const std::string& objects) {
    // The objects text is appended straight after the floor, so it must be empty or begin with a
    // comma for the JSON to stay valid.
    return R"({"settings": {"render": )" + settings + R"(}, "objects": [
      {"name": "Camera", "transform": {"position": [0, 10, 0], "rotation": [90, 0, 0]},
       "components": [{"type": "Camera", "fieldOfView": 60}]},
      {"name": "Floor", "components": [{"type": "MeshRenderer", "shape": "plane", "color": [1, 1, 1]}]})" +
           objects + "]}";
}

TEST_F(RenderFeatures, EightColouredLightsShadeTheirOwnPatches) {
    const Color colours[8] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {0, 1, 1}, {1, 0, 1}, {1, 1, 1}, {1, 0.5f, 0}};
    std::string lights;
    Vector3 at[8];
    for (int i = 0; i < 8; ++i) {
        // Two rows of four, 3 apart: i = 5 lands at x = -1.5, z = 1.5. At height 0.8 a range of
        // 1.4 reaches √(1.96 - 0.64) ≈ 1.15 along the floor, less than half the spacing, so the
        // patches do not overlap.
        at[i] = Vector3(-4.5f + 3.0f * float(i % 4), 0, i < 4 ? -1.5f : 1.5f);
        const Color& c = colours[i];
        lights += R"(, {"name": "L)" + std::to_string(i) + R"(", "transform": {"position": [)" +
                  std::to_string(at[i].x) + ", 0.8, " + std::to_string(at[i].z) +
                  R"(]}, "components": [{"type": "Light", "range": 1.4, "intensity": 0.8, "color": [)" +
                  std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + "]}]}";
    }
    const FrameCapture& img = Show(TopDown(R"({"ambient": [0, 0, 0]})", lights));
    EXPECT_GE(f.app->renderer()->stats().lights, 8);
    for (int i = 0; i < 8; ++i) {
        Color c = At(img, at[i]);
        EXPECT_GT(std::max({c.r, c.g, c.b}), 0.25f) << "light " << i;
        // The hue check catches light leaking from a neighbour, which the brightness check above
        // would let through.
        EXPECT_GT(Cosine(c, colours[i]), 0.98f) << "light " << i;
    }
    // Between the patches, beyond every light's range, only the (black) ambient.
    Color between = At(img, Vector3(-3, 0, 0));
    // The nearest lights stand 1.5 away along both x and z, about 2.1 across the floor, against a
    // range of 1.4.
    EXPECT_LT(between.r + between.g + between.b, 0.02f);
}

TEST_F(RenderFeatures, DirectionalAndSpotLightsFollowTheirObjectsForward) {
    const FrameCapture& sun = Show(TopDown(R"({"ambient": [0, 0, 0]})", R"(,
      {"name": "Sun", "transform": {"rotation": [90, 0, 0]},
       "components": [{"type": "Light", "lightType": "directional", "intensity": 0.5, "color": [1, 0.5, 0.25]}]})"));
    Color c = At(sun, Vector3(2, 0, 1));
    // The light falls straight down on a white floor, so the pixel is intensity times colour: 0.5
    // × (1, 0.5, 0.25).
    EXPECT_NEAR(c.r, 0.5f, 0.02f);
    EXPECT_NEAR(c.g, 0.25f, 0.02f);
    EXPECT_NEAR(c.b, 0.125f, 0.02f);

    const FrameCapture& spot = Show(TopDown(R"({"ambient": [0, 0, 0]})", R"(,
      {"name": "Spot", "transform": {"position": [0, 3, 0], "rotation": [90, 0, 0]},
       "components": [{"type": "Light", "lightType": "spot", "spotAngle": 40, "range": 8, "intensity": 1}]})"));
    EXPECT_GT(At(spot, Vector3(0, 0, 0)).r, 0.5f) << "inside the cone";
    EXPECT_LT(At(spot, Vector3(2.5f, 0, 0)).r, 0.02f) << "outside the cone (tan 20° × 3 ≈ 1.1)";
}

TEST_F(RenderFeatures, LinearFogFadesFarThingsIntoItsColour) {
    const FrameCapture& img = Show(R"({"settings": {"render": {"ambient": [1, 1, 1], "fog": "linear",
      "fogColor": [0.2, 0.3, 0.4], "fogStart": 2, "fogEnd": 6}}, "objects": [
      {"name": "Camera", "transform": {"position": [0, 1, 0]}, "components": [{"type": "Camera"}]},
      {"name": "Near", "transform": {"position": [-0.6, 1, 1.5]},
       "components": [{"type": "MeshRenderer", "color": [1, 1, 1]}]},
      {"name": "Far", "transform": {"position": [0.6, 1, 8]},
       "components": [{"type": "MeshRenderer", "color": [1, 1, 1]}]}]})");
    // The sample points lie on the front faces, half a unit before the centres: 1.0 is short of
    // fogStart 2, and 7.5 is past fogEnd 6, where nothing but the fog colour remains.
    Color near = At(img, Vector3(-0.6f, 1, 1.0f)), far = At(img, Vector3(0.6f, 1, 7.5f));
    EXPECT_GT(near.r, 0.97f) << "nearer than fogStart: its own colour";
    EXPECT_NEAR(far.r, 0.2f, 0.01f);
    EXPECT_NEAR(far.g, 0.3f, 0.01f);
    EXPECT_NEAR(far.b, 0.4f, 0.01f);
}

TEST_F(RenderFeatures, SeeThroughMeshesBlendOverTheFloor) {
    const FrameCapture& img = Show(TopDown(R"({"ambient": [1, 1, 1]})", R"(,
      {"name": "Ghost", "transform": {"position": [0, 0.5, 0]},
       "components": [{"type": "MeshRenderer", "color": [0, 1, 0, 0.5]}]})"));
    // Samples the top of the cube, which is centred at height 0.5. Half green over half white
    // gives (0.5, 1, 0.5).
    Color c = At(img, Vector3(0, 1, 0));
    EXPECT_NEAR(c.r, 0.5f, 0.02f) << "half the white floor shows through";
    EXPECT_NEAR(c.g, 1.0f, 0.02f);
}

TEST_F(RenderFeatures, ObjMeshesDrawInTheirRenderersColourAndBadFilesAreReportedOnce) {
    const auto file = f.dataDir / "tile.obj";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // scene loads it. Its corners wind so that the face points down: edges (2,0,0) and (2,0,2)
    // give (0,-4,0). The camera above therefore sees the back, and the colour check fails if back
    // faces of this mesh are culled.
    std::ofstream(file) << "v -1 0.5 -1\nv 1 0.5 -1\nv 1 0.5 1\nv -1 0.5 1\nf 1 2 3 4\n";
    const FrameCapture& img = Show(TopDown(R"({"ambient": [1, 1, 1]})", R"(,
      {"name": "Tile", "components": [{"type": "MeshRenderer", "shape": "mesh", "mesh": ")" + file.string() +
                                               R"(", "color": [0.2, 0.4, 0.9]}]},
      {"name": "Broken", "components": [{"type": "MeshRenderer", "shape": "mesh", "mesh": "Models/none.obj"}]})"));
    Color c = At(img, Vector3(0.3f, 0.5f, 0.3f));
    // White ambient light leaves the tile's own colour unchanged; the white floor below would read
    // 1 in red.
    EXPECT_NEAR(c.r, 0.2f, 0.01f);
    EXPECT_NEAR(c.b, 0.9f, 0.01f);
    // With the two frames drawn by Show this makes five, so a report on each frame would be
    // counted five times.
    f.Frames(3);
    int reports = 0;
    for (const auto& line : f.log) reports += line.find("none.obj") != std::string::npos ? 1 : 0;
    EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace gw
