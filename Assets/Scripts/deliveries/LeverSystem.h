#pragma once
// The lever that moves the supply gate. Declared so that the player's rules compile against it; the gate's motion
// and timers arrive with the delivery rules.
#include "platform/Component.h"

namespace gw {

class LeverSystem : public Behaviour {
    GW_COMPONENT(LeverSystem)
public:
    /// The player's pull.
    void ToggleLever();
};

}  // namespace gw
