// The shipped "Game" scene played from the start to the bus through the player's own means: standing at places,
// looking at things, E, Q, the mouse and the HUD's buttons. Each stage checks what the player would see.
#include "tests/e2e/GameRun.h"

#include "Assets/Scripts/player/DecalHealth.h"
#include "Assets/Scripts/player/PistolManager.h"
#include "Assets/Scripts/player/PlayerRaycast.h"
#include "Assets/Scripts/progress/BuyerSystems.h"
#include "Assets/Scripts/progress/CoinManager.h"
#include "Assets/Scripts/progress/GameStatistics.h"
#include "Assets/Scripts/progress/Level1Quest.h"
#include "Assets/Scripts/progress/MoneyGame.h"
#include "Assets/Scripts/visitors/Enemy.h"
#include "platform/Localization.h"
#include "platform/UI.h"

namespace gw::e2e {
namespace {

const char* kMarker[7] = {"", "/HUD/Tasks/Task1/Marker", "/HUD/Tasks/Task2/Marker", "/HUD/Tasks/Task3/Marker",
                          "/HUD/Tasks/Task4/Marker", "/HUD/Tasks/Task5/Marker", "/HUD/Tasks/Task6/Marker"};

/// The player's side of a whole shift.
class Shift {
public:
    GameRun run;
    PlayerRaycast& player = run.Get<PlayerRaycast>("/Interaction");
    Level1Quest& quest = run.Get<Level1Quest>("/Systems/Quest");
    PistolManager& pistol = run.Get<PistolManager>("/Shop/AmmoBox/Gun");

    Shift() { run.tw().Step(); }

    bool Marker(int task) { return run.Shown(kMarker[task]); }
    std::string Label(const std::string& path) { return run.Get<Text>(path).text(); }

    // Task 1: pick up coins, then buy a cola with one.
    void BuyCola() {
        run.StandAt(0.3f, -2.2f);
        run.Use("/Shop/Coins/Coin2");
        run.StandAt(-0.5f, -3.6f);
        run.Use("/Shop/Coins/Coin6");
        ASSERT_EQ(Label("/HUD/Status/CoinValue"), "2");
        run.StandAt(-5.6f, -4.2f);
        run.LookAt("/Shop/ColaMachine");
        EXPECT_TRUE(run.Shown("/HUD/ColaPrompt")) << "looking at the machine shows its price";
        run.Use("/Shop/ColaMachine");
        EXPECT_EQ(Label("/HUD/Status/CoinValue"), "1");
        run.Advance(2.2);
        EXPECT_TRUE(Marker(1));
        EXPECT_FALSE(FindGameObjectsWithTag("Cola").empty()) << "a can came out of the machine";
    }

    // Task 2: a bag from the dispenser, every meat piece of last night's mess into it, the bag into the bin.
    void BagTheMeat() {
        run.StandAt(-6.2f, 2.8f);
        run.Use("/Shop/GarbageBags");
        ASSERT_TRUE(player.HasGarbageBag());
        for (int i = 1; i <= 4; ++i) {
            GameObject& meat = run.Obj("/Shop/Remains/Meat" + std::to_string(i));
            Vector3 at = meat.position();
            run.StandAt(at.x + 0.2f, at.z - 1.4f);
            run.Use("/Shop/Remains/Meat" + std::to_string(i));
        }
        EXPECT_EQ(player.collectedMeatCount, 4);
        run.StandAt(-6.2f, 1.9f);
        run.Use("/Shop/GarbageBin");
        EXPECT_FALSE(player.HasGarbageBag());
        EXPECT_TRUE(Marker(2));
    }

    // Task 3: the mop, three swings at each stain of the mess.
    void MopTheStains() {
        run.StandAt(-5.6f, 4.0f);
        run.Use("/Shop/Mop");
        ASSERT_TRUE(player.HasMop());
        for (int i = 1; i <= 4; ++i) {
            std::string path = "/Shop/Remains/Stain" + std::to_string(i);
            Vector3 at = run.Obj(path).position();
            run.StandAt(at.x + 0.3f, at.z - 1.6f);
            for (int swing = 0; swing < 3; ++swing) {
                run.tw().AimAt(Vector3(at.x, 0, at.z));
                run.Click();
                run.Advance(0.7);
            }
            EXPECT_EQ(run.tw().Find(path), nullptr) << path << " is mopped away";
        }
        EXPECT_TRUE(Marker(3));
        run.PressQ();
        EXPECT_FALSE(player.HasMop());
    }

    void DoTasksOneToThree() {
        BuyCola();
        BagTheMeat();
        MopTheStains();
    }

    Enemy& Visitor(const std::string& name) { return run.Get<Enemy>("/Visitors/" + name); }

    /// Waits (at most `seconds`) for `name` to come in, shop and lay its goods out at the till.
    bool WaitAtTill(const std::string& name, double seconds) {
        Enemy& e = Visitor(name);
        return run.WaitFor([&] { return e.canTalk; }, seconds);
    }

    /// Behind the counter: the questions, the papers, every laid-out good, then the till.
    void Serve(const std::string& name) {
        Enemy& e = Visitor(name);
        GameObject& visitor = e.gameObject();
        run.StandAt(3.8f, -1.9f);
        run.LookAt(visitor);
        EXPECT_TRUE(run.Shown("/HUD/Questions")) << "looking at a visitor at the till offers the questions";
        run.ClickButton("/HUD/Questions/Q1");
        EXPECT_TRUE(run.Shown("/HUD/Answer"));
        EXPECT_EQ(Label("/HUD/Answer/Text"), Localization::Current().Translate(e.answer1));
        EXPECT_FALSE(Label("/HUD/Answer/Text").empty()) << "the shipped terms hold the answer";
        run.Use("/Shop/Papers/" + name + "Papers");
        EXPECT_TRUE(run.Shown("/HUD/Papers/" + name)) << "the papers open their page";
        auto laidOut = FindGameObjectsWithTag("ItemShop");
        ASSERT_FALSE(laidOut.empty()) << name << " laid goods out";
        for (GameObject* good : laidOut) {
            EXPECT_EQ(run.Obj("/Shop/Till").tag(), "Untagged") << "the till waits for the last good";
            run.Use(*good);
        }
        EXPECT_TRUE(FindGameObjectsWithTag("ItemShop").empty());
        ASSERT_EQ(run.Obj("/Shop/Till").tag(), "Kassa");
        int before = run.Get<MoneyGame>("/Systems/Money").money;
        run.Use("/Shop/Till");
        EXPECT_EQ(run.Get<MoneyGame>("/Systems/Money").money, before + 50);
        EXPECT_FALSE(e.canTalk);
        EXPECT_FALSE(run.Shown("/HUD/Papers/" + name)) << "paid papers close";
    }

    /// The pistol out of its ammo box, then one shot at `name`.
    void Shoot(const std::string& name) {
        if (!player.HasWeapon()) {
            run.StandAt(1.4f, -1.0f);
            run.Use("/Shop/AmmoBox");
            ASSERT_TRUE(player.HasWeapon());
            EXPECT_TRUE(run.Shown("/HUD/Ammo"));
        }
        GameObject& visitor = Visitor(name).gameObject();
        Vector3 at = visitor.position();
        run.StandAt(at.x, at.z + 2.2f);
        int ammo = pistol.GetCurrentAmmo();
        run.tw().AimAt(at + Vector3(0, 1.0f, 0));
        run.Click();
        EXPECT_EQ(pistol.GetCurrentAmmo(), ammo - 1);
    }

    /// The order panel: one plank, paid; then the lever, and the truck's goods through the gate.
    void TakeADelivery() {
        run.ClickButton("/HUD/ShopButton");
        ASSERT_TRUE(run.Shown("/HUD/OrderPanel"));
        run.ClickButton("/HUD/OrderPanel/Wood/Plus");
        EXPECT_EQ(Label("/HUD/OrderPanel/Wood/Count"), "1");
        EXPECT_EQ(Label("/HUD/OrderPanel/Total"), "50");
        int before = run.Get<MoneyGame>("/Systems/Money").money;
        run.ClickButton("/HUD/OrderPanel/Buy");
        EXPECT_EQ(run.Get<MoneyGame>("/Systems/Money").money, before - 50);
        EXPECT_FALSE(run.Shown("/HUD/OrderPanel"));
        EXPECT_EQ(run.Obj("/Shop/Lever").tag(), "Lever") << "a paid order makes the lever usable";
        run.Advance(3.2);
        EXPECT_TRUE(run.Shown("/HUD/DeliveryArrived"));
        run.StandAt(4.6f, 4.4f);
        run.Use("/Shop/Lever");
        EXPECT_FALSE(run.Shown("/HUD/DeliveryArrived"));
        EXPECT_TRUE(run.WaitFor([&] { return Marker(5); }, 20)) << "the truck unloads and reports the delivery";
        auto planks = FindGameObjectsWithTag("Wood");
        bool inside = false;
        for (GameObject* p : planks)
            inside |= p->position().z < 6 && p->position().z > -6 && p->position().x > -8 && p->position().x < 8;
        EXPECT_TRUE(inside) << "the ordered plank landed inside the shop";
    }
};

TEST(Playthrough, TasksOneToThreeBringTheFirstVisitor) {
    Shift s;
    auto& queue = s.run.Get<BuyerSystems>("/Systems/Queue");
    ASSERT_FALSE(queue.buyers[0]->activeSelf());
    s.BuyCola();
    s.BagTheMeat();
    EXPECT_FALSE(queue.buyers[0]->activeSelf()) << "two completions are not enough";
    s.MopTheStains();
    EXPECT_EQ(s.quest.allQuestComplete, 3);
    EXPECT_TRUE(queue.buyers[0]->activeSelf()) << "the third completion lets the first visitor in";
}

TEST(Playthrough, AWholeShiftFromTheFirstCoinToTheBus) {
    Shift s;
    s.DoTasksOneToThree();

    // The first visitor is a true one: served at the till, it walks out and task 4 is done.
    ASSERT_TRUE(s.WaitAtTill("Anna", 90));
    s.Serve("Anna");
    EXPECT_TRUE(s.run.WaitFor([&] { return s.Marker(4); }, 40)) << "Anna walks out served";
    EXPECT_FALSE(s.run.Shown("/Visitors/Anna"));

    // The second is a doppelganger: shot at the till, it leaves meat and blood, and task 6 is done.
    ASSERT_TRUE(s.run.WaitFor([&] { return s.run.Shown("/Visitors/Boris"); }, 31)) << "the next visitor comes";
    ASSERT_TRUE(s.WaitAtTill("Boris", 90));
    size_t meat = FindGameObjectsWithTag("Meet").size();
    s.Shoot("Boris");
    s.run.tw().Step();
    EXPECT_EQ(s.run.tw().Find("/Visitors/Boris"), nullptr);
    EXPECT_TRUE(s.Marker(6));
    EXPECT_GT(FindGameObjectsWithTag("Meet").size(), meat);
    EXPECT_FALSE(s.run.Shown("/HUD/LosePanel")) << "a doppelganger's death loses nothing";
    EXPECT_FALSE(s.run.Shown("/Street/Bus")) << "task 5 is still open";

    // An order through the supply gate finishes the last task: time to go home.
    s.TakeADelivery();
    EXPECT_TRUE(s.quest.allQuestsCompleted);
    EXPECT_TRUE(s.run.Shown("/HUD/GoHome"));
    ASSERT_TRUE(s.run.Shown("/Street/Bus"));

    // Out on the street the bus shows the shift's result.
    s.run.StandAt(5.0f, -8.6f);
    s.run.Use("/Street/Bus");
    EXPECT_TRUE(s.run.Shown("/HUD/ResultPanel"));
    EXPECT_FALSE(s.run.Shown("/HUD/GoHome"));
    EXPECT_TRUE(s.run.Shown("/HUD/ResultPanel/Served/Value"));
    EXPECT_EQ(s.Label("/HUD/ResultPanel/Served/Value"), "1");
    EXPECT_EQ(s.Label("/HUD/ResultPanel/Doppelgangers/Value"), "1");
    EXPECT_EQ(s.Label("/HUD/ResultPanel/Earned/Value"), "100");
}

}  // namespace
}  // namespace gw::e2e
