/*
 * Turns raw input events into state that stays fixed for a frame. Keys, buttons, look motion,
 * pointer position and clicks gather in pending fields, and OnInput copies them into the current
 * fields once per frame, so readers within one frame get the same answers. The static Input
 * functions at the end look up the current world's module and forward to it, or return neutral
 * values when there is none.
 */
#include "engine/input/InputModule.h"

#include "platform/UI.h"

#include <algorithm>

namespace gw {

void InputModule::FeedKey(Key k, bool down) {
    // Count is one past the last valid index, so it would write outside the arrays.
    if (k == Key::Count) return;
    // Only a change from up to down counts as a press; repeated down events for a held key would
    // otherwise read as new presses.
    if (down && !pendingKeyHeld_[Index(k)]) pendingKeyDown_[Index(k)] = true;
    pendingKeyHeld_[Index(k)] = down;
}

void InputModule::FeedMouseButton(MouseButton b, bool down) {
    if (b == MouseButton::Count) return;
    if (down && !pendingMouseHeld_[Index(b)]) pendingMouseDown_[Index(b)] = true;
    pendingMouseHeld_[Index(b)] = down;
}

void InputModule::AddLookDelta(const Vector2& delta) { pendingLook_ += delta; }

void InputModule::SetStickAxis(const Vector2& axis) {
    stick_ = Vector2(std::clamp(axis.x, -1.0f, 1.0f), std::clamp(axis.y, -1.0f, 1.0f));
}

void InputModule::QueueClick(Button& b) { pendingClicks_.push_back({Ref<Button>(&b), false, {0, 0}}); }

void InputModule::QueuePointerClick(const Vector2& pixel) { pendingClicks_.push_back({{}, true, pixel}); }

Vector2 InputModule::moveAxis() const {
    auto held = [this](Key k) { return keyHeld_[Index(k)] ? 1.0f : 0.0f; };
    // Opposite keys cancel: A and D together give 0. W with the stick at y 0.5 sums to 1.5 and is
    // clamped to 1.
    Vector2 v(held(Key::D) - held(Key::A), held(Key::W) - held(Key::S));
    v += stick_;
    return Vector2(std::clamp(v.x, -1.0f, 1.0f), std::clamp(v.y, -1.0f, 1.0f));
}

std::vector<UiClick> InputModule::TakeClicks() {
    std::vector<UiClick> out;
    out.swap(clicks_);
    return out;
}

void InputModule::OnInput(World&) {
    for (std::size_t i = 0; i < kKeys; ++i) {
        keyDown_[i] = pendingKeyDown_[i];
        // A tap pressed and released between frames has pending held false but pending down true,
        // so it still reads as held here.
        keyHeld_[i] = pendingKeyHeld_[i] || pendingKeyDown_[i];
        pendingKeyDown_[i] = false;
    }
    for (std::size_t i = 0; i < kButtons; ++i) {
        mouseDown_[i] = pendingMouseDown_[i];
        mouseHeld_[i] = pendingMouseHeld_[i] || pendingMouseDown_[i];
        pendingMouseDown_[i] = false;
    }
    look_ = pendingLook_ + lookPerFrame_;
    pendingLook_ = Vector2(0, 0);
    pointer_ = pendingPointer_;
    // Clicks not taken by a UI phase last frame are dropped: a click belongs to the frame after it was made.
    clicks_.clear();
    // The clear above matters: without it the swap would put stale clicks back in the pending list
    // for the next frame.
    clicks_.swap(pendingClicks_);
}

void InstallInputModule(World& world) { world.AddModule(std::make_unique<InputModule>()); }

// ---------------------------------------------------------------- platform/Input.h

namespace {
InputModule* Module() {
    World* w = World::Current();
    return w ? w->GetModule<InputModule>() : nullptr;
}
}  // namespace

bool Input::GetKeyDown(Key k) {
    auto* m = Module();
    // KeyDown indexes its array unchecked, so Count is rejected here.
    return m && k != Key::Count && m->KeyDown(k);
}
bool Input::GetKey(Key k) {
    auto* m = Module();
    return m && k != Key::Count && m->KeyHeld(k);
}
bool Input::GetMouseButtonDown(MouseButton b) {
    auto* m = Module();
    return m && b != MouseButton::Count && m->MouseDown(b);
}
bool Input::GetMouseButton(MouseButton b) {
    auto* m = Module();
    return m && b != MouseButton::Count && m->MouseHeld(b);
}
Vector2 Input::lookDelta() {
    auto* m = Module();
    return m ? m->lookDelta() : Vector2(0, 0);
}
Vector2 Input::moveAxis() {
    auto* m = Module();
    return m ? m->moveAxis() : Vector2(0, 0);
}
Vector2 Input::pointerPosition() {
    auto* m = Module();
    return m ? m->pointerPosition() : Vector2(0, 0);
}
void Input::SetCursorLock(CursorLockMode mode) {
    if (auto* m = Module()) m->SetCursorLock(mode);
}
Input::CursorLockMode Input::cursorLock() {
    auto* m = Module();
    return m ? m->cursorLock() : CursorLockMode::None;
}
void Input::SetCursorVisible(bool visible) {
    if (auto* m = Module()) m->SetCursorVisible(visible);
}
bool Input::cursorVisible() {
    auto* m = Module();
    return m ? m->cursorVisible() : true;
}

}  // namespace gw
