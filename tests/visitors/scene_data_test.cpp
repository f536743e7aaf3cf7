// The visitor classes as scene data: each lists its settings under the names, in the order and under the editor
// headings that the level's scenes and the editor rely on, and a bare component has the construction defaults.
#include "Assets/Scripts/visitors/AiCar.h"
#include "Assets/Scripts/visitors/AiPasport.h"
#include "Assets/Scripts/visitors/Enemy.h"
#include "Assets/Scripts/visitors/HorrorCarTrigger.h"
#include "Assets/Scripts/visitors/KassaScript.h"
#include "tests/support/ReflectedFields.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace gw::test {
namespace {

using Fields = std::vector<std::string>;

// Strings that begin with "# " are headings and stand right before the field they introduce; the
// rest are field names. The lists are compared whole, so a renamed, added, removed or moved field
// fails, as would answer1 and answer2 swapped. State that changes during play, such as isWaiting,
// is listed too.
TEST(VisitorSceneData, EachClassListsItsFieldsInOrderUnderItsHeadings) {
    TestWorld tw;
    GameObject& o = tw.Create("Bare");
    // Switched off before the components are added, so that none of them starts with its
    // references unset.
    o.SetActive(false);
    struct Case {
        Component* component;
        Fields fields;
    };
    // The five components sit together on one object, and the cases only point to them.
    const Case cases[] = {
        {&tw.Add<Enemy>(o),
         {"isDopelganger", "meets", "bloodDecalPrefab", "spawnPoints", "bloodDecalCount",
          "# Точки куда пойдет к прилавкам ИИ", "allShopPoints", "# Точка на кассе", "finishPoint",
          "# Точка куда уйдет ИИ из магаза", "exitPoint", "# Точки куда продукты будут сброшены  на кассе",
          "itemDropPoints", "maxItemsTakeCount", "pasportAi", "# Касса", "kassaObject", "# Диалог", "canTalk",
          "dialogButtons", "bellSound", "dialogPanel", "dialogText", "questionsPanel", "# Ответы на вопросы",
          "answer1", "answer2", "answer3", "answer4", "# Допельгангер", "doppelgangerWarningPanel", "# Триггер ИИ",
          "aiTrigger", "agent", "availableShopPoints", "currentTarget", "isWaiting", "isCollectingItems",
          "itemsCollected", "collectedItems", "availableDropPoints", "animator", "isWaitingForPayment", "isPaid",
          "level1Quest"}},
        {&tw.Add<AiPasport>(o), {"uiInfoAi", "isActive"}},
        {&tw.Add<KassaScript>(o), {"purchaseSound", "moneyGame"}},
        {&tw.Add<AiCar>(o),
         {"# Цель преследования", "player", "# UI панели", "blackScreen", "deathPanel", "kickSound",
          "# Система покупателей", "buyerSystems", "# Настройки", "chaseDistance", "raycastDistance",
          "raycastHeight", "doorLayer", "horrorCarTrigger", "# Спавн при смерти", "meets", "bloodDecalPrefab",
          "spawnPoints", "bloodDecalCount", "agent", "isChasing", "isDead", "lastKnownPlayerPosition",
          "isSearchingLastPosition", "startPosition", "isBlocked", "isBreakingWood", "currentBlockedDoor"}},
        {&tw.Add<HorrorCarTrigger>(o), {"ai", "horrorCarSound", "signalAudioSource", "lights"}},
    };
    for (const Case& c : cases) EXPECT_EQ(testing::ReflectedFields(*c.component), c.fields) << c.component->TypeName();
}

TEST(VisitorSceneData, ABareVisitorAndItsPapersHaveTheirDefaults) {
    TestWorld tw;
    // The components carry no settings, so each value checked below comes from construction. The
    // visitor and its papers are inactive, which keeps their start from changing a field first.
    ASSERT_TRUE(tw.LoadJson(R"({"objects": [
      {"name": "Visitor", "tag": "Ai", "active": false, "components": [{"type": "Enemy"}]},
      {"name": "Papers", "active": false, "components": [{"type": "AiPasport"}]},
      {"name": "Till", "components": [{"type": "KassaScript"}]}]})"));
    auto* v = tw.Find("/Visitor")->GetComponent<Enemy>();
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(v->isDopelganger);
    EXPECT_EQ(v->bloodDecalCount, 4);
    EXPECT_EQ(v->maxItemsTakeCount, 3);
    EXPECT_FALSE(v->canTalk);
    // The default answers are themselves looked up as terms. The question tests show the second to
    // be absent from the table, so a visitor left with it opens an empty answer.
    EXPECT_EQ(v->answer1, "Ответ на первый вопрос");
    EXPECT_EQ(v->answer2, "Ответ на второй вопрос");
    EXPECT_EQ(v->answer3, "Ответ на третий вопрос");
    EXPECT_EQ(v->answer4, "Ответ на четвертый вопрос");
    EXPECT_FALSE(v->isWaiting);
    // The one flag here that begins as true: a visitor starts out shopping, and the flag turns
    // false when the shopping ends.
    EXPECT_TRUE(v->isCollectingItems);
    EXPECT_EQ(v->itemsCollected, 0);
    EXPECT_FALSE(v->isWaitingForPayment);
    EXPECT_FALSE(v->isPaid);
    EXPECT_FALSE(tw.Find("/Papers")->GetComponent<AiPasport>()->IsActive());
    EXPECT_NE(tw.Find("/Till")->GetComponent<KassaScript>(), nullptr);
}

}  // namespace
}  // namespace gw::test
