// The localisation package: the term table, has-language with its options, translation, load errors.
#include "ServicesTestSupport.h"

#include "platform/Localization.h"

#include <gtest/gtest.h>

namespace gw::testing_services {
namespace {

// Each row is there for a case below. The "#enabled" row has 0 under German, which disables it.
// "Loading Resources" ends in an empty French cell. The "Greeting" row needs quoting for its
// comma, its doubled quotes and a line break inside the Russian cell. The last row stops after two
// of the header's six cells.
const char* const kTable =
    "Term,English,Russian,German,\"Spanish (Mexico)\",French\n"
    "#enabled,1,1,0,1,1\n"
    "Loading Resources,Loading Resources,Загрузка ресурсов,Ressourcen werden geladen,Cargando recursos,\n"
    "\"Greeting, long\",\"Hello, \"\"friend\"\"\",\"Привет,\nдруг\",Hallo,Hola,Salut\n"
    "Only English,Just English\n";

class LocalizationTest : public ServicesTest {
protected:
    // Writes the table first and restarts after it, so the new run finds the file at the path in
    // its options. The reference is taken after Restart and belongs to that run. Each call
    // overwrites the same terms.csv, so a test that calls this in a loop works with one table at a
    // time. Nothing is loaded yet: the first call that needs the table does that.
    Localization& UseTable(const std::string& text) {
        const auto file = tw.dataDir() / "terms.csv";
        WriteFile(file, text);
        ServicesOptions o;
        o.termsFile = file.string();
        Restart(o);
        return Localization::Current();
    }
};

TEST_F(LocalizationTest, HasLanguageWithItsOptions) {
    struct Case {
        const char* name;
        bool allowRegions, initialize, skipDisabled;
        bool expected;
    };
    // With regions allowed, the part in parentheses is ignored on both sides: "Spanish (Spain)"
    // finds "Spanish (Mexico)" through "Spanish". Without them the full names must be equal, so
    // "Spanish" finds nothing. A regional name does not get round a disabled language, as "German
    // (Austria)" shows, and letter case counts, so "english" is not "English".
    const Case cases[] = {
        {"English", true, true, true, true},                    // exact
        {"English (United States)", true, true, true, true},    // regional
        {"English (United States)", false, true, true, false},  // regional, not allowed
        {"Spanish", true, true, true, true},                    // the table's name has the region
        {"Spanish (Spain)", true, true, true, true},
        {"Spanish", false, true, true, false},
        {"German", true, true, true, false},                    // disabled
        {"German", true, true, false, true},                    // disabled, counted
        {"German (Austria)", true, true, true, false},
        {"Italian", true, true, true, false},                   // missing
        {"english", true, true, true, false},
        {"", true, true, true, false},
    };
    Localization& loc = UseTable(kTable);
    for (const Case& c : cases)
        EXPECT_EQ(loc.HasLanguage(c.name, c.allowRegions, c.initialize, c.skipDisabled), c.expected)
            << c.name << " regions=" << c.allowRegions << " skipDisabled=" << c.skipDisabled;
}

TEST_F(LocalizationTest, HasLanguageInitialisesOnlyWhenAsked) {
    Localization& loc = UseTable(kTable);
    // Nothing is loaded after UseTable, so the answer is false even for a language the table has.
    // The same question at the end of the test gets true, because the call in between loaded the
    // table.
    EXPECT_FALSE(loc.HasLanguage("English", true, false, true));
    EXPECT_FALSE(loc.initialized());
    EXPECT_TRUE(loc.HasLanguage("English", true, true, true));
    EXPECT_TRUE(loc.initialized());
    EXPECT_TRUE(loc.HasLanguage("English", true, false, true));
}

TEST_F(LocalizationTest, TranslationWithMissingAndEmptyTerms) {
    Localization& loc = UseTable(kTable);
    // Translate is the first call on the fresh run, so this also shows that it loads the table by
    // itself.
    EXPECT_EQ(loc.Translate("Loading Resources"), "Loading Resources");  // first enabled language is current
    EXPECT_EQ(loc.currentLanguage(), "English");
    // The quoted key is looked up without its quotes, and each doubled quote in the cell comes
    // back as one.
    EXPECT_EQ(loc.Translate("Greeting, long"), "Hello, \"friend\"");
    EXPECT_EQ(loc.Translate("Ответ на второй вопрос"), "");  // unknown term
    EXPECT_EQ(loc.Translate(""), "");                        // empty term

    ASSERT_TRUE(loc.SetCurrentLanguage("Russian"));
    EXPECT_EQ(loc.Translate("Loading Resources"), "Загрузка ресурсов");
    EXPECT_EQ(loc.Translate("Greeting, long"), "Привет,\nдруг");
    EXPECT_EQ(loc.Translate("Only English"), "");  // a short row: missing translations are empty

    ASSERT_TRUE(loc.SetCurrentLanguage("French"));
    // The term exists but its French cell is empty; the result is the same as for an unknown term,
    // with no fallback to English.
    EXPECT_EQ(loc.Translate("Loading Resources"), "");  // an empty translation
}

TEST_F(LocalizationTest, SetCurrentLanguageTakesRegionalNamesAndRefusesDisabledOnes) {
    Localization& loc = UseTable(kTable);
    // Regional matching works here as in HasLanguage, and currentLanguage then gives the table's
    // own name, not the one asked for.
    EXPECT_TRUE(loc.SetCurrentLanguage("Spanish"));
    EXPECT_EQ(loc.currentLanguage(), "Spanish (Mexico)");
    EXPECT_EQ(loc.Translate("Loading Resources"), "Cargando recursos");
    EXPECT_TRUE(loc.SetCurrentLanguage("Russian (Russia)"));
    EXPECT_EQ(loc.currentLanguage(), "Russian");

    // A refusal returns false and leaves the current language alone, so Russian from the step
    // above must still be set after both.
    EXPECT_FALSE(loc.SetCurrentLanguage("German"));
    EXPECT_FALSE(loc.SetCurrentLanguage("Klingon"));
    EXPECT_EQ(loc.currentLanguage(), "Russian");
    EXPECT_TRUE(tw.Logged("[Localization] no enabled language \"German\""));
}

TEST_F(LocalizationTest, ListsLanguagesInTableOrder) {
    Localization& loc = UseTable(kTable);
    EXPECT_EQ(loc.GetAllLanguages(), (std::vector<std::string>{"English", "Russian", "Spanish (Mexico)", "French"}));
    // The argument is skipDisabled, true by default; with false, German returns to its place
    // between Russian and Spanish.
    EXPECT_EQ(loc.GetAllLanguages(false),
              (std::vector<std::string>{"English", "Russian", "German", "Spanish (Mexico)", "French"}));
}

TEST_F(LocalizationTest, WithoutAnEnabledRowEveryLanguageIsOffered) {
    // The text begins with a UTF-8 byte order mark and has CRLF line ends. The mark must be
    // skipped, or the first cell would not equal "Term" and the load would fail; the carriage
    // return must go, or the last language would be "Turkish\r". The \xBF escape ends before
    // "Term" because T is not a hex digit.
    Localization& loc = UseTable("\xEF\xBB\xBFTerm,English,Turkish\r\nHi,Hi,Merhaba\r\n");
    EXPECT_EQ(loc.GetAllLanguages(), (std::vector<std::string>{"English", "Turkish"}));
    loc.SetCurrentLanguage("Turkish");
    EXPECT_EQ(loc.Translate("Hi"), "Merhaba");
}

TEST_F(LocalizationTest, AMalformedTableIsALoadErrorNamingFileAndLine) {
    struct Case {
        const char* label;
        std::string text;
        std::string where;  // ":line: reason" fragment
    };
    const Case cases[] = {
        {"header", "Key,English\n", ":1: the header row must begin with \"Term\""},
        {"no languages", "Term\nA\n", ":1: the header names no language"},
        {"duplicate language", "Term,English,English\n", ":1: the language \"English\" appears twice"},
        {"too many cells", "Term,English\nA,a\nB,b,extra\n", ":3: the row has 3 cells, the header 2"},
        {"unclosed quote", "Term,English\nA,a\n\nB,\"b\nc\n", ":4: a quoted field is not closed"},
        {"stray quote", "Term,English\nA,a\"b\n", ":2: a quote inside an unquoted field"},
        {"enabled value", "Term,English\n#enabled,yes\n", ":2: \"#enabled\" for English must be 1 or 0, not \"yes\""},
        {"duplicate term", "Term,English\nA,a\nA,b\n", ":3: the term \"A\" appears again (first on line 2)"},
        {"empty term", "Term,English\n,orphan\n", ":2: a row without a term"},
        {"empty file", "", ":1: the table is empty"},
    };
    for (const Case& c : cases) {
        Localization& loc = UseTable(c.text);
        EXPECT_FALSE(loc.InitializeIfNeeded()) << c.label;
        const std::string file = (tw.dataDir() / "terms.csv").string();
        EXPECT_EQ(loc.loadError(), file + c.where) << c.label;
        EXPECT_TRUE(tw.Logged("[Localization] " + file + c.where)) << c.label;
        EXPECT_TRUE(loc.GetAllLanguages().empty()) << c.label;
        EXPECT_FALSE(loc.HasLanguage("English")) << c.label;
        EXPECT_EQ(loc.Translate("A"), "") << c.label;
    }
}

TEST_F(LocalizationTest, AMissingTableIsALoadError) {
    ServicesOptions o;
    o.termsFile = (tw.dataDir() / "nowhere.csv").string();
    Restart(o);
    EXPECT_FALSE(Localization::Current().InitializeIfNeeded());
    // With no file there is no line to name, so the reason follows the path directly.
    EXPECT_EQ(Localization::Current().loadError(), o.termsFile + ": cannot be opened");
}

TEST_F(LocalizationTest, TheShippedTableOffersSixLanguagesAndTheLoadingSteps) {
    Localization& loc = Localization::Current();  // the default: Assets/Localization/terms.csv
    ASSERT_TRUE(loc.InitializeIfNeeded()) << loc.loadError();
    // The comparison includes the order, which is that of the table's header, so moving a column
    // in the table means changing this list.
    const std::vector<std::string> six = {"English", "Russian", "French", "German", "Spanish", "Turkish"};
    EXPECT_EQ(loc.GetAllLanguages(), six);
    for (const std::string& language : six) {
        ASSERT_TRUE(loc.SetCurrentLanguage(language));
        for (const char* term : {"Loading Resources", "Loading Shaders", "Loading Textures", "Level optimization"})
            EXPECT_NE(loc.Translate(term), "") << term << " in " << language;
    }
    loc.SetCurrentLanguage("Russian");
    EXPECT_EQ(loc.Translate("Level optimization"), "Оптимизация уровня");
}

}  // namespace
}  // namespace gw::testing_services
