// GridCamera has no behaviour of its own; PlayerRaycast reads its camera when entering and leaving the grid view.
#include "Assets/Scripts/player/GridCamera.h"
