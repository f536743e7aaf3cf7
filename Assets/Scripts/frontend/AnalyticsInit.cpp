/*
 * Starts the current analytics service, then sends one event through it.
 */
#include "AnalyticsInit.h"

#include "platform/Analytics.h"

namespace gw {

void AnalyticsInit::Start() {
    Analytics& analytics = Analytics::Current();
    analytics.Start();
    analytics.SendDesignEvent("test_event");
}

}  // namespace gw
