/*
 * Opens an SDL window with a GL context, loads the GL functions, and answers size, fullscreen and
 * swap requests. Open works in a fixed order: SDL subsystems, context attributes, window, context,
 * function loading, swap interval. Once the GameWindow object exists, its destructor undoes
 * whatever was set up, after a failed Open as well as at the end of normal use.
 */
#include "engine/window/GameWindow.h"

#include <SDL.h>

namespace gw {

namespace {

bool LoadGl(gl::Api api) {
    auto load = reinterpret_cast<GLADloadfunc>(SDL_GL_GetProcAddress);
    return api == gl::Api::Es30 ? gladLoadGLES2(load) != 0 : gladLoadGL(load) != 0;
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // Touches are handled as touches (mobile controls), the mouse as the mouse: no synthesised twins.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (options.gles) SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    // SDL reads the attributes when it creates the window and the context, so they all have to be
    // set before SDL_CreateWindow.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        options.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, options.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // From here on an early return destroys w, which frees what exists so far and balances
    // SDL_InitSubSystem. The error text is copied before that teardown runs.
    std::unique_ptr<GameWindow> w(new GameWindow());
    w->api_ = options.gles ? gl::Api::Es30 : gl::Api::Core33;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("cannot create a ") + (options.gles ? "GLES 3.0" : "GL 3.3 core") +
                " context: " + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // Looking up GL functions needs a current context, so this follows SDL_GL_MakeCurrent.
    if (!LoadGl(w->api_)) {
        error = "cannot load the GL functions";
        return nullptr;
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    return w;
}

GameWindow::~GameWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

Vector2 GameWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return Vector2(static_cast<float>(w), static_cast<float>(h));
}

// Scales by drawable size over window size, which differ on high-density displays: with a window
// 1280 wide and a drawable 2560 wide, x = 100 becomes 200. No offset is added, so motion deltas
// can go through it too. A window without area gives p back unchanged, which avoids a division by
// zero.
Vector2 GameWindow::ToPixels(const Vector2& p) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    Vector2 d = drawableSize();
    if (ww <= 0 || wh <= 0) return p;
    return Vector2(p.x * d.x / static_cast<float>(ww), p.y * d.y / static_cast<float>(wh));
}

bool GameWindow::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void GameWindow::SetFullscreen(bool on) {
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void GameWindow::Swap() { SDL_GL_SwapWindow(window_); }

std::string GameWindow::Describe() const {
    auto str = [](GLenum e) {
        const GLubyte* s = glGetString(e);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return str(GL_VERSION) + " / " + str(GL_RENDERER);
}

}  // namespace gw
