#pragma once
// The till: using it while tagged "Kassa" pays the first active visitor and adds 50 to the money.
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace gw {

class MoneyGame;

class KassaScript : public Behaviour {
    GW_COMPONENT(KassaScript)
public:
    void Reflect(Reflector& r) override;

    /// Played at every use of the till.
    Ref<AudioSource> purchaseSound;
    /// Receives the payment.
    Ref<MoneyGame> moneyGame;

    /// Sound; then, when a visitor object is switched on, its PaymentCompleted and 50 money.
    void ProcessPayment();
};

}  // namespace gw
