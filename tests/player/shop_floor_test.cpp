// The shop-floor uses: laid-out goods and the till, papers, the bus and the grid view.
#include "Assets/Scripts/player/GridCamera.h"
#include "Assets/Scripts/player/PlayerRaycast.h"
#include "Assets/Scripts/progress/BusScript.h"
#include "Assets/Scripts/visitors/AiPasport.h"
#include "Assets/Scripts/visitors/Enemy.h"
#include "Assets/Scripts/visitors/KassaScript.h"
#include "platform/Audio.h"
#include "platform/UI.h"
#include "tests/support/PlayerRig.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace gw {
namespace {

using testing::Body;
using testing::PlayerRig;

/// Presses E with the view turned at `target` directly: the grid view switches the rig, and so its controller, off.
void UseFromHere(PlayerRig& r, const GameObject& target) {
    r.view->LookAt(target.position());
    r.tw.PressKey(Key::E);
    r.tw.Step();
}

// ---- Goods and the till ----

struct TillScene {
    explicit TillScene(TestWorld& tw) : r(tw) {
        till = &r.Thing("Till", "Untagged", Vector3(0, 0.5f, 3), Body::None, 1);
        tw.Add<KassaScript>(*till);
        // The first visitor found has no till of its own: the next one's till is tagged.
        stranger = &tw.Create("Stranger");
        tw.Add<Enemy>(*stranger).SetEnabled(false);
        GameObject& visitorObject = tw.Create("Visitor");
        visitor = &tw.Add<Enemy>(visitorObject);
        visitor->SetEnabled(false);
        visitor->kassaObject = till;
        for (int i = 0; i < 2; ++i)
            goods[i] = &r.Thing("Good" + std::to_string(i), "ItemShop", Vector3(-0.6f + 1.2f * i, 0.15f, 1.5f),
                                Body::None, 0.3f);
        // Switched off: not laid out, so it does not hold the till back.
        r.Thing("StoredGood", "ItemShop", Vector3(3, 0.15f, 3), Body::None, 0.3f).SetActive(false);
        AudioSource& pick = tw.Add<AudioSource>(*r.host);
        pick.SetClip(AudioClipRef(AudioClip::Create("pick", 0.1f)));
        r.player->pickSound = &pick;
    }
    PlayerRig r;
    GameObject* till = nullptr;
    GameObject* stranger = nullptr;
    Enemy* visitor = nullptr;
    GameObject* goods[2] = {};
};

TEST(ShopFloor, CollectingTheLastGoodTagsTheTillInTheSamePress) {
    TestWorld tw;
    TillScene s(tw);
    s.r.Begin();
    const Ref<GameObject> first(s.goods[0]);
    s.r.Use(*s.goods[0]);
    // The press's frame has ended, so the good is gone already (switched off, then destroyed).
    EXPECT_FALSE(first) << "collected goods are destroyed";
    EXPECT_EQ(s.r.player->itemsCollectedFromShop, 1);
    EXPECT_EQ(tw.SoundPlays("pick"), 1);
    EXPECT_TRUE(s.till->CompareTag("Untagged")) << "one good is still laid out";

    s.r.Use(*s.goods[1]);
    EXPECT_TRUE(s.till->CompareTag("Kassa"));
    EXPECT_EQ(s.r.player->itemsCollectedFromShop, 2);

    // Tagged "Kassa", the till is outlined and paying resets both counters. The till pays the visitor that is
    // switched on, so the stranger leaves first.
    s.stranger->SetActive(false);
    s.r.player->SetItemsToCollect(2);
    EXPECT_EQ(s.r.player->itemsCollectedFromShop, 0);
    s.r.player->itemsCollectedFromShop = 2;
    s.r.Look(*s.till);
    EXPECT_EQ(s.r.player->currentHighlighted.Get(), s.till);
    s.r.Use(*s.till);
    EXPECT_TRUE(s.visitor->isPaid);
    EXPECT_TRUE(s.till->CompareTag("Untagged")) << "the payment untags the till";
    EXPECT_EQ(s.r.player->itemsToCollect, 0);
    EXPECT_EQ(s.r.player->itemsCollectedFromShop, 0);
    EXPECT_FALSE(s.r.player->currentHighlighted);
}

TEST(ShopFloor, AnUntaggedTillIsNotUsable) {
    TestWorld tw;
    TillScene s(tw);
    s.r.Begin();
    s.r.Use(*s.till);
    EXPECT_FALSE(s.visitor->isPaid) << "no good collected, no check, no \"Kassa\"";
}

TEST(ShopFloor, WithoutAVisitorsTillTheLastGoodTagsNothing) {
    TestWorld tw;
    PlayerRig r(tw);
    GameObject& good = r.Ahead("Good", "ItemShop");
    r.Begin();
    r.Use(good);
    EXPECT_TRUE(FindGameObjectsWithTag("Kassa").empty());
    EXPECT_EQ(r.player->itemsCollectedFromShop, 1);
}

// ---- Papers and the bus ----

TEST(ShopFloor, InactivePapersShowNothing) {
    TestWorld tw;
    PlayerRig r(tw);
    GameObject& papersObject = r.Ahead("Papers", "AiPasport");
    AiPasport& papers = tw.Add<AiPasport>(papersObject);
    papers.uiInfoAi = &tw.Create("Info");
    r.Begin();
    r.Use(papersObject);
    EXPECT_FALSE(papers.uiInfoAi->activeSelf());
    papers.isActive = true;
    r.Use(papersObject);
    EXPECT_TRUE(papers.uiInfoAi->activeSelf());
}

TEST(ShopFloor, TheBusShowsTheResultPanelAndUsingItAgainChangesNothing) {
    TestWorld tw;
    PlayerRig r(tw);
    GameObject& busObject = r.Ahead("Bus", "Bus");
    BusScript& bus = tw.Add<BusScript>(busObject);
    bus.goHomePanel = &tw.Create("GoHome");
    bus.resultPanel = &tw.Create("Result");
    bus.resultPanel->SetActive(false);
    r.Begin();
    for (int i = 0; i < 2; ++i) {
        r.Use(busObject);
        EXPECT_FALSE(bus.goHomePanel->activeSelf());
        EXPECT_TRUE(bus.resultPanel->activeSelf());
        EXPECT_FALSE(r.player->currentHighlighted);
    }
}

// ---- The grid view ----

struct GridScene {
    explicit GridScene(TestWorld& tw) : r(tw) {
        for (int i = 0; i < 2; ++i) {
            grids[i] = &r.Thing("Grid" + std::to_string(i), "Grid", Vector3(-1 + 2.0f * i, 0.25f, 1.5f));
            cameras[i] = &tw.Create("GridCamera" + std::to_string(i));
            cameras[i]->SetActive(false);
            tw.Add<GridCamera>(*grids[i]).camera = cameras[i];
        }
    }
    PlayerRig r;
    GameObject* grids[2] = {};
    GameObject* cameras[2] = {};
};

TEST(GridView, EnteringSwitchesToTheGridCameraAndQLeavesExactlyThatOne) {
    TestWorld tw;
    GridScene s(tw);
    s.r.Begin();
    s.r.Use(*s.grids[0]);
    EXPECT_TRUE(s.r.player->isInGridMode);
    EXPECT_FALSE(s.r.rig->activeSelf());
    EXPECT_TRUE(s.cameras[0]->activeSelf());
    EXPECT_FALSE(s.r.player->currentHighlighted);

    // The look ray keeps running from the view's pose; a second grid is neither outlined nor entered.
    UseFromHere(s.r, *s.grids[1]);
    EXPECT_FALSE(s.cameras[1]->activeSelf());
    EXPECT_FALSE(s.r.player->currentHighlighted);
    EXPECT_EQ(s.r.player->currentGridCamera.Get(), s.grids[0]);

    s.r.Drop();
    EXPECT_FALSE(s.r.player->isInGridMode);
    EXPECT_FALSE(s.r.player->currentGridCamera);
    EXPECT_TRUE(s.r.rig->activeSelf());
    EXPECT_FALSE(s.cameras[0]->activeSelf());
    EXPECT_FALSE(s.cameras[1]->activeSelf());
}

TEST(GridView, OtherUsesKeepWorkingWhileTheViewIsOn) {
    TestWorld tw;
    GridScene s(tw);
    GameObject& cola = s.r.Thing("Cola", "Cola", Vector3(0, 0.25f, 3), Body::Dynamic);
    s.r.Begin();
    s.r.Use(*s.grids[0]);
    UseFromHere(s.r, cola);
    EXPECT_EQ(s.r.player->currentCola.Get(), &cola);
}

TEST(GridView, WithoutThePlayerRigOnlyTheCamerasSwitch) {
    TestWorld tw;
    GridScene s(tw);
    s.r.player->player = nullptr;
    s.r.Begin();
    s.r.Use(*s.grids[0]);
    EXPECT_TRUE(s.r.player->isInGridMode);
    EXPECT_TRUE(s.r.rig->activeSelf());
    EXPECT_TRUE(s.cameras[0]->activeSelf());
    s.r.Drop();
    EXPECT_FALSE(s.cameras[0]->activeSelf());
}

TEST(GridView, AGridWithoutItsCameraStillHidesAndRestoresTheRig) {
    TestWorld tw;
    PlayerRig r(tw);
    GameObject& grid = r.Ahead("Grid", "Grid");
    r.Begin();
    r.Use(grid);
    EXPECT_TRUE(r.player->isInGridMode);
    EXPECT_FALSE(r.rig->activeSelf());
    r.Drop();
    EXPECT_FALSE(r.player->isInGridMode);
    EXPECT_TRUE(r.rig->activeSelf());
}

}  // namespace
}  // namespace gw
