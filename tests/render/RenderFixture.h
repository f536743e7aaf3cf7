#pragma once
// A windowed world on an off-screen GL context for the renderer's tests: opens the window (GL 3.3 core or
// GLES 3.0), builds a non-headless world with every module and attaches the renderer. Skips the test, with the
// reason, where no GL context can be had (no display and no off-screen driver).
#include "engine/EngineSetup.h"
#include "engine/render/gl/RenderModule.h"
#include "engine/window/WindowedApp.h"
#include "platform/Log.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace gw::testing {

struct RenderFixture {
    std::unique_ptr<WindowedApp> app;
    std::unique_ptr<World> world;
    std::filesystem::path dataDir;
    std::vector<std::string> log;
    Log::Sink previous;
    std::string skipReason;

    /// Opens everything; on failure `skipReason` says why (the caller skips).
    bool Open(bool gles, int width = 480, int height = 320, bool sound = false) {
        previous = Log::SetSink([this](LogLevel, const std::string& line) { log.push_back(line); });
        // ctest sets the off-screen driver; run by hand without a display, fall back to it.
        if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowedOptions o;
        o.window.width = width;
        o.window.height = height;
        o.window.gles = gles;
        o.window.vsync = false;
        o.sound = sound;
        std::string error;
        app = WindowedApp::Open(o, error);
        if (!app) {
            skipReason = "no GL context on this machine: " + error;
            return false;
        }
        dataDir = std::filesystem::temp_directory_path() /
                  ("gloamward-render-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(dataDir);
        WorldOptions wo;
        wo.assetsRoot = GW_SOURCE_DIR "/Assets";
        wo.headless = false;
        wo.dataDir = dataDir.string();
        world = CreateWorld(wo);
        if (!app->Attach(*world, error)) {
            skipReason = error;
            ADD_FAILURE() << error;
            return false;
        }
        return true;
    }

    ~RenderFixture() {
        world.reset();
        app.reset();
        Log::SetSink(std::move(previous));
        std::error_code ec;
        if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ec);
    }

    bool Load(const std::string& json) {
        std::string error;
        const bool ok = world->LoadSceneFromText(json, "render_test.scene.json", error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) app->Frame();
    }
    /// Renders one more frame and returns it.
    const FrameCapture& Capture() {
        app->renderer()->CaptureNextFrame();
        app->Frame();
        return *app->renderer()->lastCapture();
    }
    /// Where a world point lands in the last rendered frame.
    Vector2 Screen(const Vector3& p) const {
        const auto& view = app->renderer()->lastView();
        EXPECT_TRUE(view.has_value());
        auto s = view ? WorldToScreen(*view, p) : std::nullopt;
        return s ? *s : Vector2(-1, -1);
    }

    // ---- SDL events, as a player's would arrive ----
    void MouseMove(Vector2 p, Vector2 rel = {0, 0}) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(app->window().sdl());
        e.motion.x = static_cast<int>(p.x);
        e.motion.y = static_cast<int>(p.y);
        e.motion.xrel = static_cast<int>(rel.x);
        e.motion.yrel = static_cast<int>(rel.y);
        SDL_PushEvent(&e);
    }
    void MouseButton(Vector2 p, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(app->window().sdl());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<int>(p.x);
        e.button.y = static_cast<int>(p.y);
        SDL_PushEvent(&e);
    }
    void Click(Vector2 p) {
        MouseMove(p);
        MouseButton(p, true);
        MouseButton(p, false);
    }
    void Finger(SDL_EventType type, std::int64_t id, Vector2 p, Vector2 delta = {0, 0}) {
        const Vector2 size = app->window().drawableSize();
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = p.x / size.x;
        e.tfinger.y = p.y / size.y;
        e.tfinger.dx = delta.x / size.x;
        e.tfinger.dy = delta.y / size.y;
        e.tfinger.pressure = 1;
        SDL_PushEvent(&e);
    }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
};

/// The part of `pixel` that is `c` mostly: the channel named is the largest by a clear margin.
inline bool Dominant(const Color& c, int channel, float margin = 1.8f) {
    const float v[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i)
        if (i != channel && v[channel] < v[i] * margin + 0.05f) return false;
    return v[channel] > 0.2f;
}

}  // namespace gw::testing
