#pragma once
// Draws the engine's screen-space UI with Dear ImGui's draw lists and font atlas (DejaVu Sans with Cyrillic),
// rendered by our own GL code so the same path serves GL 3.3 core and GLES 3.0. Rects come from the UI module's
// layout (ScreenRectOf), so what is drawn is exactly what the pointer hit test sees.
#include "engine/core/World.h"
#include "engine/render/gl/Gl.h"
#include "platform/Ref.h"
#include "platform/UI.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct ImDrawData;
struct ImFont;
struct ImGuiContext;
struct ImDrawList;

namespace gw {

/// What the pointer and the on-screen controls are doing, as the UI shows it.
struct UiPointerLook {
    /// The button under the mouse (hover look).
    Ref<Button> hovered;
    /// Buttons held down by the mouse or a finger that is still over them (pressed look).
    std::vector<Ref<Button>> pressed;
    /// The mobile walk stick: shown, its centre and radius in pixels, and where its knob is.
    bool stickShown = false;
    Vector2 stickCentre{0, 0};
    float stickRadius = 0;
    Vector2 stickKnob{0, 0};
};

/// The colour tint of a button's own image: normal, hovered, pressed, not interactable.
Color ButtonTint(bool interactable, bool hovered, bool pressed);

class UiRenderer {
public:
    /// `fontFile`: a TrueType file; when it cannot be read ImGui's built-in font is used (no Cyrillic), with a
    /// warning.
    UiRenderer(gl::Api api, const std::string& fontFile);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool ok() const { return ok_; }
    /// Draws every active canvas over what is in the window's framebuffer; `adKind` non-zero covers the screen
    /// with the ad service's placeholder.
    void Render(const World& world, const Vector2& size, const UiPointerLook& pointer, int adKind);

private:
    void DrawObject(const GameObject& o, const Canvas& canvas, const Vector2& size, const UiPointerLook& pointer);
    void DrawLabel(const std::string& text, float pixelSize, float x, float y, float w, float h, TextAnchor align,
                   const Color& color);
    unsigned TextureFor(const std::string& file);
    /// The texture of a picture held in memory, uploaded again whenever its pixels changed (video frames).
    unsigned TextureFor(const std::shared_ptr<Sprite>& sprite);
    /// Frees the textures of pictures in memory that nothing holds any more.
    void DropUnusedPixelTextures();
    void Submit(const ImDrawData& data, const Vector2& size);

    gl::Api api_;
    bool ok_ = false;
    ImGuiContext* context_ = nullptr;
    ImFont* smallFont_ = nullptr;
    ImFont* largeFont_ = nullptr;
    ImDrawList* list_ = nullptr;  // this frame's background list
    gl::Program program_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, fontTexture_ = 0;
    std::map<std::string, GLuint> textures_;  // sprite files; 0 when unreadable
    struct PixelTexture {
        std::weak_ptr<Sprite> sprite;
        GLuint texture = 0;
        std::uint64_t revision = 0;
        int width = 0, height = 0;
    };
    std::map<const Sprite*, PixelTexture> pixelTextures_;  // pictures in memory
    std::vector<unsigned short> glyphRanges_;
};

}  // namespace gw
