#pragma once
// A blood stain's health. Declared with its settings so that remains and the mop compile against it; the hits, the
// fade and the removal arrive with the cleaning rules.
#include "platform/Component.h"
#include "platform/Math.h"

namespace gw {

class DecalHealth : public Behaviour {
    GW_COMPONENT(DecalHealth)
public:
    int maxHealth = 3;
    /// A hit point at most this far from the stain's position hits it.
    float hitRadius = 1;
    int currentHealth = 0;

    void Reflect(Reflector& r) override;

    /// True exactly when this hit removed the stain.
    bool TakeDamage(const Vector3& hitPosition);
    int GetCurrentHealth() const { return currentHealth; }
    int GetMaxHealth() const { return maxHealth; }
};

}  // namespace gw
