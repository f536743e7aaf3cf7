#pragma once
// The windowed renderer as a frame module: at the render phase it draws the 3D view, then the UI (and the ad
// placeholder while an ad shows), optionally reads the finished frame back, and presents it.
#include "engine/core/World.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/UiRenderer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gw {

/// A frame read back from the window: RGBA, top row first.
struct FrameCapture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    /// The pixel at window position (x, y) from the top left; (0,0,0,0) outside.
    Color At(int x, int y) const;
};

/// Writes a capture as a PNG file; false with `error` when it cannot be written.
bool WritePng(const FrameCapture& frame, const std::string& file, std::string& error);

/// Where the frame goes: the drawable's size and presenting it (the window's swap).
struct RenderTarget {
    std::function<Vector2()> size;
    std::function<void()> present;
};

class RenderModule final : public EngineModule {
public:
    RenderModule(gl::Api api, RenderTarget target, const std::string& fontFile);

    /// Both passes' programs are built.
    bool ok() const { return scene_.ok() && ui_.ok(); }
    /// The pointer look the UI shows (hover, pressed, the mobile stick); owned by the caller, may be null.
    void SetPointerLook(const UiPointerLook* look) { pointer_ = look; }
    /// The next rendered frame is read back before it is presented.
    void CaptureNextFrame() { captureNext_ = true; }
    /// The last frame read back, if any.
    const std::optional<FrameCapture>& lastCapture() const { return capture_; }
    /// The view of the last rendered frame (empty when no camera rendered).
    const std::optional<RenderView>& lastView() const { return view_; }
    const RenderStats& stats() const { return scene_.stats(); }
    long framesRendered() const { return frames_; }

    void OnRender(World& world) override;

private:
    RenderTarget target_;
    SceneRenderer scene_;
    UiRenderer ui_;
    const UiPointerLook* pointer_ = nullptr;
    bool captureNext_ = false;
    std::optional<FrameCapture> capture_;
    std::optional<RenderView> view_;
    long frames_ = 0;
};

/// The font the UI draws with.
std::string DefaultUiFontFile();

}  // namespace gw
