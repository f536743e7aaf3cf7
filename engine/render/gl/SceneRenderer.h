#pragma once
// The forward renderer of the 3D view: lit opaque meshes, decals projected onto what was drawn, see-through
// meshes (placement ghosts), then outlines, all into an off-screen target that is copied to the window.
//
// Conventions: the scene is left-handed like its transforms (+X right, +Y up, +Z forward); the view flips Z
// into GL's right-handed eye space. Up to kMaxLights lights shade a frame (directional lights first, then the
// brightest at the view); ambient light and distance fog come from the scene's render settings.
#include "engine/core/World.h"
#include "engine/render/RenderData.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/MeshData.h"
#include "platform/Render.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gw {

/// What a camera sees for a target of a given size.
struct RenderView {
    Matrix4 view{1};
    Matrix4 projection{1};
    Vector3 eye{0, 0, 0};
    Vector2 size{1, 1};
    Matrix4 ViewProjection() const { return projection * view; }
};

/// The camera's view for a target of `size` pixels.
RenderView ViewOf(const Camera& camera, const Vector2& size);
/// A world point in window pixels (origin top left), or empty when it is behind the camera.
std::optional<Vector2> WorldToScreen(const RenderView& view, const Vector3& point);

struct RenderStats {
    int drawCalls = 0;
    int lights = 0;
    int decals = 0;
    int outlines = 0;
};

class SceneRenderer {
public:
    static constexpr int kMaxLights = 16;

    explicit SceneRenderer(gl::Api api);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Every program compiled and linked.
    bool ok() const { return ok_; }
    /// Draws the world's view into the window's framebuffer (cleared first); with no camera only the background.
    void Render(const World& world, const Vector2& size);
    const RenderStats& stats() const { return stats_; }

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
        bool cull = false;
    };
    struct Item {
        const GpuMesh* mesh;
        Matrix4 model;
        Color color;
        float distance;
    };
    struct LightData;

    std::unique_ptr<GpuMesh> Upload(const MeshData& m);
    const GpuMesh* MeshFor(const World& world, const MeshRenderer& r);
    void EnsureTargets(int w, int h);
    void SetShading(const gl::Program& p, const std::vector<LightData>& lights, const RenderSettings& s,
                    const RenderView& v);
    /// One mesh with the lit program (already in use).
    void DrawLit(const Item& it);

    gl::Api api_;
    bool ok_ = false;
    gl::Program lit_, decal_, outline_;
    GLint litModel_ = -1, litNormal_ = -1, litColor_ = -1;
    std::unique_ptr<GpuMesh> primitives_[5];
    std::map<std::string, std::unique_ptr<GpuMesh>> meshFiles_;  // null: the file failed (logged once)
    GLuint fbo_ = 0, decalFbo_ = 0, colorTex_ = 0, depthTex_ = 0;
    int targetW_ = 0, targetH_ = 0;
    RenderStats stats_;
};

}  // namespace gw
