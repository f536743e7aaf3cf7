/*
 * Lays out UI objects and delivers queued clicks to buttons. A rect is worked out from the canvas
 * downwards in canvas units, then scaled and flipped into window pixels; the hit test walks the
 * canvases in draw order and compares the pointer with those pixel rects. Clicks are taken from
 * the input module and checked one by one just before they are delivered. When a scene loads, its
 * button bindings go through the same lookup that a click uses, so broken ones show up early.
 */
#include "engine/ui/UiModule.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/input/InputModule.h"
#include "platform/Log.h"

#include <algorithm>
#include <functional>

namespace gw {

Canvas* CanvasOf(const GameObject& o) { return o.GetComponentInParent<Canvas>(); }

std::optional<ScreenRect> CanvasRectOf(const GameObject& o, const Vector2& screenSize) {
    // A canvas ends the climb through the parents, and a RectTransform on the same object is not
    // consulted. At scale 2 a 1920x1080 screen is 960x540 units.
    if (auto* canvas = o.GetComponent<Canvas>()) {
        const float s = canvas->ScaleFactor(screenSize);
        return ScreenRect{0, 0, screenSize.x / s, screenSize.y / s};
    }
    if (!o.parent()) return std::nullopt;
    std::optional<ScreenRect> parent = CanvasRectOf(*o.parent(), screenSize);
    if (!parent) return std::nullopt;
    const auto* rt = o.GetComponent<RectTransform>();
    if (!rt) return parent;
    const Vector2 pMin(parent->x, parent->y);
    const Vector2 pSize(parent->width, parent->height);
    // Anchors are fractions of the parent's rect. Take a parent 800 wide at 0, both anchors and
    // the pivot at 0.5, sizeDelta 200 and anchoredPosition 10: aMin and aMax are 400, the size is
    // 200, the pivot lies at 410 and the left edge at 310.
    const Vector2 aMin = pMin + pSize * rt->anchorMin;
    const Vector2 aMax = pMin + pSize * rt->anchorMax;
    // With equal anchors sizeDelta is the size itself. With anchors 0 and 1 it is added to the
    // parent's size, so -20 in a parent 800 wide gives 780.
    const Vector2 size = (aMax - aMin) + rt->sizeDelta;
    const Vector2 pivotAt = aMin + (aMax - aMin) * rt->pivot + rt->anchoredPosition;
    const Vector2 min = pivotAt - size * rt->pivot;
    return ScreenRect{min.x, min.y, size.x, size.y};
}

std::optional<ScreenRect> ScreenRectOf(const GameObject& o, const Vector2& screenSize) {
    std::optional<ScreenRect> r = CanvasRectOf(o, screenSize);
    if (!r) return std::nullopt;
    // Relies on CanvasRectOf having met a canvas on the way up, so that one is found here as well.
    const Canvas* canvas = CanvasOf(o);
    const float s = canvas->ScaleFactor(screenSize);
    // Canvas units grow upwards from the bottom; window pixels grow downwards from the top.
    return ScreenRect{r->x * s, screenSize.y - (r->y + r->height) * s, r->width * s, r->height * s};
}

std::vector<Canvas*> CanvasesInDrawOrder(const World& world) {
    std::vector<Canvas*> out;
    for (GameObject* o : world.ActiveObjects())
        for (auto* c : o->GetComponents<Canvas>())
            if (c->enabled()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    return out;
}

Button* HitTestButton(const World& world, const Vector2& pixel, const Vector2& screenSize) {
    // Each later hit replaces the earlier one, so what remains at the end is the graphic drawn
    // last.
    const GameObject* top = nullptr;
    std::function<void(const GameObject&, const Canvas*)> visit = [&](const GameObject& o, const Canvas* canvas) {
        if (!o.activeInHierarchy()) return;
        // The object the walk starts from carries the canvas itself, so only a different canvas
        // stops the descent.
        if (auto* nested = o.GetComponent<Canvas>(); nested && nested != canvas) return;  // drawn in its own turn
        auto* image = o.GetComponent<Image>();
        auto* text = o.GetComponent<Text>();
        // For a Button its mere presence counts, so one without an Image or Text can still be hit.
        const bool graphic = (image && image->enabled()) || (text && text->enabled()) || o.GetComponent<Button>();
        if (graphic)
            if (std::optional<ScreenRect> r = ScreenRectOf(o, screenSize); r && r->Contains(pixel)) top = &o;
        // Depth first, children in order: later graphics draw over earlier ones.
        for (std::size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i), canvas);
    };
    for (Canvas* canvas : CanvasesInDrawOrder(world)) visit(canvas->gameObject(), canvas);
    if (!top) return nullptr;
    Button* b = top->GetComponentInParent<Button>();
    // The nearest button may sit above a nested canvas. The two canvases then differ and the click
    // reaches nothing.
    return b && CanvasOf(b->gameObject()) == CanvasOf(*top) ? b : nullptr;
}

void UiModule::OnSceneLoaded(World& world) {
    world.ForEachObject([](GameObject& o) {
        for (auto* button : o.GetComponents<Button>())
            for (const auto& b : button->onClick) {
                if (!b.target) {
                    Log::Error("Button", o.Path() + ": a click binding has no target");
                    continue;
                }
                if (!ResolveBinding(b))
                    Log::Error("Button", o.Path() + ": " + b.target->Path() + " has no operation '" + b.operation +
                                             "'" + (b.component.empty() ? "" : " on " + b.component) +
                                             " taking that argument");
            }
    });
}

void UiModule::OnUiClicks(World& world) {
    auto* input = world.GetModule<InputModule>();
    if (!input) return;
    for (const UiClick& click : input->TakeClicks()) {
        // A click without a pointer position names its button directly and skips the hit test.
        Button* b = click.atPointer ? HitTestButton(world, click.position, screenSize_) : click.button.Get();
        // Tested at dispatch: an earlier click of this frame may have switched this button off.
        if (!b || !b->isActiveAndEnabled() || !b->interactable()) continue;
        // Counted before the call, so a handler that reads the count finds its own click included.
        ++dispatched_;
        b->Click();
    }
}

void RegisterUiComponents(ComponentRegistry& r) {
    r.Add<Canvas>();
    r.Add<RectTransform>();
    r.Add<Text>();
    r.Add<Image>();
    r.Add<Button>();
}

void InstallUiModule(World& world) { world.AddModule(std::make_unique<UiModule>()); }

}  // namespace gw
