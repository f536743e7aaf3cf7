// The mop and blood stains: each swing press hits every stain within its radius of the looked-at point, a stain
// fades through its own projector and is removed at zero, each removal reports task 3 and counts toward the
// cleaning achievement; the swing itself moves the held mop out and back from its rest position.
#include "Assets/Scripts/player/DecalHealth.h"
#include "Assets/Scripts/player/MopSystems.h"
#include "Assets/Scripts/player/PlayerRaycast.h"
#include "Assets/Scripts/progress/Level1Quest.h"
#include "platform/LocalPrefs.h"
#include "platform/Render.h"
#include "platform/Scene.h"
#include "tests/support/PlayerRig.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace gw {
namespace {

using testing::PlayerRig;

// Plays the mop through simulated frames: a rig picks the mop up, stains are laid around a floor
// point, and a press read in the next frame does the hitting. The outcome is read from the stains
// themselves (health and projector alpha) and from two separate counters, one on the player and
// one on the quest. Stains expected to vanish are held by Ref, which turns false once the object
// is gone. The DecalHealth tests mostly skip the player and call TakeDamage with a point. The
// swing tests compare the mop with its rest position as game time advances.
constexpr const char* kBaseColor = "_BaseColor";
/// The floor point the tests look at, 2 ahead of the player.
const Vector3 kSpot(0, 0, 2);

/// The player rig holding a mop, with a level quest whose task-3 marker is hidden and a hidden cleaning panel.
struct MopScene {
    // The quest, marker and panel are wired before the rig begins, and the mop is picked up last.
    // Marker and panel start hidden, so finding either one active later means that the game code
    // showed it.
    explicit MopScene(TestWorld& tw) : tw(tw), r(tw) {
        mop = &r.Thing("Mop", "Mop", Vector3(1.5f, 0.25f, 0), testing::Body::None);
        tw.Add<MopSystems>(*mop);
        GameObject& level = tw.Create("Level");
        quest = &tw.Add<Level1Quest>(level);
        marker = &tw.Create("Task3");
        marker->SetActive(false);
        quest->level3Complete = marker;
        r.player->level1Quest = quest;
        panel = &tw.Create("CleanPanel");
        panel->SetActive(false);
        r.player->cleanAchievementPanel = panel;
        r.Begin();
        r.Use(*mop);
        // Guards the setup: with no mop in hand a press does nothing, and the tests that expect no
        // change would pass for the wrong reason.
        EXPECT_EQ(r.player->currentMop.Get(), mop);
    }

    /// A stain on the floor at `position`, with a dark red projector colour; it starts in the next frame.
    DecalHealth& Stain(const Vector3& position, int maxHealth = 3) {
        GameObject& o = tw.Create("Stain" + std::to_string(++stains));
        o.SetPosition(position);
        // Alpha starts at 1, so after a hit it reads directly as the share of health left. Red is
        // not zero, so a fade that scaled the whole colour would show.
        tw.Add<DecalProjector>(o).SetColor(kBaseColor, Color(0.5f, 0, 0, 1));
        DecalHealth& h = tw.Add<DecalHealth>(o);
        // Set before the stain's first frame, because the stain takes its starting health from
        // maxHealth when it starts.
        h.maxHealth = maxHealth;
        return h;
    }
    /// Looks at `point` and presses the left mouse button in that frame.
    void Swing(const Vector3& point = kSpot) {
        // Aim and press both come before the one step, so the same frame sees the new view and the
        // button. Stains laid just before the call start in that frame too and can already be hit.
        tw.AimAt(point);
        tw.PressMouse(MouseButton::Left);
        tw.Step();
    }

    // The world must outlive this struct: the raw pointers below refer to objects created in it,
    // so tests declare the TestWorld first.
    TestWorld& tw;
    PlayerRig r;
    GameObject* mop = nullptr;
    Level1Quest* quest = nullptr;
    GameObject* marker = nullptr;
    GameObject* panel = nullptr;
    int stains = 0;
};

// Dereferences both the stain and its projector, so call it only while the stain still exists.
float AlphaOf(const Ref<DecalHealth>& stain) { return stain->GetComponent<DecalProjector>()->GetColor(kBaseColor).a; }

TEST(Mop, EachPressTakesAPointFromEveryStainInRangeAndTheThirdRemovesThem) {
    TestWorld tw;
    MopScene s(tw);
    // The offsets are 0.5, 0.6 and 0.5 (from 0.3 and 0.4) away from the spot, all inside the
    // default radius of 1. The far stain below, at 1.5, is outside it.
    std::vector<Ref<DecalHealth>> near = {&s.Stain(kSpot + Vector3(0.5f, 0, 0)), &s.Stain(kSpot + Vector3(0, 0, -0.6f)),
                                          &s.Stain(kSpot + Vector3(-0.3f, 0, 0.4f))};
    const Ref<DecalHealth> far(&s.Stain(kSpot + Vector3(0, 0, 1.5f)));
    DecalHealth& hidden = s.Stain(kSpot);
    // Lets the hidden stain start and take its full health before it is switched off, so that its
    // 3 later on means it was missed and not that it never started.
    tw.Step();
    hidden.gameObject().SetActive(false);

    s.Swing();
    for (const Ref<DecalHealth>& st : near) {
        EXPECT_EQ(st->GetCurrentHealth(), 2);
        EXPECT_FLOAT_EQ(AlphaOf(st), 2.0f / 3.0f);
        EXPECT_FLOAT_EQ(st->GetComponent<DecalProjector>()->GetColor(kBaseColor).r, 0.5f) << "only the alpha fades";
    }
    EXPECT_EQ(far->GetCurrentHealth(), 3);
    EXPECT_FLOAT_EQ(AlphaOf(far), 1.0f);
    EXPECT_EQ(hidden.GetCurrentHealth(), 3) << "a switched-off stain is not searched";

    s.Swing();
    for (const Ref<DecalHealth>& st : near) EXPECT_FLOAT_EQ(AlphaOf(st), 1.0f / 3.0f);
    // Two hits have taken each near stain from 3 to 1. The quest counts removals, so it still
    // stands at 0.
    EXPECT_EQ(s.quest->level3BloodCountComplete, 0) << "a point lost is not counted";

    // The third hit takes the three near stains to 0 together, and both counters go up by three.
    // The marker stays hidden because task 3 needs a fourth.
    s.Swing();
    EXPECT_EQ(s.r.player->cleanedDecalsCount, 3);
    EXPECT_EQ(s.quest->level3BloodCountComplete, 3);
    EXPECT_FALSE(s.marker->activeSelf());
    tw.Step();
    for (const Ref<DecalHealth>& st : near) EXPECT_FALSE(st) << "the stain's object is destroyed";
    EXPECT_TRUE(far);
}

TEST(Mop, TheFourthStainRemovedCompletesTaskThree) {
    TestWorld tw;
    MopScene s(tw);
    // The stains lie 0, 0.1, 0.2 and 0.3 from the spot with one health point apiece, so a single
    // press removes all four and brings the quest from 0 to 4 in one frame.
    for (int i = 0; i < 4; ++i) s.Stain(kSpot + Vector3(0.1f * i, 0, 0), 1);
    s.Swing();
    EXPECT_EQ(s.quest->level3BloodCountComplete, 4);
    EXPECT_TRUE(s.marker->activeSelf());
}

TEST(Mop, WithoutAQuestStainsAreStillRemovedAndCounted) {
    TestWorld tw;
    MopScene s(tw);
    // Clears only the player's link. The quest component lives on in the scene, so its untouched
    // count can still be read below.
    s.r.player->level1Quest = nullptr;
    const Ref<DecalHealth> stain(&s.Stain(kSpot, 1));
    s.Swing();
    EXPECT_EQ(s.r.player->cleanedDecalsCount, 1);
    EXPECT_EQ(s.quest->level3BloodCountComplete, 0);
    tw.Step();
    EXPECT_FALSE(stain);
}

TEST(DecalHealthHits, APointOnTheRadiusHitsAndOneJustBeyondDoesNot) {
    struct Case {
        const char* name;
        Vector3 offset;
        float radius;
        bool hit;
    };
    // The fourth case is 0.5 away across the floor but about 1.12 in a straight line (the root of
    // 1 + 0.25), so height counts. The last is 1.5 away and hits only because its radius is 2.
    const Case cases[] = {
        {"at the stain", Vector3(0, 0, 0), 1, true},
        {"exactly 1.0 away", Vector3(1, 0, 0), 1, true},
        {"1.01 away", Vector3(0, 0, 1.01f), 1, false},
        {"straight-line, not across the floor", Vector3(0, 1, 0.5f), 1, false},
        {"a wider radius from the scene", Vector3(1.5f, 0, 0), 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld tw;
        GameObject& o = tw.Create("Stain");
        // Away from the origin, so a distance measured without the stain's own position would give
        // wrong results.
        o.SetPosition(Vector3(3, 0, 4));
        DecalHealth& stain = tw.Add<DecalHealth>(o);
        stain.hitRadius = c.radius;
        tw.Step();
        // TakeDamage returns true only for the hit that removes the stain. Going from 3 to 2 also
        // returns false, so the health has to tell a hit from a miss.
        EXPECT_FALSE(stain.TakeDamage(o.position() + c.offset));
        EXPECT_EQ(stain.GetCurrentHealth(), c.hit ? 2 : 3);
        EXPECT_EQ(stain.GetMaxHealth(), 3);
    }
}

TEST(DecalHealthHits, AStainWithoutAProjectorDoesNotFadeButIsStillRemoved) {
    TestWorld tw;
    GameObject& o = tw.Create("Stain");
    DecalHealth& stain = tw.Add<DecalHealth>(o);
    // The stain reference is unusable once the object is destroyed, so the final check goes
    // through this Ref.
    const Ref<GameObject> ref(&o);
    tw.Step();
    EXPECT_FALSE(stain.TakeDamage(Vector3(0, 0, 0)));
    EXPECT_FALSE(stain.TakeDamage(Vector3(0, 0, 0)));
    // With the default of 3 points the calls leave 2, 1 and 0, and the last one reports the
    // removal.
    EXPECT_TRUE(stain.TakeDamage(Vector3(0, 0, 0)));
    tw.Step();
    EXPECT_FALSE(ref);
}

TEST(DecalHealthHits, WithMaxHealthOneTheFirstHitRemovesTheStain) {
    TestWorld tw;
    MopScene s(tw);
    const Ref<DecalHealth> stain(&s.Stain(kSpot, 1));
    s.Swing();
    EXPECT_EQ(s.r.player->cleanedDecalsCount, 1);
    EXPECT_EQ(s.quest->level3BloodCountComplete, 1);
    tw.Step();
    EXPECT_FALSE(stain);
}

TEST(Mop, LookingAtNothingPutsThePointAtTheEndOfTheRay) {
    TestWorld tw;
    MopScene s(tw);
    // Level with the view: the ray meets nothing within 10 and ends at (0, 1.6, 10).
    const Ref<DecalHealth> floorNear(&s.Stain(Vector3(0, 0, 1)));
    const Ref<DecalHealth> floorBelowEnd(&s.Stain(Vector3(0, 0, 10)));
    // It stands 0.5 from the ray's end and is hit. The floor stain straight below that end is 1.6
    // away, beyond the radius of 1.
    const Ref<DecalHealth> atEnd(&s.Stain(Vector3(0.5f, 1.6f, 10)));
    s.Swing(Vector3(0, 1.6f, 30));
    EXPECT_EQ(floorNear->GetCurrentHealth(), 3);
    EXPECT_EQ(floorBelowEnd->GetCurrentHealth(), 3);
    EXPECT_EQ(atEnd->GetCurrentHealth(), 2);
}

TEST(Mop, StainsMadeFromOneTemplateFadeEachOnItsOwn) {
    TestWorld tw;
    MopScene s(tw);
    auto root = std::make_unique<GameObject>("BloodDecal");
    root->AddComponent<DecalProjector>()->SetColor(kBaseColor, Color(0.4f, 0, 0, 1));
    root->AddComponent<DecalHealth>();
    // The template takes over the root object, leaving `root` empty, so the template's own colour
    // is read back through stainTemplate below.
    const PrefabRef stainTemplate(std::make_shared<Prefab>(std::move(root), "BloodDecal"));
    GameObject* a = Instantiate(stainTemplate, kSpot, Quaternion(1, 0, 0, 0));
    // Three units from the spot, so the press reaches only the first copy. A colour shared between
    // copies would show up as a fade here or on the template.
    GameObject* b = Instantiate(stainTemplate, kSpot + Vector3(3, 0, 0), Quaternion(1, 0, 0, 0));
    ASSERT_TRUE(a && b);
    s.Swing();
    EXPECT_FLOAT_EQ(a->GetComponent<DecalProjector>()->GetColor(kBaseColor).a, 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(b->GetComponent<DecalProjector>()->GetColor(kBaseColor).a, 1.0f);
    EXPECT_FLOAT_EQ(stainTemplate->root().GetComponent<DecalProjector>()->GetColor(kBaseColor).a, 1.0f);
    EXPECT_EQ(b->GetComponent<DecalHealth>()->GetCurrentHealth(), 3);
}

TEST(Mop, TheEleventhStainRemovedWritesTheFlagAndShowsThePanelForFiveSeconds) {
    TestWorld tw;
    MopScene s(tw);
    for (int i = 0; i < 10; ++i) s.Stain(kSpot, 1);
    s.Swing();
    EXPECT_EQ(s.r.player->cleanedDecalsCount, 10);
    EXPECT_FALSE(LocalPrefs::Current().HasKey("clean"));
    EXPECT_FALSE(s.panel->activeSelf());

    s.Stain(kSpot, 1);
    s.Swing();
    EXPECT_EQ(LocalPrefs::Current().GetInt("clean"), 1);
    EXPECT_TRUE(s.panel->activeSelf());
    // 4.9 and then 0.2 more seconds bracket the five seconds: still shown just before, hidden by
    // 5.1.
    tw.AdvanceGame(4.9);
    EXPECT_TRUE(s.panel->activeSelf());
    tw.AdvanceGame(0.2);
    EXPECT_FALSE(s.panel->activeSelf());

    s.Stain(kSpot, 1);
    s.Swing();
    EXPECT_EQ(s.r.player->cleanedDecalsCount, 12);
    EXPECT_FALSE(s.panel->activeSelf()) << "the twelfth shows nothing";
    // The quest keeps counting past the four that complete its task.
    EXPECT_EQ(s.quest->level3BloodCountComplete, 12);
}

TEST(Mop, AFlagFromAnEarlierLevelShowsNoPanelAndWithoutAPanelTheFlagIsStillWritten) {
    {
        TestWorld tw;
        MopScene s(tw);
        // Written after the player has begun, so the flag must be looked up when the eleventh
        // stain goes.
        LocalPrefs::Current().SetInt("clean", 1);
        for (int i = 0; i < 11; ++i) s.Stain(kSpot, 1);
        s.Swing();
        EXPECT_EQ(s.r.player->cleanedDecalsCount, 11);
        EXPECT_FALSE(s.panel->activeSelf());
    }
    {
        TestWorld tw;
        MopScene s(tw);
        s.r.player->cleanAchievementPanel = nullptr;
        for (int i = 0; i < 11; ++i) s.Stain(kSpot, 1);
        s.Swing();
        EXPECT_EQ(LocalPrefs::Current().GetInt("clean"), 1);
        EXPECT_FALSE(s.panel->activeSelf());
    }
}

// ---- The swing ----

TEST(MopSwing, TheMopGoesOutAndBackFromRestAlongTheAxis) {
    TestWorld tw;
    MopScene s(tw);
    // Taken once the mop is in hand, since rest is a local position and the swing is measured from
    // it.
    const Vector3 rest = s.r.player->mopOriginalLocalPosition;
    s.r.player->mopHitAxis = Vector3(1, 0, 0);
    s.r.player->mopHitDistance = 0.5f;
    s.Swing();
    EXPECT_TRUE(s.r.player->mopAnimationCoroutine);
    tw.AdvanceGame(0.3);
    EXPECT_NEAR(s.mop->localPosition().x - rest.x, 0.5f, 0.06f) << "fully out after one half";
    // The chosen axis is X, so the mop must not move along Z.
    EXPECT_NEAR(s.mop->localPosition().z, rest.z, 1e-5);
    tw.AdvanceGame(0.15);
    EXPECT_NEAR(s.mop->localPosition().x - rest.x, 0.25f, 0.05f) << "half way back";
    // Together 0.75 seconds, past the 0.6 of a whole swing. The comparison with rest is exact, so
    // the swing has to end on the stored position and not merely near it.
    tw.AdvanceGame(0.3);
    EXPECT_EQ(s.mop->localPosition(), rest);
    EXPECT_FALSE(s.r.player->mopAnimationCoroutine) << "the finished swing forgets its handle";
}

TEST(MopSwing, APressDuringASwingRestartsFromRestAndHitsAtOnce) {
    TestWorld tw;
    MopScene s(tw);
    const Vector3 rest = s.r.player->mopOriginalLocalPosition;
    DecalHealth& stain = s.Stain(kSpot);
    s.Swing();
    tw.AdvanceGame(0.2);
    const float outBefore = s.mop->localPosition().z - rest.z;
    EXPECT_GT(outBefore, 0.5f);
    // A copy of the running swing's handle. The second press must replace it with a different one.
    const SequenceHandle first = s.r.player->mopAnimationCoroutine;
    s.Swing();
    EXPECT_EQ(stain.GetCurrentHealth(), 1) << "the second hit lands at the press";
    // A restart from the current position instead of from rest would leave the mop more than 0.5
    // out here, and repeated presses would let it drift away.
    EXPECT_LT(s.mop->localPosition().z - rest.z, 0.1f) << "back to rest, then one frame out";
    EXPECT_NE(s.r.player->mopAnimationCoroutine, first);
    tw.AdvanceGame(0.65);
    EXPECT_EQ(s.mop->localPosition(), rest);
}

TEST(MopSwing, AMopDroppedMidSwingIsMovedNoMore) {
    TestWorld tw;
    MopScene s(tw);
    s.Swing();
    tw.AdvanceGame(0.1);
    s.r.Drop();
    ASSERT_FALSE(s.r.player->currentMop);
    // World position, taken after the drop, so the check does not depend on which parent the mop
    // has. The 0.8 seconds that follow are longer than what was left of the swing.
    const Vector3 dropped = s.mop->position();
    tw.AdvanceGame(0.8);
    EXPECT_EQ(s.mop->position(), dropped);
}

TEST(MopSwing, WithoutAMopTheLeftButtonDoesNothing) {
    TestWorld tw;
    // The bare player rig, with no mop made or picked up. The stain lies exactly at the aimed
    // point, so its full health is due to the missing mop and not to a miss.
    PlayerRig r(tw);
    GameObject& o = tw.Create("Stain");
    o.SetPosition(kSpot);
    DecalHealth& stain = tw.Add<DecalHealth>(o);
    r.Begin();
    tw.AimAt(kSpot);
    tw.PressMouse(MouseButton::Left);
    tw.Step();
    EXPECT_EQ(stain.GetCurrentHealth(), 3);
    EXPECT_FALSE(r.player->mopAnimationCoroutine);
}

TEST(MopScene, StainsAndTheMopLoadFromSceneData) {
    TestWorld tw;
    ASSERT_TRUE(tw.LoadJson(R"({"objects": [
        {"name": "Stain", "components": [
            {"type": "DecalProjector", "size": [1, 1, 1]},
            {"type": "DecalHealth", "maxHealth": 2, "hitRadius": 0.5}]},
        {"name": "Mop", "tag": "Mop", "components": [{"type": "MopSystems"}]}]})"));
    tw.Step();
    DecalHealth* stain = tw.Find("/Stain")->GetComponent<DecalHealth>();
    ASSERT_NE(stain, nullptr);
    EXPECT_EQ(stain->GetCurrentHealth(), 2) << "starts at its maximum";
    // The stain sits at the origin with a radius of 0.5, so 0.6 misses and 0.5 hits. Health goes
    // from 2 to 1 and alpha to 1/2; had the first call hit as well, the second would have removed
    // the stain and returned true.
    EXPECT_FALSE(stain->TakeDamage(Vector3(0, 0, 0.6f)));
    EXPECT_FALSE(stain->TakeDamage(Vector3(0, 0, 0.5f)));
    EXPECT_FLOAT_EQ(tw.Find("/Stain")->GetComponent<DecalProjector>()->GetColor(kBaseColor).a, 0.5f);
    EXPECT_NE(tw.Find("/Mop")->GetComponent<MopSystems>(), nullptr);
}

}  // namespace
}  // namespace gw
