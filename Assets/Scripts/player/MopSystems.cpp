// MopSystems has no behaviour: the mop's swing and the cleaning belong to the look-ray component, PlayerRaycast.
#include "Assets/Scripts/player/MopSystems.h"
