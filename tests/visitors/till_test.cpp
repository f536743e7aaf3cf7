// Papers and till: the papers' panel, payment through the till (50 money), the visitor walking out and what it
// reports, the doppelganger's warning panel, and a payment that reaches a visitor before it has laid out.
#include "tests/support/VisitorShop.h"

#include <gtest/gtest.h>

namespace gw::test {
namespace {

// A visitor with nothing to shop for, standing at the till with its (no) goods laid out.
Enemy& VisitorAtTill(VisitorShop& shop, const std::string& name, bool doppelganger = false) {
    Enemy& v = shop.AddVisitor(name, {.doppelganger = doppelganger});
    // The list is emptied before the visitor is switched on, so it has no shelf to visit by the
    // time it first runs and its walk ends at the till.
    v.allShopPoints.clear();
    v.gameObject().SetActive(true);
    // ASSERT_TRUE needs a function returning void, so a visitor that never arrives is recorded
    // here as a failure and the calling test still runs on.
    EXPECT_TRUE(shop.StepUntil([&] { return v.isWaitingForPayment; }, 20)) << name << " reaches the till";
    return v;
}

TEST(Papers, OpenOnlyWhileActiveAndCloseWhenPutAway) {
    TestWorld tw;
    VisitorShop shop(tw, {.navFloor = false});
    GameObject& papersObject = tw.Create("Papers");
    auto& papers = tw.Add<AiPasport>(papersObject);
    GameObject& info = tw.Create("Info");
    // The panel has to be linked before the first step, because the papers switch it off when they
    // start.
    papers.uiInfoAi = &info;
    tw.Step();
    EXPECT_FALSE(info.activeSelf()) << "the panel is off once the papers start";

    // The same call is made before and after ActivatePasport, so only the active state can explain
    // the different result.
    papers.ShowPasportInfo();
    EXPECT_FALSE(info.activeSelf()) << "inactive papers open nothing";
    papers.ActivatePasport();
    EXPECT_TRUE(papers.IsActive());
    papers.ShowPasportInfo();
    EXPECT_TRUE(info.activeSelf());
    papers.DeactivatePasport();
    EXPECT_FALSE(papers.IsActive());
    EXPECT_FALSE(info.activeSelf());
    EXPECT_FALSE(papersObject.activeSelf());
    papers.ActivatePasport();
    EXPECT_TRUE(papersObject.activeSelf()) << "activating switches the papers object back on";
}

TEST(Till, WithNoVisitorSwitchedOnItOnlyPlaysItsSound) {
    TestWorld tw;
    VisitorShop shop(tw, {.navFloor = false});
    shop.AddVisitor("Waiting");  // listed in the queue, switched off
    tw.Step();
    // The queue does hold a visitor here, so the unchanged money shows that being listed is not
    // enough: a visitor must be switched on to be paid for.
    shop.till->ProcessPayment();
    EXPECT_TRUE(shop.purchaseSound->isPlaying());
    EXPECT_EQ(shop.money->money, 0);
}

TEST(Till, PaymentAddsFiftyAndTheTrueVisitorWalksOutAndReports) {
    TestWorld tw;
    VisitorShop shop(tw);
    Enemy& v = VisitorAtTill(shop, "Visitor");
    // Added only once the first visitor is at the till and left switched off, so the payment below
    // can only reach the first one.
    Enemy& next = shop.AddVisitor("Next");
    GameObject& papers = *v.pasportAi;
    GameObject& info = *papers.GetComponent<AiPasport>()->uiInfoAi;
    // The papers panel and the questions are opened, and the till is given a tag, before paying.
    // Otherwise the checks that payment closes or resets them could pass without it doing
    // anything.
    papers.GetComponent<AiPasport>()->ShowPasportInfo();
    ASSERT_TRUE(info.activeSelf());
    v.ShowDialogButtons();
    ASSERT_TRUE(shop.questionsPanel->activeSelf());
    shop.tillObject->SetTag("Kassa");

    // No step runs between this call and the checks down to the papers being put away, so all of
    // those effects must happen inside ProcessPayment itself.
    shop.till->ProcessPayment();
    EXPECT_EQ(shop.money->money, 50);
    EXPECT_TRUE(shop.purchaseSound->isPlaying());
    EXPECT_TRUE(v.isPaid);
    EXPECT_FALSE(v.canTalk);
    EXPECT_FALSE(v.isWaitingForPayment);
    EXPECT_EQ(shop.tillObject->tag(), "Untagged");
    EXPECT_FALSE(shop.questionsPanel->activeSelf());
    EXPECT_FALSE(info.activeSelf()) << "an open papers panel closes at payment";
    EXPECT_FALSE(papers.activeSelf());

    tw.Step();
    EXPECT_TRUE(v.animator->GetBool("Walk")) << "on its way out within a frame";
    EXPECT_FALSE(shop.markers[3]->activeSelf()) << "reports only at the exit";
    ASSERT_TRUE(shop.StepUntil([&] { return !v.gameObject().activeSelf(); }, 20));
    EXPECT_LE(Math::Distance(v.gameObject().position(), shop.exitPoint->position()), 1.0f);
    EXPECT_TRUE(shop.markers[3]->activeSelf()) << "task 4";
    EXPECT_EQ(shop.clientCounter->servedClientsCount, 1);
    EXPECT_EQ(shop.stats->normalClientsServed, 1);
    EXPECT_EQ(shop.stats->doppelgangersKilled, 0);
    EXPECT_EQ(shop.stats->totalMoney, 50);

    // The two advances bracket the random delay: 19.9 s is just short of the 20 s minimum, and
    // 19.9 + 10.2 = 30.1 s is just past the 30 s maximum.
    tw.AdvanceGame(19.9);
    EXPECT_FALSE(next.gameObject().activeSelf());
    tw.AdvanceGame(10.2);
    EXPECT_TRUE(next.gameObject().activeSelf()) << "the next visitor 20 to 30 game seconds later";
    EXPECT_FALSE(v.gameObject().activeSelf());

    // The first visitor is off and the next one is on but has not been to the till, yet it is paid
    // for: 50 + 50 = 100.
    shop.till->ProcessPayment();
    EXPECT_EQ(shop.money->money, 100) << "the till pays whichever visitor is switched on";
}

TEST(Till, APaidDoppelgangerWarnsForThreeGameSecondsThenWalksOutCountedAsOne) {
    TestWorld tw;
    VisitorShop shop(tw);
    Enemy& v = VisitorAtTill(shop, "Double", true);
    Enemy& next = shop.AddVisitor("Next");
    EXPECT_FALSE(shop.warningPanel->activeSelf());
    shop.till->ProcessPayment();
    EXPECT_EQ(shop.money->money, 50);
    tw.Step();
    EXPECT_TRUE(shop.warningPanel->activeSelf());
    // The warning is checked on both sides of its 3 s limit: still shown after 2.9 s, gone after
    // 2.9 + 0.15 = 3.05 s.
    tw.AdvanceGame(2.9);
    EXPECT_TRUE(shop.warningPanel->activeSelf());
    EXPECT_FALSE(v.animator->GetBool("Walk")) << "it stays at the till while warning";
    EXPECT_LE(Math::Distance(v.gameObject().position(), shop.finishPoint->position()), 1.0f);
    tw.AdvanceGame(0.15);
    EXPECT_FALSE(shop.warningPanel->activeSelf()) << "off after 3 game seconds";
    EXPECT_TRUE(v.animator->GetBool("Walk"));

    ASSERT_TRUE(shop.StepUntil([&] { return !v.gameObject().activeSelf(); }, 20));
    EXPECT_EQ(shop.stats->doppelgangersKilled, 1);
    EXPECT_EQ(shop.stats->normalClientsServed, 0);
    EXPECT_EQ(shop.stats->totalMoney, 50);
    EXPECT_FALSE(shop.markers[3]->activeSelf()) << "no task 4";
    EXPECT_EQ(shop.clientCounter->servedClientsCount, 0) << "no served visitor";
    // 30.1 s outlasts the longest delay of 30 s, so the successor must be on whatever delay was
    // drawn.
    tw.AdvanceGame(30.1);
    EXPECT_TRUE(next.gameObject().activeSelf()) << "a doppelganger also schedules the next visitor";
}

TEST(Till, APaymentBeforeTheTillMarksThePaidVisitorWhichLaysOutAndLeavesAtOnce) {
    TestWorld tw;
    VisitorShop shop(tw);
    Enemy& v = shop.AddVisitor("Visitor");
    GameObject& good = shop.AddGood("Milk", Vector3(10, 0.3f, -10));
    shop.buyerSystems->ActivateBuyer();
    ASSERT_TRUE(shop.StepUntil([&] { return v.isWaiting; }, 20));
    // The good is brought to the visitor once it waits, half a unit above its position. Two steps
    // later the good is switched off, which shows it was taken before the payment comes.
    good.SetPosition(v.gameObject().position() + Vector3(0, 0.5f, 0));
    tw.Step(2);
    ASSERT_FALSE(good.activeSelf());

    shop.till->ProcessPayment();
    EXPECT_EQ(shop.money->money, 50) << "paid early, 50 at once";
    EXPECT_TRUE(v.isPaid);
    // Laying out is what turns canTalk on, so this waits for that moment; the good is then back on
    // and tagged for sale.
    ASSERT_TRUE(shop.StepUntil([&] { return v.canTalk; }, 30));
    EXPECT_TRUE(good.activeSelf());
    EXPECT_EQ(good.tag(), "ItemShop");
    EXPECT_TRUE(shop.bellSound->isPlaying());
    EXPECT_TRUE(v.pasportAi->activeSelf());
    tw.Step();
    EXPECT_TRUE(v.animator->GetBool("Walk")) << "leaves at once";
    tw.Step(10);
    // The visitor must still be on its way out here, or the two checks below would say nothing
    // about the walk. A payment at the till, by contrast, ends talking and puts the papers away at
    // once.
    ASSERT_TRUE(v.gameObject().activeSelf());
    EXPECT_TRUE(v.canTalk) << "questions stay allowed until it is gone";
    EXPECT_TRUE(v.pasportAi->GetComponent<AiPasport>()->IsActive());

    ASSERT_TRUE(shop.StepUntil([&] { return !v.gameObject().activeSelf(); }, 20));
    EXPECT_FALSE(v.pasportAi->activeSelf()) << "papers put away at the exit";
    EXPECT_FALSE(v.pasportAi->GetComponent<AiPasport>()->IsActive());
    EXPECT_TRUE(shop.markers[3]->activeSelf());
}

TEST(Till, TheFifthServedVisitorArmsTheCarAndItsOwnRequestForASuccessorIsDropped) {
    TestWorld tw;
    VisitorShop shop(tw);
    // Starting the count at 4 makes this visitor the fifth served, 4 + 1 = 5, without playing
    // through four others. It must be set before the visitor leaves, since it is counted at the
    // exit.
    shop.clientCounter->servedClientsCount = 4;
    Enemy& v = VisitorAtTill(shop, "Fifth");
    Enemy& next = shop.AddVisitor("Next");
    shop.till->ProcessPayment();
    ASSERT_TRUE(shop.StepUntil([&] { return !v.gameObject().activeSelf(); }, 20));
    EXPECT_TRUE(shop.horrorCar->activeSelf());
    EXPECT_TRUE(shop.buyerSystems->isLockNextBuyer);
    // 31 s is beyond the longest delay of 30 s, so a successor still switched off was never
    // scheduled, rather than merely late.
    tw.AdvanceGame(31);
    EXPECT_FALSE(next.gameObject().activeSelf());
}

}  // namespace
}  // namespace gw::test
