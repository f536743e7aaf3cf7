/*
 * Draws the world's 3D view into an offscreen colour and depth-stencil target and copies it to the
 * window's framebuffer. Render gathers the active components into lists, picks the lights, then
 * runs the opaque, decal, see-through and outline passes in that order. Later passes depend on
 * earlier ones: decals read the depth the opaque pass wrote, and see-through meshes are tested
 * against it. The passes share GL state, so each sets what it needs and some put back what the
 * next expects. Meshes are uploaded once and kept until the renderer is destroyed, which needs the
 * GL context still current.
 */
#include "engine/render/gl/SceneRenderer.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

namespace gw {

namespace {

// ---------------------------------------------------------------- shaders (the GL 3.3 / GLES 3.0 common subset)

const char* const kShading = R"(
const int MAX_LIGHTS = 16;
uniform int uLightCount;
uniform vec4 uLightPos[MAX_LIGHTS];    // xyz position, w kind: 0 point, 1 spot, 2 directional
uniform vec4 uLightDir[MAX_LIGHTS];    // xyz the way it shines, w cosine of the cone's outer half-angle
uniform vec4 uLightColor[MAX_LIGHTS];  // rgb colour times intensity, a range
uniform float uLightInner[MAX_LIGHTS]; // cosine of the cone's inner half-angle
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform int uFogMode;                  // 0 none, 1 linear, 2 exp2
uniform vec3 uFogColor;
uniform vec3 uFogParams;               // start, end, density

vec3 Shade(vec3 albedo, vec3 N, vec3 P) {
    vec3 V = normalize(uEye - P);
    if (dot(N, V) < 0.0) N = -N;  // meshes of unknown winding light from the side that is seen
    vec3 c = uAmbient * albedo;
    for (int i = 0; i < MAX_LIGHTS; ++i) {
        if (i >= uLightCount) break;
        vec3 L;
        float att = 1.0;
        int kind = int(uLightPos[i].w + 0.5);
        if (kind == 2) {
            L = -uLightDir[i].xyz;
        } else {
            vec3 d = uLightPos[i].xyz - P;
            float dist = length(d);
            L = d / max(dist, 1e-4);
            float x = dist / max(uLightColor[i].a, 1e-4);
            float w = clamp(1.0 - x * x, 0.0, 1.0);
            att = w * w;
            if (kind == 1) att *= smoothstep(uLightDir[i].w, uLightInner[i], dot(-L, uLightDir[i].xyz));
        }
        c += albedo * uLightColor[i].rgb * (att * max(dot(N, L), 0.0));
    }
    return c;
}

vec3 Fog(vec3 c, vec3 P) {
    if (uFogMode == 0) return c;
    float dist = length(uEye - P);
    float f;
    if (uFogMode == 1) {
        f = clamp((uFogParams.y - dist) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
    } else {
        float e = uFogParams.z * dist;
        f = exp(-e * e);
    }
    return mix(uFogColor, c, f);
}
)";

// The attribute locations are the ones Upload sets up. World position and normal go to the
// fragment stage, which does the lighting; the interpolated normal is no longer of unit length, so
// it is normalized there.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
out vec3 vWorld;
out vec3 vNormal;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    gl_Position = uViewProj * w;
}
)";

// Needs kShading in front of it for Shade and Fog. Light and fog change the colour alone; alpha
// passes through for blending.
const char* const kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    vec3 c = Shade(uColor.rgb, normalize(vNormal), vWorld);
    fragColor = vec4(Fog(c, vWorld), uColor.a);
}
)";

// Passes nothing on: the fragment stage works out its surface point from the screen position and
// the depth texture, not from the box being drawn.
const char* const kDecalVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (uModel * vec4(aPos, 1.0)); }
)";

// Reads the depth of what is already drawn, finds the surface point, keeps it when it lies inside the projector's
// box on a surface facing the projection, and tints it with the stain's colour and alpha.
const char* const kDecalFragment = R"(
uniform highp sampler2D uDepth;
uniform vec2 uViewport;
uniform mat4 uInvViewProj;
uniform mat4 uInvModel;
uniform vec3 uProjectUp;
uniform vec4 uColor;
out vec4 fragColor;

float StainMask(vec2 p) {
    float r = length(p) * 2.0;
    float a = atan(p.y, p.x);
    float edge = 0.8 + 0.06 * sin(5.0 * a + 1.3) + 0.04 * sin(9.0 * a + 0.4) + 0.03 * sin(14.0 * a + 2.1);
    return 1.0 - smoothstep(edge - 0.05, edge, r);
}

void main() {
    vec2 uv = gl_FragCoord.xy / uViewport;
    float d = texture(uDepth, uv).r;
    vec4 wp = uInvViewProj * vec4(uv * 2.0 - 1.0, d * 2.0 - 1.0, 1.0);
    vec3 P = wp.xyz / wp.w;
    vec3 N = cross(dFdx(P), dFdy(P));
    if (d >= 1.0) discard;
    vec3 local = (uInvModel * vec4(P, 1.0)).xyz;
    if (any(greaterThan(abs(local), vec3(0.5)))) discard;
    N = normalize(N);
    float facing = dot(N, uProjectUp);
    if (abs(facing) < 0.5) discard;
    float mask = StainMask(local.xz);
    if (mask <= 0.0) discard;
    vec3 c = Shade(uColor.rgb, N * sign(facing), P);
    fragColor = vec4(Fog(c, P), uColor.a * mask);
}
)";

// Pushes each vertex out along its smoothed normal by a fixed number of pixels on screen.
const char* const kOutlineVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec3 aSmooth;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec2 uViewport;
uniform float uWidth;
void main() {
    vec4 clip = uViewProj * (uModel * vec4(aPos, 1.0));
    vec4 clipN = uViewProj * vec4(normalize(uNormalMat * aSmooth), 0.0);
    vec2 ndcDir = clipN.xy - clip.xy * (clipN.w / clip.w);
    vec2 px = ndcDir * uViewport;
    float len = length(px);
    if (len > 1e-6 && uWidth > 0.0) clip.xy += (px / len) * (2.0 * uWidth / uViewport) * clip.w;
    gl_Position = clip;
}
)";

// Serves both outline draws; while the stencil is being marked, the colour mask throws its output
// away.
const char* const kOutlineFragment = R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// The inverse transpose keeps normals at right angles to a surface under uneven scale: stretching
// x by 2 halves the normal's x. The length is not kept, so the shaders normalize. Callers cut the
// result to 3×3, which drops the translation terms.
Matrix4 NormalMatrixOf(const Matrix4& model) { return glm::transpose(glm::inverse(model)); }

}  // namespace

// One light packed the way the shader's uniform arrays expect it: the kind travels in pos.w, the
// cosine of the outer half-angle in dir.w and the range in color.a.
struct SceneRenderer::LightData {
    Vector4 pos, dir, color;
    // Belongs to a narrower angle than dir.w, so its cosine is the larger one; smoothstep in Shade
    // needs them in that order.
    float inner;
};

// ---------------------------------------------------------------- views

RenderView ViewOf(const Camera& camera, const Vector2& size) {
    RenderView v;
    const GameObject& o = camera.gameObject();
    v.eye = o.position();
    v.size = size;
    // Built from position and rotation alone, so a scale on the camera's object does not distort
    // the view.
    Matrix4 camWorld = glm::translate(Matrix4(1), v.eye) * glm::mat4_cast(o.rotation());
    // Scene forward is +Z; GL's eye looks down -Z.
    v.view = glm::scale(Matrix4(1), Vector3(1, 1, -1)) * glm::inverse(camWorld);
    float aspect = size.y > 0 ? size.x / size.y : 1;
    // The limits keep the matrix finite: a near plane of 0, a far plane at or before the near one,
    // or an angle of 0° or 180° would make it degenerate.
    v.projection = glm::perspective(glm::radians(std::clamp(camera.fieldOfView(), 1.0f, 179.0f)), aspect,
                                    std::max(camera.nearClipPlane(), 1e-4f),
                                    std::max(camera.farClipPlane(), camera.nearClipPlane() + 1e-3f));
    return v;
}

std::optional<Vector2> WorldToScreen(const RenderView& view, const Vector3& point) {
    Vector4 clip = view.ViewProjection() * Vector4(point, 1);
    // At or behind the eye the division would blow up or mirror the point, so there is no answer.
    // Points in front but outside the window still give coordinates beyond its edges.
    if (clip.w <= 1e-6f) return std::nullopt;
    Vector3 ndc = Vector3(clip) / clip.w;
    // Window y runs down while NDC y runs up. In an 800×600 view, NDC (0.5, 0.5) lands at (600,
    // 150).
    return Vector2((ndc.x * 0.5f + 0.5f) * view.size.x, (1 - (ndc.y * 0.5f + 0.5f)) * view.size.y);
}

// ---------------------------------------------------------------- set-up

SceneRenderer::SceneRenderer(gl::Api api) : api_(api) {
    // Building stops at the first program that fails. With ok_ false, Render still clears and
    // copies the background but draws no objects.
    ok_ = lit_.Build(api, "lit", kLitVertex, std::string(kShading) + kLitFragment) &&
          decal_.Build(api, "decal", kDecalVertex, std::string(kShading) + kDecalFragment) &&
          outline_.Build(api, "outline", kOutlineVertex, kOutlineFragment);
    // A slot's index is the enumerator's value, and MeshFor looks shapes up the same way. The
    // decal pass draws slot 0 as its projection box, so the shape with value 0 has to be the box.
    for (int i = 0; i < 5; ++i) primitives_[i] = Upload(MakePrimitive(static_cast<PrimitiveShape>(i)));
    // Looked up once because DrawLit sets these three for each item it draws; they hold as long as
    // lit_ is not rebuilt.
    litModel_ = lit_.Uniform("uModel");
    litNormal_ = lit_.Uniform("uNormalMat");
    litColor_ = lit_.Uniform("uColor");
}

SceneRenderer::~SceneRenderer() {
    auto drop = [](std::unique_ptr<GpuMesh>& m) {
        // A mesh file that failed to load has a null entry in the map.
        if (!m) return;
        glDeleteVertexArrays(1, &m->vao);
        glDeleteBuffers(1, &m->vbo);
        glDeleteBuffers(1, &m->ibo);
        m.reset();
    };
    for (auto& p : primitives_) drop(p);
    for (auto& [path, m] : meshFiles_) drop(m);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (decalFbo_) glDeleteFramebuffers(1, &decalFbo_);
    if (colorTex_) glDeleteTextures(1, &colorTex_);
    if (depthTex_) glDeleteTextures(1, &depthTex_);
}

// Copies the mesh into GPU buffers and records the layout in a vertex array, so that drawing needs
// just the vertex array and the index count. The MeshData can be dropped afterwards.
std::unique_ptr<SceneRenderer::GpuMesh> SceneRenderer::Upload(const MeshData& m) {
    auto g = std::make_unique<GpuMesh>();
    g->count = static_cast<GLsizei>(m.indices.size());
    g->cull = m.consistentWinding;
    glGenVertexArrays(1, &g->vao);
    glGenBuffers(1, &g->vbo);
    glGenBuffers(1, &g->ibo);
    glBindVertexArray(g->vao);
    glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(MeshVertex)),
                 m.vertices.data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array, so it must be made while that is
    // bound and not be undone before the unbind below.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(std::uint32_t)),
                 m.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    // The pointer calls also record which array buffer is bound at that moment; g->vbo has to be
    // bound before them.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, smoothNormal)));
    // Unbound so that later index buffer bindings cannot change this mesh's vertex array.
    glBindVertexArray(0);
    return g;
}

// Finds the GPU mesh for a renderer, loading an OBJ file on first use. Null means there is nothing
// to draw: no file is named or it could not be loaded. The result stays owned here, and since the
// map holds pointers, it remains valid when further meshes are added.
const SceneRenderer::GpuMesh* SceneRenderer::MeshFor(const World& world, const MeshRenderer& r) {
    if (r.shape() != PrimitiveShape::Mesh) return primitives_[static_cast<int>(r.shape())].get();
    if (r.mesh().empty()) return nullptr;
    auto it = meshFiles_.find(r.mesh());
    if (it != meshFiles_.end()) return it->second.get();
    MeshData data;
    std::string error;
    std::unique_ptr<GpuMesh> g;
    if (LoadObjFile(world.ResolveAssetPath(r.mesh()), data, error))
        g = Upload(data);
    else
        Log::Error("MeshRenderer", r.gameObject().Path() + ": " + error);
    // A failed load is stored too, as null: the error is logged once and the file is not tried
    // again on each frame.
    return meshFiles_.emplace(r.mesh(), std::move(g)).first->second.get();
}

void SceneRenderer::EnsureTargets(int w, int h) {
    // Textures are respecified only when the size changes; the names made below are created once
    // and reused.
    if (fbo_ && w == targetW_ && h == targetH_) return;
    if (!fbo_) {
        glGenFramebuffers(1, &fbo_);
        glGenFramebuffers(1, &decalFbo_);
        glGenTextures(1, &colorTex_);
        glGenTextures(1, &depthTex_);
    }
    targetW_ = w;
    targetH_ = h;
    glBindTexture(GL_TEXTURE_2D, colorTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default filter wants mipmaps, which these textures do not have, and sampling would treat
    // them as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, depthTex_);
    // Depth and stencil share one texture: decals sample the depth part, outlines use the stencil
    // part.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, w, h, 0, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTex_, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depthTex_, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("Renderer", "the scene target is incomplete");
    // The decal pass samples the depth, so it draws into the colour alone.
    glBindFramebuffer(GL_FRAMEBUFFER, decalFbo_);
    // The same colour texture as in fbo_, so decals land in the picture already drawn there.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTex_, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Makes p current and fills the uniforms that kShading and the vertex stages share. It must run
// before a pass sets its own uniforms, because glUniform calls act on the program in use.
void SceneRenderer::SetShading(const gl::Program& p, const std::vector<LightData>& lights,
                               const RenderSettings& s, const RenderView& v) {
    p.Use();
    glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(v.ViewProjection()));
    glUniform3f(p.Uniform("uEye"), v.eye.x, v.eye.y, v.eye.z);
    glUniform3f(p.Uniform("uAmbient"), s.ambient.r, s.ambient.g, s.ambient.b);
    // The shader tests for 0 and 1 and treats other values as exp2, so the enumerators have to be
    // numbered to match.
    glUniform1i(p.Uniform("uFogMode"), static_cast<int>(s.fog));
    glUniform3f(p.Uniform("uFogColor"), s.fogColor.r, s.fogColor.g, s.fogColor.b);
    // Linear fog uses start and end: with 10 and 50, a point 30 away keeps half its colour. Exp2
    // uses the density alone.
    glUniform3f(p.Uniform("uFogParams"), s.fogStart, s.fogEnd, s.fogDensity);
    const auto n = static_cast<GLsizei>(lights.size());
    glUniform1i(p.Uniform("uLightCount"), n);
    // pos[0] below needs at least one light. Array values from an earlier call can stay, since the
    // shader stops at uLightCount.
    if (n == 0) return;
    // The shader has one array per field, so the structs are split up; index i means the same
    // light in all four.
    std::vector<Vector4> pos, dir, col;
    std::vector<float> inner;
    for (const auto& l : lights) {
        pos.push_back(l.pos);
        dir.push_back(l.dir);
        col.push_back(l.color);
        inner.push_back(l.inner);
    }
    glUniform4fv(p.Uniform("uLightPos"), n, glm::value_ptr(pos[0]));
    glUniform4fv(p.Uniform("uLightDir"), n, glm::value_ptr(dir[0]));
    glUniform4fv(p.Uniform("uLightColor"), n, glm::value_ptr(col[0]));
    glUniform1fv(p.Uniform("uLightInner"), n, inner.data());
}

// Expects lit_ to be in use with its shared uniforms set, so a SetShading(lit_, ...) has to come
// first in the pass.
void SceneRenderer::DrawLit(const Item& it) {
    glUniformMatrix4fv(litModel_, 1, GL_FALSE, glm::value_ptr(it.model));
    glm::mat3 nm(NormalMatrixOf(it.model));
    glUniformMatrix3fv(litNormal_, 1, GL_FALSE, glm::value_ptr(nm));
    glUniform4f(litColor_, it.color.r, it.color.g, it.color.b, it.color.a);
    // Meshes of unknown winding are drawn from both sides, and Shade turns their normals towards
    // the eye.
    if (it.mesh->cull)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
    glBindVertexArray(it.mesh->vao);
    glDrawElements(GL_TRIANGLES, it.mesh->count, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
}

// ---------------------------------------------------------------- the frame

void SceneRenderer::Render(const World& world, const Vector2& size) {
    // The counters cover one frame, so they restart here.
    stats_ = {};
    // Texture storage needs at least one pixel each way.
    const int w = std::max(1, static_cast<int>(size.x)), h = std::max(1, static_cast<int>(size.y));
    const RenderSettingsModule* settingsModule = world.GetModule<RenderSettingsModule>();
    const RenderSettings settings = settingsModule ? settingsModule->settings() : RenderSettings{};
    EnsureTargets(w, h);

    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, w, h);
    // A leftover scissor box or write mask would limit the clear below, and a scissor box would
    // crop the final copy to the window as well.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(settings.background.r, settings.background.g, settings.background.b, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    Camera* camera = FindRenderingCamera(world);
    // Without a camera the frame is just the background colour.
    if (camera && ok_) {
        const RenderView view = ViewOf(*camera, Vector2(static_cast<float>(w), static_cast<float>(h)));

        // Gather what is drawn this frame.
        std::vector<Item> opaque, clear;
        std::vector<const DecalProjector*> decals;
        std::vector<const Outline*> outlines;
        std::vector<std::pair<float, LightData>> lights;
        for (GameObject* o : world.ActiveObjects()) {
            for (const auto& c : o->components()) {
                if (!c->enabled()) continue;
                if (auto* r = dynamic_cast<const MeshRenderer*>(c.get())) {
                    const GpuMesh* mesh = MeshFor(world, *r);
                    // Fully transparent renderers are skipped here, though an outline can still be
                    // drawn round them.
                    if (!mesh || r->color().a <= 0) continue;
                    Item it{mesh, o->localToWorld(), r->color(), 0};
                    if (r->color().a < 1) {
                        // Column 3 of the model matrix is the object's origin, so the later
                        // sorting goes by origins, not by the nearest surface.
                        it.distance = glm::length(Vector3(it.model[3]) - view.eye);
                        clear.push_back(it);
                    } else {
                        opaque.push_back(it);
                    }
                } else if (auto* l = dynamic_cast<const Light*>(c.get())) {
                    if (l->intensity() <= 0) continue;
                    LightData d;
                    // The shader uses the direction as a unit vector, so any scale in forward() is
                    // removed.
                    const Vector3 p = o->position(), f = glm::normalize(o->forward());
                    const float kind = l->type() == LightType::Point ? 0.f : l->type() == LightType::Spot ? 1.f : 2.f;
                    // spotAngle is the full cone. At 60° the half-angle is 30° with cosine 0.866;
                    // the inner edge at 80% of it is 24° with cosine 0.914, and the light fades
                    // between the two.
                    const float half = glm::radians(std::clamp(l->spotAngle(), 1.0f, 179.0f) * 0.5f);
                    d.pos = Vector4(p, kind);
                    d.dir = Vector4(f, std::cos(half));
                    d.inner = std::cos(half * 0.8f);
                    // Intensity is multiplied in here, so the shader needs no separate value. The
                    // range sets the falloff: at half of it (1 - 0.25)² = 0.5625 of the light is
                    // left, and at the full range none.
                    d.color = Vector4(l->color().r * l->intensity(), l->color().g * l->intensity(),
                                      l->color().b * l->intensity(), std::max(l->range(), 1e-3f));
                    // Directional lights always make the cut; others by how bright they are at the view.
                    float score = kind == 2.f ? 1e30f
                                              : l->intensity() / (1.0f + glm::length(p - view.eye) /
                                                                            std::max(l->range(), 1e-3f));
                    // A lamp of intensity 2 and range 10, standing 10 from the eye, scores 2 / (1
                    // + 1) = 1.
                    lights.push_back({score, d});
                } else if (auto* dp = dynamic_cast<const DecalProjector*>(c.get())) {
                    decals.push_back(dp);
                } else if (auto* ol = dynamic_cast<const Outline*>(c.get())) {
                    outlines.push_back(ol);
                }
            }
        }
        // Stable, so equal scores, such as those of several directional lights, keep their
        // gathered order and the same ones are chosen as long as that order holds.
        std::stable_sort(lights.begin(), lights.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<LightData> used;
        // kMaxLights must not exceed MAX_LIGHTS in the shader, whose arrays and loop end there.
        for (const auto& [score, d] : lights)
            if (static_cast<int>(used.size()) < kMaxLights) used.push_back(d);
        stats_.lights = static_cast<int>(used.size());

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        glCullFace(GL_BACK);
        // Counter-clockwise triangles turn clockwise through the view's Z flip.
        glFrontFace(GL_CW);

        SetShading(lit_, used, settings, view);
        // Brings items with the same mesh together. Depth testing sorts out what hides what, so
        // the order needs no regard for distance.
        std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) { return a.mesh < b.mesh; });
        for (const Item& it : opaque) DrawLit(it);

        // Decals: onto what the opaque pass drew, each with its own colour and alpha.
        if (!decals.empty()) {
            glBindFramebuffer(GL_FRAMEBUFFER, decalFbo_);
            // decalFbo_ has no depth attachment; the shader compares against the sampled depth
            // itself.
            glDisable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
            glEnable(GL_BLEND);
            // The alpha channel gets its own factors: over the cleared alpha of 1 the result is a
            // + (1 - a) = 1, so blending leaves the target opaque.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // Back faces: the box still covers its footprint when the camera stands inside it.
            glEnable(GL_CULL_FACE);
            glCullFace(GL_FRONT);
            SetShading(decal_, used, settings, view);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, depthTex_);
            glUniform1i(decal_.Uniform("uDepth"), 0);
            glUniform2f(decal_.Uniform("uViewport"), static_cast<float>(w), static_cast<float>(h));
            // Takes a pixel and its depth back to a world position, so it must come from the same
            // view the opaque pass used.
            glUniformMatrix4fv(decal_.Uniform("uInvViewProj"), 1, GL_FALSE,
                               glm::value_ptr(glm::inverse(view.ViewProjection())));
            glBindVertexArray(primitives_[0]->vao);
            for (const DecalProjector* dp : decals) {
                const GameObject& o = dp->gameObject();
                // A negative size is mirrored to a positive one, and a zero size becomes a thin
                // slab, because the shader needs the inverse of this matrix.
                Vector3 s = glm::max(glm::abs(dp->size()), Vector3(1e-4f));
                // The unit box reaches 0.5 from its centre, so a size of (2, 1, 3) covers 1, 0.5
                // and 1.5 to each side before the object's own scale. In box space the shader's
                // inside test is then a plain comparison with 0.5.
                Matrix4 model = o.localToWorld() * glm::scale(Matrix4(1), s);
                Color c = dp->GetColor("_BaseColor");
                if (c.a <= 0) continue;
                // The projection runs along the object's up axis, and the stain's shape lies in
                // its xz plane. Surfaces whose normal is more than 60° off that axis, in either
                // direction, get no stain (cosine below 0.5).
                Vector3 up = glm::normalize(o.up());
                glUniformMatrix4fv(decal_.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(model));
                glUniformMatrix4fv(decal_.Uniform("uInvModel"), 1, GL_FALSE, glm::value_ptr(glm::inverse(model)));
                glUniform3f(decal_.Uniform("uProjectUp"), up.x, up.y, up.z);
                glUniform4f(decal_.Uniform("uColor"), c.r, c.g, c.b, c.a);
                glDrawElements(GL_TRIANGLES, primitives_[0]->count, GL_UNSIGNED_INT, nullptr);
                ++stats_.drawCalls;
                ++stats_.decals;
            }
            // The depth texture is about to be an attachment again; it must not stay bound for
            // sampling while it is drawn to.
            glBindTexture(GL_TEXTURE_2D, 0);
            // Undoes the front-face culling, which would turn the see-through meshes inside out.
            glCullFace(GL_BACK);
            glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        }

        // See-through meshes (placement ghosts), far to near, over everything opaque.
        if (!clear.empty()) {
            // The decal pass may have switched this off. Testing stays on so that opaque things
            // hide what is behind them, while depth writes are off so that see-through meshes do
            // not block each other.
            glEnable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // Blending depends on order: the farther colour has to be in the target before the
            // nearer one is laid over it.
            std::sort(clear.begin(), clear.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });
            // Needed again because the decal pass leaves its own program in use.
            SetShading(lit_, used, settings, view);
            for (const Item& it : clear) DrawLit(it);
        }

        // Outlines: the target marks the stencil, then its grown shell is drawn where the mark is not, in front
        // of everything so that the outlined thing reads clearly.
        if (!outlines.empty()) {
            glDisable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
            glEnable(GL_STENCIL_TEST);
            // Both sides count towards the silhouette, whatever the mesh's winding.
            glDisable(GL_CULL_FACE);
            outline_.Use();
            glUniformMatrix4fv(outline_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(view.ViewProjection()));
            glUniform2f(outline_.Uniform("uViewport"), static_cast<float>(w), static_cast<float>(h));
            for (const Outline* ol : outlines) {
                std::vector<const MeshRenderer*> targets;
                // A set target replaces the search through the children. If it is inactive, this
                // outline draws nothing; it does not fall back to them.
                if (MeshRenderer* t = ol->target()) {
                    if (t->isActiveAndEnabled()) targets.push_back(t);
                } else {
                    for (MeshRenderer* t : ol->gameObject().GetComponentsInChildren<MeshRenderer>())
                        if (t->enabled()) targets.push_back(t);
                }
                if (targets.empty()) continue;
                std::vector<Item> items;
                for (const MeshRenderer* t : targets)
                    if (const GpuMesh* m = MeshFor(world, *t)) items.push_back({m, t->gameObject().localToWorld(), {}, 0});
                // Cleared for each outline, otherwise the marks of an earlier one would cut holes
                // into this one's shell.
                glClear(GL_STENCIL_BUFFER_BIT);
                // Used twice with the same items: at width 0 for the exact shape and at the
                // outline's width for the grown one.
                auto draw = [&](float width) {
                    // The width is in pixels. NDC spans 2 across the viewport, so 3 pixels in a
                    // height of 600 become 2 * 3 / 600 = 0.01; the shader multiplies by w to
                    // cancel the later perspective division.
                    glUniform1f(outline_.Uniform("uWidth"), width);
                    for (const Item& it : items) {
                        glUniformMatrix4fv(outline_.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(it.model));
                        glm::mat3 nm(NormalMatrixOf(it.model));
                        glUniformMatrix3fv(outline_.Uniform("uNormalMat"), 1, GL_FALSE, glm::value_ptr(nm));
                        glBindVertexArray(it.mesh->vao);
                        glDrawElements(GL_TRIANGLES, it.mesh->count, GL_UNSIGNED_INT, nullptr);
                        ++stats_.drawCalls;
                    }
                };
                glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
                glStencilFunc(GL_ALWAYS, 1, 0xFF);
                // With the depth test off, fragments count as passing it, so the third operation
                // applies and writes the 1.
                glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
                glDisable(GL_BLEND);
                draw(0);
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                // Passes just where no mark was set, which leaves the rim outside the silhouette.
                // Several meshes of one outline were all marked first, so no line appears where
                // they overlap.
                glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                const Color& c = ol->color();
                glUniform4f(outline_.Uniform("uColor"), c.r, c.g, c.b, c.a);
                // A negative width counts as 0; the shell then equals the marked shape and the
                // stencil test rejects it.
                draw(std::max(ol->width(), 0.0f));
                ++stats_.outlines;
            }
            glDisable(GL_STENCIL_TEST);
        }
        glBindVertexArray(0);
        // Back to plain state for whatever draws next. The depth mask matters most, because depth
        // clears obey it too.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
    }

    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Source and target rectangles are equal, so this copies pixel for pixel; the window's own
    // depth and stencil stay untouched.
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Leaves the window's framebuffer bound, so drawing and read-back after Render go there.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace gw
