#pragma once
// SDL events into the engine's input: keys by physical position (so E is E on any keyboard layout), the mouse,
// touches, and the pointer routed to the UI. On a desktop the locked cursor turns mouse motion into look input; on
// a mobile device (PlatformLayer's device kind) fingers and the mouse work the on-screen buttons, a walk stick in
// the lower left and a look area everywhere else, while a player rig is in the scene.
#include "engine/core/World.h"
#include "engine/render/gl/UiRenderer.h"
#include "platform/Input.h"

#include <cstdint>
#include <map>

union SDL_Event;

namespace gw {

class GameWindow;
class InputModule;

/// The walk stick's place for a screen of `size` pixels.
struct StickLayout {
    Vector2 centre;
    float radius;
    /// Whether a touch starting at `p` takes the stick (else it looks around).
    bool Takes(const Vector2& p, const Vector2& size) const { return p.x < size.x * 0.4f && p.y > size.y * 0.4f; }
};
StickLayout StickLayoutFor(const Vector2& size);
/// The stick's walk axis for a finger at `p` (x right, y forward, inside the unit circle).
Vector2 StickAxis(const StickLayout& stick, const Vector2& p);

class WindowInput {
public:
    explicit WindowInput(GameWindow& window) : window_(window) {}

    /// Reads every waiting event into `world`'s input (for its next frame). False once the window should close.
    bool Pump(World& world);
    /// One event (tests push theirs through SDL's queue instead, so this is what Pump calls).
    bool Handle(World& world, const SDL_Event& e);
    /// Applies the cursor lock and visibility the game set this frame to the window.
    void ApplyCursor(World& world);
    /// Hover, pressed and stick looks for the UI renderer (refreshed by Pump).
    const UiPointerLook& look() const { return look_; }

private:
    enum class Role { None, Button, Stick, Look };
    struct Pointer {
        Role role = Role::None;
        Ref<Button> button;
        Vector2 position{0, 0};
    };
    static constexpr std::int64_t kMouse = -1;

    void Down(World& world, std::int64_t id, const Vector2& p, bool mouse);
    void Move(World& world, std::int64_t id, const Vector2& p, const Vector2& delta);
    void Up(World& world, std::int64_t id, const Vector2& p);
    void Refresh(World& world);
    bool Mobile(const World& world) const;
    bool Locked(const World& world) const;
    Vector2 Size() const;

    GameWindow& window_;
    std::map<std::int64_t, Pointer> pointers_;
    UiPointerLook look_;
    Vector2 mouse_{-1, -1};
    bool mouseInside_ = true;
    bool appliedRelative_ = false;
    int appliedShow_ = -1;
};

/// Whether an active, enabled player rig (first-person controller) is in the scene.
bool PlayerRigPresent(const World& world);

}  // namespace gw
