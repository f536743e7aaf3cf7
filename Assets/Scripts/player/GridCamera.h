#pragma once
// Marks an object tagged "Grid" and names the camera that the grid view switches on while it is entered.
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace gw {

class GridCamera : public Behaviour {
    GW_COMPONENT(GridCamera)
public:
    /// Switched on while this grid object's view is on; expected to start switched off.
    Ref<GameObject> camera;

    void Reflect(Reflector& r) override { r.Field("camera", camera); }
};

}  // namespace gw
