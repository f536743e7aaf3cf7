#pragma once
// The visitor queue: the level's visitor objects in arrival order, all switched off in the scene. The first one comes
// when the level quest asks; each later one 20 to 30 game seconds after a request, unless the queue is locked.
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"

#include <vector>

namespace gw {

class BuyerSystems : public Behaviour {
    GW_COMPONENT(BuyerSystems)
public:
    void Reflect(Reflector& r) override;

    /// Switches entry 0 on (again, if it walked out and was switched off); a destroyed entry 0 is skipped.
    void ActivateBuyer();
    /// Unless locked, schedules the next visitor after its own random delay. A locked request is dropped, not kept.
    void ActivateNextBuyer();

    /// The visitor objects in the order in which they come.
    std::vector<Ref<GameObject>> buyers;
    /// Index of the visitor most recently switched on by a delayed step; only grows.
    int currentBuyerIndex = 0;
    /// While set, requests for the next visitor are dropped. Set by ClientCounter, cleared by the hostile car.
    bool isLockNextBuyer = false;

private:
    Sequence ActivateNextBuyerWithDelay();
};

}  // namespace gw
