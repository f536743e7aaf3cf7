#pragma once
// The order panel: a cart of planks, traps and bombs with their counts and total, paid for with money. A purchase
// hands the counts to the delivery truck, makes the lever pullable (tag "Lever"), sends the truck off and locks the
// shop button until the supply gate has closed again.
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"
#include "platform/UI.h"

#include <string>

namespace gw {

class DeliveryTruck;
class MoneyGame;

class ShopAndDeliverySystems : public Behaviour {
    GW_COMPONENT(ShopAndDeliverySystems)
public:
    void Reflect(Reflector& r) override;
    /// Shows the cart and adds the plus, minus and buy listeners.
    void Start() override;

    /// The shop button's action (bound in the scene): hides a shown panel, else shows it with a fresh cart display.
    void OpenCloseShop();
    /// One more item of "wood", "trap" or "bomb", refused when the stored total plus its price exceeds the balance.
    void AddItemToCart(const std::string& itemType);
    /// One item fewer of a kind; never below 0. The display and the buy button are refreshed in every case.
    void RemoveItemFromCart(const std::string& itemType);
    /// Pays for the cart and sends the truck; nothing at all when the total is below 1 or above the balance.
    void BuyItems();

    /// The gate began to open: the arrival panel goes and the lever can no longer be pulled.
    void OnGateStartedOpening();
    /// The gate closed after a delivery opening: the shop can be used again.
    void OnGateClosed();
    /// The truck finished its delivery.
    void OnDeliveryComplete();

    Ref<GameObject> shopPanel;
    /// The object carrying `deliveryTruckScript`; the truck switches it off after every delivery.
    Ref<GameObject> deliveryTruck;
    Ref<DeliveryTruck> deliveryTruckScript;
    /// The truck body.
    Ref<GameObject> truckObject;
    Ref<GameObject> deliveryTruckStartPoint;
    Ref<GameObject> leverObject;
    Ref<MoneyGame> moneyGame;

    int woodInCart = 0;
    int trapInCart = 0;
    int bombInCart = 0;

    int woodPrice = 100;
    int trapPrice = 100;
    int bombPrice = 100;

    Ref<Text> woodCountText;
    Ref<Text> trapCountText;
    Ref<Text> bombCountText;
    /// The cart's total as last computed by the display refresh.
    int allPrice = 0;
    Ref<Text> allPriceText;
    Ref<Button> buyButton;

    Ref<Button> woodPlusButton;
    Ref<Button> woodMinusButton;
    Ref<Button> trapPlusButton;
    Ref<Button> trapMinusButton;
    Ref<Button> bombPlusButton;
    Ref<Button> bombMinusButton;

    Ref<AudioSource> purchaseSound;
    Ref<GameObject> deliveryArrivedPanel;
    /// Unusable from a purchase until the gate has closed.
    Ref<Button> shopButton;

private:
    int GetItemPrice(const std::string& itemType) const;
    void UpdateCartDisplay();
    void UpdateBuyButton();
    Sequence ShowDeliveryPanelDelayed();
};

}  // namespace gw
