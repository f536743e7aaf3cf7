// A visitor's shopping on a small walkable floor: shelf points, goods that enter its trigger while it pauses, the
// item limit and the drop points at the till.
#include "tests/support/VisitorShop.h"

#include "platform/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace gw::test {
namespace {

// Used to match a good to its drop point, so the default is far tighter than the 1 unit these
// tests allow between the visitor and a shelf or the till.
bool Near(const Vector3& a, const Vector3& b, float d = 1e-4f) { return Math::Distance(a, b) <= d; }

// The shelf point the visitor browses, or null.
GameObject* ShelfAt(const VisitorShop& shop, const Enemy& e) {
    // The first point within 1 unit wins, so this tells shelves apart only where no two of them
    // are that close to the visitor.
    for (GameObject* p : shop.shelfPoints)
        if (Math::Distance(p->position(), e.gameObject().position()) <= 1.0f) return p;
    return nullptr;
}

// Moves the good into the visitor's trigger and lets the contact be found.
void PushInto(TestWorld& tw, GameObject& good, const Enemy& e) {
    // The jump makes a fresh entry into the trigger, which is what the visitor counts; a good
    // already inside when a pause begins is not taken. Call this during a pause if the good is to
    // be taken.
    good.SetPosition(e.gameObject().position() + Vector3(0, 0.5f, 0));
    tw.Step(2);
}

TEST(Shopping, VisitsEachShelfOnceTakesWhatEntersDuringThePausesAndLaysItOutAtTheTill) {
    TestWorld tw;
    VisitorShop shop(tw);
    Enemy& v = shop.AddVisitor("Visitor");
    GameObject& milk = shop.AddGood("Milk", Vector3(10, 0.3f, -10));
    GameObject& bread = shop.AddGood("Bread", Vector3(10, 0.3f, -9));
    // The papers are switched on by hand so that the check below can see the start switch them
    // off.
    v.pasportAi->SetActive(true);
    shop.buyerSystems->ActivateBuyer();
    tw.Step();
    ASSERT_TRUE(v.agent);
    EXPECT_TRUE(v.animator->GetBool("Walk"));
    EXPECT_FALSE(shop.tillObject->CompareTag("Kassa"));
    for (GameObject* o : {v.pasportAi.Get(), shop.dialogPanel, shop.questionsPanel, shop.warningPanel})
        EXPECT_FALSE(o->activeSelf()) << o->name() << " is switched off at start";

    std::set<GameObject*> visited;
    for (GameObject* good : {&milk, &bread}) {
        ASSERT_TRUE(shop.StepUntil([&] { return v.isWaiting; }, 20));
        GameObject* shelf = ShelfAt(shop, v);
        ASSERT_NE(shelf, nullptr);
        visited.insert(shelf);
        EXPECT_FALSE(v.animator->GetBool("Walk"));
        PushInto(tw, *good, v);
        EXPECT_FALSE(good->activeSelf()) << good->name() << " is taken";
        // Without waiting for the end of this pause, the next pass would find the same pause still
        // running and record the same shelf again.
        ASSERT_TRUE(shop.StepUntil([&] { return !v.isWaiting; }, 6));
    }
    EXPECT_EQ(visited.size(), 2u) << "two different shelves";
    EXPECT_EQ(v.itemsCollected, 2);

    ASSERT_TRUE(shop.StepUntil([&] { return v.isWaitingForPayment; }, 20));
    EXPECT_LE(Math::Distance(v.gameObject().position(), shop.finishPoint->position()), 1.0f);
    EXPECT_FALSE(v.isCollectingItems);
    EXPECT_FALSE(v.aiTrigger->enabled()) << "the trigger goes off when the shopping ends";
    EXPECT_FALSE(v.animator->GetBool("Walk"));
    EXPECT_TRUE(v.collectedItems.empty());
    EXPECT_EQ(v.itemsCollected, 2) << "never decreases";
    // Drop points are recognised by position alone; two goods on one point would leave a single
    // entry here.
    std::set<GameObject*> usedDrops;
    for (GameObject* good : {&milk, &bread}) {
        EXPECT_TRUE(good->activeSelf());
        EXPECT_EQ(good->tag(), "ItemShop");
        auto drop = std::find_if(shop.dropPoints.begin(), shop.dropPoints.end(),
                                 [&](GameObject* p) { return Near(p->position(), good->position()); });
        ASSERT_NE(drop, shop.dropPoints.end()) << good->name() << " lies on a drop point";
        usedDrops.insert(*drop);
    }
    EXPECT_EQ(usedDrops.size(), 2u) << "one good per drop point";
    EXPECT_TRUE(v.canTalk);
    EXPECT_TRUE(shop.bellSound->isPlaying());
    EXPECT_TRUE(v.pasportAi->activeSelf());
    EXPECT_TRUE(v.pasportAi->GetComponent<AiPasport>()->IsActive());
    EXPECT_FALSE(v.isPaid);
    tw.AdvanceGame(5);
    EXPECT_TRUE(v.gameObject().activeSelf()) << "it waits for its payment";
}

TEST(Shopping, GoodsCountOnlyWhenTheyEnterDuringAPause) {
    TestWorld tw;
    VisitorShop shop(tw);
    Enemy& v = shop.AddVisitor("Visitor");
    // One good lies on each shelf point, so it is inside the trigger before the pause begins.
    std::vector<GameObject*> lying;
    for (GameObject* p : shop.shelfPoints)
        lying.push_back(&shop.AddGood("Lying" + p->name(), p->position() + Vector3(0, 0.5f, 0)));
    GameObject& early = shop.AddGood("Early", Vector3(10, 0.3f, -10));
    GameObject& box = shop.AddGood("Box", Vector3(10, 0.3f, -8));
    box.SetTag("Untagged");
    GameObject& late = shop.AddGood("Late", Vector3(10, 0.3f, -6));
    shop.buyerSystems->ActivateBuyer();
    tw.Step(3);
    ASSERT_FALSE(v.isWaiting);
    PushInto(tw, early, v);
    EXPECT_TRUE(early.activeSelf()) << "entering while the visitor walks takes nothing";

    ASSERT_TRUE(shop.StepUntil([&] { return v.isWaiting; }, 20));
    // Gives the goods already inside the trigger some frames in which they would be taken if mere
    // contact during a pause were enough.
    tw.Step(3);
    PushInto(tw, box, v);
    EXPECT_TRUE(box.activeSelf()) << "only goods tagged \"item\" are taken";
    // The counterpart to the refusals: in the same pause a tagged good that enters is taken, which
    // shows that the pause and the trigger are working.
    PushInto(tw, late, v);
    EXPECT_FALSE(late.activeSelf());
    for (GameObject* g : lying) EXPECT_TRUE(g->activeSelf()) << g->name() << " touched the trigger before the pause";
    EXPECT_EQ(v.itemsCollected, 1);
    ASSERT_EQ(v.collectedItems.size(), 1u);
    EXPECT_EQ(v.collectedItems[0].Get(), &late);
}

TEST(Shopping, TheItemLimitEndsTheShoppingAndSurplusGoodsStay) {
    TestWorld tw;
    VisitorShopOptions options;
    // Five shelves leave plenty to visit after the first, so it is the limit that ends the
    // shopping. Two drop points are one fewer than the default limit of 3 goods.
    options.shelfPoints = 5;
    options.dropPoints = 2;
    VisitorShop shop(tw, options);
    Enemy& v = shop.AddVisitor("Visitor");
    std::vector<GameObject*> goods;
    for (int i = 0; i < 4; ++i) goods.push_back(&shop.AddGood("Good" + std::to_string(i), Vector3(10, 0.3f, -10 + i)));
    shop.buyerSystems->ActivateBuyer();
    ASSERT_TRUE(shop.StepUntil([&] { return v.isWaiting; }, 20));
    for (GameObject* g : goods) PushInto(tw, *g, v);  // one after another, during one pause

    EXPECT_EQ(v.itemsCollected, 3);
    ASSERT_EQ(v.collectedItems.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(v.collectedItems[static_cast<std::size_t>(i)].Get(), goods[static_cast<std::size_t>(i)]);
    EXPECT_TRUE(goods[3]->activeSelf()) << "the fourth is left where it is";

    ASSERT_TRUE(shop.StepUntil([&] { return !v.isWaiting; }, 6));
    // The limit is noticed at the next choice of a target, one frame after the pause ends, hence
    // the extra step.
    tw.Step();
    EXPECT_FALSE(v.isCollectingItems) << "the next choice ends the shopping";
    EXPECT_EQ(v.availableShopPoints.size(), 4u) << "no other shelf visited";
    ASSERT_TRUE(shop.StepUntil([&] { return v.isWaitingForPayment; }, 20));
    // Two drop points for three goods: the first two taken are laid out, the third stays off.
    EXPECT_EQ(goods[0]->tag(), "ItemShop");
    EXPECT_EQ(goods[1]->tag(), "ItemShop");
    EXPECT_TRUE(goods[0]->activeSelf() && goods[1]->activeSelf());
    // Taking a good switches it off, and laying it out switches it on and retags it. The surplus
    // good misses the second part, so it keeps its "item" tag and stays off, although the
    // visitor's list is emptied.
    EXPECT_FALSE(goods[2]->activeSelf());
    EXPECT_EQ(goods[2]->tag(), "item");
    EXPECT_TRUE(v.collectedItems.empty());
}

TEST(Shopping, PausesLastThreeToFiveGameSecondsAndTheNextChoiceComesAFrameLater) {
    VisitorShopOptions options;
    options.shelfPoints = 3;
    // At half speed a pause counted in real seconds would last only 1.5 to 2.5 game seconds and
    // fail the lower bound.
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        TestWorld tw;
        VisitorShop shop(tw, options);
        Enemy& v = shop.AddVisitor("Visitor");
        shop.buyerSystems->ActivateBuyer();
        Time::SetTimeScale(scale);
        for (int pause = 0; pause < 2; ++pause) {
            ASSERT_TRUE(shop.StepUntil([&] { return v.isWaiting; }, 30));
            double began = tw.world().time();
            ASSERT_TRUE(shop.StepUntil([&] { return !v.isWaiting; }, 6));
            double length = tw.world().time() - began;
            EXPECT_GE(length, 3.0 - 1e-6);
            // The end of a pause is noticed on a frame, so it may run past 5 seconds by up to one
            // frame.
            EXPECT_LE(length, 5.0 + Time::deltaTime() + 1e-6);
            GameObject* browsed = v.currentTarget.Get();
            // A shelf leaves the list when it is chosen: of 3, 2 remain during the first pause and
            // 1 during the second. The same count right after the pause shows that no new choice
            // has been made.
            EXPECT_EQ(v.availableShopPoints.size(), static_cast<std::size_t>(2 - pause)) << "not chosen yet";
            tw.Step();
            EXPECT_NE(v.currentTarget.Get(), browsed) << "chosen one frame after the pause";
        }
    }
}

// Two set-ups that end the shopping before it begins: nowhere to go, or nothing allowed to be
// taken.
struct StraightToTill {
    const char* what;
    int shelfPoints;
    int maxItems;
};

TEST(Shopping, WithNothingToShopForItGoesStraightToTheTill) {
    for (auto c : {StraightToTill{"no shelf points", 0, 3}, StraightToTill{"an item limit of 0", 3, 0}}) {
        SCOPED_TRACE(c.what);
        TestWorld tw;
        VisitorShopOptions options;
        options.shelfPoints = c.shelfPoints;
        VisitorShop shop(tw, options);
        Enemy& v = shop.AddVisitor("Visitor");
        v.maxItemsTakeCount = c.maxItems;
        shop.buyerSystems->ActivateBuyer();
        tw.Step();
        EXPECT_FALSE(v.isCollectingItems);
        bool paused = false;
        // The flag remembers a pause seen on the way, which a check at the end alone would miss.
        ASSERT_TRUE(shop.StepUntil([&] { paused = paused || v.isWaiting; return v.isWaitingForPayment; }, 20));
        EXPECT_FALSE(paused);
        // No shelf was chosen: the list still holds 0 points in the first case and 3 in the
        // second.
        EXPECT_EQ(v.availableShopPoints.size(), static_cast<std::size_t>(c.shelfPoints));
        EXPECT_TRUE(v.canTalk) << "questions are allowed with nothing laid out";
        EXPECT_TRUE(v.pasportAi->activeSelf());
        EXPECT_TRUE(shop.bellSound->isPlaying());
    }
}

TEST(Shopping, APointWithinReachCountsAsReachedInTheSameFrame) {
    for (bool shelfHere : {false, true}) {
        SCOPED_TRACE(shelfHere ? "a shelf point" : "the till point");
        TestWorld tw;
        // With no floor to walk on, the visitor cannot approach a point, so a single step is
        // enough only if a point within reach counts as reached at once.
        VisitorShop shop(tw, {.navFloor = false, .shelfPoints = 0});
        Enemy& v = shop.AddVisitor("Visitor", {.standing = true});
        // Added before the visitor is switched on. With this shelf in the list its first stop is
        // the shelf, without it the till.
        if (shelfHere) v.allShopPoints.emplace_back(&shop.AddPoint("ShelfHere", Vector3(0.5f, 0, -8.5f)));
        shop.buyerSystems->ActivateBuyer();
        tw.Step();
        if (shelfHere)
            EXPECT_TRUE(v.isWaiting) << "browsing in its first frame";
        else
            EXPECT_TRUE(v.isWaitingForPayment) << "laid out in its first frame";
    }
}

}  // namespace
}  // namespace gw::test
