#include "ClientCounter.h"

#include "BuyerSystems.h"

namespace gw {

void ClientCounter::Reflect(Reflector& r) {
    r.Field("servedClientsCount", servedClientsCount);
    r.Field("clientsNeededForHorrorCar", clientsNeededForHorrorCar);
    r.Field("buyerSystems", buyerSystems);
    r.Field("horrorCar", horrorCar);
}

void ClientCounter::AddServedClient() {
    ++servedClientsCount;
    // Not only at the threshold: every later served visitor arms the threat again.
    if (servedClientsCount >= clientsNeededForHorrorCar) ActivateHorrorCar();
}

void ClientCounter::ActivateHorrorCar() {
    if (horrorCar) horrorCar->SetActive(true);
    if (buyerSystems) buyerSystems->isLockNextBuyer = true;
}

}  // namespace gw
