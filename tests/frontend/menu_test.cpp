// The main menu: start-up (game ready, time scale, nickname), the staged loading display on game time, and the
// enter button.
#include "FrontendTestSupport.h"

#include "platform/Localization.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/UI.h"

#include <gtest/gtest.h>

#include <regex>
#include <vector>

namespace gw::frontend_test {
namespace {

// Each test runs the main menu from a scene built here as JSON, with the total loading time as the
// only variable part. StartMenu writes that scene, loads it and steps one frame; a click on play
// then starts the loading display, and Now reads its two texts and the enter button after a frame.
// PlayAndRecord gathers one such reading per frame, so a whole loading run can be compared with a
// table. The frame length is fixed by the fixture's constructor, and expected times and
// percentages are worked out from it. Store, random generator and localization are set up before
// the scene loads where a test depends on them.
std::string MenuScene(float totalLoadingTime) {
    // std::to_string prints the total in plain decimal (10 becomes 10.000000), which is a valid
    // JSON number. Main is inactive and Loading active here, the reverse of what the menu's start
    // must leave, so the start-up test sees both panels change.
    return R"({"objects": [
      {"name": "Menu", "components": [{"type": "MenuManager", "mainMenuPanel": "/Canvas/Main",
        "playButton": "/Canvas/Main/Play", "loadingPanel": "/Canvas/Loading", "loadingText": "/Canvas/Loading/Step",
        "percentageText": "/Canvas/Loading/Percent", "enterGameButton": "/Canvas/Loading/Enter",
        "totalLoadingTime": )" +
           std::to_string(totalLoadingTime) + R"(}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Main", "active": false, "children": [{"name": "Play", "components": [{"type": "Button"}]}]},
        {"name": "Loading", "children": [
          {"name": "Step", "components": [{"type": "Text"}]},
          {"name": "Percent", "components": [{"type": "Text"}]},
          {"name": "Enter", "components": [{"type": "Button"}]}]}]}]})";
}

/// What the loading display shows after one frame.
struct Shown {
    std::string step;
    std::string percent;
    bool enter = false;
    // Compares member by member, which lets EXPECT_EQ compare whole vectors of frames.
    bool operator==(const Shown&) const = default;
};
// GoogleTest finds this operator by argument-dependent lookup and prints readable frames when a
// comparison fails.
std::ostream& operator<<(std::ostream& os, const Shown& s) {
    return os << "{" << s.step << ", " << s.percent << ", " << (s.enter ? "enter" : "-") << "}";
}

class MenuTest : public FrontendTest {
protected:
    // The default argument also makes this the default constructor that TEST_F needs; derived
    // fixtures pass another frame length.
    explicit MenuTest(float step = 1.0f / 60.0f) : FrontendTest(step) {}

    // May be called repeatedly in one test: each call rewrites the scene file and loads it afresh.
    // The ASSERT leaves only this helper when it fails, not the calling test.
    void StartMenu(float totalLoadingTime = 10) {
        assets.WriteScene("Menu", MenuScene(totalLoadingTime));
        ASSERT_TRUE(LoadScene("Menu"));
        tw.Step();
    }
    // Looked up again at each call because every StartMenu replaces the scene's objects. A menu
    // scene must be loaded.
    Text& StepText() { return *tw.Find("/Canvas/Loading/Step")->GetComponent<Text>(); }
    Text& PercentText() { return *tw.Find("/Canvas/Loading/Percent")->GetComponent<Text>(); }
    GameObject& Enter() { return *tw.Find("/Canvas/Loading/Enter"); }
    // The texts are read even after their objects are hidden, so the frame that shows the enter
    // button still reports "100%". The button counts as shown only if its parents are active too.
    Shown Now() { return {StepText().text(), PercentText().text(), Enter().activeInHierarchy()}; }
    /// Clicks play and records what each frame shows, from the click's frame on.
    std::vector<Shown> PlayAndRecord(int frames) {
        tw.ClickButton("/Canvas/Main/Play");
        std::vector<Shown> seen;
        for (int i = 0; i < frames; ++i) {
            tw.Step();
            seen.push_back(Now());
        }
        return seen;
    }
};

TEST_F(MenuTest, StartSignalsReadyRestartsTimeAndShowsTheMainMenu) {
    platform().SetTimeScale(0);  // as left by a pause in "Game"
    StartMenu();
    EXPECT_TRUE(platform().gameReadySent());
    EXPECT_EQ(platform().timeScale(), 1);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(Localization::Current().initialized());
    EXPECT_TRUE(tw.Find("/Canvas/Main")->activeSelf());
    EXPECT_FALSE(tw.Find("/Canvas/Loading")->activeSelf());
}

TEST_F(MenuTest, AMissingOrEmptyNicknameIsReplacedAndSavedAnyOtherIsKept) {
    struct Case {
        const char* name;
        bool stored;
        std::string value;
        bool replaced;
    };
    const std::regex nickname("(Fox|Wolf|Bear|Eagle|Tiger|Lion|Hawk|Shark|Panther|Falcon)[0-9]{4}");
    // "ёж 7" does not fit the pattern above, so keeping it shows that a stored nickname is
    // replaced only for being absent or empty, not for its form.
    for (const Case& c : {Case{"absent", false, "", true}, Case{"empty", true, "", true},
                          Case{"kept", true, "Wolf1234", false}, Case{"odd but kept", true, "ёж 7", false}}) {
        SCOPED_TRACE(c.name);
        // Removes the nickname left by the previous case; otherwise "absent" would hold only in
        // the first round.
        store().DeleteAll();
        if (c.stored) store().SetString("PlayerNickname", c.value, true);
        Random::InitState(42);
        StartMenu();
        const std::string now = store().GetString("PlayerNickname");
        if (c.replaced) {
            EXPECT_TRUE(std::regex_match(now, nickname)) << now;
            const int number = std::stoi(now.substr(now.find_first_of("0123456789")));
            EXPECT_GE(number, 1000);
            // The upper bound of the integer Range is exclusive, so a draw from 1000 to 9999 ends
            // at 9998.
            EXPECT_LE(number, 9998);
            EXPECT_NE(ReadText(tw.dataDir() / "player_data.json").find(now), std::string::npos) << "saved at once";
        } else {
            EXPECT_EQ(now, c.value);
            // If the start had drawn anything, the generator would have moved on and this value
            // would be the second or third of the seed's sequence, not the first.
            const int next = Random::Range(0, 1'000'000);
            Random::InitState(42);
            EXPECT_EQ(next, Random::Range(0, 1'000'000)) << "a kept nickname makes no draw";
        }
    }
}

TEST_F(MenuTest, TheNicknameDrawsTheNumberFirstThenTheAnimal) {
    // Makes the expected draws in the expected order, then seeds again so that the menu's start
    // meets the same sequence. Drawing the animal first would use up the first value and give
    // another nickname.
    Random::InitState(9);
    const int number = Random::Range(1000, 9999);
    const int index = Random::Range(0, 10);
    const char* animals[] = {"Fox", "Wolf", "Bear", "Eagle", "Tiger", "Lion", "Hawk", "Shark", "Panther", "Falcon"};
    Random::InitState(9);
    StartMenu();
    EXPECT_EQ(store().GetString("PlayerNickname"), animals[index] + std::to_string(number));
}

TEST_F(MenuTest, WithTheDefaultTotalEachStepLastsTwoAndAHalfGameSeconds) {
    StartMenu();
    tw.ClickButton("/Canvas/Main/Play");
    tw.Step();
    // Taken after the frame that handles the click, so all marks below count from the moment the
    // first step appeared.
    const double clickTime = Time::time();
    EXPECT_FALSE(tw.Find("/Canvas/Main")->activeSelf());
    EXPECT_TRUE(tw.Find("/Canvas/Loading")->activeSelf());
    EXPECT_FALSE(Enter().activeSelf());

    struct Mark {
        std::string what;
        double at;
    };
    std::vector<Mark> marks{{StepText().text(), 0}};
    Shown last = Now();
    // 660 frames are 11 seconds, just over the 10.5 expected, so the loop ends even if the button
    // never appears.
    for (int i = 0; i < 11 * 60 && !last.enter; ++i) {
        tw.Step();
        Shown s = Now();
        if (s.step != last.step) marks.push_back({s.step, Time::time() - clickTime});
        if (s.enter) {
            marks.push_back({"enter", Time::time() - clickTime});
            // `last` still holds the frame before the button appeared: the full percentage must
            // have been visible by then.
            EXPECT_EQ(last.percent, "100%");
        }
        last = s;
    }
    const std::vector<std::pair<std::string, double>> expected{
        {"Loading Resources", 0},    {"Loading Shaders", 2.5}, {"Loading Textures", 5},
        {"Level optimization", 7.5}, {"enter", 10.5}};
    ASSERT_EQ(marks.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(marks[i].what, expected[i].first);
        // One and a half frames of slack, 0.025 seconds, since a change can only show at a frame
        // boundary.
        EXPECT_NEAR(marks[i].at, expected[i].second, 1.5 / 60) << expected[i].first;
    }
    EXPECT_FALSE(StepText().gameObject().activeSelf());
    EXPECT_FALSE(PercentText().gameObject().activeSelf());

    tw.ClickButton("/Canvas/Loading/Enter");
    tw.Step(2);
    EXPECT_EQ(scene(), "Game");
}

// Quarter-second frames land exactly on half-way values: they show the even neighbour.
class MenuQuarterFrames : public MenuTest {
protected:
    MenuQuarterFrames() : MenuTest(0.25f) {}
};

TEST_F(MenuQuarterFrames, PercentagesCountUpPerStepAndRoundHalfWayToEven) {
    StartMenu(4);  // one game second per step
    const std::string R = "Loading Resources", S = "Loading Shaders", T = "Loading Textures", L = "Level optimization";
    // Four frames per step add 6.25 each: frame 1 is 6.25 and shows 6, frame 2 is 12.5 and shows
    // 12, frame 6 is 37.5 and shows 38. The total is reached at frame 16, and the button follows
    // two quarter-second frames later, at frame 18.
    const std::vector<Shown> expected{
        {R, "0%"},  {R, "6%"},  {R, "12%"}, {R, "19%"}, {S, "25%"},   {S, "31%"},   {S, "38%"}, {S, "44%"},
        {T, "50%"}, {T, "56%"}, {T, "62%"}, {T, "69%"}, {L, "75%"},   {L, "81%"},   {L, "88%"}, {L, "94%"},
        {L, "100%"}, {L, "100%"}, {L, "100%", true}};
    EXPECT_EQ(PlayAndRecord(static_cast<int>(expected.size())), expected);
}

TEST_F(MenuQuarterFrames, TheFourthStepShowsOneHundredOnlyFromNinetyNineAndAHalf) {
    StartMenu(50);  // 12.5 seconds per step: the last frame of a step is at 98 %
    std::vector<Shown> seen = PlayAndRecord(4 * 50 + 3);
    // Step four begins at frame 150; its frame 48 (value 99) and 49 (value 99.5) are the last before it ends.
    EXPECT_EQ(seen[150 + 48], (Shown{"Level optimization", "99%"}));
    // 75 + 49 × 0.5 = 99.5 lies half-way, and its even neighbour is 100.
    EXPECT_EQ(seen[150 + 49], (Shown{"Level optimization", "100%"}));
    // "100%" first shows at frame 199 and the step ends at frame 200. Half a second counted from
    // the former would give the button at frame 201, which this line rules out.
    EXPECT_FALSE(seen[150 + 51].enter);
    EXPECT_TRUE(seen[150 + 52].enter) << "half a second after the step ended, not after 100 % was first shown";
}

TEST_F(MenuQuarterFrames, ATotalOfZeroOrLessPassesEveryStepInOneFrame) {
    for (float total : {0.0f, -3.0f}) {
        SCOPED_TRACE(total);
        StartMenu(total);
        // All four steps end in the click's own frame, so the first reading is already the last
        // name at 100%. Two more frames of 0.25 seconds make up the wait for the button.
        const std::vector<Shown> expected{{"Level optimization", "100%"},
                                          {"Level optimization", "100%"},
                                          {"Level optimization", "100%", true}};
        EXPECT_EQ(PlayAndRecord(3), expected) << "no percentage before 100 %, enter 0.5 game seconds later";
    }
}

TEST_F(MenuTest, StepNamesFollowTheInterfaceLanguageAndFallBackToTheTerm) {
    // "Loading Shaders" has no row and "Loading Textures" has no Russian text: the two ways a
    // translation can be lacking.
    assets.Write("Localization/terms.csv",
                 "Term,English,Russian\n"
                 "Loading Resources,Loading Resources,Загрузка ресурсов\n"
                 "Loading Textures,Loading Textures,\n"
                 "Level optimization,Level optimization,Оптимизация уровня\n");
    StartMenu(8);
    ASSERT_TRUE(Localization::Current().SetCurrentLanguage("Russian"));
    tw.ClickButton("/Canvas/Main/Play");
    std::vector<std::string> seen;
    for (int i = 0; i < 9 * 60; ++i) {
        tw.Step();
        // Keeps a name only when it differs from the one before, which turns 540 frames into the
        // list of changes. Nine seconds cover four steps of two seconds and the half second after
        // them.
        if (seen.empty() || seen.back() != StepText().text()) seen.push_back(StepText().text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Загрузка ресурсов", "Loading Shaders", "Loading Textures",
                                              "Оптимизация уровня"}))
        << "a missing term and an empty translation both show the English term";
}

}  // namespace
}  // namespace gw::frontend_test
