/*
 * Opens the window and its input pump, hooks a world up to them, then runs that world in real
 * time. Open must succeed before Attach, and Frame returns false until Attach has. The renderer
 * gets raw pointers to the window and the input's pointer look, so both must outlive the world
 * that holds it.
 */
#include "engine/window/WindowedApp.h"

#include "engine/audio/AudioModule.h"
#include "engine/window/MixerAudioBackend.h"
#include "platform/Log.h"

#include <SDL.h>

#include <algorithm>

namespace gw {

std::unique_ptr<WindowedApp> WindowedApp::Open(const WindowedOptions& options, std::string& error) {
    std::unique_ptr<WindowedApp> app(new WindowedApp());
    app->options_ = options;
    app->window_ = GameWindow::Open(options.window, error);
    if (!app->window_) return nullptr;
    app->input_ = std::make_unique<WindowInput>(*app->window_);
    Log::Info("Renderer", app->window_->Describe());
    return app;
}

WindowedApp::~WindowedApp() = default;

bool WindowedApp::Attach(World& world, std::string& error) {
    if (world.options().headless) {
        error = "the world was made headless: it never renders";
        return false;
    }
    GameWindow* w = window_.get();
    RenderTarget target{[w] { return w->drawableSize(); }, [w] { w->Swap(); }};
    auto module = std::make_unique<RenderModule>(window_->api(), target, options_.fontFile);
    if (!module->ok()) {
        error = "the renderer's shaders do not build on this GL";
        return false;
    }
    // The world takes ownership; renderer_ only borrows the module.
    renderer_ = world.AddModule(std::move(module));
    renderer_->SetPointerLook(&input_->look());
    if (options_.sound)
        if (auto* audio = world.GetModule<AudioModule>())
            if (auto backend = MixerAudioBackend::Open()) audio->SetBackend(std::move(backend));
    world_ = &world;
    // Restarts the clock so the first step does not count time spent before this point.
    lastTick_ = SDL_GetPerformanceCounter();
    return true;
}

bool WindowedApp::Frame() {
    if (!world_) return false;
    world_->MakeCurrent();
    // Pumping before Step lets this frame see the new input; a close request still gets its full
    // frame.
    const bool open = input_->Pump(*world_);
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    double dt = static_cast<double>(now - lastTick_) / freq;
    lastTick_ = now;
    // A stall (a window drag, a breakpoint) must not turn into one huge step.
    dt = std::clamp(dt, 0.0, 0.1);
    world_->Step(static_cast<float>(dt));
    input_->ApplyCursor(*world_);

    if (const int fps = world_->targetFrameRate(); fps > 0) {
        const double frame = 1.0 / fps;
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
        // At 60 fps with 5 ms spent, 11.67 ms remain and the cast truncates the wait to 11.
        if (spent < frame) SDL_Delay(static_cast<Uint32>((frame - spent) * 1000.0));
    }
    return open;
}

}  // namespace gw
