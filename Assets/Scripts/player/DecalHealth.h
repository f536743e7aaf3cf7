#pragma once
// A blood stain's health. Each mop hit that lands within `hitRadius` of the stain takes one point and fades the
// stain's own projector; at zero the stain's object is destroyed.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Render.h"

namespace gw {

class DecalHealth : public Behaviour {
    GW_COMPONENT(DecalHealth)
public:
    /// Hits needed to remove the stain.
    int maxHealth = 3;
    /// A hit point at most this far from the stain's position (straight-line distance) hits it.
    float hitRadius = 1;
    /// Health left; set to `maxHealth` when the stain starts.
    int currentHealth = 0;

    void Reflect(Reflector& r) override;
    void Start() override;

    /// `hitPosition` is a world position. True exactly when this hit removed the stain.
    bool TakeDamage(const Vector3& hitPosition);
    int GetCurrentHealth() const { return currentHealth; }
    int GetMaxHealth() const { return maxHealth; }

private:
    void DestroyDecal();

    /// The projector on the stain's own object, looked up at start; a stain without one never fades.
    Ref<DecalProjector> projector_;
};

}  // namespace gw
