// A whole delivery cycle as the player plays it: order, pay, pull the lever, the truck unloads, the player takes a
// delivered plank, the gate closes by itself and the shop opens again.
#include "platform/Time.h"
#include "tests/support/PlayerRig.h"
#include "tests/support/SupplyYard.h"

#include <gtest/gtest.h>

#include <string>

namespace gw::testing {
namespace {

// Two frames of 1/60 s plus a rounding margin: a timer ends on a frame, and the time it is
// measured from falls on one too.
constexpr double kSlack = 2.0 / 60.0 + 1e-6;

// Member order matters: the rig is built on the world, so `tw` comes first and is destroyed last.
// The yard is held by pointer because its options must be filled in before it is built.
struct DeliveryCycle : ::testing::Test {
    TestWorld tw;
    PlayerRig rig{tw};
    std::unique_ptr<SupplyYard> yard;

    void SetUp() override {
        SupplyYardOptions o;
        o.money = 1000;
        // With a single spawn point, the random choice of point cannot change where a copy
        // appears.
        o.spawnPoints = {Vector3(0, 0.3f, 3.5f)};
        yard = std::make_unique<SupplyYard>(tw, o);
        yard->truckScript->ejectForce = 1;
        // Connects the shop button to the shop by component and operation name, so the clicks in
        // Order go through the button's own binding.
        ButtonBinding b;
        b.target = &yard->shop->gameObject();
        b.component = "ShopAndDeliverySystems";
        b.operation = "OpenCloseShop";
        yard->shopButton->onClick.push_back(b);
        rig.Begin();
    }
    void Click(const std::string& path) {
        tw.ClickButton(path);
        tw.Step();
    }
    // A failed ASSERT in here returns from this helper only; the calling test goes on.
    void Order(const std::vector<std::string>& buttons) {
        Click("/Canvas/ShopButton");
        ASSERT_TRUE(yard->shopPanel->activeSelf());
        for (const std::string& b : buttons) Click("/Canvas/ShopPanel/" + b);
        Click("/Canvas/ShopPanel/Buy");
    }
    double Since(double t0) const { return Time::time() - t0; }
};

TEST_F(DeliveryCycle, OrderPullUnloadTakeAndTheShopOpensAgain) {
    Order({"WoodPlus", "TrapPlus", "BombPlus"});
    // The three items cost 300 together: 1000 - 300 = 700. The single plank ordered later costs
    // 100, which leaves 600.
    EXPECT_EQ(yard->money->money, 700);
    EXPECT_EQ(yard->lever->tag(), "Lever");
    EXPECT_FALSE(yard->shopButton->interactable());
    tw.AdvanceGame(3.5);
    EXPECT_TRUE(yard->arrivedPanel->activeSelf());

    // The player's interact press pulls the tagged lever.
    rig.Use(*yard->lever);
    const double pulled = Time::time();
    EXPECT_TRUE(yard->leverSystem->isAnimating);
    EXPECT_FALSE(yard->arrivedPanel->activeSelf());
    EXPECT_EQ(yard->lever->tag(), "Untagged");
    tw.AdvanceGame(2.5);
    // The gate must have come to rest first: a pull during its motion is ignored anyway, so the
    // second press would prove nothing about the tag.
    ASSERT_TRUE(yard->leverSystem->isOpen);
    rig.Use(*yard->lever);
    tw.Step();
    EXPECT_FALSE(yard->leverSystem->isAnimating) << "the untagged lever cannot be pulled shut";

    ASSERT_GT(yard->SecondsUntil([&] { return yard->markers[4]->activeSelf(); }), 0);
    // Adds up to 8.6 s: the gate is open at 2.0 and the truck notices at the next tenth (2.1),
    // then 2 s to the first item, 0.5 s for each of three items and 3 s at the end. The extra 0.1
    // allows for where that tenth falls.
    EXPECT_NEAR(Since(pulled), 2.1 + 2 + 0.5 * 3 + 3, 0.1 + kSlack);
    EXPECT_EQ(yard->Delivered("Wood"), 1);
    EXPECT_EQ(yard->Delivered("Trap"), 1);
    EXPECT_EQ(yard->Delivered("Bomb"), 1);
    EXPECT_FALSE(yard->truck->activeSelf());

    // The gate closes by its own timer; that ends the cycle.
    EXPECT_GT(yard->SecondsUntil([&] { return yard->shopButton->interactable(); }), 0);
    // 2 s opening, 9 s standing open and 2 s closing.
    EXPECT_NEAR(Since(pulled), 13.0, kSlack);
    EXPECT_FALSE(yard->leverSystem->isOpen);

    // A second order placed before the first opening's truck-disable timer runs out loses its truck body to it,
    // yet the delivery itself goes on.
    Order({"WoodPlus"});
    EXPECT_TRUE(yard->truck->activeSelf());
    EXPECT_TRUE(yard->truckBody->activeSelf());
    EXPECT_EQ(yard->lever->tag(), "Lever");
    EXPECT_GT(yard->SecondsUntil([&] { return !yard->truckBody->activeSelf(); }), 0);
    // The first opening ended at 2 s and its timer runs 13 s more, so it strikes about two seconds
    // after the shop reopened at 13.
    EXPECT_NEAR(Since(pulled), 15.0, kSlack);
    rig.Use(*yard->lever);
    EXPECT_GT(yard->SecondsUntil([&] { return !yard->truck->activeSelf(); }), 0);
    EXPECT_EQ(yard->Delivered("Wood"), 2);
    EXPECT_EQ(yard->money->money, 600);
}

// One kind of good: the shop button that orders it, the tag its copy carries, and the
// PlayerRaycast field that must hold it once taken.
struct TakeCase {
    const char* button;
    const char* tag;
    Ref<GameObject> PlayerRaycast::*slot;
};

class DeliveredGoods : public DeliveryCycle, public ::testing::WithParamInterface<TakeCase> {};

TEST_P(DeliveredGoods, GoIntoThePlayersHands) {
    const TakeCase& c = GetParam();
    Order({c.button});
    rig.Use(*yard->lever);
    // Waits for the truck to be switched off, so the good is looked up after the unloading has
    // ended and must have outlived the truck's active time.
    ASSERT_GT(yard->SecondsUntil([&] { return !yard->truck->activeSelf(); }), 0);
    GameObject* good = FindGameObjectWithTag(c.tag);
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->parent(), nullptr) << "the copy belongs to the scene, not the truck";
    rig.Use(*good);
    EXPECT_EQ((rig.player->*c.slot).Get(), good);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DeliveredGoods,
                         ::testing::Values(TakeCase{"WoodPlus", "Wood", &PlayerRaycast::currentWood},
                                           TakeCase{"TrapPlus", "Trap", &PlayerRaycast::currentTrap},
                                           TakeCase{"BombPlus", "Bomb", &PlayerRaycast::currentBomb}),
                         [](const ::testing::TestParamInfo<TakeCase>& i) { return std::string(i.param.tag); });

}  // namespace
}  // namespace gw::testing
