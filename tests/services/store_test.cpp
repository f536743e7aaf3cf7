// PlayerDataStore and LocalPrefs: persistence across restarts, atomic writes, recovery from bad files.
#include "ServicesTestSupport.h"

#include "engine/services/KeyValueFile.h"
#include "platform/LocalPrefs.h"
#include "platform/PlatformLayer.h"
#include "platform/PlayerDataStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <climits>

namespace gw::testing_services {
namespace {

namespace fs = std::filesystem;

// Asks for the current platform layer on each call, so the tests can go on using it after a
// Restart or a change of world. A reference kept across either could belong to the earlier run.
PlayerDataStore& Store() { return PlatformLayer::Current().playerData(); }

// Finds the siblings of a file whose names begin with its own name and ".bad-", as in
// "player_data.json.bad-" plus some ending. rfind with position 0 can match just at the start,
// which makes it a prefix test. Directory order is unspecified, so callers must not rely on the
// order of the result.
std::vector<fs::path> AsideFiles(const fs::path& file) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(file.parent_path()))
        if (e.path().filename().string().rfind(file.filename().string() + ".bad-", 0) == 0) out.push_back(e.path());
    return out;
}

using StoreTest = ServicesTest;

TEST_F(StoreTest, EveryTypeRoundTripsAcrossARestart) {
    // The length is given because a string built from the literal alone would stop at the zero
    // byte and hold just "a".
    const std::string nul("a\0b", 3);
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"PlayerNickname", "Fox1234"},
        {"language", "Русский"},
        {"ключ 🦊", "значение с \"кавычками\", \\ и\nпереводом строки"},
        {"empty", ""},
        {"nul", nul},
        {"", "empty key"},
    };
    const std::vector<std::pair<std::string, int>> ints = {{"money", 450}, {"neg", -7}, {"min", INT_MIN}, {"max", INT_MAX}, {"zero", 0}};
    // With false the values stay in memory, and the single Save below writes them all.
    for (const auto& [k, v] : texts) Store().SetString(k, v, false);
    for (const auto& [k, v] : ints) Store().SetInt(k, v, false);
    Store().SetBool("sound", false, false);
    Store().SetBool("yes", true, false);
    Store().Save();

    Restart();
    for (const auto& [k, v] : texts) {
        EXPECT_TRUE(Store().HasKey(k)) << k;
        // No stored text equals "default", so a lost value cannot pass for a kept one. The numbers
        // use 99 for the same reason, and the two flags use the opposite of what was stored.
        EXPECT_EQ(Store().GetString(k, "default"), v) << k;
    }
    for (const auto& [k, v] : ints) EXPECT_EQ(Store().GetInt(k, 99), v) << k;
    EXPECT_FALSE(Store().GetBool("sound", true));
    EXPECT_TRUE(Store().GetBool("yes", false));
    EXPECT_FALSE(Store().HasKey("never set"));
    EXPECT_EQ(Store().GetInt("never set", 42), 42);
}

TEST_F(StoreTest, ImmediateWritePersistsAtOnceAndTheOtherWaitsForSave) {
    // The immediate write comes first, while "late" is not yet set; in the other order "late"
    // would already be in memory when the file is written.
    Store().SetInt("money", 50, true);
    Store().SetString("late", "kept in memory", false);
    EXPECT_EQ(Store().GetString("late"), "kept in memory");

    Restart();  // no Save: only the immediate write reached the file
    EXPECT_EQ(Store().GetInt("money", 0), 50);
    EXPECT_FALSE(Store().HasKey("late"));
}

TEST_F(StoreTest, DeleteAllEmptiesThePlayerStoreButNotLocalPrefs) {
    Store().SetInt("money", 300, true);
    Store().SetBool("sound", true, true);
    LocalPrefs::Current().SetInt("coins", 1);
    Store().DeleteAll();
    EXPECT_FALSE(Store().HasKey("money"));
    // Both values had already reached the file, so emptying the memory is not enough: the empty
    // state must be on disk before the restart.
    Store().Save();

    Restart();
    EXPECT_FALSE(Store().HasKey("money"));
    EXPECT_FALSE(Store().HasKey("sound"));
    EXPECT_EQ(LocalPrefs::Current().GetInt("coins", 0), 1);
}

// Values are not converted between types. The defaults make a conversion visible: true read as a
// number would give 1, not -1, and 1 read as a flag would give true, not false.
TEST_F(StoreTest, AValueOfAnotherTypeReadsAsTheDefault) {
    Store().SetBool("b", true, false);
    Store().SetInt("i", 1, false);
    Store().SetString("s", "1", false);
    EXPECT_EQ(Store().GetInt("b", -1), -1);
    EXPECT_EQ(Store().GetString("b", "d"), "d");
    EXPECT_FALSE(Store().GetBool("i", false));
    EXPECT_EQ(Store().GetString("i", "d"), "d");
    EXPECT_EQ(Store().GetInt("s", -1), -1);
    EXPECT_TRUE(Store().GetBool("s", true));
    // Presence does not depend on the type asked for.
    EXPECT_TRUE(Store().HasKey("s"));
}

TEST_F(StoreTest, UnsupportedValuesInTheFileAreSkippedAndTheRestKept) {
    // The store holds text, int and bool. 1.5 is not whole, a list is none of these, and
    // 9999999999 is above the int maximum of 2147483647. One such entry does not make the file
    // bad, so "money" is still read.
    WriteFile(DataFile("player_data.json"), R"({"money": 5, "ratio": 1.5, "list": [1], "huge": 9999999999})");
    Restart();
    EXPECT_EQ(Store().GetInt("money", 0), 5);
    EXPECT_FALSE(Store().HasKey("ratio"));
    EXPECT_FALSE(Store().HasKey("list"));
    EXPECT_FALSE(Store().HasKey("huge"));
    EXPECT_TRUE(tw.Logged("[PlayerDataStore] ignoring \"ratio\""));
}

TEST_F(StoreTest, TextThatIsNotUtf8IsRefused) {
    Store().SetString("name", "ok", true);
    // A refused write leaves the earlier value in place. Keys must pass the same test as values,
    // which the next line checks with a byte that never occurs in UTF-8.
    Store().SetString("name", "\xC0\xAF", true);   // overlong
    Store().SetString("\xFF", "value", true);
    EXPECT_EQ(Store().GetString("name"), "ok");
    EXPECT_FALSE(Store().HasKey("\xFF"));
    EXPECT_TRUE(tw.Logged("[PlayerDataStore] refused"));
}

// PrintTo makes GoogleTest show a case by its label in place of the raw content, which may hold
// control bytes.
struct BadFileCase {
    const char* label;
    std::string content;
    friend void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.label; }
};

// WithParamInterface adds just the parameter; TestWithParam would bring in a second testing::Test
// base beside the one ServicesTest already has.
class StoreRecoveryTest : public ServicesTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(StoreRecoveryTest, BadFileIsKeptAsideAndPlayGoesOnEmpty) {
    const fs::path file = DataFile("player_data.json");
    WriteFile(file, GetParam().content);
    Restart();

    EXPECT_FALSE(Store().HasKey("money"));
    EXPECT_TRUE(tw.Logged("[PlayerDataStore] cannot read"));
    auto aside = AsideFiles(file);
    ASSERT_EQ(aside.size(), 1u);
    // The bad file must be kept byte for byte, so that whatever is in it can still be looked at.
    EXPECT_EQ(ReadFile(aside[0]), GetParam().content);

    // Play goes on: the next write makes a good file again, and the bad one stays aside.
    Store().SetInt("money", 50, true);
    Restart();
    EXPECT_EQ(Store().GetInt("money", 0), 50);
    EXPECT_EQ(AsideFiles(file).size(), 1u);
}

// The label becomes part of the test name, so it must be unique and made of letters and digits. A
// file of zero length counts as bad, not as a new store, and "[1, 2, 3]" is valid JSON whose top
// level is not an object.
INSTANTIATE_TEST_SUITE_P(Files, StoreRecoveryTest,
                         ::testing::Values(BadFileCase{"corrupted", "\x01\x02garbage{{"},
                                           BadFileCase{"truncated", R"({"money": 450, "PlayerNickna)"},
                                           BadFileCase{"empty", ""},
                                           BadFileCase{"notAnObject", "[1, 2, 3]"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(StoreTest, ASecondBadFileDoesNotReplaceTheFirstKeptAside) {
    const fs::path file = DataFile("player_data.json");
    WriteFile(file, "first bad");
    Restart();
    // The answer is not used. The call makes sure the store has read the first bad file and moved
    // it aside before the second is written to the same path.
    Store().HasKey("x");
    WriteFile(file, "second bad");
    Restart();
    Store().HasKey("x");
    auto aside = AsideFiles(file);
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents = {ReadFile(aside[0]), ReadFile(aside[1])};
    // Sorted because the directory may list the two files in either order.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first bad", "second bad"}));
}

TEST_F(StoreTest, LocalPrefsRecoversTheSameWay) {
    const fs::path file = DataFile("local_prefs.json");
    WriteFile(file, R"({"coins": 1, "tr)");
    Restart();
    EXPECT_FALSE(LocalPrefs::Current().HasKey("coins"));
    EXPECT_EQ(AsideFiles(file).size(), 1u);
    EXPECT_TRUE(tw.Logged("[LocalPrefs] cannot read"));
}

TEST_F(StoreTest, ACrashBeforeTheRenameLeavesTheOldFileWhole) {
    const fs::path file = DataFile("player_data.json");
    Store().SetInt("money", 100, true);
    const std::string before = ReadFile(file);

    fs::path abandonedTemp;
    // The hook gets the path of the finished temp file just before it would replace the real one;
    // returning false abandons the write there.
    SetBeforeRenameHookForTesting([&](const fs::path& temp) {
        abandonedTemp = temp;
        return false;  // the process "dies" here
    });
    Store().SetInt("money", 150, true);
    // The hook must be cleared before the write of 200 below, which would otherwise be abandoned
    // too. It also holds a reference to a local variable and must not outlive this test.
    SetBeforeRenameHookForTesting({});

    EXPECT_EQ(ReadFile(file), before);
    ASSERT_FALSE(abandonedTemp.empty());
    EXPECT_EQ(nlohmann::json::parse(ReadFile(abandonedTemp))["money"], 150);  // the new data got as far as the temp file

    Restart();
    EXPECT_EQ(Store().GetInt("money", 0), 100);
    // The leftover temp file is not taken for a bad store file, and the old one was read without
    // trouble.
    EXPECT_TRUE(AsideFiles(file).empty());
    // The next write goes through and replaces both.
    Store().SetInt("money", 200, true);
    Restart();
    EXPECT_EQ(Store().GetInt("money", 0), 200);
}

TEST_F(StoreTest, LocalPrefsWritesEverySetAtOnce) {
    EXPECT_FALSE(LocalPrefs::Current().HasKey("trap"));
    LocalPrefs::Current().SetInt("trap", 1);
    Restart();
    EXPECT_TRUE(LocalPrefs::Current().HasKey("trap"));
    EXPECT_EQ(LocalPrefs::Current().GetInt("trap", 0), 1);
    EXPECT_EQ(LocalPrefs::Current().GetInt("clean", -1), -1);
    // Its own file: the player store does not see it.
    EXPECT_FALSE(Store().HasKey("trap"));
}

TEST_F(StoreTest, EachTestWorldHasItsOwnStore) {
    Store().SetInt("money", 70, true);
    // A new TestWorld makes itself current, so PlatformLayer::Current() answers for it until the
    // fixture's world is made current again below.
    TestWorld other;
    EXPECT_FALSE(PlatformLayer::Current().playerData().HasKey("money"));
    tw.world().MakeCurrent();
    EXPECT_EQ(Store().GetInt("money", 0), 70);
}

}  // namespace
}  // namespace gw::testing_services
