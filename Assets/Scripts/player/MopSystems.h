#pragma once
// Belongs with the mop; it has no settings and does nothing.
#include "platform/Component.h"

namespace gw {

class MopSystems : public Behaviour {
    GW_COMPONENT(MopSystems)
};

}  // namespace gw
