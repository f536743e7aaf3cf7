/*
 * Drives one frame: scene first, UI over it, then the optional read-back, then presenting. The
 * order matters, because the capture has to contain both passes and must be taken before the swap,
 * after which the back buffer's contents are undefined. The view and capture stored here stay
 * readable until a later frame replaces or clears them.
 */
#include "engine/render/gl/RenderModule.h"

#include "engine/services/ServicesModule.h"
#include "engine/ui/UiModule.h"

#include <stb_image_write.h>

namespace gw {

Color FrameCapture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color(0, 0, 0, 0);
    // Four bytes per pixel in rows without padding: at width 100, pixel (3, 2) starts at (2 * 100
    // + 3) * 4 = 812.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return Color(rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f);
}

bool WritePng(const FrameCapture& frame, const std::string& file, std::string& error) {
    if (frame.width <= 0 || frame.height <= 0) {
        error = "no frame to write";
        return false;
    }
    if (!stbi_write_png(file.c_str(), frame.width, frame.height, 4, frame.rgba.data(), frame.width * 4)) {
        error = "cannot write '" + file + "'";
        return false;
    }
    return true;
}

std::string DefaultUiFontFile() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

RenderModule::RenderModule(gl::Api api, RenderTarget target, const std::string& fontFile)
    : target_(std::move(target)), scene_(api), ui_(api, fontFile) {}

void RenderModule::OnRender(World& world) {
    const Vector2 size = target_.size ? target_.size() : Vector2(1, 1);
    // Nothing is presented or counted, and a requested capture stays pending until a frame is
    // really drawn.
    if (size.x < 1 || size.y < 1) return;  // minimised
    if (auto* ui = world.GetModule<UiModule>()) ui->SetScreenSize(size);

    scene_.Render(world, size);
    if (Camera* cam = FindRenderingCamera(world))
        view_ = ViewOf(*cam, size);
    else
        view_.reset();

    int adKind = 0;
    if (ServicesModule* services = ServicesModule::Of(world)) adKind = services->ads().showingKind();
    static const UiPointerLook kNoPointer;
    ui_.Render(world, size, pointer_ ? *pointer_ : kNoPointer, adKind);

    if (captureNext_) {
        // Cleared at once, so one request reads back one frame.
        captureNext_ = false;
        FrameCapture f;
        f.width = static_cast<int>(size.x);
        f.height = static_cast<int>(size.y);
        std::vector<std::uint8_t> raw(static_cast<std::size_t>(f.width) * static_cast<std::size_t>(f.height) * 4);
        // Rows are packed tightly, which the copy below relies on, whatever alignment was set
        // before.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, f.width, f.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
        f.rgba.resize(raw.size());
        const std::size_t row = static_cast<std::size_t>(f.width) * 4;
        for (int y = 0; y < f.height; ++y)  // GL's rows run bottom up
            std::copy_n(raw.data() + static_cast<std::size_t>(f.height - 1 - y) * row, row,
                        f.rgba.data() + static_cast<std::size_t>(y) * row);
        // Alpha left in the window's buffer by blending is not part of the picture, so the capture
        // is made opaque.
        for (std::size_t i = 3; i < f.rgba.size(); i += 4) f.rgba[i] = 255;
        capture_ = std::move(f);
    }
    // Comes after the read-back, as presenting may discard the buffer.
    if (target_.present) target_.present();
    ++frames_;
}

}  // namespace gw
