// The game as a player starts it: the start-up scene hands over to the menu once the ad service is up, the menu's
// buttons run the loading display and enter the level, and from the level the player pauses, loses, comes back
// through a rewarded video and returns to the menu, all through the shipped scenes' own buttons.
#include "tests/e2e/Shift.h"

#include "platform/Ads.h"
#include "platform/PlatformLayer.h"
#include "platform/PlayerDataStore.h"

namespace gw::e2e {
namespace {

std::string Scene() { return SceneManager::ActiveSceneName(); }

/// From the build's first scene to the level, through the menu's play and enter buttons.
void StartupToGame(GameRun& run) {
    ASSERT_EQ(Scene(), "Startup");
    ASSERT_TRUE(run.WaitFor([] { return Scene() == "Menu"; }, 5)) << "the start-up scene moves on to the menu";
    run.tw().Step();
    EXPECT_TRUE(AdService::Current().initialized());
    EXPECT_FALSE(PlatformLayer::Current().playerData().GetString("PlayerNickname").empty())
        << "the menu makes and stores a nickname";
    ASSERT_TRUE(run.Shown("/Canvas/MainMenu"));
    run.ClickButton("/Canvas/MainMenu/Play");
    EXPECT_FALSE(run.Shown("/Canvas/MainMenu"));
    EXPECT_TRUE(run.Shown("/Canvas/Loading"));
    EXPECT_FALSE(run.Shown("/Canvas/Loading/EnterGame"));
    run.Advance(5);
    EXPECT_TRUE(run.Get<Text>("/Canvas/Loading/Step").text() == "Loading Textures" ||
                run.Get<Text>("/Canvas/Loading/Step").text() == "Загрузка текстур")
        << "half way through, the third step: " << run.Get<Text>("/Canvas/Loading/Step").text();
    ASSERT_TRUE(run.WaitFor([&] { return run.Shown("/Canvas/Loading/EnterGame"); }, 6));
    run.ClickButton("/Canvas/Loading/EnterGame");
    run.tw().Step();
    ASSERT_EQ(Scene(), "Game");
}

TEST(FrontEnd, StartupMenuAndLoadingLeadIntoTheLevel) {
    GameRun run("Startup");
    StartupToGame(run);
    EXPECT_NE(run.tw().Find("/Systems/Quest"), nullptr);
    EXPECT_FLOAT_EQ(run.world().timeScale(), 1.0f);

    // The pause menu stops the shift and its own button resumes it.
    run.tw().PressKey(Key::Escape);
    run.tw().Step();
    EXPECT_TRUE(run.Shown("/HUD/PauseMenu"));
    EXPECT_FLOAT_EQ(PlatformLayer::Current().timeScale(), 0.0f);
    run.ClickButton("/HUD/PauseMenu/Resume");
    EXPECT_FALSE(run.Shown("/HUD/PauseMenu"));
    EXPECT_FLOAT_EQ(run.world().timeScale(), 1.0f);

    // Back to the menu from the pause menu: half a real second, whatever game time does.
    run.tw().PressKey(Key::Escape);
    run.tw().Step();
    run.ClickButton("/HUD/PauseMenu/Menu");
    run.tw().AdvanceReal(0.6);
    EXPECT_EQ(Scene(), "Menu");
    EXPECT_FLOAT_EQ(run.world().timeScale(), 1.0f) << "the menu starts game time again";

    // The achievements screen is a scene of its own, marked as it starts; its button leads back.
    PlatformLayer::Current().playerData().SetInt("moneys", 1, true);
    run.tw().Step();
    run.ClickButton("/Canvas/MainMenu/Achievements");
    run.tw().AdvanceReal(0.6);
    run.tw().Step();
    ASSERT_EQ(Scene(), "Achievements");
    EXPECT_NEAR(run.Get<Image>("/Canvas/Entry1").color().a, 0.7f, 1e-6) << "\"moneys\" is stored: unlocked";
    EXPECT_TRUE(run.Shown("/Canvas/Entry1/Icon"));
    EXPECT_NEAR(run.Get<Image>("/Canvas/Entry2").color().a, 0.3f, 1e-6);
    EXPECT_FALSE(run.Shown("/Canvas/Entry2/Icon"));
    run.ClickButton("/Canvas/Back");
    run.tw().AdvanceReal(0.6);
    run.tw().Step();
    EXPECT_EQ(Scene(), "Menu");
}

TEST(FrontEnd, KillingATrueVisitorLosesAndARewardedVideoGivesTheShiftBack) {
    GameRun run("Startup");
    StartupToGame(run);
    Shift s(run);
    s.DoTasksOneToThree();
    ASSERT_TRUE(s.WaitAtTill("Anna", 90));
    s.Shoot("Anna");
    EXPECT_FALSE(run.Shown("/HUD/LosePanel")) << "the lose panel comes 3 seconds after the kill";
    run.Advance(3.1);
    ASSERT_TRUE(run.Shown("/HUD/LosePanel"));
    EXPECT_FLOAT_EQ(run.world().timeScale(), 0.0f);

    ASSERT_TRUE(AdService::Current().IsLoaded(4)) << "the start-up scene preloaded a rewarded video";
    int money = run.Get<MoneyGame>("/Systems/Money").money;
    run.ClickButton("/HUD/LosePanel/Continue");
    run.tw().AdvanceReal(0.2);
    EXPECT_FALSE(run.Shown("/HUD/LosePanel"));
    EXPECT_FLOAT_EQ(run.world().timeScale(), 1.0f);
    EXPECT_EQ(run.Get<MoneyGame>("/Systems/Money").money, money + 300) << "every finished rewarded video pays 300";

    // A restart from the lose panel's own button loads the level afresh.
    run.Obj("/HUD/LosePanel").SetActive(true);
    run.ClickButton("/HUD/LosePanel/Restart");
    run.tw().AdvanceReal(0.6);
    run.tw().Step();
    EXPECT_EQ(Scene(), "Game");
    EXPECT_FALSE(run.Shown("/HUD/LosePanel"));
    EXPECT_EQ(run.Get<MoneyGame>("/Systems/Money").money, money + 300) << "the money is kept in the player's data";
}

}  // namespace
}  // namespace gw::e2e
