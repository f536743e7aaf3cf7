/*
 * Exercises the cart, the balance check, the buy button and the purchase of ShopAndDeliverySystems
 * on a SupplyYard built inside a TestWorld. A test calls Build, changes prices, counts or
 * references where it needs to, then calls Begin and drives the shop by direct calls or by clicks.
 * Accepted adds, and removes, refresh the stored total, the labels and the buy button together;
 * BuyItems takes the money, hands the counts to the truck and starts the arrival timer. Clicks and
 * timers need the world to be stepped or advanced before their results are checked.
 */
#include "Assets/Scripts/deliveries/DeliveryTruck.h"
#include "Assets/Scripts/deliveries/ShopAndDeliverySystems.h"
#include "Assets/Scripts/progress/MoneyGame.h"
#include "platform/PlatformLayer.h"
#include "platform/PlayerDataStore.h"
#include "tests/support/SupplyYard.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace gw::testing {
namespace {

struct OrderPanel : ::testing::Test {
    TestWorld tw;
    // Null until Build runs, so Begin, Counts, Labels and BindShopButton all depend on that call.
    // Declared after tw because members are destroyed in reverse order and the yard is built from
    // tw.
    std::unique_ptr<SupplyYard> yard;

    // Leaves Begin to the test, so that prices, starting counts or cleared references are in place
    // before the shop starts and works out its first total.
    void Build(int money = 1000) {
        SupplyYardOptions o;
        o.money = money;
        yard = std::make_unique<SupplyYard>(tw, o);
    }
    /// The shop button opens the panel through its scene binding, as in the level.
    void BindShopButton() {
        // The binding is appended to the button's list, so a second call would add a second toggle
        // for the same click.
        ButtonBinding b;
        b.target = &yard->shop->gameObject();
        b.component = "ShopAndDeliverySystems";
        b.operation = "OpenCloseShop";
        yard->shopButton->onClick.push_back(b);
    }
    std::array<int, 3> Counts() const { return {yard->shop->woodInCart, yard->shop->trapInCart, yard->shop->bombInCart}; }
    // The total comes first, then the counts in the order of Counts(): two planks at 100 read
    // {"200", "2", "0", "0"}.
    std::array<std::string, 4> Labels() const {
        return {yard->allPriceText->text(), yard->woodCountText->text(), yard->trapCountText->text(),
                yard->bombCountText->text()};
    }
};

// ---- Adding and the balance ----

struct AddCase {
    const char* name;
    int balance;
    std::array<int, 3> prices;  // wood, trap, bomb
    // Kinds passed to AddItemToCart one after another. A refused kind does not end the run, so
    // later entries are still tried against the unchanged total.
    std::vector<std::string> adds;
    std::array<int, 3> counts;
    int total;
    // Holds where the total is above zero and within the balance. A cart of free goods totals 0
    // and stays unbuyable although it has items in it.
    bool buyUsable;
};

class OrderPanelAdds : public OrderPanel, public ::testing::WithParamInterface<AddCase> {};

// An add is judged by the total it would lead to, and equality passes. With a balance of 350 and
// prices of 100, wood, trap and bomb bring the total to 300; the next wood and trap would each
// make 400 and are refused, which leaves {1, 1, 1}.
TEST_P(OrderPanelAdds, TheStoredTotalMayReachTheBalanceButNotPassIt) {
    const AddCase& c = GetParam();
    Build(c.balance);
    yard->shop->woodPrice = c.prices[0];
    yard->shop->trapPrice = c.prices[1];
    yard->shop->bombPrice = c.prices[2];
    yard->Begin();
    // The return value is not looked at; acceptance shows in the counts, the stored total, its
    // label and the button.
    for (const std::string& kind : c.adds) yard->shop->AddItemToCart(kind);
    EXPECT_EQ(Counts(), c.counts);
    EXPECT_EQ(yard->shop->allPrice, c.total);
    EXPECT_EQ(yard->allPriceText->text(), std::to_string(c.total));
    EXPECT_EQ(yard->buyButton->interactable(), c.buyUsable);
}

// The lambda turns each case's name into the test's suffix, so names must be unique and made of
// letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrderPanelAdds,
    ::testing::Values(
        AddCase{"ThirdPlankRefusedAt250", 250, {100, 100, 100}, {"wood", "wood", "wood"}, {2, 0, 0}, 200, true},
        AddCase{"SecondPlankTakenAtExactly200", 200, {100, 100, 100}, {"wood", "wood", "wood"}, {2, 0, 0}, 200, true},
        AddCase{"NothingAtABalanceOfZero", 0, {100, 100, 100}, {"wood", "trap", "bomb"}, {0, 0, 0}, 0, false},
        AddCase{"AFreeKindWhateverTheBalanceButNotBuyable", 0, {100, 0, 100}, {"trap", "trap", "wood"}, {0, 2, 0}, 0,
                false},
        AddCase{"MixedCartRefusesOnlyWhatPassesTheBalance", 350, {100, 100, 100},
                {"wood", "trap", "bomb", "wood", "trap"}, {1, 1, 1}, 300, true},
        AddCase{"KindsAreExactAndCaseSensitive", 1000, {100, 100, 100}, {"Wood", "plank", "BOMB", ""}, {0, 0, 0}, 0,
                false}),
    [](const ::testing::TestParamInfo<AddCase>& i) { return std::string(i.param.name); });

// The balance of 100 is used up by the plank, so the bomb would make 200 and is turned down before
// any refresh.
TEST_F(OrderPanel, ARefusedAddRefreshesNothing) {
    Build(100);
    yard->Begin();
    yard->shop->AddItemToCart("wood");
    // Marker values that a refresh would overwrite: the text would become "100" and the button
    // would be usable again, since 100 is within the balance.
    yard->allPriceText->SetText("untouched");
    yard->buyButton->SetInteractable(false);
    yard->shop->AddItemToCart("bomb");
    EXPECT_EQ(Counts(), (std::array<int, 3>{1, 0, 0}));
    EXPECT_EQ(yard->allPriceText->text(), "untouched");
    EXPECT_FALSE(yard->buyButton->interactable());
    EXPECT_EQ(tw.SoundPlays("purchase"), 0);
}

// Unlike a refused add, a remove that has nothing to take still runs the refresh. The count is
// held at zero and never goes negative.
TEST_F(OrderPanel, AMinusAtZeroKeepsZeroAndStillRefreshes) {
    Build();
    yard->Begin();
    yard->shop->AddItemToCart("trap");
    yard->shop->RemoveItemFromCart("trap");
    // Every label gets a wrong text and the button a wrong flag, so the later checks pass only if
    // the removes at zero rewrite all of them.
    for (Text* t : {yard->allPriceText, yard->woodCountText, yard->trapCountText, yard->bombCountText}) t->SetText("x");
    yard->buyButton->SetInteractable(true);
    yard->shop->RemoveItemFromCart("trap");
    yard->shop->RemoveItemFromCart("wood");
    EXPECT_EQ(Counts(), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(Labels(), (std::array<std::string, 4>{"0", "0", "0", "0"}));
    EXPECT_FALSE(yard->buyButton->interactable());
}

// No add is made here: Begin alone derives the total from the preset counts, 2 * 100 + 1 * 150 =
// 350.
TEST_F(OrderPanel, CountsSetInTheSceneMakeTheFirstTotal) {
    Build(1000);
    yard->shop->woodInCart = 2;
    yard->shop->bombInCart = 1;
    yard->shop->bombPrice = 150;
    yard->Begin();
    EXPECT_EQ(yard->shop->allPrice, 350);
    EXPECT_EQ(Labels(), (std::array<std::string, 4>{"350", "2", "0", "1"}));
    EXPECT_TRUE(yard->buyButton->interactable());
}

TEST_F(OrderPanel, TheTotalWrapsIn32Bits) {
    Build(1000);
    // Four planks at 2^30 cost 2^32, which is 0 in 32 bits, so only the trap's 100 is left in the
    // total. The wrapped value is also what the button compares with the balance, hence it is
    // usable.
    yard->shop->woodPrice = 1 << 30;
    yard->shop->woodInCart = 4;
    yard->shop->trapInCart = 1;
    yard->Begin();
    EXPECT_EQ(yard->shop->allPrice, 100);
    EXPECT_TRUE(yard->buyButton->interactable());
}

// ---- The buy button's flag follows refreshes only ----

TEST_F(OrderPanel, TheBuyButtonIsOnlyAsFreshAsTheLastRefresh) {
    // Exactly the price of two planks, so the button is usable until the balance is changed behind
    // the panel's back.
    Build(200);
    yard->Begin();
    yard->shop->OpenCloseShop();
    yard->shop->AddItemToCart("wood");
    yard->shop->AddItemToCart("wood");
    ASSERT_TRUE(yard->buyButton->interactable());

    // The balance falls behind the cart: the button still looks usable, and pressing it does nothing.
    yard->money->RemoveMoney(150);
    EXPECT_TRUE(yard->buyButton->interactable());
    // BuyItems compares the total with the current balance again, 200 against 50, and leaves
    // everything as it was: money, cart, lever tag, truck and open panel.
    tw.ClickButton("/Canvas/ShopPanel/Buy");
    tw.Step();
    EXPECT_EQ(yard->money->money, 50);
    EXPECT_EQ(Counts(), (std::array<int, 3>{2, 0, 0}));
    EXPECT_EQ(tw.SoundPlays("purchase"), 0);
    EXPECT_EQ(yard->lever->tag(), "Untagged");
    EXPECT_FALSE(yard->truckScript->hasDeliveryStarted);
    EXPECT_TRUE(yard->shopPanel->activeSelf());

    // A remove press refreshes it; a later rise of the balance does not, until the panel is opened again.
    yard->shop->RemoveItemFromCart("bomb");
    EXPECT_FALSE(yard->buyButton->interactable());
    yard->money->AddMoney(1000);
    EXPECT_FALSE(yard->buyButton->interactable());
    // The first toggle closes the panel and leaves the old flag; the second opens it and
    // refreshes, finding 200 within the new balance of 1050.
    yard->shop->OpenCloseShop();
    EXPECT_FALSE(yard->shopPanel->activeSelf());
    EXPECT_FALSE(yard->buyButton->interactable()) << "closing the panel refreshes nothing";
    yard->shop->OpenCloseShop();
    EXPECT_TRUE(yard->buyButton->interactable());
}

// The toggle reads activeSelf, not activeInHierarchy. Under a switched-off parent the panel is not
// visible, yet its own flag is on, so the first call switches it off and the second on again. A
// toggle based on visibility would give the opposite results.
TEST_F(OrderPanel, OpenCloseTestsThePanelsOwnFlag) {
    Build();
    GameObject& hidden = tw.Create("Hidden");
    hidden.SetActive(false);
    yard->shopPanel->SetParent(&hidden);
    yard->shopPanel->SetActive(true);
    yard->Begin();
    yard->shop->OpenCloseShop();
    EXPECT_FALSE(yard->shopPanel->activeSelf()) << "switched on under a hidden parent still counts as on";
    yard->shop->OpenCloseShop();
    EXPECT_TRUE(yard->shopPanel->activeSelf());
}

// ---- The buttons ----

TEST_F(OrderPanel, ThePlusMinusAndBuyButtonsWorkThroughTheirListeners) {
    Build(1000);
    BindShopButton();
    yard->Begin();
    // The second BombMinus meets a count of zero and must not go below it. The presses end at one
    // plank and two traps, 300 in all, and the purchase leaves 1000 - 300 = 700.
    for (const char* b : {"WoodPlus", "WoodPlus", "TrapPlus", "BombPlus", "BombMinus", "BombMinus", "WoodMinus",
                          "TrapPlus"}) {
        // The panel starts closed, so the first pass opens it through the shop button; the later
        // passes find it open and must not toggle it shut.
        if (!yard->shopPanel->activeSelf()) {
            tw.ClickButton("/Canvas/ShopButton");
            tw.Step();
        }
        tw.ClickButton(std::string("/Canvas/ShopPanel/") + b);
        tw.Step();
    }
    EXPECT_EQ(Counts(), (std::array<int, 3>{1, 2, 0}));
    EXPECT_EQ(Labels(), (std::array<std::string, 4>{"300", "1", "2", "0"}));
    tw.ClickButton("/Canvas/ShopPanel/Buy");
    tw.Step();
    EXPECT_EQ(yard->money->money, 700);
    EXPECT_EQ(yard->truckScript->woodCount, 1);
    EXPECT_EQ(yard->truckScript->trapCount, 2);
    EXPECT_FALSE(yard->shopPanel->activeSelf());
    EXPECT_FALSE(yard->shopButton->interactable()) << "no second order until the gate has closed";
}

// ---- The purchase ----

TEST_F(OrderPanel, APurchasePaysOnceHandsOverTheCartAndSendsTheTruck) {
    Build(1000);
    yard->Begin();
    yard->shop->OpenCloseShop();
    for (const char* kind : {"wood", "wood", "trap", "bomb", "bomb", "bomb"}) yard->shop->AddItemToCart(kind);
    ASSERT_EQ(yard->shop->allPrice, 600);
    // Leaves the truck as a finished or interrupted delivery would, to show that a purchase
    // switches both objects on and clears the old flag before starting again. Without that reset
    // the stale flag could pass for a new start, so isWaitingForGate and the horn are checked as
    // well.
    yard->truck->SetActive(false);  // as the last delivery left it
    yard->truckBody->SetActive(false);
    yard->truckScript->hasDeliveryStarted = true;  // a stale flag from a delivery cut short

    yard->shop->BuyItems();

    EXPECT_EQ(yard->money->money, 400);
    EXPECT_EQ(PlatformLayer::Current().playerData().GetInt("money", 0), 400);
    EXPECT_EQ(yard->moneyText->text(), "400");
    EXPECT_EQ(tw.SoundPlays("purchase"), 1);
    EXPECT_EQ(yard->truckScript->woodCount, 2);
    EXPECT_EQ(yard->truckScript->trapCount, 1);
    EXPECT_EQ(yard->truckScript->bombCount, 3);
    EXPECT_EQ(yard->lever->tag(), "Lever");
    EXPECT_FALSE(yard->shopButton->interactable());
    EXPECT_TRUE(yard->truckBody->activeSelf());
    EXPECT_TRUE(yard->truck->activeSelf());
    EXPECT_NEAR(Math::Distance(yard->truckBody->position(), yard->truckStart->position()), 0, 1e-4);
    // For unit quaternions a dot product of 1 means the same orientation, so this compares
    // rotations within a small tolerance.
    EXPECT_NEAR(glm::dot(yard->truckBody->rotation(), yard->truckStart->rotation()), 1, 1e-4);
    EXPECT_EQ(yard->truckBody->localScale(), Vector3(2, 2, 2));
    EXPECT_TRUE(yard->truckScript->hasDeliveryStarted);
    EXPECT_TRUE(yard->truckScript->isWaitingForGate) << "reset, then started afresh";
    EXPECT_EQ(tw.SoundPlays("horn"), 1);
    EXPECT_FALSE(yard->truckAnimator->enabled()) << "the reset stops the truck's animation";
    EXPECT_EQ(Counts(), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(Labels(), (std::array<std::string, 4>{"0", "0", "0", "0"}));
    EXPECT_FALSE(yard->buyButton->interactable());
    EXPECT_FALSE(yard->shopPanel->activeSelf());

    // The cart is empty now: a second press takes nothing.
    yard->shop->BuyItems();
    EXPECT_EQ(yard->money->money, 400);

    EXPECT_NEAR(yard->SecondsUntil([&] { return yard->arrivedPanel->activeSelf(); }, 10), 3.0, 0.05);

    yard->shop->OpenCloseShop();
    EXPECT_EQ(Labels(), (std::array<std::string, 4>{"0", "0", "0", "0"}));
    EXPECT_FALSE(yard->buyButton->interactable());
}

// The timers overlap: the first purchase is due at 3 s and the second, made at 1 s, at 4 s.
// Measured from the second purchase, the panel shows after 2 s; once hidden, it shows again 1 s
// later. A shared or restarted timer would lose one of the two.
TEST_F(OrderPanel, EachPurchaseShowsTheArrivalPanelOnItsOwnTimer) {
    Build(1000);
    yard->Begin();
    yard->shop->AddItemToCart("wood");
    yard->shop->BuyItems();
    tw.AdvanceGame(1);
    yard->shop->OnGateClosed();
    yard->shop->AddItemToCart("trap");
    yard->shop->BuyItems();
    EXPECT_NEAR(yard->SecondsUntil([&] { return yard->arrivedPanel->activeSelf(); }), 2.0, 0.05);
    yard->arrivedPanel->SetActive(false);
    EXPECT_NEAR(yard->SecondsUntil([&] { return yard->arrivedPanel->activeSelf(); }), 1.0, 0.05);
}

struct MissingCase {
    const char* name;
    bool truck;        // deliveryTruck
    bool script;       // deliveryTruckScript
    bool body;         // truckObject and deliveryTruckStartPoint
    bool optionalUi;   // leverObject, purchaseSound, shopButton, deliveryArrivedPanel
    bool started;      // the truck's delivery starts
    bool countsGiven;  // the truck receives the counts
};

class OrderPanelMissing : public OrderPanel, public ::testing::WithParamInterface<MissingCase> {};

// Taking the money does not depend on the later steps, and each step checks its own references.
// Without the truck object the counts still reach the script but no delivery starts; without the
// script neither happens; without the body or start point just the placing is left out.
TEST_P(OrderPanelMissing, ThePurchaseStandsWhenAStepIsSkipped) {
    const MissingCase& c = GetParam();
    Build(1000);
    ShopAndDeliverySystems& s = *yard->shop;
    // Only the shop's references are cleared. The yard keeps its own pointers to the same objects,
    // which is how the checks below can still observe them.
    if (!c.truck) s.deliveryTruck = nullptr;
    if (!c.script) s.deliveryTruckScript = nullptr;
    if (!c.body) {
        s.truckObject = nullptr;
        s.deliveryTruckStartPoint = nullptr;
    }
    if (!c.optionalUi) {
        s.leverObject = nullptr;
        s.purchaseSound = nullptr;
        s.shopButton = nullptr;
        s.deliveryArrivedPanel = nullptr;
    }
    yard->Begin();
    const Vector3 bodyAt = yard->truckBody->position();
    s.AddItemToCart("wood");
    s.AddItemToCart("bomb");
    s.BuyItems();
    EXPECT_EQ(yard->money->money, 800) << "the money is taken whatever follows";
    EXPECT_EQ(yard->truckScript->hasDeliveryStarted, c.started);
    EXPECT_EQ(yard->truckScript->woodCount, c.countsGiven ? 1 : 0);
    // Both sides are booleans: the body must have stayed where it was exactly when one of the
    // three references is missing.
    EXPECT_EQ(yard->truckBody->position() == bodyAt, !(c.truck && c.script && c.body)) << "reset needs all three";
    EXPECT_EQ(yard->lever->tag(), c.optionalUi ? "Lever" : "Untagged");
    EXPECT_EQ(tw.SoundPlays("purchase"), c.optionalUi ? 1 : 0);
    EXPECT_FALSE(yard->shopPanel->activeSelf());
    // Half a second past the 3 s arrival delay, so a panel that is still off was not going to be
    // shown by this purchase.
    tw.AdvanceGame(3.5);
    EXPECT_EQ(yard->arrivedPanel->activeSelf(), c.optionalUi);
}

INSTANTIATE_TEST_SUITE_P(Cases, OrderPanelMissing,
                         ::testing::Values(MissingCase{"Everything", true, true, true, true, true, true},
                                           MissingCase{"NoTruckObject", false, true, true, true, false, true},
                                           MissingCase{"NoTruckScript", true, false, true, true, false, false},
                                           MissingCase{"NoBodyOrStartPoint", true, true, false, true, true, true},
                                           MissingCase{"NoOptionalUi", true, true, true, false, true, true}),
                         [](const ::testing::TestParamInfo<MissingCase>& i) { return std::string(i.param.name); });

TEST_F(OrderPanel, TheGateAndTruckCallbacksDriveTheLeverTagAndTheShopButton) {
    Build();
    yard->Begin();
    yard->shop->AddItemToCart("wood");
    yard->shop->BuyItems();
    tw.AdvanceGame(3.1);
    ASSERT_TRUE(yard->arrivedPanel->activeSelf());
    yard->shop->OnGateStartedOpening();
    EXPECT_FALSE(yard->arrivedPanel->activeSelf());
    EXPECT_EQ(yard->lever->tag(), "Untagged");
    // Tagged by hand again because OnGateStartedOpening has already cleared it; otherwise the
    // check after OnDeliveryComplete would pass without that call doing anything.
    yard->lever->SetTag("Lever");
    yard->shop->OnDeliveryComplete();
    EXPECT_EQ(yard->lever->tag(), "Untagged");
    // Completing the delivery is not enough to allow another order; the shop button comes back
    // with OnGateClosed.
    EXPECT_FALSE(yard->shopButton->interactable());
    yard->shop->OnGateClosed();
    EXPECT_TRUE(yard->shopButton->interactable());
}

}  // namespace
}  // namespace gw::testing
