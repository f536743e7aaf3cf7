/*
 * Drives one shop visitor as a chain of sequences, in which the end of one stage starts the next:
 * browsing shelf points, laying goods out at the till, waiting for payment, then walking out.
 * Goods arrive from outside the chain through the trigger callback, which takes them while the
 * browsing sequence has isWaiting set. Payment arrives the same way: PaymentCompleted sets flags
 * that the waiting sequence polls every frame. A paid doppelganger shows a warning before leaving.
 * Death cuts in at any stage, stops the sequences and reports its own outcome. Both endings call
 * the next visitor through the quest.
 */
#include "Assets/Scripts/visitors/Enemy.h"

#include "Assets/Scripts/progress/BuyerSystems.h"
#include "Assets/Scripts/progress/Level1Quest.h"
#include "Assets/Scripts/visitors/AiPasport.h"
#include "Assets/Scripts/visitors/Remains.h"
#include "platform/Localization.h"
#include "platform/Math.h"
#include "platform/Random.h"

namespace gw {

namespace {

// Within this straight-line distance of a point the visitor has arrived.
constexpr float kArrivalDistance = 1.0f;

// Draws one point of `pool` uniformly and removes it. The pool must not be empty.
Ref<GameObject> TakeRandom(std::vector<Ref<GameObject>>& pool) {
    // Relies on the upper bound being left out of the draw: a pool of three must give 0, 1 or 2,
    // as the result indexes the pool directly.
    int index = Random::Range(0, static_cast<int>(pool.size()));
    Ref<GameObject> point = pool[static_cast<std::size_t>(index)];
    pool.erase(pool.begin() + index);
    return point;
}

}  // namespace

void Enemy::Reflect(Reflector& r) {
    r.Field("isDopelganger", isDopelganger);
    r.Field("meets", meets);
    r.Field("bloodDecalPrefab", bloodDecalPrefab);
    r.Field("spawnPoints", spawnPoints);
    r.Field("bloodDecalCount", bloodDecalCount);
    r.Header("Точки куда пойдет к прилавкам ИИ");
    r.Field("allShopPoints", allShopPoints);
    r.Header("Точка на кассе");
    r.Field("finishPoint", finishPoint);
    r.Header("Точка куда уйдет ИИ из магаза");
    r.Field("exitPoint", exitPoint);
    r.Header("Точки куда продукты будут сброшены  на кассе");
    r.Field("itemDropPoints", itemDropPoints);
    r.Field("maxItemsTakeCount", maxItemsTakeCount);
    r.Field("pasportAi", pasportAi);
    r.Header("Касса");
    r.Field("kassaObject", kassaObject);
    r.Header("Диалог");
    r.Field("canTalk", canTalk);
    r.Field("dialogButtons", dialogButtons);
    r.Field("bellSound", bellSound);
    r.Field("dialogPanel", dialogPanel);
    r.Field("dialogText", dialogText);
    r.Field("questionsPanel", questionsPanel);
    r.Header("Ответы на вопросы");
    r.Field("answer1", answer1);
    r.Field("answer2", answer2);
    r.Field("answer3", answer3);
    r.Field("answer4", answer4);
    r.Header("Допельгангер");
    r.Field("doppelgangerWarningPanel", doppelgangerWarningPanel);
    r.Header("Триггер ИИ");
    r.Field("aiTrigger", aiTrigger);
    r.Field("agent", agent);
    r.Field("availableShopPoints", availableShopPoints);
    r.Field("currentTarget", currentTarget);
    r.Field("isWaiting", isWaiting);
    r.Field("isCollectingItems", isCollectingItems);
    r.Field("itemsCollected", itemsCollected);
    r.Field("collectedItems", collectedItems);
    r.Field("availableDropPoints", availableDropPoints);
    r.Field("animator", animator);
    r.Field("isWaitingForPayment", isWaitingForPayment);
    r.Field("isPaid", isPaid);
    r.Field("level1Quest", level1Quest);
    r.Operation("ShowAnswer", [this](int answerNumber) { ShowAnswer(answerNumber); });
}

// ---------------------------------------------------------------- start and shopping

void Enemy::Start() {
    NavMeshAgent* navAgent = GetComponent<NavMeshAgent>();
    if (!navAgent) navAgent = gameObject().AddComponent<NavMeshAgent>();
    agent = navAgent;
    animator = GetComponent<Animator>();
    // Working copies, because TakeRandom erases what it draws; the configured lists keep all their
    // points.
    availableShopPoints = allShopPoints;
    availableDropPoints = itemDropPoints;

    if (pasportAi) pasportAi->SetActive(false);
    if (dialogPanel) dialogPanel->SetActive(false);
    if (questionsPanel) questionsPanel->SetActive(false);
    if (doppelgangerWarningPanel) doppelgangerWarningPanel->SetActive(false);

    SetupDialogButtons();
    // Comes last, since the sequence needs the agent and the point pools prepared above.
    StartSequence(AIBehavior());
}

void Enemy::SetWalk(bool on) {
    if (animator) animator->SetBool("Walk", on);
}

// An unset point is never reached, like a destination the navigation cannot reach.
bool Enemy::Reached(const Ref<GameObject>& point) const {
    // An exact distance of 1.0 already counts as arrival. The test ignores the agent's own state,
    // so a visitor pushed into range has arrived too.
    return point && Math::Distance(gameObject().position(), point->position()) <= kArrivalDistance;
}

// Reads the point's position once, so a point that moves afterwards is not followed. The walk
// animation starts even when there is no agent or point to walk with.
void Enemy::WalkTo(const Ref<GameObject>& point) {
    if (agent && point) agent->SetDestination(point->position());
    SetWalk(true);
}

// Turns the visitor the way the point faces, so a point's rotation in the scene decides where the
// visitor looks while it stands there.
void Enemy::ArriveAt(const Ref<GameObject>& point) {
    SetWalk(false);
    if (point) gameObject().SetRotation(point->rotation());
}

Sequence Enemy::AIBehavior() {
    // The limit is tested only before each choice, so a pause that takes the last good still runs to its end.
    while (itemsCollected < maxItemsTakeCount && !availableShopPoints.empty()) {
        // Drawn without replacement, so a list entry is visited at most once; shopping ends when
        // the points run out even if fewer goods than the limit were taken.
        currentTarget = TakeRandom(availableShopPoints);
        WalkTo(currentTarget);
        while (!Reached(currentTarget)) co_await NextFrame();
        ArriveAt(currentTarget);
        // Opens the window in which OnTriggerEnter accepts goods; while walking, the visitor
        // passes goods without taking them.
        isWaiting = true;
        co_await WaitForSeconds(Random::Range(3.0f, 5.0f));
        isWaiting = false;
        co_await NextFrame();
    }

    isCollectingItems = false;
    // Shopping is over, so the trigger goes off before the walk to the till.
    if (aiTrigger) aiTrigger->SetEnabled(false);
    WalkTo(finishPoint);
    while (!Reached(finishPoint)) co_await NextFrame();
    ArriveAt(finishPoint);
    DropAllItems();
}

void Enemy::OnTriggerEnter(Collider& other) {
    // The limit is tested here as well because several goods can enter during one pause. With a
    // limit of 3 and 2 taken, the next good is taken and the one after it stays where it is.
    if (!isWaiting || itemsCollected >= maxItemsTakeCount) return;
    GameObject& item = other.gameObject();
    if (!item.CompareTag("item")) return;
    // The good is hidden, not destroyed: this reference is how DropAllItems finds it again at the
    // till.
    collectedItems.emplace_back(&item);
    item.SetActive(false);
    ++itemsCollected;
}

// ---------------------------------------------------------------- till and payment

void Enemy::DropAllItems() {
    for (const Ref<GameObject>& item : collectedItems) {
        // Goods beyond the drop points stay switched off for the rest of the level.
        if (availableDropPoints.empty() || !item) continue;
        // The pool is known to hold a point here, as TakeRandom requires. With three goods and two
        // drop points, the first two goods taken are laid out and the third is skipped.
        Ref<GameObject> point = TakeRandom(availableDropPoints);
        if (point) item->SetPosition(point->position());
        item->SetActive(true);
        // The new tag separates laid-out goods from shelf goods: OnTriggerEnter takes "item" and
        // ignores "ItemShop".
        item->SetTag("ItemShop");
    }
    collectedItems.clear();

    canTalk = true;
    if (bellSound) bellSound->Play();
    if (pasportAi) {
        pasportAi->SetActive(true);
        if (auto* papers = pasportAi->GetComponent<AiPasport>()) papers->ActivatePasport();
    }
    // Must be set before the sequence starts: with both flags false WaitForPayment would finish at
    // once, unpaid, and the visitor would never leave the till.
    isWaitingForPayment = true;
    StartSequence(WaitForPayment());
}

Sequence Enemy::WaitForPayment() {
    while (isWaitingForPayment && !isPaid) co_await NextFrame();
    // The loop also ends when the waiting flag is cleared without a payment; the visitor then
    // stays where it is.
    if (!isPaid) co_return;
    if (isDopelganger)
        StartSequence(ShowDoppelgangerWarning());
    else
        GoToExit();
}

// Changes state and starts no walk itself. WaitForPayment sees isPaid on a later check and picks
// the way out, so the caller need not know which kind of visitor paid.
void Enemy::PaymentCompleted() {
    canTalk = false;
    isWaitingForPayment = false;
    isPaid = true;
    HideDialogButtons();
    // Takes away the "Kassa" tag under which the till can be used, so the same visitor is not paid
    // for twice.
    if (kassaObject) kassaObject->SetTag("Untagged");
    PutPapersAway();
}

// Goes through DeactivatePasport first, because switching the papers object off alone would leave
// isActive set and the information panel untouched. Payment, leaving and death all call this; a
// repeated call sets the same state again.
void Enemy::PutPapersAway() {
    if (!pasportAi) return;
    if (auto* papers = pasportAi->GetComponent<AiPasport>()) papers->DeactivatePasport();
    pasportAi->SetActive(false);
}

// ---------------------------------------------------------------- leaving

Sequence Enemy::ShowDoppelgangerWarning() {
    if (doppelgangerWarningPanel) doppelgangerWarningPanel->SetActive(true);
    // Records that this visitor put the panel up, so Die takes down a warning of its own and
    // leaves the panel alone otherwise.
    warningShown_ = true;
    co_await WaitForSeconds(3.0);
    if (doppelgangerWarningPanel) doppelgangerWarningPanel->SetActive(false);
    warningShown_ = false;
    GoToExit();
}

void Enemy::GoToExit() {
    WalkTo(exitPoint);
    StartSequence(WalkToExit());
}

Sequence Enemy::WalkToExit() {
    while (!Reached(exitPoint)) co_await NextFrame();
    SetWalk(false);

    // Counts the outcome by kind: a doppelganger who walks out adds to the doppelganger statistics
    // alone, while a true visitor advances the level 4 goal, the served count and the
    // normal-client statistics. The queue is reached through the quest and moves on for both.
    if (level1Quest) {
        if (isDopelganger) {
            level1Quest->AddDoppelgangerToStats();
        } else {
            level1Quest->AddLevel4Complete();
            level1Quest->AddServedClient();
            level1Quest->AddNormalClientToStats();
        }
        if (level1Quest->buyerSystems) level1Quest->buyerSystems->ActivateNextBuyer();
    }
    PutPapersAway();
    // Ends this sequence with every other one of the visitor's.
    gameObject().SetActive(false);
}

// ---------------------------------------------------------------- questions and answers

void Enemy::SetupDialogButtons() {
    // Stops at four buttons or at the end of the list, whichever comes first. The list index
    // starts at 0 and the answers at 1, so entry 0 asks question 1.
    for (std::size_t index = 0; index < 4 && index < dialogButtons.size(); ++index) {
        Button* button = dialogButtons[index].Get();
        if (!button) continue;
        // Run-time listeners of an earlier visitor go, so shared buttons answer for the latest one.
        button->RemoveAllListeners();
        // The buttons can outlive the visitor, so the listener holds a Ref and tests it at the
        // click instead of keeping a bare pointer.
        Ref<Enemy> self(this);
        const int answerNumber = static_cast<int>(index) + 1;
        button->AddListener([self, answerNumber] {
            if (self) self->ShowAnswer(answerNumber);
        });
        button->gameObject().SetActive(false);
    }
}

void Enemy::ShowDialogButtons() {
    if (!canTalk) return;
    if (questionsPanel) questionsPanel->SetActive(true);
    for (const Ref<Button>& button : dialogButtons)
        if (button) button->gameObject().SetActive(true);
}

// Closes the answer panel too, so an answer still being read disappears at payment.
void Enemy::HideDialogButtons() {
    if (questionsPanel) questionsPanel->SetActive(false);
    for (const Ref<Button>& button : dialogButtons)
        if (button) button->gameObject().SetActive(false);
    if (dialogPanel) dialogPanel->SetActive(false);
}

void Enemy::ShowAnswer(int answerNumber) {
    if (!dialogPanel || !dialogText) return;
    dialogPanel->SetActive(true);
    const std::string* term = nullptr;
    switch (answerNumber) {
        case 1: term = &answer1; break;
        case 2: term = &answer2; break;
        case 3: term = &answer3; break;
        case 4: term = &answer4; break;
        default: break;
    }
    // The answer fields hold localisation terms, translated at the moment of showing; a number
    // outside 1 to 4 leaves the term null and gives the fixed text.
    dialogText->SetText(term ? Localization::Current().Translate(*term) : std::string("Неизвестный вопрос"));
}

// ---------------------------------------------------------------- death

void Enemy::Die() {
    // Runs while the visitor still exists; the pieces are separate objects and remain after it is
    // destroyed.
    LeaveRemains(meets, bloodDecalPrefab, spawnPoints, bloodDecalCount);

    // The reverse of leaving: killing a doppelganger advances the level 6 goal, and killing a true
    // visitor loses the level.
    if (level1Quest) {
        if (isDopelganger) {
            level1Quest->AddLevel6Complete();
            level1Quest->AddDoppelgangerToStats();
        } else {
            // The lose sequence runs on the quest's own object, so it outlives this visitor.
            level1Quest->Lose();
        }
        if (level1Quest->buyerSystems) level1Quest->buyerSystems->ActivateNextBuyer();
    }
    PutPapersAway();
    // A warning cut short by the death would otherwise stay on screen for the rest of the level.
    if (warningShown_ && doppelgangerWarningPanel) doppelgangerWarningPanel->SetActive(false);
    warningShown_ = false;
    // Nothing of the visitor runs after its death: its sequences stop now, not when the object goes at the end
    // of the frame (a wait ending later in this frame would otherwise walk a dead visitor out).
    StopAllSequences();
    Destroy(&gameObject());
}

}  // namespace gw
