#pragma once
// The SDL2 window and its GL context: desktop GL 3.3 core, or GLES 3.0 for a GLES device (and its tests).
// SDL_VIDEODRIVER=offscreen gives a real context with no display at all.
#include "engine/render/gl/Gl.h"
#include "platform/Math.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace gw {

struct WindowOptions {
    std::string title = "Gloamward";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    /// Ask for a GLES 3.0 context instead of GL 3.3 core.
    bool gles = false;
    /// Wait for the display's refresh on swap.
    bool vsync = true;
};

class GameWindow {
public:
    /// Opens the window and makes its context current; null with `error` when SDL or GL cannot be had.
    static std::unique_ptr<GameWindow> Open(const WindowOptions& options, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    SDL_Window* sdl() const { return window_; }
    gl::Api api() const { return api_; }
    /// The drawable size in pixels (what the renderer and the UI lay out against).
    Vector2 drawableSize() const;
    /// Window coordinates (mouse events) to drawable pixels.
    Vector2 ToPixels(const Vector2& windowPoint) const;

    bool fullscreen() const;
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen()); }

    void Swap();
    /// "GL 4.5 (Core Profile) Mesa ..." for the start-up log line.
    std::string Describe() const;

private:
    GameWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    gl::Api api_ = gl::Api::Core33;
};

}  // namespace gw
