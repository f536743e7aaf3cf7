#pragma once
// Counts the true visitors served in this level; from the threshold on, every served visitor arms the car threat
// and locks the visitor queue.
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace gw {

class BuyerSystems;

class ClientCounter : public Behaviour {
    GW_COMPONENT(ClientCounter)
public:
    void Reflect(Reflector& r) override;

    /// One true visitor served; at or past the threshold, ActivateHorrorCar.
    void AddServedClient();
    /// Switches the car-threat object on and locks the queue.
    void ActivateHorrorCar();

    int servedClientsCount = 0;
    int clientsNeededForHorrorCar = 5;
    Ref<BuyerSystems> buyerSystems;
    /// The object carrying the car-threat trigger.
    Ref<GameObject> horrorCar;
};

}  // namespace gw
