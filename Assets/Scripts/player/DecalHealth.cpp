#include "Assets/Scripts/player/DecalHealth.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace gw {

namespace {
constexpr const char* kBaseColor = "_BaseColor";
}

void DecalHealth::Reflect(Reflector& r) {
    r.Header("Decal Health Settings");
    r.Field("maxHealth", maxHealth);
    r.Field("hitRadius", hitRadius);
    r.Field("currentHealth", currentHealth);
}

void DecalHealth::Start() {
    currentHealth = maxHealth;
    projector_ = GetComponent<DecalProjector>();
}

bool DecalHealth::TakeDamage(const Vector3& hitPosition) {
    // A point exactly on the radius still hits.
    if (Math::Distance(gameObject().position(), hitPosition) > hitRadius) return false;
    currentHealth -= 1;
    // Every projector owns its material, so this fades only this stain, also among copies of one template.
    // A stain with no health to measure against (maxHealth 0 or less) is removed by this hit and is not faded.
    DecalProjector* projector = projector_.Get();
    if (projector && projector->HasColor(kBaseColor) && maxHealth > 0) {
        Color c = projector->GetColor(kBaseColor);
        c.a = static_cast<float>(currentHealth) / static_cast<float>(maxHealth);
        projector->SetColor(kBaseColor, c);
    }
    if (currentHealth <= 0) {
        DestroyDecal();
        return true;
    }
    return false;
}

void DecalHealth::DestroyDecal() { Destroy(&gameObject()); }

}  // namespace gw
