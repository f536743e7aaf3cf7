#pragma once
// Starts the analytics service and sends the game's one design event, "test_event", each time its object starts.
// It sits in the start-up scene, so it runs once the platform services are up and before "Menu".
#include "platform/Component.h"

namespace gw {

class AnalyticsInit : public Behaviour {
    GW_COMPONENT(AnalyticsInit)
public:
    void Start() override;
};

}  // namespace gw
