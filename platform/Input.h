#pragma once
// Input as per-frame state. The windowed build feeds it from SDL events; headless runs feed it from the test
// fixture. "Down" flags are true for exactly the frame in which the key or button went down.
#include "platform/Math.h"

namespace gw {

enum class Key { E, Q, R, Escape, W, A, S, D, Space, LeftShift, F11, Count };
enum class MouseButton { Left, Right, Middle, Count };

namespace Input {
bool GetKeyDown(Key k);
bool GetKey(Key k);
bool GetMouseButtonDown(MouseButton b);
bool GetMouseButton(MouseButton b);
/// Mouse (or touch look area) motion this frame, in pixels; +x right, +y down.
Vector2 lookDelta();
/// Walk input: keys WASD on desktop, the touch stick on mobile; x strafe right, y forward, each in [-1, 1].
Vector2 moveAxis();
/// Pointer position in window pixels (origin top-left).
Vector2 pointerPosition();

enum class CursorLockMode { None, Locked };
void SetCursorLock(CursorLockMode mode);
CursorLockMode cursorLock();
void SetCursorVisible(bool visible);
bool cursorVisible();
}  // namespace Input

}  // namespace gw
