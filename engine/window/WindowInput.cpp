/*
 * Turns SDL events into keys, look movement, a stick axis and clicks for the InputModule, and into
 * the hover, press and stick state kept in look_. Pump empties the event queue through Handle,
 * then calls Refresh once. The left mouse button and the fingers share one path: Down stores a
 * pointer under its id and settles its role, Move and Up act by that role, and Up removes it.
 * ApplyCursor works the other way and carries the game's cursor state to SDL.
 */
#include "engine/window/WindowInput.h"

#include "engine/input/InputModule.h"
#include "engine/services/ServicesModule.h"
#include "engine/ui/UiModule.h"
#include "engine/window/GameWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace gw {

namespace {

// Scancodes name physical key positions, so the W, A, S and D cluster stays in place on other
// keyboard layouts. Key::Count is the answer for a key without a case here.
Key KeyOf(SDL_Scancode s) {
    switch (s) {
        case SDL_SCANCODE_E: return Key::E;
        case SDL_SCANCODE_Q: return Key::Q;
        case SDL_SCANCODE_R: return Key::R;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK: return Key::Escape;
        case SDL_SCANCODE_W: return Key::W;
        case SDL_SCANCODE_A: return Key::A;
        case SDL_SCANCODE_S: return Key::S;
        case SDL_SCANCODE_D: return Key::D;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_F11: return Key::F11;
        default: return Key::Count;
    }
}

MouseButton ButtonOf(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        default: return MouseButton::Count;
    }
}

// Whether any UI graphic (image, text, button) of an active canvas lies under `p`: such a touch belongs to the UI
// even when it is no button, so a panel does not let a drag through to the camera.
bool UiGraphicAt(const World& world, const Vector2& p, const Vector2& size) {
    bool hit = false;
    // Walks down from one canvas and stops at the first hit. Inactive objects end their branch,
    // and so does a nested Canvas, which is walked only if CanvasesInDrawOrder lists it. Children
    // are visited even when the parent was missed, since they may lie outside its rectangle.
    std::function<void(const GameObject&, const Canvas*)> visit = [&](const GameObject& o, const Canvas* canvas) {
        if (hit || !o.activeInHierarchy()) return;
        if (auto* nested = o.GetComponent<Canvas>(); nested && nested != canvas) return;
        auto* image = o.GetComponent<Image>();
        auto* text = o.GetComponent<Text>();
        if ((image && image->enabled()) || (text && text->enabled()) || o.GetComponent<Button>())
            if (auto r = ScreenRectOf(o, size); r && r->Contains(p)) hit = true;
        for (std::size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i), canvas);
    };
    for (Canvas* c : CanvasesInDrawOrder(world)) visit(c->gameObject(), c);
    return hit;
}

bool AdShowing(const World& world) {
    ServicesModule* s = ServicesModule::Of(world);
    return s && s->ads().IsShowing();
}

}  // namespace

// Sizes the stick from the shorter side, so it stays in proportion in either orientation. At 1920
// × 1080 the radius is 118.8 and the centre about (225.7, 854.3), near the bottom left corner.
StickLayout StickLayoutFor(const Vector2& size) {
    const float r = 0.11f * std::min(size.x, size.y);
    return {Vector2(r * 1.9f, size.y - r * 1.9f), r};
}

// The result never exceeds length 1: a finger two radii to the right still gives (1, 0), and
// nearer ones give a proportional value. The radius floor of 1 avoids dividing by zero in a window
// without area.
Vector2 StickAxis(const StickLayout& stick, const Vector2& p) {
    Vector2 d = (p - stick.centre) / std::max(stick.radius, 1.0f);
    const float len = glm::length(d);
    if (len > 1) d /= len;
    return Vector2(d.x, -d.y);  // screen up walks forward
}

bool PlayerRigPresent(const World& world) {
    for (GameObject* o : world.ActiveObjects())
        for (const auto& c : o->components())
            if (c->enabled() && std::strcmp(c->TypeName(), "FirstPersonController") == 0) return true;
    return false;
}

Vector2 WindowInput::Size() const { return window_.drawableSize(); }

bool WindowInput::Mobile(const World& world) const {
    ServicesModule* s = ServicesModule::Of(world);
    return s && s->platform().isMobile();
}

bool WindowInput::Locked(const World& world) const {
    auto* in = world.GetModule<InputModule>();
    // A mobile platform never counts as locked, whatever lock the game has set, so its presses
    // always reach the pointer handling in Down.
    return !Mobile(world) && in && in->cursorLock() == Input::CursorLockMode::Locked;
}

bool WindowInput::Pump(World& world) {
    bool keepOpen = true;
    SDL_Event e;
    // The queue is drained even after a quit event, and keepOpen never goes back to true.
    while (SDL_PollEvent(&e))
        if (!Handle(world, e)) keepOpen = false;
    Refresh(world);
    return keepOpen;
}

bool WindowInput::Handle(World& world, const SDL_Event& e) {
    auto* in = world.GetModule<InputModule>();
    // Without an InputModule the events are dropped, but the window can still be closed.
    if (!in) return e.type != SDL_QUIT;
    switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is ignored, so holding F11 toggles fullscreen once.
            if (e.key.repeat) break;
            const bool down = e.type == SDL_KEYDOWN;
            if (down && e.key.keysym.scancode == SDL_SCANCODE_F11) window_.ToggleFullscreen();
            in->FeedKey(KeyOf(e.key.keysym.scancode), down);
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            mouse_ = window_.ToPixels(Vector2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            mouseInside_ = true;
            in->SetPointerPosition(mouse_);
            const Vector2 delta = window_.ToPixels(Vector2(static_cast<float>(e.motion.xrel),
                                                           static_cast<float>(e.motion.yrel)));
            // Motion is not counted twice: this needs a platform that is not mobile, while Down
            // gives out the Look role only on a mobile one.
            if (Locked(world)) in->AddLookDelta(delta);
            Move(world, kMouse, mouse_, delta);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            mouse_ = window_.ToPixels(Vector2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            in->SetPointerPosition(mouse_);
            in->FeedMouseButton(ButtonOf(e.button.button), down);
            if (e.button.button != SDL_BUTTON_LEFT) break;
            if (down)
                Down(world, kMouse, mouse_, true);
            else
                Up(world, kMouse, mouse_);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Vector2 size = Size();
            // SDL gives finger positions as fractions of the window: 0.5 across a drawable 1920
            // wide is pixel 960.
            const Vector2 p(e.tfinger.x * size.x, e.tfinger.y * size.y);
            const auto id = static_cast<std::int64_t>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN)
                Down(world, id, p, false);
            else if (e.type == SDL_FINGERMOTION)
                Move(world, id, p, Vector2(e.tfinger.dx * size.x, e.tfinger.dy * size.y));
            else
                Up(world, id, p);
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) mouseInside_ = false;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Keys released while the window had no focus never arrive: let go of everything.
                for (int k = 0; k < static_cast<int>(Key::Count); ++k) in->FeedKey(static_cast<Key>(k), false);
                for (int b = 0; b < static_cast<int>(MouseButton::Count); ++b)
                    in->FeedMouseButton(static_cast<MouseButton>(b), false);
                // With the pointers gone, a later release finds nothing and makes no click. It
                // would not centre the stick either, so that is done here.
                pointers_.clear();
                in->SetStickAxis(Vector2(0, 0));
            }
            break;
        default: break;
    }
    return true;
}

void WindowInput::Down(World& world, std::int64_t id, const Vector2& p, bool mouse) {
    Pointer ptr;
    ptr.position = p;
    const Vector2 size = Size();
    if (mouse && Locked(world)) return;  // a game click (shoot, swing), not a pointer on the UI
    if (AdShowing(world)) {
        pointers_[id] = ptr;  // the placeholder covers everything
        return;
    }
    // The order decides who owns the press: a button first, then any other UI graphic, which keeps
    // it from the stick and the camera, and only then stick or look. The role is not chosen again
    // while the pointer is held, so a thumb that slides off the stick keeps steering.
    if (Button* b = HitTestButton(world, p, size)) {
        ptr.role = Role::Button;
        ptr.button = b;
    } else if (Mobile(world) && PlayerRigPresent(world) && !UiGraphicAt(world, p, size)) {
        const StickLayout stick = StickLayoutFor(size);
        ptr.role = stick.Takes(p, size) ? Role::Stick : Role::Look;
        if (ptr.role == Role::Stick)
            if (auto* in = world.GetModule<InputModule>()) in->SetStickAxis(StickAxis(stick, p));
    }
    pointers_[id] = ptr;
}

void WindowInput::Move(World& world, std::int64_t id, const Vector2& p, const Vector2& delta) {
    auto it = pointers_.find(id);
    // Hovering without a press ends here, as does a press that Down did not store because the
    // cursor was locked.
    if (it == pointers_.end()) return;
    it->second.position = p;
    auto* in = world.GetModule<InputModule>();
    if (!in) return;
    if (it->second.role == Role::Stick) in->SetStickAxis(StickAxis(StickLayoutFor(Size()), p));
    if (it->second.role == Role::Look) in->AddLookDelta(delta);
}

void WindowInput::Up(World& world, std::int64_t id, const Vector2& p) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Pointer ptr = it->second;
    // Erased before the InputModule is looked up, so a released pointer never lingers. The copy
    // above keeps its role and button usable.
    pointers_.erase(it);
    auto* in = world.GetModule<InputModule>();
    if (!in) return;
    if (ptr.role == Role::Stick) in->SetStickAxis(Vector2(0, 0));
    // A click is a press and a release on the same button, as on any UI.
    if (ptr.role == Role::Button && ptr.button && HitTestButton(world, p, Size()) == ptr.button.Get())
        in->QueuePointerClick(p);
}

void WindowInput::Refresh(World& world) {
    const Vector2 size = Size();
    if (auto* ui = world.GetModule<UiModule>()) ui->SetScreenSize(size);
    look_.hovered = {};
    if (!Locked(world) && mouseInside_ && mouse_.x >= 0 && !AdShowing(world))
        look_.hovered = HitTestButton(world, mouse_, size);
    look_.pressed.clear();
    // The same test as in Up: a button shows as pressed only while the pointer is over it. Sliding
    // off releases the look, and sliding back restores it, because the pointer stays stored.
    for (const auto& [id, ptr] : pointers_)
        if (ptr.role == Role::Button && ptr.button && HitTestButton(world, ptr.position, size) == ptr.button.Get())
            look_.pressed.push_back(ptr.button);
    look_.stickShown = Mobile(world) && PlayerRigPresent(world);
    const StickLayout stick = StickLayoutFor(size);
    look_.stickCentre = stick.centre;
    look_.stickRadius = stick.radius;
    look_.stickKnob = stick.centre;
    for (const auto& [id, ptr] : pointers_)
        if (ptr.role == Role::Stick) {
            Vector2 a = StickAxis(stick, ptr.position);
            // StickAxis has y pointing up, so it is negated again for the screen. With the centre
            // at (200, 800) and a radius of 100, a finger at (200, 600) gives the axis (0, 1) and
            // puts the knob at (200, 700), on the rim.
            look_.stickKnob = stick.centre + Vector2(a.x, -a.y) * stick.radius;
        }
}

void WindowInput::ApplyCursor(World& world) {
    auto* in = world.GetModule<InputModule>();
    if (!in) return;
    const bool relative = Locked(world);
    // SDL is called only when the wanted state differs from the one last applied, so this can run
    // every frame.
    if (relative != appliedRelative_) {
        SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE);
        appliedRelative_ = relative;
    }
    // Relative mode forces the cursor hidden, whatever cursorVisible says; that setting counts
    // again once the lock ends.
    const int show = relative ? 0 : (in->cursorVisible() ? 1 : 0);
    if (show != appliedShow_) {
        SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
        appliedShow_ = show;
    }
}

}  // namespace gw
