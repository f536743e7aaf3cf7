#include "BuyerSystems.h"

#include "platform/Random.h"

namespace gw {

void BuyerSystems::Reflect(Reflector& r) {
    r.Field("buyers", buyers);
    r.Field("currentBuyerIndex", currentBuyerIndex);
    r.Field("isLockNextBuyer", isLockNextBuyer);
}

void BuyerSystems::ActivateBuyer() {
    if (buyers.empty() || !buyers[0]) return;
    buyers[0]->SetActive(true);
}

void BuyerSystems::ActivateNextBuyer() {
    // The lock is read only here: a request made while locked is lost, a delay already running is not affected.
    if (isLockNextBuyer) return;
    StartSequence(ActivateNextBuyerWithDelay());
}

Sequence BuyerSystems::ActivateNextBuyerWithDelay() {
    co_await WaitForSeconds(Random::Range(20.0f, 30.0f));
    ++currentBuyerIndex;
    if (currentBuyerIndex >= 0 && currentBuyerIndex < static_cast<int>(buyers.size()) && buyers[currentBuyerIndex])
        buyers[currentBuyerIndex]->SetActive(true);
}

}  // namespace gw
