#pragma once
// A small shop for the visitor tests, built in code: the level's progress objects (quest, queue, counter,
// statistics, money), the till, the question and answer panels, shelf, till, exit and drop points, and visitors
// with their papers. Positions are on a floor at y = 0 in a 24 x 24 square around the origin; the visitor stands at
// the till point (0, 0, 7), the goods and papers are laid on the till counter (z 9 to 10, top at y 1), and the free
// side of the counter, around (0, 0, 11.5), is where a player stands.
#include "Assets/Scripts/progress/BuyerSystems.h"
#include "Assets/Scripts/progress/ClientCounter.h"
#include "Assets/Scripts/progress/GameStatistics.h"
#include "Assets/Scripts/progress/Level1Quest.h"
#include "Assets/Scripts/progress/MoneyGame.h"
#include "Assets/Scripts/visitors/AiPasport.h"
#include "Assets/Scripts/visitors/Enemy.h"
#include "Assets/Scripts/visitors/KassaScript.h"
#include "platform/Animation.h"
#include "platform/Audio.h"
#include "platform/Physics.h"
#include "platform/UI.h"
#include "tests/support/TestWorld.h"

#include <memory>
#include <string>
#include <vector>

namespace gw::test {

struct VisitorShopOptions {
    /// Lay a walkable floor; without one nothing walks and every point must sit within reach of the visitor.
    bool navFloor = true;
    int shelfPoints = 2;
    int dropPoints = 3;
    int dialogButtons = 4;
};

class VisitorShop {
public:
    explicit VisitorShop(TestWorld& tw, VisitorShopOptions options = {});

    struct VisitorOptions {
        bool doppelganger = false;
        Vector3 at{0, 0, -8};
        /// The visitor stands at every point it will need (till, exit, all shelf points) and never walks.
        bool standing = false;
    };
    /// A visitor object (tag "Ai", switched off, listed last in the queue) with a navigation agent, an animation
    /// with the bool "Walk", a trigger sphere of radius 1, its own papers object and every point of the shop.
    Enemy& AddVisitor(const std::string& name, VisitorOptions options);
    Enemy& AddVisitor(const std::string& name) { return AddVisitor(name, VisitorOptions{}); }
    /// A good on a shelf: tag "item", a small box with a kinematic body, so that it can enter a visitor's trigger.
    GameObject& AddGood(const std::string& name, const Vector3& at);
    /// A plain point object at `at`.
    GameObject& AddPoint(const std::string& name, const Vector3& at, GameObject* parent = nullptr);

    /// Steps frames until `done()` holds or `seconds` of game time have passed; returns whether it held.
    template <class F>
    bool StepUntil(F done, double seconds = 60) {
        double end = tw.world().time() + seconds;
        while (!done()) {
            if (tw.world().time() >= end) return false;
            tw.Step();
        }
        return true;
    }

    TestWorld& tw;
    Level1Quest* quest = nullptr;
    BuyerSystems* buyerSystems = nullptr;
    ClientCounter* clientCounter = nullptr;
    GameStatistics* stats = nullptr;
    MoneyGame* money = nullptr;
    KassaScript* till = nullptr;
    GameObject* tillObject = nullptr;
    AudioSource* purchaseSound = nullptr;
    AudioSource* bellSound = nullptr;
    std::vector<GameObject*> markers;  // task markers 1 to 6
    GameObject* losePanel = nullptr;
    GameObject* horrorCar = nullptr;
    GameObject* questionsPanel = nullptr;
    std::vector<Button*> buttons;
    GameObject* dialogPanel = nullptr;
    Text* dialogText = nullptr;
    GameObject* warningPanel = nullptr;
    std::vector<GameObject*> shelfPoints;
    GameObject* finishPoint = nullptr;
    GameObject* exitPoint = nullptr;
    std::vector<GameObject*> dropPoints;

private:
    GameObject* root_ = nullptr;
};

/// A template (not in any scene) with one object of that name and tag, scaled as given.
std::shared_ptr<Prefab> MakeTemplate(const std::string& name, const std::string& tag, const Vector3& scale);

}  // namespace gw::test
