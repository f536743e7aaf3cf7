// The achievements screen: each entry is unlocked exactly when PlayerDataStore holds its key, marked once when the
// screen's object starts.
#include "Assets/Scripts/progress/AchievementsSystems.h"
#include "platform/LocalPrefs.h"
#include "platform/PlatformLayer.h"
#include "platform/PlayerDataStore.h"
#include "platform/UI.h"
#include "tests/progress/ProgressTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace gw::progress_test {
namespace {

// Checks how AchievementsSystems turns stored keys into the look of its entries: icon on and image
// alpha 0.7 when unlocked, icon off and alpha 0.3 when locked. The tests share one pattern: write
// keys through Store(), fill the screen's list with AddEntry or scene JSON, then step the world so
// that the screen starts and marks its entries. Keys have to be in the store before that first
// step, because a later write does not change what is shown.
PlayerDataStore& Store() { return PlatformLayer::Current().playerData(); }

/// Appends an entry with an image of colour (1, 0.5, 0.2, 1) and an icon whose own flag starts as `iconOn`. The
/// reference returned is good until the next append.
AchievementData& AddEntry(TestWorld& tw, AchievementsSystems& screen, const std::string& key, bool iconOn) {
    AchievementData entry;
    entry.image = &tw.Add<Image>(tw.Create("Image_" + key));
    // Three different channel values below or at 1 let the tests notice if marking touches
    // anything besides alpha.
    entry.image->SetColor(Color(1, 0.5f, 0.2f, 1));
    GameObject& icon = tw.Create("Icon_" + key);
    icon.SetActive(iconOn);
    entry.iconObject = &icon;
    entry.achievementNamePrefsKey = key;
    // The append may move the vector's storage, which is what invalidates references returned by
    // earlier calls.
    screen.achievements.push_back(entry);
    return screen.achievements.back();
}

TEST(Achievements, AnEntryIsUnlockedByThePresenceOfItsKeyWhateverItsValue) {
    struct Case {
        const char* name;
        void (*write)(PlayerDataStore&);
        bool unlocked;
    };
    // The first four rows store values that could read as "no", such as 0, false and empty text,
    // next to a plain 1. The last row uses "money", a prefix of "moneys", so a key has to match as
    // a whole.
    const Case cases[] = {
        {"integer 1", [](PlayerDataStore& s) { s.SetInt("moneys", 1, true); }, true},
        {"integer 0", [](PlayerDataStore& s) { s.SetInt("moneys", 0, true); }, true},
        {"boolean false", [](PlayerDataStore& s) { s.SetBool("moneys", false, true); }, true},
        {"empty text", [](PlayerDataStore& s) { s.SetString("moneys", "", true); }, true},
        {"another key only", [](PlayerDataStore& s) { s.SetInt("money", 500, true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both starting flags are needed: a screen that never touched the icon would pass an
        // unlocked case that began with the icon on.
        for (bool iconOn : {false, true}) {
            // A new world for each pass matters, because the last case expects "moneys" to be
            // absent after earlier passes have stored it.
            TestWorld tw;
            c.write(Store());
            AchievementsSystems& screen = tw.Add<AchievementsSystems>(tw.Create("Screen"));
            AchievementData& entry = AddEntry(tw, screen, "moneys", iconOn);
            tw.Step();
            EXPECT_EQ(entry.iconObject->activeSelf(), c.unlocked);
            const Color expected(1, 0.5f, 0.2f, c.unlocked ? 0.7f : 0.3f);
            EXPECT_EQ(entry.image->color(), expected) << "only the alpha changes";
        }
    }
}

TEST(Achievements, EntriesAreMarkedEachByItsOwnKeyInListOrder) {
    TestWorld tw;
    Store().SetInt("b", 1, true);
    AchievementsSystems& screen = tw.Add<AchievementsSystems>(tw.Create("Screen"));
    // Each icon starts opposite to its expected state: "a" and "c" go from on to off, "b" from off
    // to on.
    AddEntry(tw, screen, "a", true);
    AddEntry(tw, screen, "b", false);
    AddEntry(tw, screen, "c", true);
    tw.Step();
    EXPECT_FALSE(screen.achievements[0].iconObject->activeSelf());
    EXPECT_TRUE(screen.achievements[1].iconObject->activeSelf());
    EXPECT_FALSE(screen.achievements[2].iconObject->activeSelf());
    EXPECT_FLOAT_EQ(screen.achievements[1].image->color().a, 0.7f);
    EXPECT_FLOAT_EQ(screen.achievements[2].image->color().a, 0.3f);
}

TEST(Achievements, TheScreenIsMarkedOnlyWhenItsObjectStarts) {
    TestWorld tw;
    GameObject& host = tw.Create("Screen");
    AchievementsSystems& screen = tw.Add<AchievementsSystems>(host);
    AchievementData& entry = AddEntry(tw, screen, "moneys", false);
    // The screen starts in this step, while the key is still missing, so the entry is marked
    // locked.
    tw.Step();
    Store().SetInt("moneys", 1, true);
    // Switching the object off and on again does not repeat its start, so the key stored just
    // above stays unnoticed.
    host.SetActive(false);
    tw.Step();
    host.SetActive(true);
    tw.Step();
    EXPECT_FALSE(entry.iconObject->activeSelf()) << "earned while the screen lives: shown at its next start";
    EXPECT_FLOAT_EQ(entry.image->color().a, 0.3f);
}

TEST(Achievements, AfterAWipedSaveEveryEntryIsLocked) {
    TestWorld tw;
    Store().SetInt("moneys", 1, true);
    Store().SetInt("other", 1, true);
    Store().DeleteAll();
    Store().Save();
    AchievementsSystems& screen = tw.Add<AchievementsSystems>(tw.Create("Screen"));
    // Both icons begin switched on, so finding them off proves that the screen locked them.
    AddEntry(tw, screen, "moneys", true);
    AddEntry(tw, screen, "other", true);
    tw.Step();
    for (const AchievementData& e : screen.achievements) {
        EXPECT_FALSE(e.iconObject->activeSelf());
        EXPECT_FLOAT_EQ(e.image->color().a, 0.3f);
    }
}

TEST(Achievements, AnEntryWithoutImageOrIconSkipsThatStep) {
    TestWorld tw;
    Store().SetInt("moneys", 1, true);
    AchievementsSystems& screen = tw.Add<AchievementsSystems>(tw.Create("Screen"));
    // The returned reference is used within the same statement, before the next append can
    // invalidate it.
    AddEntry(tw, screen, "moneys", false).iconObject = nullptr;
    AddEntry(tw, screen, "moneys", false).image = nullptr;
    // Entry 0 keeps only its image and entry 1 only its icon. These are the halves that must still
    // be marked.
    Image* imageOfNoIcon = screen.achievements[0].image.Get();
    GameObject* iconOfNoImage = screen.achievements[1].iconObject.Get();
    tw.Step();
    EXPECT_FLOAT_EQ(imageOfNoIcon->color().a, 0.7f);
    EXPECT_TRUE(iconOfNoImage->activeSelf());
}

TEST(Achievements, EntriesLoadFromSceneData) {
    TestWorld tw;
    Store().SetInt("moneys", 1, true);
    LocalPrefs::Current().SetInt("clean", 1);
    // The screen comes first and names objects that appear further down, so its paths must also
    // resolve to objects listed later.
    ASSERT_TRUE(tw.LoadJson(R"({"objects": [
        {"name": "Screen", "components": [{"type": "AchievementsSystems", "achievements": [
            {"image": "/Rich/Picture", "iconObject": "/Rich/Icon", "achievementNamePrefsKey": "moneys"},
            {"image": "/Cleaner/Picture", "iconObject": "/Cleaner/Icon", "achievementNamePrefsKey": "clean"}]}]},
        {"name": "Rich", "children": [
            {"name": "Picture", "components": [{"type": "Image", "color": [1, 0.5, 0.2, 1]}]},
            {"name": "Icon", "active": false}]},
        {"name": "Cleaner", "children": [
            {"name": "Picture", "components": [{"type": "Image", "color": [1, 0.5, 0.2, 1]}]},
            {"name": "Icon"}]}]})"));
    tw.Step();
    EXPECT_TRUE(tw.Find("/Rich/Icon")->activeSelf());
    EXPECT_FALSE(tw.Find("/Cleaner/Icon")->activeSelf()) << "\"clean\" lives in LocalPrefs, which the screen never reads";
    EXPECT_EQ(tw.Find("/Rich/Picture")->GetComponent<Image>()->color(), Color(1, 0.5f, 0.2f, 0.7f));
    EXPECT_EQ(tw.Find("/Cleaner/Picture")->GetComponent<Image>()->color(), Color(1, 0.5f, 0.2f, 0.3f));
}

}  // namespace
}  // namespace gw::progress_test
