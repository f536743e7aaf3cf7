// Death and remains: meat pieces and blood stains from templates at the spawn points, the outcome by kind of
// visitor, the next visitor, the papers, and the visitor's object gone.
#include "tests/support/VisitorShop.h"

#include "Assets/Scripts/player/DecalHealth.h"
#include "Assets/Scripts/visitors/Remains.h"
#include "platform/Time.h"

#include <gtest/gtest.h>

#include <set>

namespace gw::test {
namespace {

// The bound itself counts as near. The default of 1e-4 leaves room for float rounding when a world
// position is worked out through a parent, yet stays far below the 1-unit gap set between the
// spawn points.
bool Near(const Vector3& a, const Vector3& b, float d = 1e-4f) { return Math::Distance(a, b) <= d; }

// A quaternion and its negative describe the same turn, hence the absolute value. For unit
// quaternions the dot product is the cosine of half the angle between them, so the limit of
// 0.99999 accepts a difference of about half a degree.
bool SameRotation(const Quaternion& a, const Quaternion& b) { return std::abs(glm::dot(a, b)) > 1 - 1e-5f; }

// The first four fields are the set-up, the last two the expected counts. Pieces is the smaller of
// templates and points; stains is the smaller of decalCount and points, or 0 when decalCount is
// not positive or there is no stain template. With 2 templates, 3 points and 4 stains asked for,
// that gives 2 and 3.
struct RemainsCase {
    int templates;
    int points;
    int decalCount;
    bool stainTemplate;
    int pieces;
    int stains;
};

TEST(Remains, OnePieceAndOneStainAtMostPerSpawnPoint) {
    const RemainsCase cases[] = {
        {3, 2, 4, true, 2, 2},   // more templates than points: the first two templates get a piece
        {2, 3, 4, true, 2, 3},   // more stains asked for than points
        {1, 3, 2, true, 1, 2},
        {2, 3, 0, true, 2, 0},   // no stain at all
        {2, 3, -1, true, 2, 0},
        {2, 3, 4, false, 2, 0},  // no stain template
        {2, 0, 4, true, 0, 0},   // no spawn points
    };
    for (const RemainsCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.templates << " templates, " << c.points << " points, "
                                        << c.decalCount << " stains asked");
        TestWorld tw;
        VisitorShop shop(tw, {.navFloor = false, .shelfPoints = 0});
        Enemy& v = shop.AddVisitor("Visitor", {.standing = true});
        // Scale 2 differs from the 0.7 expected of the pieces below, so a piece that merely kept
        // its template's scale would fail.
        for (int i = 0; i < c.templates; ++i)
            v.meets.emplace_back(MakeTemplate("Meat" + std::to_string(i), "Meet", Vector3(2, 2, 2)));
        std::shared_ptr<Prefab> stain = MakeTemplate("Blood", "Stain", Vector3(1.5f, 0.2f, 1.5f));
        stain->root().AddComponent<DecalHealth>();
        if (c.stainTemplate) v.bloodDecalPrefab = PrefabRef(stain);
        v.bloodDecalCount = c.decalCount;
        std::vector<GameObject*> points;
        for (int i = 0; i < c.points; ++i) {
            // Under the visitor, so only their world positions at the moment of death can be used.
            points.push_back(&shop.AddPoint("Spawn" + std::to_string(i), Vector3(i * 1.0f, 0.1f, 0.5f)));
            points.back()->SetParent(&v.gameObject());
        }
        for (GameObject* p : points) v.spawnPoints.emplace_back(p);
        v.gameObject().SetActive(true);
        tw.Step();
        // The points are children, so this move carries them along. Their positions are read after
        // it and before Die(), because the points go with the visitor when it is destroyed.
        v.gameObject().SetPosition(Vector3(2, 0, 2));
        std::vector<Vector3> spawnAt;
        for (GameObject* p : points) spawnAt.push_back(p->position());

        v.Die();
        // These reads must come before the next step: once that has run, the visitor's object is
        // gone and v may no longer be used.
        EXPECT_EQ(v.spawnPoints.size(), static_cast<std::size_t>(c.points)) << "the lists are never changed";
        EXPECT_EQ(v.meets.size(), static_cast<std::size_t>(c.templates));
        tw.Step();
        EXPECT_EQ(tw.Find("/Shop/Visitor"), nullptr) << "the visitor is destroyed";

        auto atSpawnPoint = [&](GameObject& o) {
            for (std::size_t i = 0; i < spawnAt.size(); ++i)
                if (Near(o.position(), spawnAt[i])) return static_cast<int>(i);
            return -1;
        };
        std::vector<GameObject*> pieces = FindGameObjectsWithTag("Meet");
        ASSERT_EQ(static_cast<int>(pieces.size()), c.pieces);
        // The set of indices shows two facts: -1 marks a piece away from the points, and two
        // pieces at one point would leave the set smaller than the number of pieces.
        std::set<int> piecePoints;
        std::set<std::string> pieceNames;
        for (GameObject* piece : pieces) {
            EXPECT_EQ(piece->parent(), nullptr);
            piecePoints.insert(atSpawnPoint(*piece));
            pieceNames.insert(piece->name());
            EXPECT_TRUE(Near(piece->localScale(), Vector3(0.7f, 0.7f, 0.7f))) << "whatever the template's scale";
            EXPECT_TRUE(SameRotation(piece->rotation(), Math::Euler(Vector3(0, 30, 0)))) << "the template's rotation";
        }
        EXPECT_EQ(piecePoints.count(-1), 0u) << "every piece at a spawn point";
        EXPECT_EQ(static_cast<int>(piecePoints.size()), c.pieces) << "each at a different point";
        // Templates are used from the front of the list, one piece each. With 3 templates and 2
        // points the names must be Meat0 and Meat1.
        for (int i = 0; i < c.pieces; ++i) EXPECT_EQ(pieceNames.count("Meat" + std::to_string(i)), 1u);

        std::vector<GameObject*> stains = FindGameObjectsWithTag("Stain");
        ASSERT_EQ(static_cast<int>(stains.size()), c.stains);
        // Checked apart from the pieces, since a piece and a stain may share a point: with only 2
        // points the first row expects 2 of both.
        std::set<int> stainPoints;
        for (GameObject* s : stains) {
            EXPECT_EQ(s->parent(), nullptr);
            stainPoints.insert(atSpawnPoint(*s));
            EXPECT_TRUE(Near(s->localScale(), Vector3(1.5f, 0.2f, 1.5f))) << "a stain keeps its template's scale";
            EXPECT_NE(s->GetComponent<DecalHealth>(), nullptr);
        }
        EXPECT_EQ(stainPoints.count(-1), 0u);
        EXPECT_EQ(static_cast<int>(stainPoints.size()), c.stains);
    }
}

TEST(Remains, SpawnPointsAreDrawnAtRandom) {
    std::set<std::string> firstPieceAt;
    // A new world for each seed. A choice made in a fixed order would put the piece at the same
    // point 12 times and leave a single entry in the set.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        TestWorld tw({.seed = seed});
        tw.Step();
        std::vector<Ref<GameObject>> points;
        for (int i = 0; i < 3; ++i) {
            GameObject& p = tw.Create("Spawn" + std::to_string(i));
            p.SetPosition(Vector3(i * 2.0f, 0, 0));
            points.emplace_back(&p);
        }
        // Called directly, without a visitor: one template, three points, no stain template. The x
        // of the single piece is then 0, 2 or 4 and tells which point was drawn.
        LeaveRemains({PrefabRef(MakeTemplate("Meat", "Meet", Vector3(1, 1, 1)))}, {}, points, 0);
        GameObject* piece = FindGameObjectWithTag("Meet");
        ASSERT_NE(piece, nullptr);
        firstPieceAt.insert(std::to_string(static_cast<int>(piece->position().x)));
    }
    EXPECT_GT(firstPieceAt.size(), 1u);
}

TEST(Death, ATrueVisitorsDeathLosesTheLevelThreeGameSecondsLaterAndStillSchedulesTheNext) {
    TestWorld tw;
    VisitorShop shop(tw, {.shelfPoints = 1});
    Enemy& v = shop.AddVisitor("Visitor");
    Enemy& next = shop.AddVisitor("Next");
    GameObject& good = shop.AddGood("Milk", Vector3(10, 0.3f, -10));
    shop.buyerSystems->ActivateBuyer();
    ASSERT_TRUE(shop.StepUntil([&] { return v.isWaiting; }, 20));
    good.SetPosition(v.gameObject().position() + Vector3(0, 0.5f, 0));
    tw.Step(2);
    ASSERT_FALSE(good.activeSelf());
    GameObject& papers = *v.pasportAi;

    v.Die();
    EXPECT_FALSE(papers.activeSelf());
    tw.AdvanceGame(2.9);
    EXPECT_FALSE(shop.losePanel->activeSelf());
    tw.AdvanceGame(0.15);
    EXPECT_TRUE(shop.losePanel->activeSelf()) << "the level is lost 3 game seconds after the kill";
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(shop.markers[5]->activeSelf());
    EXPECT_EQ(shop.stats->doppelgangersKilled, 0);

    Time::SetTimeScale(1);  // as a finished rewarded video does
    // 2.9 + 0.15 + 27.1 makes 30.15 game seconds since the death, just past the 30 after which the
    // next visitor comes. Time scale 0 stops game time, so it had to be set back to 1 first.
    tw.AdvanceGame(27.1);
    EXPECT_TRUE(next.gameObject().activeSelf()) << "the next visitor is scheduled all the same";
    EXPECT_FALSE(good.activeSelf()) << "a good taken and not laid out never reappears";
}

// Before the payment; 1 game second after it, with the warning panel up; and 3.5 seconds after it,
// when the 3-second warning is over and the visitor is walking.
enum class KilledWhen { AtTheTill, Warning, WalkingOut };

TEST(Death, ADoppelgangersDeathGivesTaskSixAndOneDoppelgangerOnce) {
    for (KilledWhen when : {KilledWhen::AtTheTill, KilledWhen::Warning, KilledWhen::WalkingOut}) {
        SCOPED_TRACE(static_cast<int>(when));
        TestWorld tw;
        VisitorShop shop(tw, {.shelfPoints = 0});
        Enemy& v = shop.AddVisitor("Double", {.doppelganger = true});
        Enemy& next = shop.AddVisitor("Next");
        Enemy& afterNext = shop.AddVisitor("AfterNext");
        shop.buyerSystems->ActivateBuyer();
        ASSERT_TRUE(shop.StepUntil([&] { return v.isWaitingForPayment; }, 20));
        GameObject& papers = *v.pasportAi;
        papers.GetComponent<AiPasport>()->ShowPasportInfo();
        GameObject& info = *papers.GetComponent<AiPasport>()->uiInfoAi;
        ASSERT_TRUE(info.activeSelf());
        if (when != KilledWhen::AtTheTill) {
            shop.till->ProcessPayment();
            tw.AdvanceGame(when == KilledWhen::Warning ? 1.0 : 3.5);
            ASSERT_EQ(v.animator->GetBool("Walk"), when == KilledWhen::WalkingOut);
            ASSERT_EQ(shop.warningPanel->activeSelf(), when == KilledWhen::Warning);
        }

        v.Die();
        EXPECT_FALSE(shop.warningPanel->activeSelf()) << "a warning cut short by the death does not stay on screen";
        EXPECT_TRUE(shop.markers[5]->activeSelf()) << "task 6";
        EXPECT_EQ(shop.stats->doppelgangersKilled, 1);
        EXPECT_FALSE(info.activeSelf()) << "an open papers panel closes at death";
        EXPECT_FALSE(papers.activeSelf());
        tw.AdvanceGame(31);
        EXPECT_EQ(shop.stats->doppelgangersKilled, 1) << "never counted again as walked out";
        // The total is 50 in all three cases, although the till is not used in AtTheTill: it comes
        // with the doppelganger's end, and a payment before the death does not make it 100.
        EXPECT_EQ(shop.stats->totalMoney, 50);
        EXPECT_FALSE(shop.markers[3]->activeSelf());
        EXPECT_FALSE(shop.losePanel->activeSelf());
        EXPECT_EQ(shop.clientCounter->servedClientsCount, 0);
        EXPECT_TRUE(next.gameObject().activeSelf());
        tw.AdvanceGame(31);
        // Next stands unpaid at the till and so asks for nobody; only a second request from the
        // one death could have switched this visitor on.
        EXPECT_FALSE(afterNext.gameObject().activeSelf()) << "one request for one death";
    }
}

TEST(Death, WithoutQuestOrPapersTheRemainsStillAppearAndTheVisitorGoes) {
    TestWorld tw;
    VisitorShop shop(tw, {.navFloor = false, .shelfPoints = 0});
    Enemy& v = shop.AddVisitor("Visitor", {.standing = true});
    v.level1Quest = nullptr;
    v.pasportAi = nullptr;
    v.meets.emplace_back(MakeTemplate("Meat", "Meet", Vector3(1, 1, 1)));
    v.spawnPoints.emplace_back(&shop.AddPoint("Spawn", Vector3(0, 0, 0)));
    v.gameObject().SetActive(true);
    tw.Step();
    v.Die();
    // Past the 3 seconds after which a true visitor's death loses the level; with no quest the
    // lose panel stays off.
    tw.AdvanceGame(3.1);
    EXPECT_EQ(tw.Find("/Shop/Visitor"), nullptr);
    EXPECT_EQ(FindGameObjectsWithTag("Meet").size(), 1u);
    EXPECT_FALSE(shop.losePanel->activeSelf());
}

}  // namespace
}  // namespace gw::test
