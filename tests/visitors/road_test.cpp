// One visitor's road end to end, through the player's presses: the queue switches the visitor on, it shops and lays
// out its goods, the player reads its questions and papers, collects the goods, the till becomes "Kassa", using it
// pays 50, and the visitor walks out and reports; the same road for a doppelganger with its warning panel.
#include "tests/support/VisitorShop.h"

#include "Assets/Scripts/player/PlayerRaycast.h"
#include "platform/Input.h"
#include "platform/PlatformLayer.h"
#include "platform/PlayerDataStore.h"
#include "platform/PlayerController.h"

#include <gtest/gtest.h>

namespace gw::test {
namespace {

// The player behind the till counter, looking along -Z at the visitor's side.
struct Player {
    explicit Player(TestWorld& tw) : tw(tw) {
        PlatformLayer::Current().SetDeviceKind(DeviceKind::Desktop);
        GameObject& rig = tw.Create("PlayerRig");
        rig.SetTag("Player");
        rig.SetPosition(Vector3(0, 0, 11.5f));
        rig.SetEulerAngles(Vector3(0, 180, 0));
        GameObject& view = tw.Create("View", &rig);
        view.SetLocalPosition(Vector3(0, 1.6f, 0));
        GameObject& hand = tw.Create("Hand", &view);
        hand.SetLocalPosition(Vector3(0.3f, -0.3f, 0.5f));
        tw.Add<FirstPersonController>(rig).view = &view;
        raycast = &tw.Add<PlayerRaycast>(tw.Create("Interaction"));
        raycast->raycastObject = &view;
        raycast->player = &rig;
        raycast->takePosition = &hand;
        raycast->raycastLayer = LayerMask{};
    }
    void Look(const GameObject& target) {
        tw.AimAt(target);
        tw.Step();
    }
    void Use(const GameObject& target) {
        tw.AimAt(target);
        tw.PressKey(Key::E);
        tw.Step();
    }
    TestWorld& tw;
    PlayerRaycast* raycast = nullptr;
};

// Plays the road up to the payment; returns the goods the visitor laid out.
std::vector<GameObject*> ShopAndCollect(VisitorShop& shop, Player& player, Enemy& v) {
    TestWorld& tw = shop.tw;
    std::vector<GameObject*> goods = {&shop.AddGood("Milk", Vector3(10, 0.3f, -10)),
                                      &shop.AddGood("Bread", Vector3(10, 0.3f, -9))};
    // Three completions of tasks 1 to 3 (here: three colas) switch the first visitor on.
    for (int i = 0; i < 3; ++i) shop.quest->Level1Complete();
    EXPECT_TRUE(v.gameObject().activeSelf());
    for (GameObject* good : goods) {
        EXPECT_TRUE(shop.StepUntil([&] { return v.isWaiting; }, 20));
        good->SetPosition(v.gameObject().position() + Vector3(0, 0.5f, 0));
        tw.Step(2);
        EXPECT_FALSE(good->activeSelf()) << good->name() << " taken from the shelf";
        EXPECT_TRUE(shop.StepUntil([&] { return !v.isWaiting; }, 6));
    }
    EXPECT_TRUE(shop.StepUntil([&] { return v.isWaitingForPayment; }, 20));
    for (GameObject* good : goods) EXPECT_EQ(good->tag(), "ItemShop");

    player.Look(v.gameObject());
    EXPECT_EQ(player.raycast->currentHighlighted.Get(), &v.gameObject());
    EXPECT_TRUE(shop.questionsPanel->activeSelf()) << "looking at the visitor shows its questions";
    tw.ClickButton("/Shop/UI/Questions/Q1");
    tw.Step();
    EXPECT_TRUE(shop.dialogPanel->activeSelf());
    player.Use(*v.pasportAi);
    EXPECT_TRUE(v.pasportAi->GetComponent<AiPasport>()->uiInfoAi->activeSelf()) << "the papers are read";
    EXPECT_FALSE(shop.questionsPanel->activeSelf()) << "looking away closes the questions";
    EXPECT_FALSE(shop.dialogPanel->activeSelf());

    for (std::size_t i = 0; i < goods.size(); ++i) {
        EXPECT_FALSE(shop.tillObject->CompareTag("Kassa")) << "not before the last good";
        player.Use(*goods[i]);
    }
    EXPECT_EQ(shop.tillObject->tag(), "Kassa") << "tagged in the press that collects the last good";
    return goods;
}

TEST(Road, ATrueVisitorIsServedThroughThePlayersPresses) {
    TestWorld tw;
    VisitorShop shop(tw);
    Player player(tw);
    Enemy& v = shop.AddVisitor("Visitor");
    Enemy& next = shop.AddVisitor("Next");
    tw.Step();

    ShopAndCollect(shop, player, v);
    player.Use(*shop.tillObject);
    EXPECT_EQ(shop.money->money, 50);
    EXPECT_EQ(PlatformLayer::Current().playerData().GetInt("money", 0), 50);
    EXPECT_EQ(shop.tillObject->tag(), "Untagged");
    EXPECT_FALSE(v.pasportAi->activeSelf());

    ASSERT_TRUE(shop.StepUntil([&] { return !v.gameObject().activeSelf(); }, 20));
    EXPECT_TRUE(shop.markers[3]->activeSelf()) << "task 4 is shown";
    EXPECT_EQ(shop.clientCounter->servedClientsCount, 1);
    EXPECT_EQ(shop.stats->normalClientsServed, 1);
    EXPECT_EQ(shop.stats->totalMoney, 50);
    tw.AdvanceGame(30.1);
    EXPECT_TRUE(next.gameObject().activeSelf());
}

TEST(Road, ADoppelgangerShowsItsWarningForThreeGameSecondsThenWalksOut) {
    TestWorld tw;
    VisitorShop shop(tw);
    Player player(tw);
    Enemy& v = shop.AddVisitor("Double", {.doppelganger = true});
    tw.Step();

    ShopAndCollect(shop, player, v);
    player.Use(*shop.tillObject);
    EXPECT_EQ(shop.money->money, 50);
    tw.Step();
    EXPECT_TRUE(shop.warningPanel->activeSelf());
    tw.AdvanceGame(2.9);
    EXPECT_TRUE(shop.warningPanel->activeSelf());
    tw.AdvanceGame(0.15);
    EXPECT_FALSE(shop.warningPanel->activeSelf());

    ASSERT_TRUE(shop.StepUntil([&] { return !v.gameObject().activeSelf(); }, 20));
    EXPECT_FALSE(shop.markers[3]->activeSelf()) << "no task 4 for a doppelganger";
    EXPECT_EQ(shop.clientCounter->servedClientsCount, 0);
    EXPECT_EQ(shop.stats->normalClientsServed, 0);
    EXPECT_EQ(shop.stats->doppelgangersKilled, 1);
    EXPECT_EQ(shop.stats->totalMoney, 50);
}

}  // namespace
}  // namespace gw::test
