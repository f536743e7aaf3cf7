// The renderer's frame on 2,000 boxes lit by 8 point lights, beside a bare loop that draws the same triangles
// with one trivial shader in the same run (same context, same target size). Reported, never asserted.
#include "engine/EngineSetup.h"
#include "engine/render/gl/MeshData.h"
#include "engine/render/gl/RenderModule.h"
#include "engine/window/WindowedApp.h"
#include "platform/GameObject.h"
#include "platform/Render.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace gw {
namespace {

constexpr int kBoxes = 2000;
constexpr int kLights = 8;

// State shared by both benchmarks and main. Open fills it once, each benchmark adds its own time
// and frame count, and main compares the two averages at the end.
struct Bench {
    std::unique_ptr<WindowedApp> app;
    std::unique_ptr<World> world;
    // World matrices of the boxes, kept so that the bare loop draws them exactly where the
    // renderer does.
    std::vector<Matrix4> models;
    Matrix4 viewProj{1};
    // These add up over every run the library makes of a benchmark, including its short trial
    // runs, so main divides by the matching frame count.
    double rendererSeconds = 0, bareSeconds = 0;
    long rendererFrames = 0, bareFrames = 0;

    bool Open() {
        // Falls back to the offscreen driver only when there is neither a display nor a driver
        // chosen by the caller.
        if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowedOptions o;
        o.window.width = 960;
        o.window.height = 540;
        // With vsync on, the bare loop's swap could wait for the display and that wait would be
        // timed as drawing.
        o.window.vsync = false;
        o.sound = false;
        std::string error;
        app = WindowedApp::Open(o, error);
        if (!app) {
            std::fprintf(stderr, "render_bench: %s\n", error.c_str());
            return false;
        }
        WorldOptions wo;
        wo.headless = false;
        wo.dataDir = (std::filesystem::temp_directory_path() / "gloamward-render-bench").string();
        world = CreateWorld(wo);
        if (!app->Attach(*world, error)) return false;

        GameObject& cam = world->CreateObject("Camera");
        cam.SetPosition(Vector3(0, 18, -30));
        cam.SetEulerAngles(Vector3(30, 0, 0));
        cam.AddComponent<Camera>();
        GameObject& floor = world->CreateObject("Floor");
        floor.SetLocalScale(Vector3(8, 1, 8));
        floor.AddComponent<MeshRenderer>()->SetShape(PrimitiveShape::Plane);
        for (int i = 0; i < kBoxes; ++i) {
            GameObject& b = world->CreateObject("Box");
            // Fills 50 columns by 20 rows, 2 apart in z, then starts a second layer at box 1,000.
            // Box 1,999 is column 49, row 19, layer 1: x = 24, y = 1.5, z = 18.
            b.SetPosition(Vector3(-25.0f + float(i % 50), 0.5f + float(i / 1000), -20.0f + float((i / 50) % 20) * 2));
            b.SetEulerAngles(Vector3(0, float(i * 7 % 90), 0));
            b.SetLocalScale(Vector3(0.6f));
            // The red channel cycles through 0.3, 0.65 and 1.0, giving three different colours.
            b.AddComponent<MeshRenderer>()->SetColor(Color(0.3f + 0.7f * float(i % 3) / 2, 0.5f, 0.4f));
            models.push_back(b.localToWorld());
        }
        for (int i = 0; i < kLights; ++i) {
            GameObject& l = world->CreateObject("Light");
            // Spreads the lights from x = -21 to x = 21, alternating between z = -5 and z = 5.
            l.SetPosition(Vector3(-21.0f + 6.0f * float(i), 3, -5.0f + float(i % 2) * 10));
            auto* light = l.AddComponent<Light>();
            light->SetRange(12);
            light->SetColor(Color(1, 0.9f, 0.7f));
        }
        // A frame has to be drawn before lastView can be read; the bare loop then reuses that
        // camera matrix.
        app->Frame();
        viewProj = app->renderer()->lastView()->ViewProjection();
        return true;
    }
};

// The function-local static outlives main, which is why main empties it by hand while the library
// is still up.
Bench& Shared() {
    static Bench b;
    return b;
}

void BM_RendererFrame(benchmark::State& state) {
    Bench& b = Shared();
    if (!b.app) {
        state.SkipWithError("no GL context");
        return;
    }
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        // Calls the renderer directly without stepping the world, so no game update is timed.
        b.app->renderer()->OnRender(*b.world);
        // Waits until the GPU has finished; without it the clock would mostly measure the queuing
        // of commands.
        glFinish();
        b.rendererSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++b.rendererFrames;
    }
    state.counters["draws"] = b.app->renderer()->stats().drawCalls;
    state.counters["lights"] = b.app->renderer()->stats().lights;
}

const char* const kBareVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uMvp;
void main() { gl_Position = uMvp * vec4(aPos, 1.0); }
)";
const char* const kBareFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(0.6, 0.5, 0.4, 1.0); }
)";

// The baseline: one program, one uniform and one draw call per object, with no lights or
// materials. Its own buffers are built before the timed loop and deleted after it.
void BM_BareLoop(benchmark::State& state) {
    Bench& b = Shared();
    if (!b.app) {
        state.SkipWithError("no GL context");
        return;
    }
    gl::Program p;
    p.Build(b.app->window().api(), "bare", kBareVertex, kBareFragment);
    MeshData box = MakePrimitive(PrimitiveShape::Box), plane = MakePrimitive(PrimitiveShape::Plane);
    GLuint vao[2], vbo[2], ibo[2];
    glGenVertexArrays(2, vao);
    glGenBuffers(2, vbo);
    glGenBuffers(2, ibo);
    for (int i = 0; i < 2; ++i) {
        // Slot 0 holds the box and slot 1 the plane; the draw calls below rely on that order.
        const MeshData& m = i ? plane : box;
        glBindVertexArray(vao[i]);
        glBindBuffer(GL_ARRAY_BUFFER, vbo[i]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m.vertices.size() * sizeof(MeshVertex)), m.vertices.data(), GL_STATIC_DRAW);
        // The vertex array records this binding and the attribute set up below, so binding the
        // vertex array is enough to draw later.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo[i]);
        // The 4 is the byte size of one index and has to match GL_UNSIGNED_INT in the draw calls.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices.size() * 4), m.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        // Reads three floats from the start of each vertex and strides over the rest, so the
        // position must stay the first member of MeshVertex.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    }
    const Vector2 size = b.app->window().drawableSize();
    // Repeats the floor scale set in Open; change both together or the two loops draw different
    // floors.
    const Matrix4 floorModel = glm::scale(Matrix4(1), Vector3(8, 1, 8));
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        // The renderer shares this context, so the loop sets the state it depends on every frame
        // instead of assuming it.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, int(size.x), int(size.y));
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        // GL treats counter-clockwise triangles as front faces by default; with culling on, this
        // decides which side is kept.
        glFrontFace(GL_CW);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        p.Use();
        const GLint mvp = p.Uniform("uMvp");
        glBindVertexArray(vao[1]);
        glUniformMatrix4fv(mvp, 1, GL_FALSE, glm::value_ptr(b.viewProj * floorModel));
        glDrawElements(GL_TRIANGLES, GLsizei(plane.indices.size()), GL_UNSIGNED_INT, nullptr);
        glBindVertexArray(vao[0]);
        for (const Matrix4& m : b.models) {
            glUniformMatrix4fv(mvp, 1, GL_FALSE, glm::value_ptr(b.viewProj * m));
            glDrawElements(GL_TRIANGLES, GLsizei(box.indices.size()), GL_UNSIGNED_INT, nullptr);
        }
        b.app->window().Swap();
        glFinish();
        b.bareSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++b.bareFrames;
    }
    glDeleteVertexArrays(2, vao);
    glDeleteBuffers(2, vbo);
    glDeleteBuffers(2, ibo);
}

BENCHMARK(BM_RendererFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareLoop)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace gw

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    gw::Bench& b = gw::Shared();
    if (!b.Open()) std::fprintf(stderr, "render_bench: no GL context; the benchmarks are skipped\n");
    benchmark::RunSpecifiedBenchmarks();
    // A filter on the command line can leave one benchmark out; its frame count is then zero and
    // there is no ratio to compute.
    if (b.rendererFrames > 0 && b.bareFrames > 0) {
        const double r = b.rendererSeconds / double(b.rendererFrames), bare = b.bareSeconds / double(b.bareFrames);
        std::printf("renderer %.2f ms/frame, bare loop %.2f ms/frame, ratio %.2f (%d boxes, %d lights)\n", r * 1e3,
                    bare * 1e3, r / bare, gw::kBoxes, gw::kLights);
    }
    // The world goes first because it was attached to the app, and both go before the static
    // itself is destroyed at exit.
    b.world.reset();
    b.app.reset();
    benchmark::Shutdown();
    return 0;
}
