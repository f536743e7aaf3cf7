// Until the delivery rules land the lever moves nothing.
#include "Assets/Scripts/deliveries/LeverSystem.h"

namespace gw {

void LeverSystem::ToggleLever() {}

}  // namespace gw
