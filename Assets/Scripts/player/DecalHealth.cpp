// Until the cleaning rules land a stain takes no damage.
#include "Assets/Scripts/player/DecalHealth.h"

namespace gw {

void DecalHealth::Reflect(Reflector& r) {
    r.Header("Decal Health Settings");
    r.Field("maxHealth", maxHealth);
    r.Field("hitRadius", hitRadius);
    r.Field("currentHealth", currentHealth);
}

bool DecalHealth::TakeDamage(const Vector3& hitPosition) {
    (void)hitPosition;
    return false;
}

}  // namespace gw
