#pragma once
// Shows an interstitial when its object starts, if one is loaded; it never waits for one.
#include "platform/Component.h"

namespace gw {

class ShowADS : public Behaviour {
    GW_COMPONENT(ShowADS)
public:
    void Start() override;
};

}  // namespace gw
