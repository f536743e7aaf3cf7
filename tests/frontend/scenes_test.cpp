// Scene changes through LoadLevel's buttons: half a real second, global volume 1, then the load; only Restart
// touches the time scale, only RestartDelet wipes the player data.
#include "FrontendTestSupport.h"

#include "Assets/Scripts/frontend/LoadLevel.h"
#include "Assets/Scripts/progress/MoneyGame.h"
#include "platform/LocalPrefs.h"
#include "platform/Localization.h"
#include "platform/SystemServices.h"
#include "platform/Time.h"

#include <gtest/gtest.h>

namespace gw::frontend_test {
namespace {

// The Level scene gives each scene-changing operation of one LoadLevel component its own button.
// The tests click a button or call the component directly, then advance real time to just before
// and just after the half-second wait, checking scene, volume, time scale and stored data on
// either side. A tag put on the Marker object at run time tells a reloaded Level from the one
// already in place. The last test loads a scene of components that read stored values, to see what
// they make of a wiped store.
constexpr const char* kLevel = R"({"objects": [
  {"name": "Loader", "components": [{"type": "LoadLevel", "nextLevel": "Menu"}]},
  {"name": "Marker"},
  {"name": "Restart", "components": [{"type": "Button", "onClick": [{"target": "/Loader", "operation": "Restart"}]}]},
  {"name": "Wipe", "components": [{"type": "Button", "onClick": [{"target": "/Loader", "operation": "RestartDelet"}]}]},
  {"name": "Next", "components": [{"type": "Button", "onClick": [{"target": "/Loader", "operation": "LoadLevelNext",
    "argument": "string", "stringArgument": "Other"}]}]},
  {"name": "Exit", "components": [{"type": "Button", "onClick": [{"target": "/Loader", "operation": "ExitGame"}]}]}]})";

class SceneChangeTest : public FrontendTest {
protected:
    SceneChangeTest() {
        assets.WriteScene("Level", kLevel);
        assets.WriteScene("Other", R"({"objects": [{"name": "OtherMarker"}]})");
    }
    /// Whether the Level scene loaded at the test's start is still the one in place.
    bool SameLevel() {
        // A freshly loaded Level has a Marker without the tag, and another scene has no Marker at
        // all; both give false. The scene name alone could not show that Level was loaded over
        // itself.
        GameObject* m = tw.Find("/Marker");
        return m && m->tag() == "Touched";
    }
};

TEST_F(SceneChangeTest, EachButtonWaitsHalfARealSecondWhileTimeIsStoppedThenLoads) {
    struct Case {
        const char* button;
        const char* scene;
        bool restartsTime;
        bool wipes;
    };
    for (const Case& c : {Case{"/Restart", "Level", true, false}, Case{"/Wipe", "Level", false, true},
                          Case{"/Next", "Other", false, false}, Case{"/Exit", "Menu", false, false}}) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(LoadScene("Level"));
        tw.Step();
        tw.Find("/Marker")->SetTag("Touched");
        // Puts data in both stores, since the wipe must empty the player data and leave LocalPrefs
        // alone.
        store().SetInt("money", 200, true);
        store().SetString("PlayerNickname", "Wolf1234", true);
        LocalPrefs::Current().SetInt("killdop", 1);
        // Any value other than 1 would do, so that the change made after the wait can be seen.
        platform().SetGlobalVolume(0.25f);
        // With game time standing still, only a wait measured in real time can ever end.
        platform().SetTimeScale(0);  // the pause menu is open

        tw.ClickButton(c.button);
        tw.Step();
        // Checked right after the click's frame: Restart sets time going before its wait, not when
        // the scene loads.
        EXPECT_EQ(platform().timeScale(), c.restartsTime ? 1 : 0);
        EXPECT_EQ(Time::timeScale(), c.restartsTime ? 1 : 0);

        tw.AdvanceReal(0.4);
        EXPECT_TRUE(SameLevel()) << "no load before half a real second";
        EXPECT_FLOAT_EQ(platform().globalVolume(), 0.25f);
        EXPECT_TRUE(store().HasKey("money"));

        // Brings the total to 0.55 seconds, past the half second with a little room for frame
        // boundaries.
        tw.AdvanceReal(0.15);
        EXPECT_EQ(scene(), c.scene);
        EXPECT_FALSE(SameLevel()) << "a fresh copy of the scene";
        EXPECT_FLOAT_EQ(platform().globalVolume(), 1);
        EXPECT_EQ(store().HasKey("money"), !c.wipes);
        EXPECT_EQ(store().HasKey("PlayerNickname"), !c.wipes);
        EXPECT_TRUE(LocalPrefs::Current().HasKey("killdop")) << "achievement flags are never wiped";
        if (c.wipes) {
            EXPECT_EQ(ReadText(tw.dataDir() / "player_data.json").find("money"), std::string::npos) << "saved";
        }
        EXPECT_EQ(platform().timeScale(), c.restartsTime ? 1 : 0) << "the others leave the time scale as found";
        // Lets the next case load and step its scene with time running.
        platform().SetTimeScale(1);
    }
}

TEST_F(SceneChangeTest, TwoLoadLevelNextCallsWithinHalfASecondBothLoadTheLaterName) {
    ASSERT_TRUE(LoadScene("Level"));
    tw.Step();
    // This reference belongs to the Level scene and must not be used once "Other" has replaced it.
    LoadLevel& loader = *tw.Find("/Loader")->GetComponent<LoadLevel>();
    loader.LoadLevelNext("Game");
    tw.AdvanceReal(0.2);
    loader.LoadLevelNext("Other");
    EXPECT_EQ(loader.nextLevel, "Other");
    // Now 0.55 seconds after the first call but only 0.35 after the second: just the first wait
    // has ended, yet the name given by the second call is the one loaded.
    tw.AdvanceReal(0.35);
    EXPECT_EQ(scene(), "Other") << "the first sequence reads the name after its wait";
    // Passes the end of the second wait, due at 0.7 seconds; its load brings up "Other" again.
    tw.AdvanceReal(0.5);
    EXPECT_EQ(scene(), "Other");
}

TEST_F(SceneChangeTest, AfterAWipedRestartEveryReaderFindsItsKeyAbsent) {
    assets.WriteScene("Shop", R"({"objects": [
      {"name": "Loader", "components": [{"type": "LoadLevel"}]},
      {"name": "Money", "components": [{"type": "MoneyGame"}]},
      {"name": "Sound", "components": [{"type": "AudioControl"}]},
      {"name": "Language", "components": [{"type": "LanguageSetiing"}]},
      {"name": "Menu", "components": [{"type": "MenuManager"}]}]})");
    // Differs from the stored "Russian", so the language found after the wipe shows where it came
    // from.
    SystemServices::Current().SetSystemLanguage(Language::English);
    store().SetInt("money", 200, true);
    store().SetInt("moneys", 1, true);
    store().SetBool("sound", false, true);
    store().SetString("language", "Russian", true);
    store().SetString("PlayerNickname", "Wolf1234", true);
    ASSERT_TRUE(LoadScene("Shop"));
    tw.Step();
    // These two checks prove that the stored values were really in use; without them the final
    // checks could pass on defaults.
    ASSERT_EQ(tw.Find("/Money")->GetComponent<MoneyGame>()->money, 200);
    ASSERT_EQ(Localization::Current().currentLanguage(), "Russian");

    tw.Find("/Loader")->GetComponent<LoadLevel>()->RestartDelet();
    tw.AdvanceReal(0.55);
    // The load happens within the time advanced above; this frame lets the new scene's components
    // start and read the store.
    tw.Step();
    // Found anew, because the reload replaced every object of the scene.
    EXPECT_EQ(tw.Find("/Money")->GetComponent<MoneyGame>()->money, 0);
    EXPECT_FALSE(store().HasKey("moneys"));
    // The fallback given is false, so true can only come from a value stored again after the wipe.
    EXPECT_TRUE(store().GetBool("sound", false)) << "sound on again";
    EXPECT_EQ(Localization::Current().currentLanguage(), "English") << "the system language, with no stored choice";
    EXPECT_FALSE(store().HasKey("language"));
    const std::string nickname = store().GetString("PlayerNickname");
    EXPECT_FALSE(nickname.empty());
    EXPECT_NE(nickname, "Wolf1234");
}

}  // namespace
}  // namespace gw::frontend_test
