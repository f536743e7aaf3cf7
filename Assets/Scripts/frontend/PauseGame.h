#pragma once
// The pause menu: Escape or its button toggles it. Pausing stops game time through PlatformLayer and frees the
// cursor, and is refused while PlatformLayer's time scale is already 0; resuming restarts time and hands the
// cursor back (hidden and locked on desktop, visible and free on mobile). The paused state is the menu's own
// visibility.
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace gw {

class PauseGame : public Behaviour {
    GW_COMPONENT(PauseGame)
public:
    void Reflect(Reflector& r) override;
    /// Escape went down this frame: PauseGameControl().
    void Update() override;

    void PauseGameControl();

    Ref<GameObject> pauseMenu;
};

}  // namespace gw
