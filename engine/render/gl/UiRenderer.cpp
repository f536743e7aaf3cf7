/*
 * Turns the world's canvases into ImGui draw lists and issues them with its own GL calls. The
 * constructor bakes two font sizes into one atlas texture and sets up the program and buffers.
 * After that, Render opens an ImGui frame, walks the canvases through DrawObject and DrawLabel
 * into list_, then closes the frame and passes the draw data to Submit. Picture textures are made
 * on first use by the two TextureFor overloads and cached between frames. GL calls run throughout,
 * so a GL context must be current from construction to destruction.
 */
#include "engine/render/gl/UiRenderer.h"

#include "engine/ui/UiModule.h"
#include "platform/Ads.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

#include <imgui.h>
#include <stb_image.h>

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace gw {

namespace {

// The three locations must match the attribute pointers set in the constructor, which follow
// ImDrawVert. Positions arrive in pixels and uProj takes them to clip space.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";

// One program serves pictures, glyphs and plain shapes, because ImGui points the UVs of a plain
// shape at a white texel of the font atlas.
const char* const kUiFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTex, vUV); }
)";

// Baked sizes: labels up to this many pixels use the small atlas font, larger ones the large one.
constexpr float kSmallFontPx = 22;
// DrawLabel switches above 1.25 times the small size, so a 27 px label still uses the small font
// slightly enlarged and a 28 px one uses this font shrunk.
constexpr float kLargeFontPx = 64;

// Clamps before rounding, so a channel outside 0 to 1 cannot spill into its neighbour's byte. For
// example, 0.5 gives 127.5, which rounds to 128.
ImU32 Pack(const Color& c) {
    auto ch = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return IM_COL32(ch(c.r), ch(c.g), ch(c.b), ch(c.a));
}

// Multiplies alpha too: an image at alpha 0.8 under the 0.5 tint of a disabled button ends at 0.4.
Color Mul(const Color& a, const Color& b) { return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a); }

// Carries the GL texture name inside ImGui's opaque ID; Submit casts it back before binding.
ImTextureID AsTexture(GLuint t) { return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(t)); }

}  // namespace

// The order of the tests is the priority: not interactable beats pressed, and pressed beats
// hovered. The result is multiplied into the image's colour, so white leaves it unchanged.
Color ButtonTint(bool interactable, bool hovered, bool pressed) {
    if (!interactable) return Color(0.784f, 0.784f, 0.784f, 0.5f);
    if (pressed) return Color(0.784f, 0.784f, 0.784f, 1);
    if (hovered) return Color(0.961f, 0.961f, 0.961f, 1);
    return Color::White();
}

UiRenderer::UiRenderer(gl::Api api, const std::string& fontFile) : api_(api) {
    IMGUI_CHECKVERSION();
    // Another ImGui context may be current in the process. It is remembered here and restored at
    // the end; with none, this renderer's own context stays current.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // Null names stop ImGui from writing its settings and log files to the working directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;

    ImFontGlyphRangesBuilder ranges;
    ranges.AddRanges(io.Fonts->GetGlyphRangesDefault());
    ranges.AddRanges(io.Fonts->GetGlyphRangesCyrillic());
    // Ranges are inclusive first and last pairs ended by a zero, so a single character is written
    // twice.
    static const ImWchar kPunctuation[] = {0x2010, 0x205E, 0x2116, 0x2116, 0x20BD, 0x20BD, 0};  // dashes, quotes, №, ₽
    ranges.AddRanges(kPunctuation);
    ImVector<ImWchar> built;
    ranges.BuildRanges(&built);
    // ImGui keeps the pointer to the ranges instead of copying them, so they live in a member that
    // outlasts the atlas build below.
    glyphRanges_.assign(built.begin(), built.end());

    if (std::filesystem::is_regular_file(fontFile)) {
        ImFontConfig cfg;
        cfg.OversampleH = 2;
        smallFont_ = io.Fonts->AddFontFromFileTTF(fontFile.c_str(), kSmallFontPx, &cfg, glyphRanges_.data());
        largeFont_ = io.Fonts->AddFontFromFileTTF(fontFile.c_str(), kLargeFontPx, &cfg, glyphRanges_.data());
    }
    // One failed size is enough to replace both: Clear drops any font that did load, so neither
    // old pointer may be kept.
    if (!smallFont_ || !largeFont_) {
        Log::Warning("Renderer", "font '" + fontFile + "' cannot be read: texts use the built-in font");
        io.Fonts->Clear();
        smallFont_ = largeFont_ = io.Fonts->AddFontDefault();
    }
    unsigned char* pixels = nullptr;
    int tw = 0, th = 0;
    // This call builds the atlas, so fonts have to be added before it.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &tw, &th);
    glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tw, th, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Text and plain shapes carry this ID in their draw commands, which is how Submit knows to
    // bind the atlas.
    io.Fonts->SetTexID(AsTexture(fontTexture_));
    io.Fonts->ClearTexData();

    // Only the program decides ok_; a missing font merely changes the look. Render does nothing
    // while it is false.
    ok_ = program_.Build(api, "ui", kUiVertex, kUiFragment);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // The vertex array records the index buffer binding and, with each attribute pointer, the
    // vertex buffer bound at that moment, so both buffers are bound first.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    // Colours are four bytes; normalising turns 0 to 255 into the 0 to 1 the shader multiplies by.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);
    ImGui::SetCurrentContext(previous ? previous : context_);
}

UiRenderer::~UiRenderer() {
    for (auto& [file, t] : textures_)
        if (t) glDeleteTextures(1, &t);
    for (auto& [sprite, p] : pixelTextures_) glDeleteTextures(1, &p.texture);
    if (fontTexture_) glDeleteTextures(1, &fontTexture_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (context_) {
        // Destroying a context that is not current still needs the caller's one put back. If ours
        // was the current one, nothing is restored, as it no longer exists.
        ImGuiContext* previous = ImGui::GetCurrentContext();
        ImGui::DestroyContext(context_);
        if (previous && previous != context_) ImGui::SetCurrentContext(previous);
    }
}

// Looks the path up in the cache first and decodes only on a miss. A failure is stored as 0, so an
// unreadable file is tried and warned about once. A file changed on disk later is not read again,
// and the textures stay until destruction.
unsigned UiRenderer::TextureFor(const std::string& file) {
    auto it = textures_.find(file);
    if (it != textures_.end()) return it->second;
    int w = 0, h = 0, comp = 0;
    // The last argument forces four channels whatever the file holds, which matches the GL_RGBA
    // upload.
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &comp, 4);
    GLuint t = 0;
    if (pixels) {
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // With repeat wrapping, linear filtering would bleed the opposite edge into the picture's
        // border.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        glBindTexture(GL_TEXTURE_2D, 0);
        stbi_image_free(pixels);
    } else {
        Log::Warning("Image", "picture '" + file + "' cannot be decoded: drawn as a plain rect");
    }
    textures_[file] = t;
    return t;
}

// Keyed by the sprite's address, with a weak pointer to tell whether the entry still belongs to
// this sprite, so the cache does not keep pictures alive. The sprite must not be null.
unsigned UiRenderer::TextureFor(const std::shared_ptr<Sprite>& sprite) {
    auto it = pixelTextures_.find(sprite.get());
    if (it != pixelTextures_.end() && it->second.sprite.lock() != sprite) {  // an old picture's address, reused
        glDeleteTextures(1, &it->second.texture);
        pixelTextures_.erase(it);
        it = pixelTextures_.end();
    }
    if (it == pixelTextures_.end()) {
        PixelTexture p;
        p.sprite = sprite;
        glGenTextures(1, &p.texture);
        glBindTexture(GL_TEXTURE_2D, p.texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Any value different from the current revision forces the first upload below.
        p.revision = sprite->revision() + 1;  // never uploaded
        it = pixelTextures_.emplace(sprite.get(), p).first;
    }
    PixelTexture& p = it->second;
    // An empty picture is not uploaded and its revision stays unmatched, so it is tried again at
    // the next draw.
    if (p.revision != sprite->revision() && sprite->width() > 0 && sprite->height() > 0) {
        glBindTexture(GL_TEXTURE_2D, p.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // An unchanged size overwrites the existing storage, which suits video frames; the first
        // upload or a new size allocates it anew.
        if (p.width == sprite->width() && p.height == sprite->height())
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, p.width, p.height, GL_RGBA, GL_UNSIGNED_BYTE,
                            sprite->pixels().data());
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sprite->width(), sprite->height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, sprite->pixels().data());
        glBindTexture(GL_TEXTURE_2D, 0);
        p.width = sprite->width();
        p.height = sprite->height();
        p.revision = sprite->revision();
    }
    // Width stays 0 until something has been uploaded, and 0 makes DrawObject fall back to a plain
    // rect.
    return p.width > 0 ? p.texture : 0;
}

// Erasing yields the next iterator, so the loop advances by itself only when the entry is kept.
void UiRenderer::DropUnusedPixelTextures() {
    for (auto it = pixelTextures_.begin(); it != pixelTextures_.end();) {
        if (it->second.sprite.expired()) {
            glDeleteTextures(1, &it->second.texture);
            it = pixelTextures_.erase(it);
        } else {
            ++it;
        }
    }
}

// A label laid out like a UI text: wrapped at the rect's width, lines aligned inside the rect, overflowing below.
void UiRenderer::DrawLabel(const std::string& text, float px, float x, float y, float w, float h, TextAnchor align,
                           const Color& color) {
    if (text.empty() || px <= 0 || color.a <= 0) return;
    // Choosing the nearer baked size limits the blur from scaling. At 32 px the large font is used
    // with a scale of 32 / 64 = 0.5.
    ImFont* font = px <= kSmallFontPx * 1.25f ? smallFont_ : largeFont_;
    const float scale = px / font->FontSize;
    struct Line {
        const char* begin;
        const char* end;
        float width;
    };
    std::vector<Line> lines;
    const char* s = text.c_str();
    const char* end = s + text.size();
    // The test includes the end, so an empty last line counts: "a\n" gives two lines, and "a\n\nb"
    // gives three.
    while (s <= end) {
        const char* nl = std::find(s, end, '\n');
        const char* p = s;
        do {
            const char* cut = w > 0 ? font->CalcWordWrapPositionA(scale, p, nl, w) : nl;
            if (cut == p && p < nl) ++cut;  // one glyph wider than the rect: keep it anyway
            // Blanks at the cut and the \r of a Windows line end must not count in the width, or
            // centred and right-aligned lines would sit too far left.
            const char* lineEnd = cut;
            while (lineEnd > p && (lineEnd[-1] == ' ' || lineEnd[-1] == '\r')) --lineEnd;
            lines.push_back({p, lineEnd, font->CalcTextSizeA(px, FLT_MAX, 0, p, lineEnd).x});
            // Spaces at the wrap point are swallowed, so the next piece starts with a word. If
            // only spaces remained, the loop ends without adding an empty line.
            p = cut;
            while (p < nl && *p == ' ') ++p;
        } while (p < nl);
        s = nl + 1;
    }
    // Descent is negative in ImGui, so subtracting it adds the part below the baseline.
    const float lineH = px * (font->Ascent - font->Descent) / font->FontSize;
    const float total = lineH * static_cast<float>(lines.size());
    const int a = static_cast<int>(align);
    // Relies on the enum running row by row: value 5 gives column 2 and row 1, that is right and
    // middle.
    const int col = a % 3, row = a / 3;  // 0 upper / left, 1 middle, 2 lower / right
    // Text taller than the rect spills down when upper, both ways when middle and up when lower.
    // With h 40 and total 60, a middle label starts at y - 10.
    float ty = row == 0 ? y : row == 1 ? y + (h - total) * 0.5f : y + h - total;
    const ImU32 c = Pack(color);
    for (const Line& l : lines) {
        float tx = col == 0 ? x : col == 1 ? x + (w - l.width) * 0.5f : x + w - l.width;
        // Whole-pixel positions keep glyphs sharp. Only the drawn position is rounded; ty keeps
        // its fraction, so rounding errors do not add up over the lines.
        list_->AddText(font, px, ImVec2(std::round(tx), std::round(ty)), c, l.begin, l.end);
        ty += lineH;
    }
}

// Draws depth first: the object's image, then its text, then its children, so later ones cover
// earlier ones. An inactive object cuts off its whole subtree.
void UiRenderer::DrawObject(const GameObject& o, const Canvas& canvas, const Vector2& size,
                            const UiPointerLook& pointer) {
    if (!o.activeInHierarchy()) return;
    if (auto* nested = o.GetComponent<Canvas>(); nested && nested != &canvas) return;  // drawn in its own turn
    // An object without a rect draws nothing itself, but its children are still visited.
    std::optional<ScreenRect> r = ScreenRectOf(o, size);
    if (r) {
        const ImVec2 min(r->x, r->y), max(r->x + r->width, r->y + r->height);
        if (auto* image = o.GetComponent<Image>(); image && image->enabled()) {
            Color c = image->color();
            if (auto* b = o.GetComponent<Button>(); b && b->enabled()) {
                bool pressed = std::any_of(pointer.pressed.begin(), pointer.pressed.end(),
                                           [b](const Ref<Button>& p) { return p.Get() == b; });
                c = Mul(c, ButtonTint(b->interactable(), pointer.hovered.Get() == b, pressed));
            }
            if (c.a > 0) {
                // Stays 0 for an image without a sprite, an unreadable file or an empty picture,
                // and the rect is then filled with the colour alone.
                GLuint tex = 0;
                if (const auto& sprite = image->sprite().Shared())
                    tex = sprite->inMemory() ? TextureFor(sprite) : TextureFor(sprite->filePath());
                if (tex)
                    list_->AddImage(AsTexture(tex), min, max, ImVec2(0, 0), ImVec2(1, 1), Pack(c));
                else
                    list_->AddRectFilled(min, max, Pack(c));
            }
        }
        if (auto* text = o.GetComponent<Text>(); text && text->enabled()) {
            // The canvas scale turns the font size into pixels before the font is chosen: size 14
            // at scale 2 is 28 px and takes the large font.
            const float px = static_cast<float>(text->fontSize()) * canvas.ScaleFactor(size);
            DrawLabel(text->text(), px, r->x, r->y, r->width, r->height, text->alignment(), text->color());
        }
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) DrawObject(*o.child(i), canvas, size, pointer);
}

void UiRenderer::Render(const World& world, const Vector2& size, const UiPointerLook& pointer, int adKind) {
    if (!ok_ || size.x < 1 || size.y < 1) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(size.x, size.y);
    // ImGui demands a positive time step; a constant is enough as only draw lists are used here,
    // no widgets.
    io.DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    // The background list needs no ImGui window. It is valid only within this frame, so list_ is
    // cleared again below.
    list_ = ImGui::GetBackgroundDrawList();
    // Runs before any object is drawn, so no command of this frame can refer to a texture deleted
    // here.
    DropUnusedPixelTextures();

    for (Canvas* canvas : CanvasesInDrawOrder(world)) DrawObject(canvas->gameObject(), *canvas, size, pointer);

    if (pointer.stickShown && pointer.stickRadius > 0) {
        const ImVec2 c(pointer.stickCentre.x, pointer.stickCentre.y);
        list_->AddCircleFilled(c, pointer.stickRadius, IM_COL32(255, 255, 255, 40), 48);
        list_->AddCircle(c, pointer.stickRadius, IM_COL32(255, 255, 255, 110), 48, 2.0f);
        list_->AddCircleFilled(ImVec2(pointer.stickKnob.x, pointer.stickKnob.y), pointer.stickRadius * 0.4f,
                               IM_COL32(255, 255, 255, 120), 32);
    }

    if (adKind != 0) {
        // The fill is fully opaque and comes last, so it hides the canvases and the stick.
        list_->AddRectFilled(ImVec2(0, 0), ImVec2(size.x, size.y), IM_COL32(12, 12, 16, 255));
        const float unit = std::min(size.x, size.y);
        // Sizes follow the shorter side: at 1920 by 1080 the title is 97.2 px. It sits at the
        // bottom of the upper 55 percent, and the second line starts at 58 percent, just below it.
        DrawLabel("Реклама", unit * 0.09f, 0, 0, size.x, size.y * 0.55f, TextAnchor::LowerCenter, Color::White());
        DrawLabel(adKind == AdKind::RewardedVideo ? "rewarded video" : "interstitial", unit * 0.045f, 0,
                  size.y * 0.58f, size.x, size.y * 0.2f, TextAnchor::UpperCenter, Color(0.7f, 0.7f, 0.75f, 1));
    }

    list_ = nullptr;
    // Finishes the lists; the draw data read on the next line exists only after this call.
    ImGui::Render();
    Submit(*ImGui::GetDrawData(), size);
    ImGui::SetCurrentContext(previous ? previous : context_);
}

void UiRenderer::Submit(const ImDrawData& data, const Vector2& size) {
    const int fbW = static_cast<int>(size.x), fbH = static_cast<int>(size.y);
    glViewport(0, 0, fbW, fbH);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors so that the target's alpha accumulates coverage instead of being
    // scaled by the source alpha twice.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
    program_.Use();
    const float L = data.DisplayPos.x, R = data.DisplayPos.x + data.DisplaySize.x;
    const float T = data.DisplayPos.y, B = data.DisplayPos.y + data.DisplaySize.y;
    // Column-major, mapping the left edge to -1, the right to 1, the top to 1 and the bottom to
    // -1. With a width of 800 and L at 0, x = 200 becomes 200 * 2 / 800 - 1 = -0.5.
    const float proj[16] = {2 / (R - L), 0, 0, 0, 0, 2 / (T - B), 0, 0, 0, 0, -1, 0,
                            (R + L) / (L - R), (T + B) / (B - T), 0, 1};
    glUniformMatrix4fv(program_.Uniform("uProj"), 1, GL_FALSE, proj);
    glUniform1i(program_.Uniform("uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList* cl = data.CmdLists[n];
        // Both buffers are refilled for each list, so its commands must be drawn before the next
        // list is uploaded.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cl->VtxBuffer.Size) * sizeof(ImDrawVert),
                     cl->VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(cl->IdxBuffer.Size) * sizeof(ImDrawIdx),
                     cl->IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : cl->CmdBuffer) {
            if (cmd.UserCallback) continue;
            const float x0 = cmd.ClipRect.x - L, y0 = cmd.ClipRect.y - T;
            const float x1 = cmd.ClipRect.z - L, y1 = cmd.ClipRect.w - T;
            if (x1 <= x0 || y1 <= y0) continue;
            // Clip rects count down from the top, while glScissor counts up from the bottom. In a
            // 600 px high target, a clip from y 100 to 150 starts at 600 - 150 = 450 and is 50
            // high.
            glScissor(static_cast<int>(x0), static_cast<int>(static_cast<float>(fbH) - y1),
                      static_cast<int>(x1 - x0), static_cast<int>(y1 - y0));
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(cmd.TextureId)));
            // No vertex offsets (the back end does not claim them), so 16-bit indices index from the list's start.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                           sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<std::uintptr_t>(cmd.IdxOffset) * sizeof(ImDrawIdx)));
        }
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // A scissor left on would also restrict later glClear calls. Depth test and face culling stay
    // off, so a later pass that needs them must enable them itself.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

}  // namespace gw
