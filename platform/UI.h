#pragma once
// Screen-space UI: a Canvas object holds UI objects, each laid out by its RectTransform inside its parent's rect
// (the canvas fills the screen). Text labels, images and buttons are components on those objects; a panel is an
// object switched on and off. Clicks are dispatched once per frame before Update, only to buttons that are active
// and interactable at that moment.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflect.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gw {

/// The root of a screen-space UI. Canvas units are screen pixels scaled so that `referenceResolution` fits the
/// screen: the scale blends width (match 0) and height (match 1) in log space. A reference of (0, 0) keeps
/// one unit per pixel. Canvases draw in ascending `sortingOrder`, later ones in scene order on top.
class Canvas : public Component {
    GW_COMPONENT(Canvas)
public:
    void Reflect(Reflector& r) override;

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int o) { sortingOrder_ = o; }
    const Vector2& referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(const Vector2& r) { referenceResolution_ = r; }
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m) { match_ = m; }
    /// Canvas units per screen pixel's inverse: pixels = units × ScaleFactor(screen).
    float ScaleFactor(const Vector2& screenSize) const;

private:
    int sortingOrder_ = 0;
    Vector2 referenceResolution_{1920, 1080};
    float match_ = 0.5f;
};

/// A UI object's rect inside its parent's rect (canvas units, +y up, origin at the parent's bottom left).
/// The anchors are fractions of the parent's rect; the rect's size is the anchors' span plus `sizeDelta` (so with
/// both anchors at one point, `sizeDelta` is the size); the pivot (fractions of the rect) sits at the anchors'
/// pivot-weighted point plus `anchoredPosition`.
class RectTransform : public Component {
    GW_COMPONENT(RectTransform)
public:
    void Reflect(Reflector& r) override;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                        LowerCenter, LowerRight };

/// A text label (UTF-8; Russian included).
class Text : public Component {
    GW_COMPONENT(Text)
public:
    void Reflect(Reflector& r) override;

    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int s) { fontSize_ = s; }
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }

private:
    std::string text_;
    int fontSize_ = 24;
    Color color_ = Color::Black();
    TextAnchor alignment_ = TextAnchor::UpperLeft;
};

/// A picture: an image file under Assets ("Textures/sound_on.png"), or pixels held in memory (a video's frames).
/// Loading a file reads its size.
class Sprite {
public:
    static std::shared_ptr<Sprite> LoadAsset(const std::string& path, std::string& error);
    /// A picture in memory: `width` × `height` RGBA pixels, rows top first, opaque black at first. Its pixels may
    /// change while it is shown; every change bumps `revision()`, which tells a renderer to upload it again.
    static std::shared_ptr<Sprite> Create(const std::string& name, int width, int height);
    /// The resolved file path; empty for a picture in memory.
    const std::string& filePath() const { return filePath_; }
    /// The file name without folder and extension.
    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }

    /// Made by Create: the pixels below are the picture.
    bool inMemory() const { return inMemory_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    /// Exchanges the pixels of a picture in memory with `rgba` (width × height × 4 bytes; any other size, or a
    /// file's picture, changes nothing), so the caller gets the old buffer back to fill next time.
    void SwapPixels(std::vector<std::uint8_t>& rgba);
    std::uint64_t revision() const { return revision_; }
    /// The pixel at (x, y) from the top left of a picture in memory; (0, 0, 0, 0) outside it or for a file.
    Color PixelAt(int x, int y) const;

private:
    std::string filePath_;
    std::string name_;
    int width_ = 0;
    int height_ = 0;
    bool inMemory_ = false;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t revision_ = 0;
};
using SpriteRef = Asset<Sprite>;

/// A coloured rect, textured by its sprite when one is set.
class Image : public Component {
    GW_COMPONENT(Image)
public:
    void Reflect(Reflector& r) override;

    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    const SpriteRef& sprite() const { return sprite_; }
    void SetSprite(const SpriteRef& s) { sprite_ = s; }

private:
    Color color_ = Color::White();
    SpriteRef sprite_;
};

/// A click listener bound in scene data: an operation, found by name among the Reflect operations of a
/// component on `target` (of type `component`, or the first component that has it when empty), called with no
/// argument or one int, float or string argument.
///   {"target": "/Menu/Loader", "component": "LoadLevel", "operation": "LoadLevelNext",
///    "argument": "string", "stringArgument": "Game"}
struct ButtonBinding {
    enum class Argument { None, Int, Float, String };
    Ref<GameObject> target;
    std::string component;
    std::string operation;
    Argument argument = Argument::None;
    int intArgument = 0;
    float floatArgument = 0;
    std::string stringArgument;
    void Reflect(Reflector& r) {
        r.Field("target", target);
        r.Field("component", component);
        r.Field("operation", operation);
        r.Enum("argument", argument, {"none", "int", "float", "string"});
        r.Field("intArgument", intArgument);
        r.Field("floatArgument", floatArgument);
        r.Field("stringArgument", stringArgument);
    }
};

class Button : public Component {
    GW_COMPONENT(Button)
public:
    using ListenerId = int;
    void Reflect(Reflector& r) override;

    /// A button that is not interactable ignores clicks (and the renderer greys it).
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }

    /// Adds a run-time click listener; returns its id (never 0).
    ListenerId AddListener(std::function<void()> fn);
    /// Removes one run-time listener; an unknown id is ignored.
    void RemoveListener(ListenerId id);
    /// Removes every run-time listener; the listeners bound in scene data stay.
    void RemoveAllListeners();
    std::size_t listenerCount() const { return listeners_.size(); }

    /// Runs the click: the scene-data listeners in list order, then the run-time ones in the order added.
    /// Listeners added or removed by a listener take effect from the next click. Does not test `interactable`
    /// or activity: the engine's click dispatch does that.
    void Click();

    /// Listeners bound in scene data.
    std::vector<ButtonBinding> onClick;

private:
    struct Listener {
        ListenerId id;
        std::function<void()> fn;
    };
    bool interactable_ = true;
    std::vector<Listener> listeners_;
    ListenerId nextId_ = 1;
};

/// Runs the operation named `name` among `c`'s Reflect operations with `arg`; false (nothing run) when `c` has no
/// operation of that name taking that kind of argument.
bool InvokeOperation(Component& c, const std::string& name, const OperationArg& arg);
/// Whether `c` lists an operation `name` taking `kind`.
bool HasOperation(Component& c, const std::string& name, OperationArg::Kind kind);

}  // namespace gw
