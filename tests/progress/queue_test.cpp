/*
 * Checks how BuyerSystems brings visitors on and how ClientCounter interrupts it. ActivateBuyer
 * switches on the first list entry at once; ActivateNextBuyer waits a random 20 to 30 game
 * seconds, then switches on the next one, unless the lock was set when it was asked. At its
 * threshold the counter sets that lock and switches on the car object. Visitors start hidden, so
 * an active one proves that the queue acted. Arrival times are measured by stepping the world, and
 * the limits allow for frame length.
 */
#include "Assets/Scripts/progress/BuyerSystems.h"
#include "Assets/Scripts/progress/ClientCounter.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "tests/progress/ProgressTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace gw::progress_test {
namespace {

struct QueueFixture : ::testing::Test {
    TestWorld tw;
    GameObject* queueObject = nullptr;
    BuyerSystems* queue = nullptr;
    // The test's own list, in the same order as the queue's. It still reaches a visitor after the
    // queue's entry has been set to null.
    std::vector<GameObject*> visitors;

    // Fills the queue before the step that starts it. Call it once in a test, since visitors are
    // appended and the index of each should match its number.
    void Build(int visitorCount) {
        queueObject = &tw.Create("Queue");
        queue = &tw.Add<BuyerSystems>(*queueObject);
        for (int i = 0; i < visitorCount; ++i) {
            visitors.push_back(&CreateHidden(tw, "Visitor" + std::to_string(i)));
            queue->buyers.push_back(visitors.back());
        }
        tw.Step();
    }
    int VisitorsOn() const {
        return static_cast<int>(std::count_if(visitors.begin(), visitors.end(), [](GameObject* v) { return v->activeSelf(); }));
    }
    /// Steps until the visitor `i` is switched on (at most `limit` game seconds); returns the game time it took.
    double WaitFor(int i, double limit = 40) {
        // The default limit of 40 lies above the longest delay, so a visitor who does not come
        // returns about 40 and fails the caller's upper bound instead of looping on. The limit is
        // game time and ends the loop only while the clock runs.
        double start = tw.world().time();
        while (!visitors[i]->activeSelf() && tw.world().time() - start < limit) tw.Step();
        return tw.world().time() - start;
    }
};

// The index starts at 0 with the first visitor, and four successors bring it to 4. Two further
// requests find no entry but still count, which gives 6.
TEST_F(QueueFixture, FiveVisitorsComeOneAfterAnotherUntilTheListIsUsedUp) {
    Build(5);
    queue->ActivateBuyer();
    EXPECT_EQ(VisitorsOn(), 1);
    EXPECT_TRUE(visitors[0]->activeSelf());
    EXPECT_EQ(queue->currentBuyerIndex, 0) << "the first visitor does not move the index";

    for (int i = 1; i < 5; ++i) {
        visitors[i - 1]->SetActive(false);  // walked out
        queue->ActivateNextBuyer();
        double waited = WaitFor(i);
        // The small allowance below 20 covers rounding. The one above 30 is a frame and a half,
        // 0.025 seconds, because an arrival is noticed on a whole step.
        EXPECT_GE(waited, 20.0 - 1e-4) << "visitor " << i;
        EXPECT_LE(waited, 30.0 + 1.5 / 60) << "visitor " << i;
        EXPECT_EQ(queue->currentBuyerIndex, i);
    }
    visitors[4]->SetActive(false);
    queue->ActivateNextBuyer();
    queue->ActivateNextBuyer();
    tw.AdvanceGame(31);
    EXPECT_EQ(VisitorsOn(), 0) << "past the end of the list nothing comes";
    EXPECT_EQ(queue->currentBuyerIndex, 6) << "the index still advances";
}

TEST_F(QueueFixture, DelaysLieBetween20And30GameSecondsAndSpanTheRange) {
    // Sixty requests in one frame: each waits its own draw, so the arrival times are the drawn delays.
    Build(61);
    // A fixed seed, set right before the requests, makes the draws repeatable, so the checks near
    // both ends of the range do not depend on luck.
    Random::InitState(7);
    for (int i = 0; i < 60; ++i) queue->ActivateNextBuyer();
    // -1 marks a visitor who has not arrived; the loop below replaces it once, on the first step
    // that finds the visitor active.
    std::vector<double> arrivals(61, -1);
    const double start = tw.world().time();
    while (tw.world().time() - start < 31) {
        tw.Step();
        for (int i = 1; i <= 60; ++i)
            if (arrivals[i] < 0 && visitors[i]->activeSelf()) arrivals[i] = tw.world().time() - start;
    }
    EXPECT_FALSE(visitors[0]->activeSelf());
    const double frame = 1.0 / 60;
    double first = 1e9, last = 0;
    for (int i = 1; i <= 60; ++i) {
        // Stops the test here, since a leftover -1 would become the minimum and make the range
        // checks meaningless.
        ASSERT_GE(arrivals[i], 0) << "visitor " << i << " never came";
        first = std::min(first, arrivals[i]);
        last = std::max(last, arrivals[i]);
    }
    EXPECT_GE(first, 20.0 - 1e-4);
    EXPECT_LE(last, 30.0 + 1.5 * frame);
    EXPECT_LT(first, 21.0) << "draws reach the low end";
    EXPECT_GT(last, 29.5) << "draws reach the high end";
    EXPECT_EQ(queue->currentBuyerIndex, 60);
}

// Sixty real seconds at scale 0 are twice the longest delay, yet they bring nobody. The wait
// continues once the clock runs again.
TEST_F(QueueFixture, TheDelayIsGameTime) {
    Build(2);
    queue->ActivateNextBuyer();
    Time::SetTimeScale(0);
    tw.AdvanceReal(60);
    EXPECT_FALSE(visitors[1]->activeSelf());
    Time::SetTimeScale(1);
    tw.AdvanceGame(30.1);
    EXPECT_TRUE(visitors[1]->activeSelf());
}

TEST_F(QueueFixture, TwoRequestsAFewSecondsApartBringTwoVisitors) {
    Build(3);
    queue->ActivateNextBuyer();
    tw.AdvanceGame(4);
    queue->ActivateNextBuyer();
    tw.AdvanceGame(19.9 - 4);
    EXPECT_EQ(VisitorsOn(), 0);
    tw.AdvanceGame(4 + 10.2);
    EXPECT_TRUE(visitors[1]->activeSelf());
    EXPECT_TRUE(visitors[2]->activeSelf());
    EXPECT_EQ(queue->currentBuyerIndex, 2);
}

// The lock is tested when the request is made, not when its delay ends. A request made under the
// lock is dropped and not remembered, so clearing the lock later brings nobody, while a lock set 5
// seconds into a delay comes too late to stop it.
TEST_F(QueueFixture, LockRules) {
    struct Case {
        const char* name;
        bool lockBeforeRequest;
        double lockAfter;  // seconds after the request to set the lock; < 0: never
        bool unlockBeforeWaiting;
        bool visitorComes;
    };
    const std::vector<Case> cases = {
        {"unlocked", false, -1, false, true},
        {"a locked request is dropped", true, -1, false, false},
        {"clearing the lock alone brings no visitor", true, -1, true, false},
        {"a lock set while the delay runs does not stop it", false, 5, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld local;
        GameObject& q = local.Create("Queue");
        BuyerSystems& queue = local.Add<BuyerSystems>(q);
        GameObject& next = CreateHidden(local, "Visitor1");
        // Entry 0 is left null because a request for the next visitor starts with entry 1.
        queue.buyers = {nullptr, &next};
        local.Step();
        queue.isLockNextBuyer = c.lockBeforeRequest;
        queue.ActivateNextBuyer();
        if (c.unlockBeforeWaiting) queue.isLockNextBuyer = false;
        if (c.lockAfter >= 0) {
            local.AdvanceGame(c.lockAfter);
            queue.isLockNextBuyer = true;
        }
        // Longer than the longest delay even when counted from here, so a visitor still absent is
        // not just late.
        local.AdvanceGame(31);
        EXPECT_EQ(next.activeSelf(), c.visitorComes);
        EXPECT_EQ(queue.currentBuyerIndex, c.visitorComes ? 1 : 0);
    }
}

// Walking out only switches a visitor off, so the same object can come back. A kill destroys it,
// and the queue then neither moves on to the second visitor nor changes the index.
TEST_F(QueueFixture, ActivateBuyerBringsBackAFirstVisitorWhoWalkedOutButNotOneWhoWasKilled) {
    Build(2);
    queue->ActivateBuyer();
    queue->ActivateBuyer();
    EXPECT_TRUE(visitors[0]->activeSelf()) << "an active first visitor stays on";
    visitors[0]->SetActive(false);
    queue->ActivateBuyer();
    EXPECT_TRUE(visitors[0]->activeSelf());

    Destroy(visitors[0]);
    tw.Step();
    queue->ActivateBuyer();
    EXPECT_FALSE(visitors[1]->activeSelf());
    EXPECT_EQ(queue->currentBuyerIndex, 0);
}

// The two requests meet a destroyed entry and a null one. Both use up their turn, so the index
// reaches 2 with nobody shown.
TEST_F(QueueFixture, ADestroyedOrUnsetEntrySwitchesNothingOnButTheIndexAdvances) {
    Build(3);
    Destroy(visitors[1]);
    tw.Step();
    queue->buyers[2] = nullptr;
    queue->ActivateNextBuyer();
    queue->ActivateNextBuyer();
    tw.AdvanceGame(31);
    EXPECT_EQ(queue->currentBuyerIndex, 2);
    EXPECT_FALSE(visitors[2]->activeSelf());

    // A queue without entries takes both calls as well, and its index still moves to 1.
    BuyerSystems& empty = tw.Add<BuyerSystems>(tw.Create("EmptyQueue"));
    empty.ActivateBuyer();
    empty.ActivateNextBuyer();
    tw.AdvanceGame(31);
    EXPECT_EQ(empty.currentBuyerIndex, 1);
}

// 5 seconds before and 30 after the switch-off make 35, more than the longest delay, so the
// visitor would have come if the wait had survived.
TEST_F(QueueFixture, SwitchingTheQueueOffEndsItsPendingDelays) {
    Build(2);
    queue->ActivateNextBuyer();
    tw.AdvanceGame(5);
    queueObject->SetActive(false);
    tw.AdvanceGame(30);
    EXPECT_FALSE(visitors[1]->activeSelf());
}

// ---- The served-visitor counter ----

struct CounterCase {
    const char* name;
    int threshold;
    int startCount;
    int served;
    // Expected state of the car object and of the queue's lock alike, since the two are set
    // together.
    bool armed;
};

// The served visitors add to the count set in the scene: 3 + 1 = 4 stays below 5, while 3 + 2 = 5
// arms the car.
TEST(ServedCounter, ArmsTheCarThreatAtTheThreshold) {
    const std::vector<CounterCase> cases = {
        {"four of five", 5, 0, 4, false},
        {"the fifth", 5, 0, 5, true},
        {"a threshold of one", 1, 0, 1, true},
        {"a count set in the scene is counted on from", 5, 3, 1, false},
        {"a count set in the scene reaches the threshold", 5, 3, 2, true},
    };
    for (const CounterCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld tw;
        GameObject& o = tw.Create("Counter");
        ClientCounter& counter = tw.Add<ClientCounter>(o);
        BuyerSystems& queue = tw.Add<BuyerSystems>(tw.Create("Queue"));
        GameObject& car = CreateHidden(tw, "CarThreat");
        counter.clientsNeededForHorrorCar = c.threshold;
        // Set before the step, so the rows with a count of 3 also show that starting the counter
        // does not reset it.
        counter.servedClientsCount = c.startCount;
        counter.buyerSystems = &queue;
        counter.horrorCar = &car;
        tw.Step();
        for (int i = 0; i < c.served; ++i) counter.AddServedClient();
        EXPECT_EQ(counter.servedClientsCount, c.startCount + c.served);
        EXPECT_EQ(car.activeSelf(), c.armed);
        EXPECT_EQ(queue.isLockNextBuyer, c.armed);
    }
}

// Reaching the threshold is not a single event. The fifth visitor arms the car, and after the
// episode has been cleared the sixth arms and locks again.
TEST(ServedCounter, EveryLaterServedVisitorArmsAndLocksAgainAfterTheCarsEpisode) {
    TestWorld tw;
    ClientCounter& counter = tw.Add<ClientCounter>(tw.Create("Counter"));
    // The loop of five below relies on this default, as the test sets no threshold of its own.
    EXPECT_EQ(counter.clientsNeededForHorrorCar, 5);
    BuyerSystems& queue = tw.Add<BuyerSystems>(tw.Create("Queue"));
    GameObject& car = CreateHidden(tw, "CarThreat");
    GameObject& next = CreateHidden(tw, "Visitor1");
    queue.buyers = {nullptr, &next};
    counter.buyerSystems = &queue;
    counter.horrorCar = &car;
    tw.Step();
    for (int i = 0; i < 5; ++i) counter.AddServedClient();
    ASSERT_TRUE(car.activeSelf());

    // The served visitor's own request for a successor comes right after it was counted: dropped.
    queue.ActivateNextBuyer();
    tw.AdvanceGame(31);
    EXPECT_FALSE(next.activeSelf());

    // The car's episode ends: it hides its threat, clears the lock.
    car.SetActive(false);
    queue.isLockNextBuyer = false;
    counter.AddServedClient();
    EXPECT_TRUE(car.activeSelf());
    EXPECT_TRUE(queue.isLockNextBuyer);
}

// Lock and car are independent steps. With a threshold of 1 the first call sets the lock without a
// car, and the second, at a count of 2, switches on the car without a queue.
TEST(ServedCounter, UnsetReferencesSkipOnlyTheirOwnStep) {
    TestWorld tw;
    ClientCounter& counter = tw.Add<ClientCounter>(tw.Create("Counter"));
    BuyerSystems& queue = tw.Add<BuyerSystems>(tw.Create("Queue"));
    counter.clientsNeededForHorrorCar = 1;
    counter.buyerSystems = &queue;
    tw.Step();
    counter.AddServedClient();
    EXPECT_TRUE(queue.isLockNextBuyer) << "the lock is set without a car object";

    GameObject& car = CreateHidden(tw, "CarThreat");
    counter.buyerSystems = nullptr;
    counter.horrorCar = &car;
    counter.AddServedClient();
    EXPECT_TRUE(car.activeSelf()) << "the car is armed without a queue";
}

}  // namespace
}  // namespace gw::progress_test
