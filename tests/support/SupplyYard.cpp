/*
 * Builds a complete order-and-delivery scene inside a TestWorld and measures how long things take
 * in it. The constructor makes the money and quest progress first, then the order panel, the
 * truck, and last the lever and the gate, linking each script once the objects it refers to exist.
 * Shop, truck and lever scripts point at one another, so some links of the shop are filled in only
 * in the later sections. The constructor runs no frame; a test does that itself or through
 * SecondsUntil, which steps the world until a condition holds.
 */
#include "tests/support/SupplyYard.h"

#include "platform/Physics.h"
#include "platform/PlatformLayer.h"
#include "platform/PlayerDataStore.h"
#include "platform/Time.h"

#include <memory>

namespace gw::testing {

namespace {

// The clip is made in code, so no sound file is needed, and its name tells one sound from another.
AudioSource& AddSound(TestWorld& tw, GameObject& o, const std::string& clipName) {
    AudioSource& s = tw.Add<AudioSource>(o);
    s.SetClip(AudioClipRef(AudioClip::Create(clipName, 0.5f)));
    return s;
}

// The text starts as "-", so a label that still shows it has not been written by the shop.
Text& AddLabel(TestWorld& tw, GameObject& parent, const std::string& name) {
    GameObject& o = tw.Create(name, &parent);
    tw.Add<RectTransform>(o);
    Text& t = tw.Add<Text>(o);
    t.SetText("-");
    return t;
}

Button& AddButton(TestWorld& tw, GameObject& parent, const std::string& name) {
    GameObject& o = tw.Create(name, &parent);
    tw.Add<RectTransform>(o);
    tw.Add<Image>(o);
    return tw.Add<Button>(o);
}

}  // namespace

// Builds the object outside the test world and hands it over to the Prefab, which the returned
// reference shares. Tag, collider and body must be added before the move, since root is null
// afterwards.
PrefabRef MakeItemTemplate(const std::string& name, const std::string& tag, bool withBody) {
    auto root = std::make_unique<GameObject>(name);
    root->SetTag(tag);
    root->AddComponent<BoxCollider>()->SetSize(Vector3(0.4f, 0.4f, 0.4f));
    if (withBody) root->AddComponent<Rigidbody>()->SetMass(1);
    return PrefabRef(std::make_shared<Prefab>(std::move(root), name));
}

SupplyYard::SupplyYard(TestWorld& t, SupplyYardOptions options) : tw(t) {
    // Stored before MoneyGame is added below, so the starting sum is there whenever that component
    // reads it.
    PlatformLayer::Current().playerData().SetInt("money", options.money, true);

    progress = &tw.Create("Progress");
    money = &tw.Add<MoneyGame>(*progress);
    moneyText = &tw.Add<Text>(tw.Create("MoneyText", progress));
    money->moneyText = moneyText;
    quest = &tw.Add<Level1Quest>(*progress);
    for (int i = 1; i <= 6; ++i) {
        GameObject& marker = tw.Create("Task" + std::to_string(i), progress);
        // Markers start inactive, so one that is active later was switched on by the scene's
        // scripts or by the test.
        marker.SetActive(false);
        markers.push_back(&marker);
    }
    // Names count from 1 and the list from 0: level 1 gets markers[0], which is "Task1", and level
    // 6 gets markers[5].
    quest->level1Complete = markers[0];
    quest->level2Complete = markers[1];
    quest->level3Complete = markers[2];
    quest->level4Complete = markers[3];
    quest->level5Complete = markers[4];
    quest->level6Complete = markers[5];

    // ---- The order panel ----
    canvas = &tw.Create("Canvas");
    tw.Add<Canvas>(*canvas);
    shopButton = &AddButton(tw, *canvas, "ShopButton");
    shopPanel = &tw.Create("ShopPanel", canvas);
    tw.Add<RectTransform>(*shopPanel);
    shopPanel->SetActive(false);
    arrivedPanel = &tw.Create("ArrivedPanel", canvas);
    arrivedPanel->SetActive(false);

    // The script sits on an object of its own, not on the panel, which starts inactive.
    GameObject& shopObject = tw.Create("Shop");
    shop = &tw.Add<ShopAndDeliverySystems>(shopObject);
    purchaseSound = &AddSound(tw, shopObject, "purchase");
    shop->shopPanel = shopPanel;
    shop->moneyGame = money;
    woodCountText = &AddLabel(tw, *shopPanel, "WoodCount");
    trapCountText = &AddLabel(tw, *shopPanel, "TrapCount");
    bombCountText = &AddLabel(tw, *shopPanel, "BombCount");
    allPriceText = &AddLabel(tw, *shopPanel, "AllPrice");
    shop->woodCountText = woodCountText;
    shop->trapCountText = trapCountText;
    shop->bombCountText = bombCountText;
    shop->allPriceText = allPriceText;
    buyButton = &AddButton(tw, *shopPanel, "Buy");
    shop->buyButton = buyButton;
    shop->woodPlusButton = &AddButton(tw, *shopPanel, "WoodPlus");
    shop->woodMinusButton = &AddButton(tw, *shopPanel, "WoodMinus");
    shop->trapPlusButton = &AddButton(tw, *shopPanel, "TrapPlus");
    shop->trapMinusButton = &AddButton(tw, *shopPanel, "TrapMinus");
    shop->bombPlusButton = &AddButton(tw, *shopPanel, "BombPlus");
    shop->bombMinusButton = &AddButton(tw, *shopPanel, "BombMinus");
    shop->purchaseSound = purchaseSound;
    shop->deliveryArrivedPanel = arrivedPanel;
    shop->shopButton = shopButton;

    // ---- The truck ----
    truck = &tw.Create("Truck");
    truckScript = &tw.Add<DeliveryTruck>(*truck);
    truckAnimator = &tw.Add<Animator>(*truck);
    truckAnimator->parameters.push_back(AnimParameter{"Go", AnimParameter::Kind::Trigger, false});
    truckAnimator->states.push_back(AnimState{"Idle", 1, true, 1, {}});
    truckAnimator->states.push_back(AnimState{"Drive", 1, true, 1, {}});
    // Setting "Go" is what takes the animator from Idle to Drive. The name must equal the
    // parameter's, and the state names those added above.
    truckAnimator->transitions.push_back(
        AnimTransition{"Idle", "Drive", {AnimCondition{"Go", AnimCondition::Mode::Trigger}}, false, 1});
    truckScript->truckAnimator = truckAnimator;
    truckScript->hornSound = &AddSound(tw, *truck, "horn");
    truckScript->deliverySound = &AddSound(tw, *truck, "truck_go");
    truckScript->woodPrefab = MakeItemTemplate("Plank", "Wood");
    truckScript->trapPrefab = MakeItemTemplate("Trap", "Trap");
    truckScript->bombPrefab = MakeItemTemplate("Bomb", "Bomb");
    for (std::size_t i = 0; i < options.spawnPoints.size(); ++i) {
        // The points are children of the truck and so move along with it. The yard's list and the
        // script's have the same order: index 0 is "Spawn0" in both.
        GameObject& p = tw.Create("Spawn" + std::to_string(i), truck);
        p.SetPosition(options.spawnPoints[i]);
        spawnPoints.push_back(&p);
        truckScript->spawnPoints.push_back(&p);
    }
    truckScript->level1Quest = quest;
    truckScript->shopSystem = shop;

    truckBody = &tw.Create("TruckBody");
    truckBody->SetPosition(Vector3(20, 0, 20));
    truckStart = &tw.Create("TruckStart");
    // Position, rotation and scale all differ from the defaults and from the truck body's place at
    // (20, 0, 20), so a test can see which of them an object took over from this point.
    truckStart->SetPosition(Vector3(-8, 0.5f, 12));
    truckStart->SetEulerAngles(Vector3(0, 90, 0));
    truckStart->SetLocalScale(Vector3(2, 2, 2));

    shop->deliveryTruck = truck;
    shop->deliveryTruckScript = truckScript;
    shop->truckObject = truckBody;
    shop->deliveryTruckStartPoint = truckStart;

    // ---- The lever and the gate ----
    lever = &tw.Create("Lever");
    lever->SetPosition(options.leverPosition);
    tw.Add<BoxCollider>(*lever).SetSize(Vector3(0.5f, 0.5f, 0.5f));
    leverSystem = &tw.Add<LeverSystem>(*lever);
    leverAnimator = &tw.Add<Animator>(*lever);
    leverAnimator->parameters.push_back(AnimParameter{"Pull", AnimParameter::Kind::Trigger, false});
    leverSystem->targetAnimator = leverAnimator;
    // Must match the parameter added to the lever's animator above, or the pull would set a
    // trigger that does not exist.
    leverSystem->animationTriggerName = "Pull";
    gate = &tw.Create("Gate");
    gate->SetPosition(options.gatePosition);
    tw.Add<BoxCollider>(*gate).SetSize(Vector3(4, 3, 0.5f));
    leverSystem->door = gate;
    // This source gets no clip of its own; the script receives it together with separate clips for
    // opening and closing.
    gateSound = &tw.Add<AudioSource>(*lever);
    leverSystem->openCloseDoor = gateSound;
    leverSystem->openDoor = AudioClipRef(AudioClip::Create("gate_open", 0.5f));
    leverSystem->closeDoor = AudioClipRef(AudioClip::Create("gate_close", 0.5f));
    leverSystem->deliveryTruck = truckScript;
    leverSystem->truckObject = truckBody;
    leverSystem->shopSystem = shop;
    shop->leverObject = lever;
}

// Returns the game time passed until done() holds, or -1 once more than the limit has gone by. The
// condition is tested before the first step, so one that already holds gives 0. The limit is
// checked between steps, so the wait can run over it by part of a step. Both figures come from the
// game clock, which must be running: at time scale 0 the limit is never reached.
double SupplyYard::SecondsUntil(const std::function<bool()>& done, double limit) {
    const double start = Time::time();
    while (!done()) {
        if (Time::time() - start > limit) return -1;
        tw.Step();
    }
    return Time::time() - start;
}

}  // namespace gw::testing
