/*
 * Implements the UI components and sprites, and lets a button call a component's operation by
 * name. The components describe their stored fields through Reflect, and a finder uses the same
 * walk to pick out one operation by name and argument kind. A click resolves each of the button's
 * bindings to a component on the target object and invokes the operation there, then runs the
 * listeners added from code. It stops as soon as one of these calls destroys the button.
 */
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/UI.h"

#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <stb_image.h>

namespace gw {

// ---------------------------------------------------------------- Canvas, RectTransform, Text, Image

void Canvas::Reflect(Reflector& r) {
    r.Field("sortingOrder", sortingOrder_);
    r.Field("referenceResolution", referenceResolution_);
    r.Field("matchWidthOrHeight", match_);
}

// Blends the width and height ratios on a log scale, so that doubling one side and halving the
// other cancel out at match 0.5. With a 1920x1080 reference and a 3840x1080 screen, logW is 1 and
// logH is 0: match 0 gives 2, match 1 gives 1, and match 0.5 gives about 1.41.
float Canvas::ScaleFactor(const Vector2& screen) const {
    // The logarithms need positive ratios and the layout divides by the result, so an unusable
    // size yields 1.
    if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    const float m = std::clamp(match_, 0.0f, 1.0f);
    const float logW = std::log2(screen.x / referenceResolution_.x);
    const float logH = std::log2(screen.y / referenceResolution_.y);
    return std::exp2(logW + (logH - logW) * m);
}

void RectTransform::Reflect(Reflector& r) {
    r.Field("anchorMin", anchorMin);
    r.Field("anchorMax", anchorMax);
    r.Field("pivot", pivot);
    r.Field("anchoredPosition", anchoredPosition);
    r.Field("sizeDelta", sizeDelta);
}

void Text::Reflect(Reflector& r) {
    r.Field("text", text_);
    r.Field("fontSize", fontSize_);
    r.Field("color", color_);
    r.Enum("alignment", alignment_,
           {"upperLeft", "upperCenter", "upperRight", "middleLeft", "middleCenter", "middleRight", "lowerLeft",
            "lowerCenter", "lowerRight"});
}

void Image::Reflect(Reflector& r) {
    r.Field("color", color_);
    r.Field("sprite", sprite_);
}

std::shared_ptr<Sprite> Sprite::LoadAsset(const std::string& path, std::string& error) {
    World* w = World::Current();
    const std::string file = w ? w->ResolveAssetPath(path) : path;
    int width = 0, height = 0, comp = 0;
    // stbi_info reads the size without decoding the picture, so loading a sprite here costs little
    // and fills in no pixels.
    if (!std::filesystem::is_regular_file(file) || !stbi_info(file.c_str(), &width, &height, &comp)) {
        error = "picture '" + path + "' is not a readable image file (looked for " + file + ")";
        return nullptr;
    }
    auto s = std::make_shared<Sprite>();
    s->filePath_ = file;
    // The name is the file name without folder and extension: "art/hero.png" gives "hero".
    s->name_ = std::filesystem::path(file).stem().string();
    s->width_ = width;
    s->height_ = height;
    return s;
}

std::shared_ptr<Sprite> Sprite::Create(const std::string& name, int width, int height) {
    auto s = std::make_shared<Sprite>();
    s->name_ = name;
    // A negative size becomes 0 and so an empty buffer; cast to size_t unchanged, it would ask for
    // a huge one.
    s->width_ = std::max(0, width);
    s->height_ = std::max(0, height);
    s->inMemory_ = true;
    s->pixels_.assign(static_cast<std::size_t>(s->width_) * static_cast<std::size_t>(s->height_) * 4, 0);
    // Makes the new picture opaque black. A 2x1 sprite has 8 bytes, and this sets bytes 3 and 7,
    // the alpha of each pixel.
    for (std::size_t i = 3; i < s->pixels_.size(); i += 4) s->pixels_[i] = 255;
    return s;
}

// Exchanges the buffers instead of copying them: the caller gets the old pixels back and can fill
// that memory with the next picture. A buffer of the wrong size is left with the caller, and the
// revision moves only when the pixels were really exchanged.
void Sprite::SwapPixels(std::vector<std::uint8_t>& rgba) {
    if (!inMemory_ || rgba.size() != pixels_.size()) return;
    pixels_.swap(rgba);
    ++revision_;
}

Color Sprite::PixelAt(int x, int y) const {
    if (!inMemory_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color(0, 0, 0, 0);
    // Rows follow one another without gaps. In a sprite 4 wide, pixel (1, 2) starts at byte (2 * 4
    // + 1) * 4 = 36.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    return Color(pixels_[i] / 255.0f, pixels_[i + 1] / 255.0f, pixels_[i + 2] / 255.0f, pixels_[i + 3] / 255.0f);
}

// ---------------------------------------------------------------- operations by name

namespace {

/// Walks a component's Reflect looking only for one operation; fields are left untouched.
class OperationFinder final : public Reflector {
public:
    OperationFinder(const std::string& name, OperationArg::Kind kind) : name_(name), kind_(kind) {}

    void Field(const char*, bool&) override {}
    void Field(const char*, int&) override {}
    void Field(const char*, float&) override {}
    void Field(const char*, std::string&) override {}
    void Field(const char*, Vector2&) override {}
    void Field(const char*, Vector3&) override {}
    void Field(const char*, Quaternion&) override {}
    void Field(const char*, Color&) override {}
    void Field(const char*, LayerMask&) override {}
    void EnumField(const char*, int&, const std::vector<const char*>&) override {}
    void RefField(const char*, RefBase&, const RefKind&) override {}
    void AssetField(const char*, AssetRefBase&) override {}
    // Hands the size back unchanged, in keeping with a walk that edits nothing.
    std::size_t BeginList(const char*, std::size_t currentSize) override { return currentSize; }
    void EndList() override {}
    void BeginRecord(const char*) override {}
    void EndRecord() override {}

    // The overload tells the argument kind, so an operation offered under one name for both int
    // and string is matched only in the form that was asked for.
    void OperationFn(const char* name, std::function<void()> fn) override {
        if (Match(name, OperationArg::Kind::None)) none = std::move(fn);
    }
    void OperationFn(const char* name, std::function<void(int)> fn) override {
        if (Match(name, OperationArg::Kind::Int)) withInt = std::move(fn);
    }
    void OperationFn(const char* name, std::function<void(float)> fn) override {
        if (Match(name, OperationArg::Kind::Float)) withFloat = std::move(fn);
    }
    void OperationFn(const char* name, std::function<void(std::string)> fn) override {
        if (Match(name, OperationArg::Kind::String)) withString = std::move(fn);
    }

    // After a match only the function of the requested kind is filled; the other three stay empty
    // and must not be called.
    bool found = false;
    std::function<void()> none;
    std::function<void(int)> withInt;
    std::function<void(float)> withFloat;
    std::function<void(std::string)> withString;

private:
    bool Match(const char* name, OperationArg::Kind kind) {
        // The first match wins and later ones are ignored. Null is ruled out before the
        // comparison, since comparing a string with a null pointer is undefined.
        if (found || kind != kind_ || !name || name_ != name) return false;
        found = true;
        return true;
    }
    // Held by reference, so the caller's string must outlive the finder.
    const std::string& name_;
    OperationArg::Kind kind_;
};

}  // namespace

bool HasOperation(Component& c, const std::string& name, OperationArg::Kind kind) {
    OperationFinder f(name, kind);
    c.Reflect(f);
    return f.found;
}

bool InvokeOperation(Component& c, const std::string& name, const OperationArg& arg) {
    OperationFinder f(name, arg.kind);
    c.Reflect(f);
    // Has to come before the switch: with no match the functions are empty, and calling an empty
    // std::function throws.
    if (!f.found) return false;
    // Called after the walk: the operation may change the very lists the walk visited.
    switch (arg.kind) {
        case OperationArg::Kind::None: f.none(); break;
        case OperationArg::Kind::Int: f.withInt(arg.i); break;
        case OperationArg::Kind::Float: f.withFloat(arg.f); break;
        case OperationArg::Kind::String: f.withString(arg.s); break;
    }
    return true;
}

// ---------------------------------------------------------------- Button

void Button::Reflect(Reflector& r) {
    r.Field("interactable", interactable_);
    r.Field("onClick", onClick);
}

Button::ListenerId Button::AddListener(std::function<void()> fn) {
    // The counter is not reset when listeners are removed, so an old id does not match a listener
    // added later.
    ListenerId id = nextId_++;
    listeners_.push_back({id, std::move(fn)});
    return id;
}

void Button::RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Button::RemoveAllListeners() { listeners_.clear(); }

namespace {

// Sets the kind and only the value that belongs to it. ResolveBinding needs just the kind, Click
// passes the whole argument on.
OperationArg ArgumentOf(const ButtonBinding& b) {
    OperationArg a;
    switch (b.argument) {
        case ButtonBinding::Argument::None: a.kind = OperationArg::Kind::None; break;
        case ButtonBinding::Argument::Int: a.kind = OperationArg::Kind::Int; a.i = b.intArgument; break;
        case ButtonBinding::Argument::Float: a.kind = OperationArg::Kind::Float; a.f = b.floatArgument; break;
        case ButtonBinding::Argument::String: a.kind = OperationArg::Kind::String; a.s = b.stringArgument; break;
    }
    return a;
}

}  // namespace

// The component on `b.target` that offers the bound operation, or null.
Component* ResolveBinding(const ButtonBinding& b) {
    GameObject* target = b.target.Get();
    if (!target) return nullptr;
    const OperationArg::Kind kind = ArgumentOf(b).kind;
    for (auto& c : target->components()) {
        // An empty component name accepts any type; the first component that offers the operation
        // is then taken.
        if (!b.component.empty() && b.component != c->TypeName()) continue;
        if (HasOperation(*c, b.operation, kind)) return c.get();
    }
    return nullptr;
}

void Button::Click() {
    // Copies: a listener may add or remove listeners, or edit the bindings, for the next click.
    const std::vector<ButtonBinding> bindings = onClick;
    const std::vector<Listener> listeners = listeners_;
    // Remembered as an id because a call below may destroy this button, after which its members
    // can no longer be read.
    const ObjectId self = Id();
    for (const auto& b : bindings) {
        if (!b.target) continue;  // the target was destroyed: nothing left to call
        Component* c = ResolveBinding(b);
        if (!c) {
            Log::Error("Button", gameObject().Path() + ": " + b.target->Path() + " has no operation '" +
                                     b.operation + "'" + (b.component.empty() ? "" : " on " + b.component) +
                                     " taking that argument");
            // One binding that cannot be resolved does not hold back the others or the listeners.
            continue;
        }
        InvokeOperation(*c, b.operation, ArgumentOf(b));
        // The button may be gone now. The loops run over local copies, but the next error message
        // or binding must not be reached on a dead object.
        if (!IsAlive(self)) return;
    }
    for (const auto& l : listeners) {
        // An empty function can be registered, and calling it would throw.
        if (l.fn) l.fn();
        if (!IsAlive(self)) return;
    }
}

}  // namespace gw
