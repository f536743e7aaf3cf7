#pragma once
// The hostile car. Only what its killers and the shared remains need so far; its chase comes with its own work.
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Scene.h"

#include <vector>

namespace gw {

class AiCar : public Behaviour {
    GW_COMPONENT(AiCar)
public:
    void Reflect(Reflector& r) override;

    // ---- Remains left when the car is killed ----
    std::vector<PrefabRef> meets;
    PrefabRef bloodDecalPrefab;
    std::vector<Ref<GameObject>> spawnPoints;
    int bloodDecalCount = 4;

    /// Called by the pistol, traps and bombs on an "Ai" object without a visitor. Does nothing yet.
    void Die();
};

}  // namespace gw
