/*
 * Checks the deliveries classes against the data side of the engine: type names, field names,
 * object references, defaults and the order of reflected fields. The first test loads
 * kSupplyScene, steps once and compares the resulting components with the JSON, then reads the
 * components of an object that sets no fields. The second builds bare components and compares
 * their full field lists with literal ones. A renamed, moved or newly added reflected field
 * therefore has to be matched by a change here.
 */
#include "Assets/Scripts/deliveries/DeliveryTruck.h"
#include "Assets/Scripts/deliveries/LeverSystem.h"
#include "Assets/Scripts/deliveries/ShopAndDeliverySystems.h"
#include "Assets/Scripts/progress/Level1Quest.h"
#include "Assets/Scripts/progress/MoneyGame.h"
#include "tests/support/ReflectedFields.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

// The level's scene data names these classes and fields; a renamed one would fail to load.
const char* kSupplyScene = R"({"objects": [
  {"name": "Level", "components": [{"type": "MoneyGame"}, {"type": "Level1Quest"}]},
  {"name": "Ui", "children": [
    {"name": "Shop", "children": [
      {"name": "Wood", "components": [{"type": "Text"}]}, {"name": "Trap", "components": [{"type": "Text"}]},
      {"name": "Bomb", "components": [{"type": "Text"}]}, {"name": "All", "components": [{"type": "Text"}]},
      {"name": "Buy", "components": [{"type": "Button"}]},
      {"name": "W+", "components": [{"type": "Button"}]}, {"name": "W-", "components": [{"type": "Button"}]},
      {"name": "T+", "components": [{"type": "Button"}]}, {"name": "T-", "components": [{"type": "Button"}]},
      {"name": "B+", "components": [{"type": "Button"}]}, {"name": "B-", "components": [{"type": "Button"}]}]},
    {"name": "Arrived", "active": false},
    {"name": "ShopButton", "components": [{"type": "Button", "onClick": [
      {"target": "/Orders", "component": "ShopAndDeliverySystems", "operation": "OpenCloseShop"}]}]}]},
  {"name": "Orders", "components": [{"type": "AudioSource"},
    {"type": "ShopAndDeliverySystems", "shopPanel": "/Ui/Shop", "deliveryTruck": "/Truck",
     "deliveryTruckScript": "/Truck", "truckObject": "/TruckBody", "deliveryTruckStartPoint": "/TruckStart",
     "leverObject": "/Lever", "moneyGame": "/Level", "woodInCart": 1, "trapInCart": 0, "bombInCart": 0,
     "woodPrice": 100, "trapPrice": 150, "bombPrice": 200,
     "woodCountText": "/Ui/Shop/Wood", "trapCountText": "/Ui/Shop/Trap", "bombCountText": "/Ui/Shop/Bomb",
     "allPrice": 0, "allPriceText": "/Ui/Shop/All", "buyButton": "/Ui/Shop/Buy",
     "woodPlusButton": "/Ui/Shop/W+", "woodMinusButton": "/Ui/Shop/W-", "trapPlusButton": "/Ui/Shop/T+",
     "trapMinusButton": "/Ui/Shop/T-", "bombPlusButton": "/Ui/Shop/B+", "bombMinusButton": "/Ui/Shop/B-",
     "purchaseSound": "/Orders", "deliveryArrivedPanel": "/Ui/Arrived", "shopButton": "/Ui/ShopButton"}]},
  {"name": "Truck", "children": [{"name": "P1"}, {"name": "P2"}], "components": [
    {"type": "Animator"}, {"type": "AudioSource"},
    {"type": "DeliveryTruck", "truckAnimator": "/Truck", "hornSound": "/Truck", "woodCount": 0, "trapCount": 0,
     "bombCount": 0, "deliverySound": "/Truck", "spawnPoints": ["/Truck/P1", "/Truck/P2"], "ejectForce": 8,
     "ejectDirection": [1, 0, 0], "hornDuration": 3, "unloadDelay": 2, "itemSpawnInterval": 0.5, "leaveDelay": 3,
     "level1Quest": "/Level", "shopSystem": "/Orders", "isWaitingForGate": false, "hasDeliveryStarted": false}]},
  {"name": "TruckBody"}, {"name": "TruckStart"}, {"name": "Gate", "transform": {"position": [0, 1, 5]}},
  {"name": "Lever", "components": [{"type": "Animator"}, {"type": "AudioSource"},
    {"type": "LeverSystem", "targetAnimator": "/Lever", "animationTriggerName": "Activate", "door": "/Gate",
     "moveDistance": 3, "animationTime": 2, "moveDirection": [0, 1, 0], "openCloseDoor": "/Lever",
     "deliveryTruck": "/Truck", "truckObject": "/TruckBody", "shopSystem": "/Orders", "autoCloseDelay": 9,
     "truckDisableDelay": 13, "isOpen": false, "isAnimating": false, "closedPosition": [0, 0, 0],
     "openPosition": [0, 0, 0]}]},
  {"name": "Defaults", "active": false, "components": [{"type": "ShopAndDeliverySystems"}, {"type": "DeliveryTruck"},
                                                       {"type": "LeverSystem"}]}
]})";

// Covers three things in one load: values and references taken from the scene, values computed
// when the components start, and defaults for fields that the scene leaves out.
TEST(DeliveriesSceneData, EveryClassLoadsUnderItsNamesWithItsDefaults) {
    TestWorld tw;
    ASSERT_TRUE(tw.LoadJson(kSupplyScene));
    // The step lets the components start; the total label and the lever's open position checked
    // below are results of that start, not of the loading.
    tw.Step();
    auto* shop = tw.Find("/Orders")->GetComponent<ShopAndDeliverySystems>();
    auto* truck = tw.Find("/Truck")->GetComponent<DeliveryTruck>();
    auto* lever = tw.Find("/Lever")->GetComponent<LeverSystem>();
    // Stops the test here if a type was not created under its name, since everything below
    // dereferences these pointers.
    ASSERT_TRUE(shop && truck && lever);
    // The scene gives a plain object path, "/Truck", for a field that refers to a component;
    // loading has to pick the DeliveryTruck on that object, which also carries an Animator and an
    // AudioSource.
    EXPECT_EQ(shop->deliveryTruckScript.Get(), truck);
    EXPECT_EQ(shop->moneyGame.Get(), tw.Find("/Level")->GetComponent<MoneyGame>());
    // Differs from the default of 100, so it proves that the scene's value was applied.
    EXPECT_EQ(shop->trapPrice, 150);
    // One plank at 100 is in the scene's cart. The scene stores allPrice as 0, so the label can
    // read "100" only if the total was worked out at start.
    EXPECT_EQ(tw.Find("/Ui/Shop/All")->GetComponent<Text>()->text(), "100") << "the scene's cart is shown at start";
    EXPECT_EQ(truck->spawnPoints.size(), 2u);
    EXPECT_EQ(truck->ejectDirection, Vector3(1, 0, 0));
    EXPECT_EQ(truck->level1Quest.Get(), tw.Find("/Level")->GetComponent<Level1Quest>());
    EXPECT_EQ(truck->shopSystem.Get(), shop);
    EXPECT_EQ(lever->GetAnimationTriggerName(), "Activate");
    EXPECT_EQ(lever->GetAnimator(), tw.Find("/Lever")->GetComponent<Animator>());
    EXPECT_EQ(lever->deliveryTruck.Get(), truck);
    // The gate stands at (0, 1, 5) and moves 3 along (0, 1, 0), which gives (0, 4, 5). The zero
    // vector stored in the scene for openPosition is replaced.
    EXPECT_EQ(lever->openPosition, Vector3(0, 4, 5)) << "computed at start from the gate";

    // The shop button's scene binding reaches OpenCloseShop: the panel, on in the scene, is closed.
    tw.ClickButton("/Ui/ShopButton");
    tw.Step();
    EXPECT_FALSE(tw.Find("/Ui/Shop")->activeSelf());

    // This object is inactive and its three components name no fields, so what is read here are
    // the classes' own initial values, not results of a start.
    GameObject* d = tw.Find("/Defaults");
    auto* s = d->GetComponent<ShopAndDeliverySystems>();
    auto* t = d->GetComponent<DeliveryTruck>();
    auto* l = d->GetComponent<LeverSystem>();
    // The scene's cart prices are 100, 150 and 200, while all three defaults are 100; a mix-up
    // between loaded and default values would show in the trap and bomb prices.
    EXPECT_EQ(s->woodPrice, 100);
    EXPECT_EQ(s->trapPrice, 100);
    EXPECT_EQ(s->bombPrice, 100);
    EXPECT_EQ(s->allPrice, 0);
    // The scene gives its truck a force of 8 and the direction (1, 0, 0), so 10 and (0, 0, 1) can
    // come only from the class. The timings that follow are equal in both places, and checking
    // them on this object is what ties them to the defaults.
    EXPECT_FLOAT_EQ(t->ejectForce, 10);
    EXPECT_EQ(t->ejectDirection, Vector3(0, 0, 1));
    EXPECT_FLOAT_EQ(t->hornDuration, 3);
    EXPECT_FLOAT_EQ(t->unloadDelay, 2);
    EXPECT_FLOAT_EQ(t->itemSpawnInterval, 0.5f);
    EXPECT_FLOAT_EQ(t->leaveDelay, 3);
    EXPECT_TRUE(t->spawnPoints.empty());
    EXPECT_FLOAT_EQ(l->moveDistance, 3);
    EXPECT_FLOAT_EQ(l->animationTime, 2);
    EXPECT_EQ(l->moveDirection, Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(l->autoCloseDelay, 9);
    EXPECT_FLOAT_EQ(l->truckDisableDelay, 13);
    EXPECT_TRUE(l->GetAnimationTriggerName().empty());
}


// The comparison is exact, including order: a moved field fails just as a renamed one does.
// Entries beginning with "# " are headings and stand in the list before the first field they
// cover, so "# Цены предметов" comes right before woodPrice. Fields that kSupplyScene does not
// set, such as woodPrefab, openDoor and closeDoor, have their names checked here.
TEST(DeliveriesSceneData, EachClassListsItsFieldsInOrderUnderItsHeadings) {
    TestWorld tw;
    GameObject& o = tw.Create("Bare");
    // Switched off before the components are added, and never switched on, because none of their
    // references are filled in; the test needs just their field lists.
    o.SetActive(false);
    struct Case {
        // Not owned: the component belongs to the object "Bare", which lives in tw and so outlasts
        // the loop.
        Component* component;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {&tw.Add<ShopAndDeliverySystems>(o),
         {"shopPanel", "deliveryTruck", "deliveryTruckScript", "truckObject", "deliveryTruckStartPoint", "leverObject",
          "moneyGame", "# Предметы в корзине", "woodInCart", "trapInCart", "bombInCart", "# Цены предметов",
          "woodPrice", "trapPrice", "bombPrice", "# UI корзины", "woodCountText", "trapCountText", "bombCountText",
          "allPrice", "allPriceText", "buyButton", "# Кнопки +/-", "woodPlusButton", "woodMinusButton",
          "trapPlusButton", "trapMinusButton", "bombPlusButton", "bombMinusButton", "# Звуки и UI доставки",
          "purchaseSound", "deliveryArrivedPanel", "shopButton"}},
        {&tw.Add<DeliveryTruck>(o),
         {"# Анимация", "truckAnimator", "hornSound", "# Предметы для выгрузки", "woodPrefab", "trapPrefab",
          "bombPrefab", "# Количество предметов", "woodCount", "trapCount", "bombCount", "deliverySound",
          "spawnPoints", "# Физика выгрузки", "ejectForce", "ejectDirection", "# Тайминги", "hornDuration",
          "unloadDelay", "itemSpawnInterval", "leaveDelay", "level1Quest", "shopSystem", "isWaitingForGate",
          "hasDeliveryStarted"}},
        {&tw.Add<LeverSystem>(o),
         {"targetAnimator", "animationTriggerName", "door", "# Door Settings", "moveDistance", "animationTime",
          "moveDirection", "# Audio", "openCloseDoor", "openDoor", "closeDoor", "# Delivery System", "deliveryTruck",
          "truckObject", "shopSystem", "# Auto Close", "autoCloseDelay", "truckDisableDelay", "isOpen",
          "isAnimating", "closedPosition", "openPosition"}},
    };
    // EXPECT lets the remaining classes be compared after a mismatch, and the type name in the
    // message tells which list differs.
    for (const Case& c : cases)
        EXPECT_EQ(testing::ReflectedFields(*c.component), c.fields) << c.component->TypeName();
}

}  // namespace
}  // namespace gw
