#pragma once
// The windowed build around a world: the window and GL context, the renderer module, device sound and the
// input pump, and the real-time frame loop with the game's frame-rate cap.
//
//   auto app = WindowedApp::Open(options, error);      // before the world: the renderer needs the context
//   auto world = CreateWorld(worldOptions);              // worldOptions.headless = false
//   app->Attach(*world, error);
//   while (app->Frame()) {}
//   world.reset();                                       // the world goes before the app
#include "engine/core/World.h"
#include "engine/render/gl/RenderModule.h"
#include "engine/window/GameWindow.h"
#include "engine/window/WindowInput.h"

#include <memory>
#include <string>

namespace gw {

struct WindowedOptions {
    WindowOptions window;
    /// Open the sound device (without one the game runs silent after one warning line).
    bool sound = true;
    std::string fontFile = DefaultUiFontFile();
};

class WindowedApp {
public:
    static std::unique_ptr<WindowedApp> Open(const WindowedOptions& options, std::string& error);
    ~WindowedApp();
    WindowedApp(const WindowedApp&) = delete;
    WindowedApp& operator=(const WindowedApp&) = delete;

    /// Installs the renderer, device sound and the input pump into `world`. The app must outlive the world.
    bool Attach(World& world, std::string& error);
    /// One frame: the window's events, the world's frame over the real time that passed (at most 0.1 s), then
    /// the cursor and the frame-rate cap. False once the window was asked to close.
    bool Frame();

    GameWindow& window() { return *window_; }
    WindowInput& input() { return *input_; }
    RenderModule* renderer() const { return renderer_; }
    World* world() const { return world_; }

private:
    WindowedApp() = default;
    WindowedOptions options_;
    std::unique_ptr<GameWindow> window_;
    std::unique_ptr<WindowInput> input_;
    World* world_ = nullptr;
    RenderModule* renderer_ = nullptr;
    std::uint64_t lastTick_ = 0;
};

}  // namespace gw
