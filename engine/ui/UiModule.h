#pragma once
// UI clicks and layout. Clicks queued in the input module during a frame are dispatched in the next frame's UI
// phase (before Update), each only to a button that is active, enabled and interactable at that moment. A click at
// a pointer position goes to the topmost UI graphic (Image, Text or Button) under it and then to the nearest
// Button at or above that graphic, so an overlay panel swallows clicks aimed through it.
//
// All rect maths lives here: the windowed renderer draws with ScreenRectOf, the pointer hit test uses it too.
#include "engine/core/World.h"
#include "platform/UI.h"

#include <optional>
#include <vector>

namespace gw {

class ComponentRegistry;

/// A rect in window pixels: origin top left, +y down (the pointer's space).
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(const Vector2& p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

/// The nearest Canvas at or above `o`, or null when `o` is not part of a UI.
Canvas* CanvasOf(const GameObject& o);
/// `o`'s rect in its canvas's units (origin bottom left, +y up). An object without a RectTransform takes its
/// parent's rect; a Canvas object fills the screen. Empty when `o` is under no canvas.
std::optional<ScreenRect> CanvasRectOf(const GameObject& o, const Vector2& screenSize);
/// `o`'s rect in window pixels for a screen (window) of `screenSize` pixels.
std::optional<ScreenRect> ScreenRectOf(const GameObject& o, const Vector2& screenSize);
/// The button a pointer click at `pixel` reaches, or null. Only active canvases and objects take part; the
/// button found may still be non-interactable (it then swallows the click).
Button* HitTestButton(const World& world, const Vector2& pixel, const Vector2& screenSize);
/// Draw order of the active canvases: ascending sorting order, scene order within one order.
std::vector<Canvas*> CanvasesInDrawOrder(const World& world);

/// The component on the binding's target that offers its operation with its argument kind, or null.
Component* ResolveBinding(const ButtonBinding& b);

class UiModule final : public EngineModule {
public:
    /// The window size the layout and the pointer hit test use (the windowed build sets it on every resize).
    void SetScreenSize(const Vector2& pixels) { screenSize_ = pixels; }
    const Vector2& screenSize() const { return screenSize_; }

    /// Logs an error for every button binding of the new scene that calls nothing.
    void OnSceneLoaded(World& world) override;
    void OnUiClicks(World& world) override;

    /// How many clicks reached a button's listeners since the world started (refused ones are not counted).
    long dispatchedClicks() const { return dispatched_; }

private:
    Vector2 screenSize_{1920, 1080};
    long dispatched_ = 0;
};

void RegisterUiComponents(ComponentRegistry& r);
void InstallUiModule(World& world);

}  // namespace gw
