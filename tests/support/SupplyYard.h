#pragma once
// The supply yard for the delivery tests: money and the level quest, the order panel with its labels and buttons,
// the delivery truck with its body, start point, spawn points and item templates, and the lever with its gate.
// Every piece is wired as the "Game" scene wires it; tests unset what a case needs unset before Begin().
#include "Assets/Scripts/deliveries/DeliveryTruck.h"
#include "Assets/Scripts/deliveries/LeverSystem.h"
#include "Assets/Scripts/deliveries/ShopAndDeliverySystems.h"
#include "Assets/Scripts/progress/Level1Quest.h"
#include "Assets/Scripts/progress/MoneyGame.h"
#include "platform/Animation.h"
#include "platform/Audio.h"
#include "platform/Scene.h"
#include "platform/UI.h"
#include "tests/support/TestWorld.h"

#include <functional>
#include <string>
#include <vector>

namespace gw::testing {

struct SupplyYardOptions {
    /// Stored under "money" before MoneyGame starts.
    int money = 1000;
    /// Where the lever stands (its box is 0.5 on each side).
    Vector3 leverPosition{0, 1.6f, 2.0f};
    /// Where the gate stands closed (a 4 × 3 × 0.5 box).
    Vector3 gatePosition{6, 1.5f, 8};
    /// Spawn points of the truck; the items are 0.4 boxes with a rigid body of mass 1.
    std::vector<Vector3> spawnPoints{Vector3(-3, 0.5f, 3), Vector3(-4, 0.5f, 3)};
};

struct SupplyYard {
    explicit SupplyYard(TestWorld& tw, SupplyYardOptions options = {});

    /// The first frame: everything starts.
    void Begin() { tw.Step(); }
    /// The templates' copies in the scene now (tags "Wood", "Trap", "Bomb").
    int Delivered(const std::string& tag) const { return static_cast<int>(FindGameObjectsWithTag(tag).size()); }
    /// Steps frames until `done` holds, at most `limit` game seconds; returns the game seconds that passed, or -1.
    double SecondsUntil(const std::function<bool()>& done, double limit = 60);

    TestWorld& tw;

    GameObject* progress = nullptr;
    MoneyGame* money = nullptr;
    Text* moneyText = nullptr;
    Level1Quest* quest = nullptr;
    std::vector<GameObject*> markers;

    GameObject* canvas = nullptr;
    ShopAndDeliverySystems* shop = nullptr;
    GameObject* shopPanel = nullptr;
    Text* woodCountText = nullptr;
    Text* trapCountText = nullptr;
    Text* bombCountText = nullptr;
    Text* allPriceText = nullptr;
    Button* buyButton = nullptr;
    Button* shopButton = nullptr;
    GameObject* arrivedPanel = nullptr;
    AudioSource* purchaseSound = nullptr;

    GameObject* truck = nullptr;
    DeliveryTruck* truckScript = nullptr;
    /// States "Idle" (default) and "Drive", entered on the trigger "Go".
    Animator* truckAnimator = nullptr;
    GameObject* truckBody = nullptr;
    GameObject* truckStart = nullptr;
    std::vector<GameObject*> spawnPoints;

    GameObject* lever = nullptr;
    LeverSystem* leverSystem = nullptr;
    /// Has the trigger "Pull" and no transitions, so a fired trigger stays set until a test resets it.
    Animator* leverAnimator = nullptr;
    GameObject* gate = nullptr;
    AudioSource* gateSound = nullptr;
};

/// A template of one 0.4 box tagged `tag`, with a rigid body (mass 1) when `withBody`.
PrefabRef MakeItemTemplate(const std::string& name, const std::string& tag, bool withBody = true);

}  // namespace gw::testing
