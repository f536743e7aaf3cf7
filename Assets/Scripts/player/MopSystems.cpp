// MopSystems has no behaviour: the mop's swing and the cleaning are the look-ray component's.
#include "Assets/Scripts/player/MopSystems.h"
