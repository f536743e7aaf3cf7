// Names every game component class for the scene loader.
#include "engine/core/ComponentRegistry.h"

namespace gw {

void RegisterGameComponents(ComponentRegistry& r) {
    (void)r;
}

}  // namespace gw
