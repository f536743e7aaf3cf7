// The interface language: the choice at start (stored, then system, then first enabled), stepping through the
// enabled languages and picking from the fixed table of six.
#include "FrontendTestSupport.h"

#include "Assets/Scripts/frontend/LanguageSetiing.h"
#include "platform/Localization.h"

#include <gtest/gtest.h>

#include <optional>

namespace gw::frontend_test {
namespace {

// English, Russian and German offered; French in the table but disabled.
constexpr const char* kPartial =
    "Term,English,Russian,French,German\n"
    "#enabled,1,1,0,1\n"
    "Hello,Hello,Привет,Bonjour,Hallo\n";

// Each test calls Start with a term table, a device language and perhaps a stored choice, then
// reads the current language, the store and the log.
class LanguageTest : public FrontendTest {
protected:
    /// Services on `table` with the device's language `system`, `stored` under "language", then a started
    /// LanguageSetiing.
    LanguageSetiing& Start(const std::string& table, const std::string& system,
                           std::optional<std::string> stored = std::nullopt) {
        assets.Write("Localization/case.csv", table);
        ServicesOptions o;
        o.termsFile = (assets.root() / "Localization/case.csv").string();
        o.systemLanguage = system;
        // The services and the store must be ready before the component is added, because it makes
        // its choice during the step that follows.
        RestartServices(o);
        store().DeleteAll();
        if (stored) store().SetString("language", *stored, true);
        LanguageSetiing& l = tw.Add<LanguageSetiing>(tw.Create("Language"));
        tw.Step();
        return l;
    }
    std::string current() { return Localization::Current().currentLanguage(); }
    int OwnLogLines() {
        int n = 0;
        // Each comparison adds 1 or 0, so this counts the lines with the component's tag.
        for (const auto& line : tw.logLines()) n += line.find("[LanguageSetiing] ") != std::string::npos;
        return n;
    }
};

TEST_F(LanguageTest, StartChoosesTheStoredThenTheSystemThenTheFirstEnabledLanguage) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        const char* system;
        const char* chosen;
    };
    // The enabled languages are English, Russian and German. A stored or system choice outside
    // them is passed over: stored French with system German gives German, and Klingon with Turkish
    // falls through to English, the first in the table.
    for (const Case& c : {Case{"system, nothing stored", std::nullopt, "German", "German"},
                          Case{"system disabled", std::nullopt, "French", "English"},
                          Case{"stored wins", "Russian", "German", "Russian"},
                          Case{"stored disabled now", "French", "German", "German"},
                          Case{"neither known", "Klingon", "Turkish", "English"}}) {
        SCOPED_TRACE(c.name);
        Start(kPartial, c.system, c.stored);
        EXPECT_EQ(current(), c.chosen);
        EXPECT_EQ(store().HasKey("language"), c.stored.has_value()) << "the start writes nothing";
        if (c.stored) {
            EXPECT_EQ(store().GetString("language"), *c.stored) << "the stored text stays as it was";
        }
        EXPECT_EQ(OwnLogLines(), 0) << "passed-over languages are not reported";
    }
}

TEST_F(LanguageTest, SwitchingStepsThroughTheEnabledLanguagesAndStoresEach) {
    Start(kPartial, "German");
    LanguageSetiing& l = *tw.Find("/Language")->GetComponent<LanguageSetiing>();
    // German is the last enabled language, so the first switch wraps round to English. Going from
    // Russian to German skips the disabled French.
    for (const char* next : {"English", "Russian", "German", "English"}) {
        l.SwitchLanguage();
        EXPECT_EQ(current(), next);
        EXPECT_EQ(store().GetString("language"), next);
        EXPECT_TRUE(tw.Logged(std::string("[LanguageSetiing] Язык переключён на: ") + next));
    }
}

TEST_F(LanguageTest, APickStoresTheLanguageButSwitchingGoesOnFromTheLastSwitchOrStart) {
    LanguageSetiing& l = Start(kPartial, "English");
    // Index 3 means German in the component's fixed table; among the enabled languages of this
    // data German stands at 2.
    l.SetLanguageByIndex(3);
    EXPECT_EQ(current(), "German");
    EXPECT_EQ(store().GetString("language"), "German");
    EXPECT_TRUE(tw.Logged("[LanguageSetiing] Язык выбран: German"));

    // From German the step would wrap to English, so Russian shows that the pick did not move the
    // switching position.
    l.SwitchLanguage();
    EXPECT_EQ(current(), "Russian") << "the step after English (chosen at start), not after German";
}

TEST_F(LanguageTest, PicksOutsideTheTableOrOfALanguageTheDataLacksChangeNothing) {
    LanguageSetiing& l = Start(kPartial, "Russian");
    tw.ClearLog();
    // The fixed table has indexes 0 to 5, so 6 is the first one past its end. Such indexes are
    // ignored without a log line, unlike a known language that the data does not offer.
    for (int index : {-1, 6, 100}) l.SetLanguageByIndex(index);
    EXPECT_EQ(OwnLogLines(), 0);
    EXPECT_FALSE(store().HasKey("language"));

    l.SetLanguageByIndex(2);  // French: in the table, disabled
    l.SetLanguageByIndex(5);  // Turkish: not in the table
    EXPECT_TRUE(tw.Logged("[LanguageSetiing] Язык French не найден в Glossa!"));
    EXPECT_TRUE(tw.Logged("[LanguageSetiing] Язык Turkish не найден в Glossa!"));
    EXPECT_EQ(current(), "Russian");
    EXPECT_FALSE(store().HasKey("language"));
}

TEST_F(LanguageTest, ARegionalMatchAtStartSendsTheNextSwitchToTheFirstLanguage) {
    // The table has no plain "English", so the start settles on the regional name.
    LanguageSetiing& l = Start("Term,Russian,English (Canada),German\nHello,Привет,Hello,Hallo\n", "English");
    EXPECT_EQ(current(), "English (Canada)");
    l.SwitchLanguage();
    // German follows English (Canada) in the table; landing on Russian shows that the regional
    // match was not taken as the switching position.
    EXPECT_EQ(current(), "Russian");
}

TEST_F(LanguageTest, WithOneLanguageEachSwitchSetsAndStoresItAgain) {
    // This table has no "#enabled" row and its language still counts as enabled. The system's
    // Russian is absent, so the start takes English.
    LanguageSetiing& l = Start("Term,English\nHello,Hello\n", "Russian");
    for (int i = 0; i < 2; ++i) {
        // Emptied in each round, so the value read below must come from this switch, even though
        // the language itself does not change.
        store().DeleteAll();
        l.SwitchLanguage();
        EXPECT_EQ(current(), "English");
        EXPECT_EQ(store().GetString("language"), "English");
    }
}

TEST_F(LanguageTest, WithNoEnabledLanguageStartReportsAnErrorAndSwitchingDoesNothing) {
    LanguageSetiing& l = Start("Term,English,Russian\n#enabled,0,0\nHello,Hello,Привет\n", "English");
    EXPECT_TRUE(tw.Logged("[LanguageSetiing] Не найдены языки в Glossa!"));
    // Drops the error from the start, so the zero below covers the switch alone.
    tw.ClearLog();
    l.SwitchLanguage();
    EXPECT_EQ(OwnLogLines(), 0);
    EXPECT_FALSE(store().HasKey("language"));
}

}  // namespace
}  // namespace gw::frontend_test
