// One road through the player's hands: the pistol taken from its ammo box shoots a doppelganger waiting at the
// till; its death reports task 6 and leaves meat and stains; the player bags the meat from a fresh garbage bag and
// empties the bag into the garbage, one task-2 step per piece.
#include "Assets/Scripts/player/DecalHealth.h"
#include "Assets/Scripts/player/PistolManager.h"
#include "Assets/Scripts/player/PlayerRaycast.h"
#include "Assets/Scripts/progress/GameStatistics.h"
#include "Assets/Scripts/progress/Level1Quest.h"
#include "Assets/Scripts/visitors/Enemy.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "tests/player/pistol_targets.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>

namespace gw {
namespace {

using testing::MakeTemplate;

PrefabRef MeatTemplate(const std::string& name) {
    PrefabRef t = MakeTemplate(name, "Meet");
    t->root().SetLocalScale(Vector3(2, 2, 2));
    t->root().AddComponent<BoxCollider>()->SetSize(Vector3(0.4f, 0.4f, 0.4f));
    return t;
}

GameObject& Box(TestWorld& tw, const std::string& name, const std::string& tag, const Vector3& at,
                GameObject* parent = nullptr) {
    GameObject& o = tw.Create(name, parent);
    o.SetTag(tag);
    o.SetPosition(at);
    tw.Add<BoxCollider>(o).SetSize(Vector3(0.6f, 0.6f, 0.6f));
    return o;
}

struct Shop {
    explicit Shop(TestWorld& tw) : tw(tw) {
        // The quest with its six task markers, all hidden, and the statistics.
        GameObject& questObj = tw.Create("Quest");
        quest = &tw.Add<Level1Quest>(questObj);
        stats = &tw.Add<GameStatistics>(tw.Create("Statistics"));
        quest->gameStatistics = stats;
        Ref<GameObject>* markers[] = {&quest->level1Complete, &quest->level2Complete, &quest->level3Complete,
                                      &quest->level4Complete, &quest->level5Complete, &quest->level6Complete};
        for (int i = 0; i < 6; ++i) {
            GameObject& m = tw.Create("Task" + std::to_string(i + 1), &questObj);
            m.SetActive(false);
            *markers[i] = &m;
        }

        // The player: the view at head height, the hand anchor under it; the interaction hub outside the rig.
        GameObject& rig = tw.Create("Player");
        view = &tw.Create("View", &rig);
        view->SetPosition(Vector3(0, 1.5f, 0));
        GameObject& hand = tw.Create("Hand", view);
        hand.SetLocalPosition(Vector3(0.3f, -0.3f, 0.5f));
        hub = &tw.Add<PlayerRaycast>(tw.Create("PlayerHub"));
        hub->player = &rig;
        hub->raycastLayer = LayerMask{};
        hub->raycastObject = view;
        hub->takePosition = &hand;
        hub->level1Quest = quest;

        // The ammo box with the pistol inside it, switched off until taken.
        ammoBox = &Box(tw, "AmmoBox", "AmmoBox", Vector3(-1.5f, 1, 1));
        GameObject& gun = tw.Create("Gun", ammoBox);
        gun.SetTag("Gun");
        pistol = &tw.Add<PistolManager>(gun);
        pistol->raycastLayer = LayerMask{};
        pistol->SetEnabled(false);

        // The doppelganger, with nothing to buy, stands at its till point; three spawn points on the floor.
        GameObject& tillPoint = tw.Create("TillPoint");
        tillPoint.SetPosition(Vector3(0, 1, 5));
        visitor = &tw.Create("Visitor");
        visitor->SetActive(false);
        visitor->SetTag("Ai");
        visitor->SetPosition(Vector3(0, 1, 5));
        tw.Add<BoxCollider>(*visitor).SetSize(Vector3(1, 2, 1));
        tw.Add<Rigidbody>(*visitor).SetIsKinematic(true);
        Enemy& enemy = tw.Add<Enemy>(*visitor);
        enemy.isDopelganger = true;
        enemy.level1Quest = quest;
        enemy.finishPoint = &tillPoint;
        enemy.meets = {MeatTemplate("MeatA"), MeatTemplate("MeatB"), MeatTemplate("MeatC")};
        PrefabRef stain = MakeTemplate("Stain", "Blood");
        stain->root().SetLocalScale(Vector3(1.5f, 1, 1.5f));
        stain->root().AddComponent<DecalHealth>();
        enemy.bloodDecalPrefab = stain;
        enemy.bloodDecalCount = 4;
        for (float x : {-1.5f, 0.0f, 1.5f}) {
            GameObject& p = tw.Create("Spawn", visitor);
            p.SetPosition(Vector3(x, 0.3f, 4));
            enemy.spawnPoints.emplace_back(&p);
        }
        visitor->SetActive(true);

        dispenser = &Box(tw, "BagDispenser", "GarbageBag", Vector3(2, 1, 1));
        tw.Add<Rigidbody>(*dispenser).SetIsKinematic(true);
        dispenser->SetLocalScale(Vector3(1, 1.2f, 1));
        garbage = &Box(tw, "Garbage", "Garbage", Vector3(0, 1, -3));
    }

    /// Turns the view onto `target` and presses E there.
    void UseAt(const GameObject& target) {
        view->LookAt(target.position());
        tw.Step();
        tw.PressKey(Key::E);
        tw.Step();
    }

    TestWorld& tw;
    Level1Quest* quest = nullptr;
    GameStatistics* stats = nullptr;
    GameObject* view = nullptr;
    PlayerRaycast* hub = nullptr;
    GameObject* ammoBox = nullptr;
    PistolManager* pistol = nullptr;
    GameObject* visitor = nullptr;
    GameObject* dispenser = nullptr;
    GameObject* garbage = nullptr;
};

TEST(DoppelgangerShot, RemainsAreBaggedAndThrownAway) {
    TestWorld tw;
    Shop shop(tw);
    tw.Step(3);
    Enemy* enemy = shop.visitor->GetComponent<Enemy>();
    ASSERT_TRUE(enemy->canTalk) << "the doppelganger waits at the till";

    // The pistol out of its ammo box.
    shop.UseAt(*shop.ammoBox);
    ASSERT_EQ(shop.hub->currentWeapon.Get(), &shop.pistol->gameObject());
    ASSERT_TRUE(shop.pistol->enabled());
    EXPECT_EQ(shop.pistol->raycastOrigin.Get(), shop.view);

    // One shot at the doppelganger.
    shop.view->LookAt(shop.visitor->position());
    tw.Step();
    tw.PressMouse(MouseButton::Left);
    tw.Step();
    EXPECT_EQ(shop.pistol->GetCurrentAmmo(), 5);
    tw.Step();
    EXPECT_EQ(tw.Find("/Visitor"), nullptr);
    EXPECT_TRUE(shop.quest->level6Complete->activeSelf()) << "task 6";
    EXPECT_EQ(shop.stats->doppelgangersKilled, 1);

    auto meat = FindGameObjectsWithTag("Meet");
    ASSERT_EQ(meat.size(), 3u) << "one piece per template, three spawn points";
    for (GameObject* piece : meat) {
        EXPECT_EQ(piece->parent(), nullptr);
        EXPECT_NEAR(glm::distance(piece->localScale(), Vector3(0.7f)), 0.0f, 1e-6f);
    }
    auto stains = FindGameObjectsWithTag("Blood");
    EXPECT_EQ(stains.size(), 3u) << "four stains asked for, three spawn points";
    for (GameObject* stain : stains) EXPECT_NEAR(glm::distance(stain->localScale(), Vector3(1.5f, 1, 1.5f)), 0.0f, 1e-6f);

    // The pistol back into its box; a bag from the dispenser.
    shop.UseAt(*shop.ammoBox);
    ASSERT_FALSE(shop.hub->HasAnyItem());
    shop.UseAt(*shop.dispenser);
    ASSERT_TRUE(shop.hub->currentGarbageBag);
    GameObject* bag = shop.hub->currentGarbageBag.Get();
    EXPECT_NE(bag, shop.dispenser);
    EXPECT_NEAR(glm::distance(bag->localScale(), Vector3(0.5f, 0.6f, 0.5f)), 0.0f, 1e-6f);

    // Every piece into the bag.
    for (GameObject* piece : meat) shop.UseAt(*piece);
    tw.Step();
    EXPECT_TRUE(FindGameObjectsWithTag("Meet").empty());
    EXPECT_EQ(shop.hub->collectedMeatCount, 3);
    EXPECT_TRUE(shop.hub->garbageBagHasGarbage);
    EXPECT_EQ(shop.quest->level2MeetCountComplete, 0) << "nothing counts before the bag is emptied";

    // Emptied into the garbage: three task-2 steps, the task itself done only at the fourth.
    shop.UseAt(*shop.garbage);
    EXPECT_EQ(shop.quest->level2MeetCountComplete, 3);
    EXPECT_FALSE(shop.quest->level2Complete->activeSelf());
    EXPECT_FALSE(shop.hub->currentGarbageBag);
    EXPECT_FALSE(shop.hub->garbageBagHasGarbage);
    EXPECT_EQ(shop.hub->collectedMeatCount, 0);

    // A doppelganger's death never loses the level: game time still runs well after the lose delay.
    tw.AdvanceGame(3.5);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace gw
