#pragma once
// One shop visitor: shops between shelf points, lays its goods out at the till, shows its papers, answers the
// player's questions, waits for the till's payment and walks out; or dies and leaves remains. A visitor is either
// true or a doppelganger; both behave alike until they have paid.
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Navigation.h"
#include "platform/Animation.h"
#include "platform/Physics.h"
#include "platform/Ref.h"
#include "platform/Scene.h"
#include "platform/Sequence.h"
#include "platform/UI.h"

#include <string>
#include <vector>

namespace gw {

class Level1Quest;

class Enemy : public Behaviour {
    GW_COMPONENT(Enemy)
public:
    void Reflect(Reflector& r) override;

    // ---- Settings ----
    bool isDopelganger = false;
    /// Meat-piece templates of the remains; each death makes at most one copy of each, in list order.
    std::vector<PrefabRef> meets;
    /// Blood-stain template of the remains; unset makes no stains.
    PrefabRef bloodDecalPrefab;
    /// Where the remains appear (world positions at the moment of death).
    std::vector<Ref<GameObject>> spawnPoints;
    /// Most blood stains one death makes.
    int bloodDecalCount = 4;
    std::vector<Ref<GameObject>> allShopPoints;
    /// The till point where the visitor lays out its goods.
    Ref<GameObject> finishPoint;
    Ref<GameObject> exitPoint;
    /// Places by the till; each takes at most one good.
    std::vector<Ref<GameObject>> itemDropPoints;
    int maxItemsTakeCount = 3;
    /// The papers object, carrying AiPasport.
    Ref<GameObject> pasportAi;
    /// The till's object: tagged "Kassa" once every laid-out good is collected, "Untagged" again at payment.
    Ref<GameObject> kassaObject;
    /// Questions allowed: from laying out the goods until payment.
    bool canTalk = false;
    /// The question buttons; entries 1 to 4 ask questions 1 to 4.
    std::vector<Ref<Button>> dialogButtons;
    Ref<AudioSource> bellSound;
    /// The answer panel and its text.
    Ref<GameObject> dialogPanel;
    Ref<Text> dialogText;
    /// The panel that holds the question buttons.
    Ref<GameObject> questionsPanel;
    /// Localisation terms of the four answers.
    std::string answer1 = "Ответ на первый вопрос";
    std::string answer2 = "Ответ на второй вопрос";
    std::string answer3 = "Ответ на третий вопрос";
    std::string answer4 = "Ответ на четвертый вопрос";
    /// Shown for 3 game seconds by a paid doppelganger.
    Ref<GameObject> doppelgangerWarningPanel;
    /// The visitor's trigger collider; switched off when the shopping ends.
    Ref<Collider> aiTrigger;

    // ---- State ----
    Ref<NavMeshAgent> agent;
    /// Shelf points not yet visited.
    std::vector<Ref<GameObject>> availableShopPoints;
    /// The shelf point being walked to or browsed.
    Ref<GameObject> currentTarget;
    /// Pausing at a shelf point: goods entering the trigger are taken.
    bool isWaiting = false;
    bool isCollectingItems = true;
    /// Goods taken so far; never decreases.
    int itemsCollected = 0;
    /// Goods taken and not yet laid out, in the order taken.
    std::vector<Ref<GameObject>> collectedItems;
    /// Drop points not yet used.
    std::vector<Ref<GameObject>> availableDropPoints;
    Ref<Animator> animator;
    bool isWaitingForPayment = false;
    bool isPaid = false;

    // ---- Settings ----
    /// The level quest; also the way to the visitor queue.
    Ref<Level1Quest> level1Quest;

    // ---- Operations ----
    /// Marks the visitor paid, closes its questions, untags the till and puts the papers away. Called by the till.
    void PaymentCompleted();
    /// Question panel and buttons on, while questions are allowed.
    void ShowDialogButtons();
    /// Question panel, buttons and answer panel off.
    void HideDialogButtons();
    /// Answer panel on with answer 1 to 4 translated, or "Неизвестный вопрос" for any other number.
    void ShowAnswer(int answerNumber);
    /// Death from any state: remains, the outcome by kind, the next visitor, papers away, object destroyed.
    void Die();

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void SetupDialogButtons();
    Sequence AIBehavior();
    void DropAllItems();
    Sequence WaitForPayment();
    Sequence ShowDoppelgangerWarning();
    void GoToExit();
    Sequence WalkToExit();
    void SetWalk(bool on);
    void WalkTo(const Ref<GameObject>& point);
    void ArriveAt(const Ref<GameObject>& point);
    bool Reached(const Ref<GameObject>& point) const;
    void PutPapersAway();

    bool warningShown_ = false;  // the warning panel is on for this visitor
};

}  // namespace gw
