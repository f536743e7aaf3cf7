#pragma once
// The player's side of a shift in the shipped "Game" scene: each task done the way a player does it, through
// the look ray, E, Q, the mouse and the HUD's buttons, with checks of what the player would see on the way.
#include "tests/e2e/GameRun.h"

#include "Assets/Scripts/player/PistolManager.h"
#include "Assets/Scripts/player/PlayerRaycast.h"
#include "Assets/Scripts/progress/Level1Quest.h"
#include "Assets/Scripts/progress/MoneyGame.h"
#include "Assets/Scripts/visitors/Enemy.h"
#include "platform/Localization.h"
#include "platform/UI.h"

#include <string>

namespace gw::e2e {

inline const char* const kMarker[7] = {"", "/HUD/Tasks/Task1/Marker", "/HUD/Tasks/Task2/Marker",
                                       "/HUD/Tasks/Task3/Marker", "/HUD/Tasks/Task4/Marker",
                                       "/HUD/Tasks/Task5/Marker", "/HUD/Tasks/Task6/Marker"};

/// Plays the "Game" scene that `run` holds.
class Shift {
public:
    GameRun& run;
    PlayerRaycast& player;
    Level1Quest& quest;
    PistolManager& pistol;

    explicit Shift(GameRun& r)
        : run(r), player(r.Get<PlayerRaycast>("/Interaction")), quest(r.Get<Level1Quest>("/Systems/Quest")),
          pistol(r.Get<PistolManager>("/Shop/AmmoBox/Gun")) {
        run.tw().Step();
    }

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

    /// Task 1 once more, with the coin at `coinPath`.
    void BuyAnotherCola(const std::string& coinPath) {
        Vector3 at = run.Obj(coinPath).position();
        run.StandAt(at.x, at.z - 1.2f);
        run.Use(coinPath);
        run.StandAt(-5.6f, -4.2f);
        run.Use("/Shop/ColaMachine");
        run.Advance(2.2);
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

    /// Waits (at most `seconds`) for `name` to come in, shop, lay its goods out at the till and step up to it.
    bool WaitAtTill(const std::string& name, double seconds) {
        Enemy& e = Visitor(name);
        if (!run.WaitFor([&] { return e.canTalk; }, seconds)) return false;
        // It lays its goods out 1.0 short of the till point and walks the rest.
        const Vector3 till = run.Obj("/Shop/Points/TillPoint").position();
        return run.WaitFor([&] { return Math::Distance(e.gameObject().position(), till) < 0.1f; }, 3);
    }

    /// Behind the counter: the questions, the papers, every laid-out good, then the till.
    void Serve(const std::string& name) {
        Enemy& e = Visitor(name);
        GameObject& visitor = e.gameObject();
        run.StandAt(visitor.position().x, -1.9f);
        run.LookAt(visitor.position() + Vector3(0, 1.45f, 0));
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

}  // namespace gw::e2e
