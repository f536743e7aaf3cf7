#pragma once
// Input as per-frame state (platform/Input.h reads it). Whatever is fed between two frames — key and button
// events, pointer motion, UI clicks — takes effect at the next frame's input phase: a key that went down since the
// last frame reads "down" for exactly that frame, and "held" for that frame at least (also when it was released
// again before the frame began). The windowed build feeds it from SDL events; headless tests through TestWorld.
#include "engine/core/World.h"
#include "platform/Input.h"
#include "platform/Ref.h"

#include <array>
#include <vector>

namespace gw {

class Button;

/// A click waiting for the UI phase: on a given button, or at a pointer position (window pixels).
struct UiClick {
    Ref<Button> button;
    bool atPointer = false;
    Vector2 position{0, 0};
};

class InputModule final : public EngineModule {
public:
    // ---- Feeding: everything applies at the next input phase ----
    /// A key went down (true) or up (false).
    void FeedKey(Key k, bool down);
    void FeedMouseButton(MouseButton b, bool down);
    /// Mouse motion, or a drag on the touch look area, in pixels; summed until the next frame.
    void AddLookDelta(const Vector2& delta);
    /// A steady look motion added to every frame until changed (tests).
    void SetLookPerFrame(const Vector2& delta) { lookPerFrame_ = delta; }
    /// The on-screen stick (or a test's walk input), each axis in [-1, 1]; held until changed.
    void SetStickAxis(const Vector2& axis);
    void SetPointerPosition(const Vector2& pixel) { pendingPointer_ = pixel; }
    /// A click on this button (tests click by object; on-screen controls by position).
    void QueueClick(Button& b);
    /// A pointer click at a window position; the UI phase finds the button under it.
    void QueuePointerClick(const Vector2& pixel);

    // ---- This frame's state ----
    bool KeyDown(Key k) const { return keyDown_[Index(k)]; }
    bool KeyHeld(Key k) const { return keyHeld_[Index(k)]; }
    bool MouseDown(MouseButton b) const { return mouseDown_[Index(b)]; }
    bool MouseHeld(MouseButton b) const { return mouseHeld_[Index(b)]; }
    const Vector2& lookDelta() const { return look_; }
    /// WASD (held this frame) plus the stick, each axis clamped to [-1, 1].
    Vector2 moveAxis() const;
    const Vector2& pointerPosition() const { return pointer_; }

    // ---- Cursor (the windowed build applies it to the window) ----
    Input::CursorLockMode cursorLock() const { return cursorLock_; }
    void SetCursorLock(Input::CursorLockMode m) { cursorLock_ = m; }
    bool cursorVisible() const { return cursorVisible_; }
    void SetCursorVisible(bool v) { cursorVisible_ = v; }

    /// The clicks that reached this frame; the UI phase takes them (and they are gone).
    std::vector<UiClick> TakeClicks();

    void OnInput(World& world) override;

private:
    template <class E>
    static constexpr std::size_t Index(E e) {
        return static_cast<std::size_t>(e);
    }
    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    static constexpr std::size_t kButtons = static_cast<std::size_t>(MouseButton::Count);

    std::array<bool, kKeys> pendingKeyDown_{}, pendingKeyHeld_{}, keyDown_{}, keyHeld_{};
    std::array<bool, kButtons> pendingMouseDown_{}, pendingMouseHeld_{}, mouseDown_{}, mouseHeld_{};
    Vector2 pendingLook_{0, 0}, lookPerFrame_{0, 0}, look_{0, 0};
    Vector2 stick_{0, 0};
    Vector2 pendingPointer_{0, 0}, pointer_{0, 0};
    std::vector<UiClick> pendingClicks_, clicks_;
    Input::CursorLockMode cursorLock_ = Input::CursorLockMode::None;
    bool cursorVisible_ = true;
};

void InstallInputModule(World& world);

}  // namespace gw
