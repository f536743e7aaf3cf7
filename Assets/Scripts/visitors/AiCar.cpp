#include "Assets/Scripts/visitors/AiCar.h"

namespace gw {

void AiCar::Reflect(Reflector& r) {
    r.Header("Спавн при смерти");
    r.Field("meets", meets);
    r.Field("bloodDecalPrefab", bloodDecalPrefab);
    r.Field("spawnPoints", spawnPoints);
    r.Field("bloodDecalCount", bloodDecalCount);
}

void AiCar::Die() {}

}  // namespace gw
