/*
 * Keeps a cart of three item kinds and turns it into a truck delivery. Each cart change goes
 * through UpdateCartDisplay, which recomputes `allPrice`, and then UpdateBuyButton, which reads
 * it; that order matters because the purchase checks also use the stored total. BuyItems takes the
 * money, hands the counts to the truck, starts it and empties the cart. The lever and the truck
 * then report back through the OnGate and OnDelivery methods, which set the lever's tag, the
 * arrival panel and the shop button.
 */
#include "Assets/Scripts/deliveries/ShopAndDeliverySystems.h"

#include "Assets/Scripts/deliveries/DeliveryTruck.h"
#include "Assets/Scripts/progress/MoneyGame.h"

#include <cstdint>

namespace gw {

namespace {

// The cart's sums are 32-bit with wrap-around; done on unsigned values so that an absurd count in the scene wraps
// instead of being undefined.
int WrapAdd(int a, int b) { return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b)); }
// A count of 50,000,000 at price 100 makes 5,000,000,000, which wraps to 705,032,704.
int WrapMul(int a, int b) { return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b)); }

void SetLabel(const Ref<Text>& label, int value) {
    if (label) label->SetText(std::to_string(value));
}

}  // namespace

void ShopAndDeliverySystems::Reflect(Reflector& r) {
    r.Field("shopPanel", shopPanel);
    r.Field("deliveryTruck", deliveryTruck);
    r.Field("deliveryTruckScript", deliveryTruckScript);
    r.Field("truckObject", truckObject);
    r.Field("deliveryTruckStartPoint", deliveryTruckStartPoint);
    r.Field("leverObject", leverObject);
    r.Field("moneyGame", moneyGame);
    r.Header("Предметы в корзине");
    r.Field("woodInCart", woodInCart);
    r.Field("trapInCart", trapInCart);
    r.Field("bombInCart", bombInCart);
    r.Header("Цены предметов");
    r.Field("woodPrice", woodPrice);
    r.Field("trapPrice", trapPrice);
    r.Field("bombPrice", bombPrice);
    r.Header("UI корзины");
    r.Field("woodCountText", woodCountText);
    r.Field("trapCountText", trapCountText);
    r.Field("bombCountText", bombCountText);
    r.Field("allPrice", allPrice);
    r.Field("allPriceText", allPriceText);
    r.Field("buyButton", buyButton);
    r.Header("Кнопки +/-");
    r.Field("woodPlusButton", woodPlusButton);
    r.Field("woodMinusButton", woodMinusButton);
    r.Field("trapPlusButton", trapPlusButton);
    r.Field("trapMinusButton", trapMinusButton);
    r.Field("bombPlusButton", bombPlusButton);
    r.Field("bombMinusButton", bombMinusButton);
    r.Header("Звуки и UI доставки");
    r.Field("purchaseSound", purchaseSound);
    r.Field("deliveryArrivedPanel", deliveryArrivedPanel);
    r.Field("shopButton", shopButton);
    // Only this action is exposed by name; the cart and buy buttons get their listeners in Start.
    r.Operation("OpenCloseShop", [this] { OpenCloseShop(); });
}

void ShopAndDeliverySystems::Start() {
    // Computes the total from the counts and prices loaded with the scene, so the first
    // AddItemToCart is tested against a current sum.
    UpdateCartDisplay();
    UpdateBuyButton();
    // The buttons may outlive this component: the listeners hold a checked reference and do nothing once it is gone.
    Ref<ShopAndDeliverySystems> self(this);
    // Each button is optional: an unassigned one gets no listener and the others still work.
    auto listen = [](const Ref<Button>& button, std::function<void()> fn) {
        if (button) button->AddListener(std::move(fn));
    };
    listen(woodPlusButton, [self] { if (self) self->AddItemToCart("wood"); });
    listen(woodMinusButton, [self] { if (self) self->RemoveItemFromCart("wood"); });
    listen(trapPlusButton, [self] { if (self) self->AddItemToCart("trap"); });
    listen(trapMinusButton, [self] { if (self) self->RemoveItemFromCart("trap"); });
    listen(bombPlusButton, [self] { if (self) self->AddItemToCart("bomb"); });
    listen(bombMinusButton, [self] { if (self) self->RemoveItemFromCart("bomb"); });
    listen(buyButton, [self] { if (self) self->BuyItems(); });
}

void ShopAndDeliverySystems::OpenCloseShop() {
    if (shopPanel && shopPanel->activeSelf()) {
        shopPanel->SetActive(false);
        return;
    }
    // Even without a panel assigned, the total and the buy button are refreshed, which also picks
    // up a balance changed since the last refresh.
    if (shopPanel) shopPanel->SetActive(true);
    UpdateCartDisplay();
    UpdateBuyButton();
}

// An unknown kind costs 0. In AddItemToCart it then matches no counter, so the cart stays as it
// was.
int ShopAndDeliverySystems::GetItemPrice(const std::string& itemType) const {
    if (itemType == "wood") return woodPrice;
    if (itemType == "trap") return trapPrice;
    if (itemType == "bomb") return bombPrice;
    return 0;
}

void ShopAndDeliverySystems::AddItemToCart(const std::string& itemType) {
    // Tested against the stored total, which the last refresh computed.
    if (!moneyGame) return;
    const int price = GetItemPrice(itemType);
    // Reaching the balance exactly is allowed. With 250 in hand and items at 100, a total of 100
    // may grow to 200, but a total of 200 may not grow to 300. A refusal returns without
    // refreshing anything.
    if (WrapAdd(allPrice, price) > moneyGame->money) return;
    if (itemType == "wood")
        ++woodInCart;
    else if (itemType == "trap")
        ++trapInCart;
    else if (itemType == "bomb")
        ++bombInCart;
    UpdateCartDisplay();
    UpdateBuyButton();
}

void ShopAndDeliverySystems::RemoveItemFromCart(const std::string& itemType) {
    if (itemType == "wood") {
        if (woodInCart >= 1) --woodInCart;
    } else if (itemType == "trap") {
        if (trapInCart >= 1) --trapInCart;
    } else if (itemType == "bomb") {
        if (bombInCart >= 1) --bombInCart;
    }
    UpdateCartDisplay();
    UpdateBuyButton();
}

void ShopAndDeliverySystems::UpdateCartDisplay() {
    // Two planks and one trap at 100 each give 200 + 100 + 0 = 300. The total is rebuilt from the
    // counts each time rather than adjusted, so it cannot drift from them.
    allPrice = WrapAdd(WrapAdd(WrapMul(woodPrice, woodInCart), WrapMul(trapPrice, trapInCart)),
                       WrapMul(bombPrice, bombInCart));
    SetLabel(allPriceText, allPrice);
    SetLabel(woodCountText, woodInCart);
    SetLabel(trapCountText, trapInCart);
    SetLabel(bombCountText, bombInCart);
}

void ShopAndDeliverySystems::UpdateBuyButton() {
    if (!buyButton) return;
    // A balance change made elsewhere is only seen at the next refresh.
    buyButton->SetInteractable(allPrice >= 1 && moneyGame && allPrice <= moneyGame->money);
}

// Checks the balance again because it may have changed since the button was last refreshed. The
// steps below depend on their order: the counts go to the truck before the cart is emptied, and
// the truck is reset and switched on before it is started.
void ShopAndDeliverySystems::BuyItems() {
    if (!moneyGame || allPrice < 1 || allPrice > moneyGame->money) return;
    moneyGame->RemoveMoney(allPrice);
    if (purchaseSound) purchaseSound->Play();
    if (shopButton) shopButton->SetInteractable(false);
    if (deliveryTruckScript) deliveryTruckScript->SetDeliveryItems(woodInCart, trapInCart, bombInCart);
    if (leverObject) leverObject->SetTag("Lever");
    // The lever's truck-disable timer switches this body off, so each purchase has to show it
    // again.
    if (truckObject) truckObject->SetActive(true);
    if (deliveryTruck) {
        if (deliveryTruckStartPoint && deliveryTruckScript && truckObject)
            deliveryTruckScript->ResetTruckPosition(deliveryTruckStartPoint.Get(), truckObject.Get());
        // The truck switched its own object off after the last delivery.
        deliveryTruck->SetActive(true);
        // Must follow the reset above, which clears the flags that a started delivery depends on.
        if (deliveryTruckScript) deliveryTruckScript->StartDelivery();
    }
    // Runs alongside the rest of the purchase; the code below does not wait for the panel.
    StartSequence(ShowDeliveryPanelDelayed());
    woodInCart = 0;
    trapInCart = 0;
    bombInCart = 0;
    allPrice = 0;
    // Run after the counts are zeroed, so the labels show 0 and the next line finds a total below
    // 1 and disables buying.
    UpdateCartDisplay();
    UpdateBuyButton();
    if (shopPanel) shopPanel->SetActive(false);
}

Sequence ShopAndDeliverySystems::ShowDeliveryPanelDelayed() {
    co_await WaitForSeconds(3);
    if (deliveryArrivedPanel) deliveryArrivedPanel->SetActive(true);
}

// LeverSystem::OpenDoor calls this before the gate starts to move.
void ShopAndDeliverySystems::OnGateStartedOpening() {
    if (deliveryArrivedPanel) deliveryArrivedPanel->SetActive(false);
    if (leverObject) leverObject->SetTag("Untagged");
}

// Undoes the lock set in BuyItems. LeverSystem calls it only when a closing ends an opening that
// had started the auto-close timer.
void ShopAndDeliverySystems::OnGateClosed() {
    if (shopButton) shopButton->SetInteractable(true);
}

// The tag was normally removed already when the gate began to open; setting it again changes
// nothing.
void ShopAndDeliverySystems::OnDeliveryComplete() {
    if (leverObject) leverObject->SetTag("Untagged");
}

}  // namespace gw
