#include "Assets/Scripts/visitors/KassaScript.h"

#include "Assets/Scripts/progress/MoneyGame.h"
#include "Assets/Scripts/visitors/Enemy.h"
#include "platform/Scene.h"

namespace gw {

void KassaScript::Reflect(Reflector& r) {
    r.Field("purchaseSound", purchaseSound);
    r.Field("moneyGame", moneyGame);
}

void KassaScript::ProcessPayment() {
    if (purchaseSound) purchaseSound->Play();
    // With one visitor switched on at a time this is the visitor at the till; the till keeps no visitor of its own.
    Enemy* visitor = FindObjectOfType<Enemy>();
    if (!visitor) return;
    visitor->PaymentCompleted();
    if (moneyGame) moneyGame->AddMoney(50);
}

}  // namespace gw
